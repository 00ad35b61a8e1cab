#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/event_loop.h"

extern char** environ;

namespace korvane::kernel {

// Whether this runs inside the test VM of scripts/kernel-test, the only place where the kernel
// tests make devices.
inline bool InKernelVm() {
  return std::getenv("KORVANE_KERNEL_VM") != nullptr;
}

// The receiver's hidraw nodes as uhid_receiver announced them.
struct ReceiverNodes {
  std::string vendor;
  std::string mouse;
};

// A uhid_receiver process: the receiver made of kernel devices, controlled through its standard
// input; it goes (its devices removed) when this object does.
class ReceiverProcess {
 public:
  static constexpr std::chrono::seconds kReadyTimeout{30};

  // args: uhid_receiver's options, e.g. {"--simulate=unplug=10", "--log", FILE}.
  explicit ReceiverProcess(const std::vector<std::string>& args) {
    int in[2];
    int out[2];
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    std::vector<std::string> all{KORVANE_UHID_RECEIVER};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (spawned != 0) throw std::runtime_error("cannot start uhid_receiver");
  }
  ~ReceiverProcess() { Quit(); }
  ReceiverProcess(const ReceiverProcess&) = delete;
  ReceiverProcess& operator=(const ReceiverProcess&) = delete;

  // Waits for the nodes of every receiver (one, or two with "two"); empty on failure.
  std::vector<ReceiverNodes> WaitReady() {
    std::vector<ReceiverNodes> nodes;
    const auto deadline = std::chrono::steady_clock::now() + kReadyTimeout;
    while (auto line = ReadLine(deadline)) {
      if (*line == "ready") return nodes;
      std::istringstream words(*line);
      std::string word;
      std::size_t index = 0;
      ReceiverNodes n;
      if (words >> word >> index >> n.vendor >> n.mouse && word == "receiver") nodes.push_back(n);
    }
    return {};
  }
  // Waits for a line of its output, e.g. "removed 0".
  bool WaitForLine(const std::string& wanted, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (auto line = ReadLine(deadline)) {
      if (*line == wanted) return true;
    }
    return false;
  }
  void Send(const std::string& command) {
    const std::string line = command + "\n";
    if (input_ >= 0 && ::write(input_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      throw std::runtime_error("uhid_receiver does not take commands");
  }
  // Ends the process: its devices go as if pulled out. Its exit status.
  int Quit() {
    if (pid_ <= 0) return exitStatus_;
    if (input_ >= 0) ::close(input_);
    input_ = -1;
    int status = 0;
    for (int i = 0; i < 500 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) ::usleep(10'000);
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    ::close(output_);
    pid_ = 0;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitStatus_;
  }

 private:
  std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
      if (const auto end = buffer_.find('\n'); end != std::string::npos) {
        std::string line = buffer_.substr(0, end);
        buffer_.erase(0, end + 1);
        return line;
      }
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd p{output_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      char chunk[256];
      const ssize_t got = ::read(output_, chunk, sizeof chunk);
      if (got <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<std::size_t>(got));
    }
  }

  pid_t pid_ = 0;
  int input_ = -1;
  int output_ = -1;
  int exitStatus_ = -1;
  std::string buffer_;
};

// The lines of a file: a receiver's report log, a trace.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Dispatches the loop's events until done() or the timeout; done()'s last answer.
inline bool RunLoopUntil(EventLoop& loop, const std::function<bool()>& done,
                         std::chrono::milliseconds timeout) {
  bool over = false;
  const auto timer = loop.StartTimer(timeout, false, [&over] { over = true; });
  loop.WaitUntil([&] { return over || done(); });
  loop.StopTimer(timer);
  return done();
}

}  // namespace korvane::kernel
