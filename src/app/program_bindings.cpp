/*
 * Keeps a list of program names with their profiles in one section of an INI file and finds the
 * entry for a window's program. Reading and both edits load the file the same way: a missing file
 * counts as an empty document, any other read failure ends the call. The edits change the loaded
 * document and write its whole text back, so a file that could not be read is not overwritten.
 * Profiles count from 1 in the file and from 0 in memory.
 */
#include "app/program_bindings.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/ini_document.h"

namespace korvane {
namespace {

constexpr std::string_view kSection = "Programs";
constexpr std::uintmax_t kMaxBindingsFileBytes = 1u << 20;

// The profile index of a value "1".."5"; nothing for anything else.
std::optional<int> ProfileOf(std::string_view value) {
  int number = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // Parsing stops at the first character that is no digit, so the end check is what refuses "3x".
  // "3" gives index 2.
  if (ec != std::errc() || end != value.data() + value.size() || number < 1 || number > 5)
    return std::nullopt;
  return number - 1;
}

// The file as a document (empty when there is none); nothing when it is there but cannot be read.
std::optional<IniDocument> Load(const std::filesystem::path& file, std::error_code& reason) {
  const auto text = ReadFileText(file, kMaxBindingsFileBytes, reason);
  if (text) return IniDocument::Parse(*text);
  if (reason != std::errc::no_such_file_or_directory) return std::nullopt;
  // Cleared so that a caller does not take the empty document for a failure.
  reason.clear();
  return IniDocument{};
}

}  // namespace

std::filesystem::path BindingsFile(const ProgramFolder& folder) {
  return folder.userDir / "bindings.ini";
}

std::optional<ProgramBindings> ReadBindings(const std::filesystem::path& file, std::error_code& reason) {
  const auto doc = Load(file, reason);
  if (!doc) return std::nullopt;
  ProgramBindings bindings;
  for (const IniDocument::Entry& entry : doc->Entries(kSection)) {
    // An entry with a value outside 1 to 5 is skipped and the rest still load.
    if (const auto profile = ProfileOf(entry.value)) bindings.push_back({entry.key, *profile});
  }
  return bindings;
}

std::string TrimmedProgramName(std::string_view typed) {
  const auto first = typed.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  // For "  vlc " first is 2 and last is 4, so 3 characters are kept.
  return std::string(typed.substr(first, typed.find_last_not_of(" \t") - first + 1));
}

bool SameProgram(std::string_view a, std::string_view b) {
  // With both ends given, names of different length are unequal. The casts matter because tolower
  // is undefined for negative char values.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view ProgramNameProblem(std::string_view program) {
  if (program.empty() || program.find_first_not_of(" \t") == std::string_view::npos)
    return "a program name cannot be empty";
  if (program.find_first_of("=\r\n") != std::string_view::npos)
    return "a program name cannot hold \"=\" or a line break";
  // The first check guarantees a non-blank character here.
  const auto first = program[program.find_first_not_of(" \t")];
  if (first == ';' || first == '[') return "a program name cannot begin with \";\" or \"[\"";
  return {};
}

WriteResult BindProgram(const std::filesystem::path& file, std::string_view program, int profile) {
  std::error_code reason;
  auto doc = Load(file, reason);
  if (!doc) return FileError{file, reason, true};
  // Expects an index from 0 to 4; ReadBindings would skip anything else.
  doc->Set(kSection, program, std::to_string(profile + 1));
  return WriteFileAtomically(file, doc->Text());
}

WriteResult UnbindProgram(const std::filesystem::path& file, std::string_view program, bool* removed) {
  std::error_code reason;
  auto doc = Load(file, reason);
  if (!doc) return FileError{file, reason, true};
  const bool found = doc->Remove(kSection, program);
  // Set before the write, so it can be true although the write fails.
  if (removed != nullptr) *removed = found;
  if (!found) return {};
  return WriteFileAtomically(file, doc->Text());
}

std::optional<std::size_t> MatchBinding(const ProgramBindings& bindings, const WindowProgram& program) {
  const std::string& name = program.Name();
  if (name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    // The first match wins, so the order of the list decides between names differing only in case.
    if (SameProgram(bindings[i].program, name)) return i;
  }
  return std::nullopt;
}

}  // namespace korvane
