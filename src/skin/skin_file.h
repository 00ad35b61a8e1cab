#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ini_document.h"

namespace korvane {

// The longest button name a skin line can carry; longer names are cut to this many bytes (at a
// UTF-8 character boundary).
inline constexpr std::size_t kMaxButtonNameLength = 259;

// Numbers of a button line are clamped to this range: no picture comes near it, and the geometry
// built from them (sums and differences of a few numbers) then never overflows.
inline constexpr int kMaxSkinCoordinate = 1 << 24;

// One value of the BUTTONPOS section: "name,x,y,width,height[,cx,cy,outer,inner,sx,sy,ex,ey]".
// The eight optional numbers describe a ring or arc hit zone; -1 where the line leaves them out.
struct ButtonLine {
  std::string Name;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int CenterX = -1;
  int CenterY = -1;
  int Outer = -1;
  int Inner = -1;
  int StartX = -1;
  int StartY = -1;
  int EndX = -1;
  int EndY = -1;

  friend bool operator==(const ButtonLine&, const ButtonLine&) = default;
};

// Parses one BUTTONPOS value field by field as "%[^,],%d,%d,..." reads it: the name is the text
// up to the first comma (it must not be empty), then decimal integers separated by commas, each
// optionally preceded by white space (clamped to +-kMaxSkinCoordinate). Parsing stops at the first field that
// does not read; the optional numbers read so far are kept. A line that does not deliver the name and all
// four of x, y, width and height is rejected (returns false): such a line creates no button.
bool ParseButtonLine(std::string_view value, ButtonLine& line);

// What a skin INI file says: the SCREEN values and the lines of BUTTONPOS that make buttons
// (named, with positive width and height), in file order.
struct SkinFile {
  std::string Normal;
  std::string Over;
  std::string Down;
  std::string Disable;
  std::string Mask;
  int StartX = -1;  // StartPosi, -1 when absent or unreadable
  int StartY = -1;
  std::vector<ButtonLine> Buttons;
};

SkinFile ReadSkinFile(const IniDocument& ini);

}  // namespace korvane
