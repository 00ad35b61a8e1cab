#pragma once

#include <QColor>

// The colours of the skin set: a dark, slightly blue-grey ground, one cyan accent, and a warm red
// kept for recording and low battery. Every window takes its colours from here.
namespace korvane::painter::theme {

inline const QColor kWindow{0x12, 0x14, 0x19};       // window ground, also the ground of the pages
inline const QColor kTitleBar{0x0b, 0x0c, 0x10};     // title band and bottom band
inline const QColor kCard{0x19, 0x1c, 0x23};         // cards grouping controls
inline const QColor kCardEdge{0x26, 0x2a, 0x33};     // card outline and dividers
inline const QColor kFace{0x23, 0x27, 0x30};         // face of a control at rest
inline const QColor kFaceHover{0x2d, 0x33, 0x3f};    // face under the pointer
inline const QColor kFacePressed{0x14, 0x2b, 0x33};  // face pressed / checked (accent tinted)
inline const QColor kEdge{0x34, 0x3a, 0x46};         // outline of a control at rest
inline const QColor kFaceDisabled{0x1a, 0x1c, 0x21};
inline const QColor kEdgeDisabled{0x23, 0x26, 0x2c};
inline const QColor kText{0xff, 0xff, 0xff};   // painted labels, in the colour of the windows' captions
inline const QColor kGlyph{0x9a, 0xa3, 0xb2};  // icons and marks at rest
inline const QColor kGlyphHover{0xe6, 0xec, 0xf5};
inline const QColor kGlyphDisabled{0x3c, 0x41, 0x4b};
inline const QColor kAccent{0x1f, 0xd2, 0xf0};  // the one accent colour
inline const QColor kAccentDim{0x15, 0x7f, 0x92};
inline const QColor kWarn{0xff, 0x4d, 0x5e};         // recording and low battery
inline const QColor kFieldGround{0x0d, 0x0f, 0x13};  // under the program's own edit fields and lists

}  // namespace korvane::painter::theme
