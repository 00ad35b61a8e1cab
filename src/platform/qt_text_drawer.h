#pragma once

#include "skin/text_drawer.h"

namespace korvane {

// Captions drawn with Qt's text engine into the skin's 24-bit pictures: the desktop's default
// font family (with its fallbacks for Chinese), sized in points at 96 pixels per inch.
class QtTextDrawer final : public TextDrawer {
 public:
  TRect Measure(std::u16string_view text, const TRect& rect, const TTextStyle& style,
                const TTextFormat& format) override;
  void Draw(Bitmap& target, std::u16string_view text, const TRect& rect, const TTextStyle& style,
            const TTextFormat& format) override;
};

}  // namespace korvane
