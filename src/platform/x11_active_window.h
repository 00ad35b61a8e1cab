#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/window_program.h"

namespace korvane {

// Follows the window in front on an X11 desktop: the window manager names it in the root
// window's _NET_ACTIVE_WINDOW, and a change of that property arrives as an event on our own
// connection, whose descriptor the event loop watches. Nothing is polled and no timer runs: the
// program wakes up only when the property changes.
class X11ActiveWindowWatcher {
 public:
  // nullopt: no window is in front (the desktop, or a window manager that says none).
  using Handler = std::function<void(const std::optional<WindowProgram>& front)>;

  // Connects to displayName (nullptr: $DISPLAY). Without a display, Connected() is false and the
  // handler is never called.
  X11ActiveWindowWatcher(EventLoop& loop, Handler onChange, const char* displayName = nullptr);
  ~X11ActiveWindowWatcher();
  X11ActiveWindowWatcher(const X11ActiveWindowWatcher&) = delete;
  X11ActiveWindowWatcher& operator=(const X11ActiveWindowWatcher&) = delete;

  bool Connected() const;
  // The program in front now.
  std::optional<WindowProgram> Front();
  // The programs that have a window on the desktop now (the window manager's client list), each
  // name once, this program's own windows left out, in the order of the list.
  std::vector<WindowProgram> ProgramsWithWindows();

 private:
  struct Connection;
  void Dispatch();

  EventLoop& loop_;
  Handler onChange_;
  std::unique_ptr<Connection> x_;
  EventLoop::WatchId watch_ = 0;
};

}  // namespace korvane
