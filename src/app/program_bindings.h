#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"
#include "platform/program_folder.h"
#include "platform/window_program.h"

namespace korvane {

// One program that the mouse follows: while it is in front, profile `profile` (0..4) is on the
// mouse. Every other program gets the profile chosen in the window (CurrentProfile).
struct ProgramBinding {
  std::string program;  // an executable's file name or a window class, as WindowProgram::Name
  int profile = 0;

  bool operator==(const ProgramBinding&) const = default;
};
using ProgramBindings = std::vector<ProgramBinding>;

// "bindings.ini" beside "config.ini": section [Programs], one line PROGRAM=N per binding with the
// profile numbered 1 to 5 as the window shows it, in the order they are matched. Lines the
// program does not understand (comments, other sections, a number out of range) are kept as they
// are by every change.
std::filesystem::path BindingsFile(const ProgramFolder& folder);

// The bindings of the file in its order; a missing file has none. Nothing, with the reason, when
// the file is there but cannot be read.
std::optional<ProgramBindings> ReadBindings(const std::filesystem::path& file, std::error_code& reason);

// The name as typed, without the blanks around it.
std::string TrimmedProgramName(std::string_view typed);
// Two program names name the same program: they are equal without case.
bool SameProgram(std::string_view a, std::string_view b);

// Why a name cannot be a program of a binding ("" when it can): empty, or a character the file's
// lines cannot hold (=, a leading ; or [, a line break).
std::string_view ProgramNameProblem(std::string_view program);

// Binds the program to the profile (0..4): a binding of that program (compared without case)
// takes the new profile in its place, otherwise the binding is added at the end. The file is
// written atomically; an unreadable file is not written over.
WriteResult BindProgram(const std::filesystem::path& file, std::string_view program, int profile);
// Removes the program's binding. *removed, when given, tells whether there was one.
WriteResult UnbindProgram(const std::filesystem::path& file, std::string_view program,
                          bool* removed = nullptr);

// The first binding whose program is the window's (without case), or nothing.
std::optional<std::size_t> MatchBinding(const ProgramBindings& bindings, const WindowProgram& program);

}  // namespace korvane
