#include "platform/poll_event_loop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace korvane {

PollEventLoop::PollEventLoop() : wakeFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (wakeFd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

PollEventLoop::~PollEventLoop() {
  close(wakeFd_);
}

void PollEventLoop::WaitUntil(const std::function<bool()>& done) {
  while (!quit_ && !done()) DispatchOne();
}

void PollEventLoop::Post(Callback callback) {
  {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(callback));
  }
  const std::uint64_t one = 1;
  // A full counter (never reached in practice) still leaves the loop woken, so the result of a
  // failed write changes nothing.
  [[maybe_unused]] const auto written = write(wakeFd_, &one, sizeof one);
}

EventLoop::TimerId PollEventLoop::StartTimer(std::chrono::milliseconds interval, bool periodic,
                                             Callback callback) {
  const TimerId id = nextId_++;
  timers_.emplace(id, TimerEntry{Clock::now() + interval, interval, periodic,
                                 std::make_shared<Callback>(std::move(callback))});
  return id;
}

void PollEventLoop::StopTimer(TimerId id) {
  timers_.erase(id);
}

EventLoop::WatchId PollEventLoop::WatchReadable(int fd, Callback onReadable) {
  const WatchId id = nextId_++;
  watches_.emplace(id, WatchEntry{fd, std::make_shared<Callback>(std::move(onReadable))});
  return id;
}

void PollEventLoop::Unwatch(WatchId id) {
  watches_.erase(id);
}

void PollEventLoop::DispatchOne() {
  if (RunPosted() || RunDueTimer()) return;
  PollOnce();
}

bool PollEventLoop::RunPosted() {
  Callback callback;
  {
    std::lock_guard lock(postedMutex_);
    if (posted_.empty()) return false;
    callback = std::move(posted_.front());
    posted_.pop_front();
  }
  callback();
  return true;
}

bool PollEventLoop::RunDueTimer() {
  const auto now = Clock::now();
  auto due = timers_.end();
  for (auto it = timers_.begin(); it != timers_.end(); ++it) {
    if (it->second.due <= now && (due == timers_.end() || it->second.due < due->second.due)) due = it;
  }
  if (due == timers_.end()) return false;
  const auto callback = due->second.callback;
  if (due->second.periodic) {
    due->second.due = now + due->second.interval;
  } else {
    timers_.erase(due);
  }
  (*callback)();
  return true;
}

int PollEventLoop::PollTimeoutMs() const {
  if (timers_.empty()) return -1;
  auto nearest = timers_.begin()->second.due;
  for (const auto& [id, timer] : timers_) nearest = std::min(nearest, timer.due);
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(nearest - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<decltype(left)>(left, 1'000'000));
}

void PollEventLoop::PollOnce() {
  std::vector<pollfd> fds{{wakeFd_, POLLIN, 0}};
  std::vector<WatchId> ids;
  for (const auto& [id, watch] : watches_) {
    fds.push_back({watch.fd, POLLIN, 0});
    ids.push_back(id);
  }
  if (poll(fds.data(), fds.size(), PollTimeoutMs()) <= 0) return;  // timeout, or a signal
  if (fds[0].revents != 0) {
    std::uint64_t count = 0;
    [[maybe_unused]] const auto got = read(wakeFd_, &count, sizeof count);
  }
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (fds[i + 1].revents == 0) continue;
    // A callback may have unwatched this or any other descriptor meanwhile.
    const auto it = watches_.find(ids[i]);
    if (it == watches_.end()) continue;
    const auto callback = it->second.callback;
    if ((fds[i + 1].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0 && (fds[i + 1].revents & POLLIN) == 0) {
      // A descriptor that will never become readable again would wake every poll: drop it and
      // let its owner find out by reading.
      watches_.erase(it);
    }
    (*callback)();
  }
}

}  // namespace korvane
