#include "platform/qt/font_warm_up.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>

#if defined(KORVANE_HAVE_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

namespace korvane {

FontWarmUp::FontWarmUp() {
  thread_ = std::thread([made = application_.get_future()]() mutable {
#if defined(KORVANE_HAVE_FONTCONFIG)
    // Fontconfig's configuration and caches, which Qt's font database asks for first; its
    // initialisation is thread-safe, and a later FcInit finds it done.
    FcInit();
#endif
    if (!made.get()) return;
    // The font database is thread-safe; filling it and opening the default face here is what
    // the first text would otherwise do on the GUI thread.
    static_cast<void>(QFontDatabase::families());
    static_cast<void>(QFontMetrics(QGuiApplication::font()).height());
  });
}

void FontWarmUp::ApplicationMade() {
  if (told_) return;
  told_ = true;
  application_.set_value(true);
}

FontWarmUp::~FontWarmUp() {
  if (!told_) application_.set_value(false);
  if (thread_.joinable()) thread_.join();
}

}  // namespace korvane
