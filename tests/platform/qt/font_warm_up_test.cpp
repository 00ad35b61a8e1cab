#include "platform/qt/font_warm_up.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/qt/qt_gui_session.h"

namespace korvane {
namespace {

// Started before the application and told of it: fonts work as without the warm-up.
TEST(FontWarmUpTest, FontsWorkWhileAndAfterTheDatabaseStartsAside) {
  FontWarmUp fonts;
  QtGuiSession session;
  fonts.ApplicationMade();
  EXPECT_FALSE(QFontDatabase::families().isEmpty());
  EXPECT_GT(QFontMetrics(QGuiApplication::font()).height(), 0);
}

// A start that ends before the application exists (a second start, an error) is not held up.
TEST(FontWarmUpTest, EndsWithoutAnApplication) {
  { const FontWarmUp fonts; }
  SUCCEED();
}

}  // namespace
}  // namespace korvane
