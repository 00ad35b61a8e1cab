#pragma once

#include <QApplication>
#include <cstdlib>
#include <memory>

namespace korvane::test {

// A Qt application for as long as it lives (on the offscreen platform unless the environment
// names another); one that already exists is used instead. Tests hold one as their first member,
// so every window of the test is gone before the application is.
class TestApplication {
 public:
  TestApplication() {
    if (QApplication::instance() != nullptr) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    app_ = std::make_unique<QApplication>(argc_, argv_);
    QApplication::setQuitOnLastWindowClosed(false);
  }

 private:
  inline static int argc_ = 1;
  inline static char name_[] = "korvane-test";
  inline static char* argv_[] = {name_, nullptr};
  std::unique_ptr<QApplication> app_;
};

}  // namespace korvane::test
