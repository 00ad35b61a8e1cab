#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "platform/event_loop.h"

namespace korvane {

// The event loop without Qt: poll() on an eventfd (woken by Post) and the watched descriptors,
// with the nearest timer as the poll timeout. Used by the command-line tool and the tests.
class PollEventLoop final : public EventLoop {
 public:
  PollEventLoop();
  ~PollEventLoop() override;
  PollEventLoop(const PollEventLoop&) = delete;
  PollEventLoop& operator=(const PollEventLoop&) = delete;

  void WaitUntil(const std::function<bool()>& done) override;
  void Post(Callback callback) override;
  TimerId StartTimer(std::chrono::milliseconds interval, bool periodic, Callback callback) override;
  void StopTimer(TimerId id) override;
  WatchId WatchReadable(int fd, Callback onReadable) override;
  void Unwatch(WatchId id) override;
  void RequestQuit() override { quit_ = true; }
  bool QuitRequested() const override { return quit_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct TimerEntry {
    Clock::time_point due;
    std::chrono::milliseconds interval;
    bool periodic;
    std::shared_ptr<Callback> callback;  // shared so that a running callback survives StopTimer
  };
  struct WatchEntry {
    int fd;
    std::shared_ptr<Callback> callback;
  };

  // Runs one event (a posted callback, a due timer or a readable descriptor), sleeping until
  // there is one.
  void DispatchOne();
  bool RunPosted();
  bool RunDueTimer();
  void PollOnce();
  int PollTimeoutMs() const;

  int wakeFd_ = -1;
  std::mutex postedMutex_;
  std::deque<Callback> posted_;
  std::map<TimerId, TimerEntry> timers_;
  std::map<WatchId, WatchEntry> watches_;
  std::uint64_t nextId_ = 1;
  std::atomic<bool> quit_ = false;
};

}  // namespace korvane
