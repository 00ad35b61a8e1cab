#include "platform/timer.h"

namespace korvane {

Timer::Timer(EventLoop& loop, std::chrono::milliseconds interval, std::function<void()> onTick)
    : loop_(loop), interval_(interval), onTick_(std::move(onTick)) {}

Timer::~Timer() {
  SetEnabled(false);
}

void Timer::SetInterval(std::chrono::milliseconds interval) {
  interval_ = interval;
  if (Enabled()) {
    SetEnabled(false);
    SetEnabled(true);
  }
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == Enabled()) return;
  if (enabled) {
    id_ = loop_.StartTimer(interval_, true, [this] { onTick_(); });
  } else {
    loop_.StopTimer(id_);
    id_ = 0;
  }
}

}  // namespace korvane
