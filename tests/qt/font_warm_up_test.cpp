#include "qt/font_warm_up.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#include "qt/qt_gui_session.h"

// Fontconfig keeps what it allocates for its configuration for the life of the process (until an
// FcFini, which a program whose fonts are in use never calls): not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace korvane {
namespace {

// Started aside, before and right after the application: fonts work as without the warm-ups,
// and the application ends only after the database's warm-up.
TEST(FontWarmUpTest, FontsWorkWhileTheDatabaseStartsAside) {
  const FontconfigWarmUp fontconfig;
  QtGuiSession session;
  const FontDatabaseWarmUp fonts;
  EXPECT_FALSE(QFontDatabase::families().isEmpty());
  EXPECT_GT(QFontMetrics(QGuiApplication::font()).height(), 0);
}

}  // namespace
}  // namespace korvane
