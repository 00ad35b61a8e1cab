// The skin image paints its picture exactly, into every kind of device, and starts no threads.
#include "qt/skin_image_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/qt_application.h"

namespace korvane {
namespace {

// Every pixel a colour of its own.
Bitmap Gradient(int width, int height) {
  Bitmap picture = *Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y,
                       MakeColor(static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 11),
                                 static_cast<std::uint8_t>(x + y)));
  }
  return picture;
}

QRgb Expected(const Bitmap& picture, int x, int y) {
  const Rgb c = picture.Pixel(x, y);
  return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// The threads of the process that Qt's pool made.
int PooledThreads() {
  int count = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    count += name == "Thread (pooled)" ? 1 : 0;
  }
  return count;
}

struct DeviceCase {
  const char* name;
  QImage::Format format;
  int ratio;  // the device's and the picture's pixels per logical pixel
};

class SkinImageWidgetTest : public ::testing::TestWithParam<DeviceCase> {
 protected:
  test::TestApplication application_;
};

// Rendered into an image, a part of the widget shows the picture's pixels (the part's top-left
// corner at the offset given) and leaves the rest of the image as it was.
TEST_P(SkinImageWidgetTest, PaintsThePicturesPixels) {
  const int ratio = GetParam().ratio;
  const Bitmap picture = Gradient(37 * ratio, 23 * ratio);
  QWidget window;
  SkinImageWidget image(&window);
  image.ShowPicture(picture, ratio);
  ASSERT_EQ(image.size(), QSize(37, 23));

  QImage target(50 * ratio, 40 * ratio, GetParam().format);
  target.setDevicePixelRatio(ratio);
  const QRgb untouched = qRgb(1, 2, 3);
  target.fill(untouched);
  const QRegion part = QRegion(2, 1, 30, 15) + QRegion(20, 12, 17, 11);
  image.render(&target, QPoint(5, 7), part, QWidget::RenderFlags());
  const QPoint shift = QPoint(5, 7) - part.boundingRect().topLeft();
  for (int y = 0; y < target.height(); ++y) {
    for (int x = 0; x < target.width(); ++x) {
      const QPoint logical = QPoint(x / ratio, y / ratio) - shift;
      const QRgb expected = part.contains(logical)
                                ? Expected(picture, x - shift.x() * ratio, y - shift.y() * ratio)
                                : untouched;
      ASSERT_EQ(target.pixel(x, y), expected) << GetParam().name << " at " << x << "," << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, SkinImageWidgetTest,
                         ::testing::Values(DeviceCase{"RGB32", QImage::Format_RGB32, 1},
                                           DeviceCase{"ARGB32Premultiplied",
                                                      QImage::Format_ARGB32_Premultiplied, 1},
                                           DeviceCase{"RGB32At2x", QImage::Format_RGB32, 2},
                                           DeviceCase{"RGB888", QImage::Format_RGB888, 1}),
                         [](const ::testing::TestParamInfo<DeviceCase>& param) { return param.param.name; });

// A window-sized picture painted into a backing store's form starts none of Qt's pooled threads.
TEST(SkinImagePaintTest, StartsNoPooledThreads) {
  test::TestApplication application;
  const Bitmap picture = Gradient(800, 600);
  QWidget window;
  SkinImageWidget image(&window);
  image.ShowPicture(picture, 1);
  const int before = PooledThreads();
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    QImage target(800, 600, format);
    image.render(&target);
    EXPECT_EQ(target.pixel(799, 599), Expected(picture, 799, 599));
  }
  EXPECT_EQ(PooledThreads(), before);
}

}  // namespace
}  // namespace korvane
