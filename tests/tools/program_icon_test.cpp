/*
 * Checks the program icon in both its raster and its vector form. ProgramIconShapes turns the
 * connected flag into a list of shapes, and that one list feeds PaintIcon, whose pixels are read
 * back, and IconSvg, whose text is parsed again. The pixel cases tell the two states apart by
 * colour at chosen points.
 */
#include "program_icon.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <ostream>
#include <string>
#include <vector>

#include "theme.h"

namespace korvane::painter {
namespace {

// QColor compares alpha too, so a partly transparent pixel would differ from an opaque theme
// colour of the same hue.
QColor Opaque(const QImage& icon, int x, int y) {
  QColor c = icon.pixelColor(x, y);
  c.setAlpha(255);
  return c;
}

struct PixelCase {
  const char* name;
  bool connected;
  int x, y;  // on the 32-pixel icon
  QColor colour;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PixelCase; without it a failure prints the raw bytes.
void PrintTo(const PixelCase& c, std::ostream* os) {
  *os << c.name;
}

class ProgramIconPixels : public testing::TestWithParam<PixelCase> {};

TEST_P(ProgramIconPixels, ShowTheState) {
  const PixelCase& c = GetParam();
  // At 32 pixels one unit of the SVG's 0 0 32 32 view box is one pixel.
  const QImage icon = PaintIcon(ProgramIconShapes(c.connected), 32);
  EXPECT_EQ(Opaque(icon, c.x, c.y), c.colour) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramIconPixels,
                         testing::Values(PixelCase{"TileConnected", true, 4, 16, theme::kTitleBar},
                                         PixelCase{"OutlineConnected", true, 9, 16, theme::kAccent},
                                         PixelCase{"MouseInsideConnected", true, 16, 20, theme::kTitleBar},
                                         PixelCase{"OutlineUnplugged", false, 9, 16, theme::kGlyph},
                                         PixelCase{"SlashUnplugged", false, 16, 16, theme::kWarn}),
                         [](const testing::TestParamInfo<PixelCase>& param) {
                           return std::string(param.param.name);
                         });

TEST(ProgramIcon, CornersStayTransparent) {
  const QImage icon = PaintIcon(ProgramIconShapes(true), 256);
  EXPECT_EQ(icon.pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(icon.pixelColor(255, 255).alpha(), 0);
}

// The scalable icon is well-formed SVG with one element per shape, in the shapes' colours.
TEST(ProgramIcon, SvgHoldsEveryShape) {
  for (const bool connected : {true, false}) {
    const std::vector<IconShape> shapes = ProgramIconShapes(connected);
    const std::string svg = IconSvg(shapes);
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    std::vector<QString> elements;
    std::vector<QString> strokes;
    QString viewBox;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      // Every element other than the root counts as a shape, so a wrapping group would upset the
      // count below.
      if (xml.name() == QLatin1String("svg")) {
        viewBox = xml.attributes().value("viewBox").toString();
      } else {
        elements.push_back(xml.name().toString());
        strokes.push_back(xml.attributes().value("stroke").toString());
      }
    }
    // atEnd() also turns true on a parse error, so a broken document would otherwise pass for a
    // short one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(viewBox, "0 0 32 32");
    ASSERT_EQ(elements.size(), shapes.size());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      EXPECT_EQ(elements[i], shapes[i].kind == IconShape::Kind::Line ? "line" : "rect") << i;
      // A shape without a stroke has an invalid colour and must have no stroke attribute, or an
      // empty one.
      EXPECT_EQ(strokes[i], shapes[i].stroke.isValid() ? shapes[i].stroke.name() : QString()) << i;
    }
  }
}

}  // namespace
}  // namespace korvane::painter
