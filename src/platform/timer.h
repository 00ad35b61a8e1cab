#pragma once

#include <chrono>
#include <functional>

#include "platform/event_loop.h"

namespace korvane {

// A periodic timer with the enabled state and interval of a GUI timer component: while enabled
// it calls its handler every interval. Setting the interval of a running timer restarts it.
class Timer {
 public:
  Timer(EventLoop& loop, std::chrono::milliseconds interval, std::function<void()> onTick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void SetInterval(std::chrono::milliseconds interval);
  std::chrono::milliseconds Interval() const { return interval_; }
  void SetEnabled(bool enabled);
  bool Enabled() const { return id_ != 0; }

 private:
  EventLoop& loop_;
  std::chrono::milliseconds interval_;
  std::function<void()> onTick_;
  EventLoop::TimerId id_ = 0;
};

}  // namespace korvane
