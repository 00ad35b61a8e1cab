#include "qt/font_warm_up.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#if defined(KORVANE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace korvane {

FontconfigWarmUp::FontconfigWarmUp()
    : thread_([] {
#if defined(KORVANE_HAVE_FONTCONFIG)
        // Its initialisation is thread-safe, and the FcInit of Qt's font database finds it done.
        FcInit();
#endif
      }) {
}

FontconfigWarmUp::~FontconfigWarmUp() {
  thread_.join();
}

FontDatabaseWarmUp::FontDatabaseWarmUp()
    : thread_([] {
        // The font database is thread-safe; filling it and opening the default face here is what
        // the first text would otherwise do on the GUI thread.
        static_cast<void>(QFontDatabase::families());
        static_cast<void>(QFontMetrics(QGuiApplication::font()).height());
      }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
  thread_.join();
}

}  // namespace korvane
