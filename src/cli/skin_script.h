#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "cli/headless_skin_host.h"
#include "skin/skin.h"

namespace korvane::cli {

// A step of a script that cannot run: unknown, wrong number of arguments, or an argument that
// does not read.
struct ScriptError {
  std::string message;
};

// The tokens of one script line: separated by blanks, a token with blanks in double quotes; a
// line that is blank or starts with "#" has none.
std::vector<std::string> SplitScriptLine(std::string_view line);

// Runs the steps of a "skin render" script on a skin:
//   mouse X Y [down] [background]   one pass of the mouse processing
//   release                         ReleaseMouse
//   timer                           one hover-timer tick, when the timer runs
//   OPERATION ARG...                an access operation with its arguments in their order:
//                                   booleans 0 or 1, numbers within +-16777216, colours
//                                   decimal or 0x hex (0x00BBGGRR),
//                                   texts in UTF-8, name lists as "A,B,C" followed by the count
//                                   of names to use, rectangles as "left,top,right,bottom";
//                                   folders relative to the skin folder.
// FindButton and IsChecked print "found 0|1" and "checked 0|1".
class SkinScript {
 public:
  SkinScript(TSkin& skin, HeadlessSkinHost& host, std::filesystem::path skinFolder, std::ostream& out)
      : skin_(skin), host_(host), skinFolder_(std::move(skinFolder)), out_(out) {}

  // Runs every line in order; the first failing step throws, its message naming the line.
  void Run(std::string_view script);
  void RunStep(const std::vector<std::string>& tokens);

 private:
  TSkin& skin_;
  HeadlessSkinHost& host_;
  std::filesystem::path skinFolder_;
  std::ostream& out_;
};

}  // namespace korvane::cli
