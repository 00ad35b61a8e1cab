#pragma once

#include <QObject>
#include <atomic>
#include <map>
#include <memory>

#include "platform/event_loop.h"

class QSocketNotifier;

namespace korvane {

// The event loop of the windowed program on Qt's: waits process Qt events and sleep while there
// are none, posted callbacks are queued invocations, timers are Qt timers of one context object
// and watched descriptors socket notifiers. Must be created and used on the GUI thread (only Post
// may be called from others), after the QCoreApplication exists.
class QtEventLoop final : public QObject, public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;
  QtEventLoop(const QtEventLoop&) = delete;
  QtEventLoop& operator=(const QtEventLoop&) = delete;

  void WaitUntil(const std::function<bool()>& done) override;
  void Post(Callback callback) override;
  TimerId StartTimer(std::chrono::milliseconds interval, bool periodic, Callback callback) override;
  void StopTimer(TimerId id) override;
  WatchId WatchReadable(int fd, Callback onReadable) override;
  void Unwatch(WatchId id) override;
  void RequestQuit() override;
  bool QuitRequested() const override { return quit_; }

  // Timers that are running now (the idle test of the benchmark looks at it).
  std::size_t ActiveTimerCount() const { return timers_.size(); }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  struct TimerEntry {
    int qtId;
    bool periodic;
    std::shared_ptr<Callback> callback;  // shared so that a running callback survives StopTimer
  };
  struct WatchEntry {
    QSocketNotifier* notifier;
    std::shared_ptr<Callback> callback;
  };

  // Qt reuses the ids of killed timers; ours are never reused, so stopping a finished timer can
  // never stop a newer one.
  std::map<TimerId, TimerEntry> timers_;
  std::map<int, TimerId> timerByQtId_;
  std::map<WatchId, WatchEntry> watches_;
  std::uint64_t nextId_ = 1;
  std::atomic<bool> quit_ = false;
};

}  // namespace korvane
