#pragma once

#include <memory>

class QGuiApplication;

namespace korvane {

// Makes sure a Qt GUI application object exists for as long as the session lives, so that fonts
// can be used; without a display it runs on Qt's offscreen platform (QT_QPA_PLATFORM=offscreen
// unless the variable is already set). An application object that already exists is reused.
class QtGuiSession {
 public:
  QtGuiSession();
  ~QtGuiSession();
  QtGuiSession(const QtGuiSession&) = delete;
  QtGuiSession& operator=(const QtGuiSession&) = delete;

 private:
  std::unique_ptr<QGuiApplication> application_;
};

}  // namespace korvane
