#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/event_loop.h"

namespace korvane::test {

// An event loop on a virtual clock: when nothing is posted, a wait jumps the clock to the next
// timer instead of sleeping. Tests and fuzz targets see exact durations (a 3000 ms timeout, a
// 100 ms pause) without waiting for them. A wait that could never end (nothing posted, no timer)
// and a descriptor watch (the device code watches none) are reported to Fault, which the test
// framework's loop turns into a failed test and a fuzz target into a crash.
class VirtualClockLoop : public EventLoop {
 public:
  using Duration = std::chrono::milliseconds;

  Duration Now() const { return now_; }

  void WaitUntil(const std::function<bool()>& done) override {
    while (!quit_ && !done()) {
      if (!posted_.empty()) {
        auto callback = std::move(posted_.front());
        posted_.pop_front();
        callback();
        continue;
      }
      if (timers_.empty()) {
        Fault("wait without anything that could end it, at " + std::to_string(now_.count()) + " ms");
        return;
      }
      // Earliest due first; among equal times the one started first.
      auto next = timers_.begin();
      for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if (it->second.due < next->second.due) next = it;
      }
      now_ = next->second.due;
      const auto callback = next->second.callback;
      if (next->second.periodic) {
        next->second.due = now_ + next->second.interval;
      } else {
        timers_.erase(next);
      }
      (*callback)();
    }
  }

  // Dispatches everything due up to now + duration, then leaves the clock there.
  void Advance(Duration duration) {
    bool over = false;
    const auto id = StartTimer(duration, false, [&over] { over = true; });
    WaitUntil([&over] { return over; });
    StopTimer(id);
  }

  void Post(Callback callback) override { posted_.push_back(std::move(callback)); }
  TimerId StartTimer(Duration interval, bool periodic, Callback callback) override {
    const TimerId id = nextId_++;
    timers_.emplace(
        id, Entry{now_ + interval, interval, periodic, std::make_shared<Callback>(std::move(callback))});
    return id;
  }
  void StopTimer(TimerId id) override { timers_.erase(id); }
  WatchId WatchReadable(int, Callback) override {
    Fault("the device code watches no descriptors");
    return 0;
  }
  void Unwatch(WatchId) override {}
  void RequestQuit() override { quit_ = true; }
  bool QuitRequested() const override { return quit_; }

  std::size_t ActiveTimers() const { return timers_.size(); }

 protected:
  virtual void Fault(const std::string& what) = 0;

 private:
  struct Entry {
    Duration due;
    Duration interval;
    bool periodic;
    std::shared_ptr<Callback> callback;
  };
  Duration now_{0};
  std::deque<Callback> posted_;
  std::map<TimerId, Entry> timers_;  // ids ascend, so equal due times run in start order
  TimerId nextId_ = 1;
  bool quit_ = false;
};

}  // namespace korvane::test
