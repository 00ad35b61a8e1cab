#pragma once

#include <future>
#include <thread>

namespace korvane {

// Fontconfig and the font database take milliseconds to start, and the first text needs them
// only after the application object exists and while the skins' pictures load. This starts
// fontconfig on a thread of its own at once, and the font database with the default font on the
// same thread once ApplicationMade() says the application object exists; text drawn meanwhile
// waits for it inside Qt and fontconfig. Waits for the thread when destroyed.
class FontWarmUp {
 public:
  FontWarmUp();
  ~FontWarmUp();
  FontWarmUp(const FontWarmUp&) = delete;
  FontWarmUp& operator=(const FontWarmUp&) = delete;

  void ApplicationMade();

 private:
  std::promise<bool> application_;  // true: the application object exists
  std::thread thread_;
  bool told_ = false;
};

}  // namespace korvane
