#include "qt/qt_event_loop.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimerEvent>

namespace korvane {

QtEventLoop::QtEventLoop() = default;

QtEventLoop::~QtEventLoop() {
  for (const auto& [id, entry] : timers_) killTimer(entry.qtId);
  for (const auto& [id, entry] : watches_) delete entry.notifier;
}

void QtEventLoop::WaitUntil(const std::function<bool()>& done) {
  // WaitForMoreEvents sleeps in the platform's event dispatcher until an event, a timer or a
  // posted callback is due: an idle wait uses no CPU.
  while (!quit_ && !done()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void QtEventLoop::Post(Callback callback) {
  QMetaObject::invokeMethod(this, std::move(callback), Qt::QueuedConnection);
}

EventLoop::TimerId QtEventLoop::StartTimer(std::chrono::milliseconds interval, bool periodic,
                                           Callback callback) {
  const int qtId = startTimer(interval, Qt::PreciseTimer);
  if (qtId == 0) return 0;
  const TimerId id = nextId_++;
  timers_.emplace(id, TimerEntry{qtId, periodic, std::make_shared<Callback>(std::move(callback))});
  timerByQtId_.emplace(qtId, id);
  return id;
}

void QtEventLoop::StopTimer(TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  killTimer(it->second.qtId);
  timerByQtId_.erase(it->second.qtId);
  timers_.erase(it);
}

void QtEventLoop::timerEvent(QTimerEvent* event) {
  const auto byQt = timerByQtId_.find(event->timerId());
  if (byQt == timerByQtId_.end()) return;
  const TimerId id = byQt->second;
  const std::shared_ptr<Callback> callback = timers_.at(id).callback;
  if (!timers_.at(id).periodic) StopTimer(id);
  (*callback)();
}

EventLoop::WatchId QtEventLoop::WatchReadable(int fd, Callback onReadable) {
  const WatchId id = nextId_++;
  auto callback = std::make_shared<Callback>(std::move(onReadable));
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [callback] { (*callback)(); });
  watches_.emplace(id, WatchEntry{notifier, std::move(callback)});
  return id;
}

void QtEventLoop::Unwatch(WatchId id) {
  const auto it = watches_.find(id);
  if (it == watches_.end()) return;
  // The notifier may be the one whose signal is running: it goes when control is back in the loop.
  it->second.notifier->setEnabled(false);
  it->second.notifier->deleteLater();
  watches_.erase(it);
}

void QtEventLoop::RequestQuit() {
  quit_ = true;
  // Wakes a wait that sleeps in the dispatcher, so it sees the request at once.
  Post([] {});
}

}  // namespace korvane
