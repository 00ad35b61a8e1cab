#pragma once

namespace korvane::skin_palette {

// The colours of the skin set: a dark, slightly blue-grey ground, one cyan accent, and a warm red
// kept for recording and low battery. The skin painter draws every picture of the skins in them,
// and the windows give their own Qt widgets (file and colour dialogs, menus, edit fields) the same
// ones, so both look one.
struct Color {
  int red = 0;
  int green = 0;
  int blue = 0;
};

inline constexpr Color kWindow{0x12, 0x14, 0x19};       // window ground, also the ground of the pages
inline constexpr Color kTitleBar{0x0b, 0x0c, 0x10};     // title band and bottom band
inline constexpr Color kCard{0x19, 0x1c, 0x23};         // cards grouping controls
inline constexpr Color kCardEdge{0x26, 0x2a, 0x33};     // card outline and dividers
inline constexpr Color kFace{0x23, 0x27, 0x30};         // face of a control at rest
inline constexpr Color kFaceHover{0x2d, 0x33, 0x3f};    // face under the pointer
inline constexpr Color kFacePressed{0x14, 0x2b, 0x33};  // face pressed / checked (accent tinted)
inline constexpr Color kEdge{0x34, 0x3a, 0x46};         // outline of a control at rest
inline constexpr Color kFaceDisabled{0x1a, 0x1c, 0x21};
inline constexpr Color kEdgeDisabled{0x23, 0x26, 0x2c};
inline constexpr Color kText{0xff, 0xff, 0xff};   // painted labels, in the colour of the windows' captions
inline constexpr Color kGlyph{0x9a, 0xa3, 0xb2};  // icons and marks at rest
inline constexpr Color kGlyphHover{0xe6, 0xec, 0xf5};  // also the text of the Qt widgets
inline constexpr Color kGlyphDisabled{0x3c, 0x41, 0x4b};
inline constexpr Color kTextDisabled{0x6a, 0x72, 0x80};  // text of a disabled Qt widget
inline constexpr Color kAccent{0x1f, 0xd2, 0xf0};        // the one accent colour
inline constexpr Color kAccentDim{0x15, 0x7f, 0x92};
// The accent under white text: the item under the pointer in a menu, the focus line and the
// selection of an edit field.
inline constexpr Color kAccentDeep{0x1a, 0x84, 0x96};
inline constexpr Color kWarn{0xff, 0x4d, 0x5e};         // recording and low battery
inline constexpr Color kFieldGround{0x0d, 0x0f, 0x13};  // under the program's own edit fields and lists

}  // namespace korvane::skin_palette
