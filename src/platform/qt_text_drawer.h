#pragma once

#include "skin/text_drawer.h"

namespace korvane {

// Caption output with Qt's font rasteriser: the default sans-serif face at 96 pixels per inch,
// anti-aliased, straight onto the 24-bit rows of the picture. Needs a QGuiApplication.
class QtTextDrawer : public TextDrawer {
 public:
  TRect Measure(std::u16string_view text, const TRect& rect, const TTextStyle& style,
                const TTextFormat& format) override;
  void Draw(Bitmap& target, std::u16string_view text, const TRect& rect, const TTextStyle& style,
            const TTextFormat& format) override;
};

}  // namespace korvane
