#pragma once

#include <string>

namespace korvane {

// The program a desktop window belongs to, as far as the window tells: its executable's file name
// (from the process id the window names, when that process runs on this machine and may be looked
// at) and its window class.
struct WindowProgram {
  std::string executable;   // e.g. "steam"; empty when not known
  std::string windowClass;  // the class part of WM_CLASS, e.g. "Steam"; may be empty
  bool ownProcess = false;  // a window of this very process

  // How the program is named to the user and in bindings: the executable, else the class.
  const std::string& Name() const { return executable.empty() ? windowClass : executable; }
};

}  // namespace korvane
