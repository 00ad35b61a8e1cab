#pragma once

#include <QRect>
#include <QString>
#include <map>
#include <memory>
#include <tuple>

#include "skin/text_drawer.h"

namespace korvane {

// Caption output with Qt's font rasteriser: the default sans-serif face at 96 pixels per inch
// times the style's scale, anti-aliased. Each text is rendered once into a small coverage picture, kept for
// the next paint, and blended into the 24-bit rows of the target in its colour. Needs a QGuiApplication (see
// QtGuiSession).
class QtTextDrawer : public TextDrawer {
 public:
  QtTextDrawer();
  ~QtTextDrawer() override;

  Rect Measure(std::u16string_view text, const Rect& rect, const TextStyle& style,
               const TextFormat& format) override;
  void Draw(Bitmap& target, std::u16string_view text, const Rect& rect, const TextStyle& style,
            const TextFormat& format) override;

 private:
  struct Fonts;
  struct Rendered;
  // Text, pixel size, bold, layout flags, ellipsis, rectangle width and height, and the target
  // picture's bounds relative to the rectangle's top-left corner.
  using RenderKey = std::tuple<QString, int, bool, int, bool, int, int, int, int, int, int>;
  const Rendered& Render(std::u16string_view text, const Rect& rect, const TextStyle& style,
                         const TextFormat& format, const QRect& picture);

  std::unique_ptr<Fonts> fonts_;
  std::map<RenderKey, Rendered> rendered_;
};

}  // namespace korvane
