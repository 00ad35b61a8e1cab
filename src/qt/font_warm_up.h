#pragma once

#include <thread>

namespace korvane {

// Fontconfig and the font database take milliseconds to start, and the first text needs them
// while the settings, profiles and the skins' pictures load. Two warm-ups start them on threads of
// their own; text drawn meanwhile waits for them inside fontconfig and Qt. Each waits for its
// thread when destroyed.

// Fontconfig's configuration and caches. Make it before the application object.
class FontconfigWarmUp {
 public:
  FontconfigWarmUp();
  ~FontconfigWarmUp();
  FontconfigWarmUp(const FontconfigWarmUp&) = delete;
  FontconfigWarmUp& operator=(const FontconfigWarmUp&) = delete;

 private:
  std::thread thread_;
};

// Qt's font database and the default font. Make it right after the application object, so that
// it ends before the application does.
class FontDatabaseWarmUp {
 public:
  FontDatabaseWarmUp();
  ~FontDatabaseWarmUp();
  FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
  FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace korvane
