#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace korvane {

// The loop everything of the program runs in: handlers of devices, timers and input are called
// on the thread that runs the loop, one at a time. Waiting code (a device command waiting for its
// acknowledgement) does not block: it calls WaitUntil, which keeps dispatching events and sleeps
// while there are none, so an idle wait uses no CPU.
//
// The interface maps onto Qt's (QCoreApplication::processEvents with WaitForMoreEvents,
// QMetaObject::invokeMethod queued, QTimer, QSocketNotifier) and onto a poll() loop
// (PollEventLoop) for the command-line tool and the tests.
class EventLoop {
 public:
  using Callback = std::function<void()>;
  using TimerId = std::uint64_t;
  using WatchId = std::uint64_t;

  virtual ~EventLoop() = default;

  // Dispatches events until done() returns true or a quit was requested. done() is tested
  // before the first wait and after every event; between events the calling thread sleeps.
  // May be called from within a handler (nested waits).
  virtual void WaitUntil(const std::function<bool()>& done) = 0;

  // Hands a callback to the loop's thread, which runs it as one event. The only member that may
  // be called from any thread: reading threads use it to deliver input reports.
  virtual void Post(Callback callback) = 0;

  // A timer that fires after `interval`, once or every interval until stopped. Returns an id
  // that is never 0. Stopping an unknown or finished timer does nothing.
  virtual TimerId StartTimer(std::chrono::milliseconds interval, bool periodic, Callback callback) = 0;
  virtual void StopTimer(TimerId id) = 0;

  // Calls onReadable on the loop's thread whenever fd has data to read, until unwatched
  // (the udev monitor uses this, so nothing polls). The caller owns fd.
  virtual WatchId WatchReadable(int fd, Callback onReadable) = 0;
  virtual void Unwatch(WatchId id) = 0;

  // The program is ending: every WaitUntil returns at once from now on.
  virtual void RequestQuit() = 0;
  virtual bool QuitRequested() const = 0;
};

}  // namespace korvane
