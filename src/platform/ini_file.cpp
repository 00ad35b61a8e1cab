#include "platform/ini_file.h"

#include "platform/file_io.h"
#include "platform/ini_document.h"

namespace korvane {

std::optional<std::string> ReadPrivateProfileValue(const std::filesystem::path& file,
                                                   std::string_view section, std::string_view key) {
  const auto text = ReadFileText(file);
  if (!text) return std::nullopt;
  return IniDocument::Parse(*text).Get(section, key);
}

bool WritePrivateProfileValue(const std::filesystem::path& file, std::string_view section,
                              std::string_view key, std::string_view value) {
  auto doc = IniDocument::Parse(ReadFileText(file).value_or(std::string()));
  doc.Set(section, key, value);
  return WriteFileAtomically(file, doc.Text());
}

}  // namespace korvane
