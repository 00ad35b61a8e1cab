#pragma once

#include <errno.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace korvane::test {

// The process id of the Xvfb that serves $DISPLAY (the private server xvfb-run started for the
// test), or 0.
inline pid_t XvfbOfDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) return 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in(entry.path() / "cmdline", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    const std::string cmdline = read.str();
    std::vector<std::string> args;
    for (std::size_t start = 0; start < cmdline.size();) {
      const std::size_t end = cmdline.find('\0', start);
      args.push_back(cmdline.substr(start, end - start));
      start = end == std::string::npos ? cmdline.size() : end + 1;
    }
    if (args.size() < 2 || std::filesystem::path(args[0]).filename() != "Xvfb") continue;
    for (const std::string& arg : args) {
      if (arg == display) return static_cast<pid_t>(std::stoi(name));
    }
  }
  return 0;
}

// A private X server made slow, as on a loaded machine: it runs at the lowest priority on one
// processor that busy loops share with it. Only the test's own server and its own loops are
// touched; the loops end with the object, and the server gets its processors back (and its
// priority, where the test may raise it again).
class SlowedXServer {
 public:
  explicit SlowedXServer(int loops) : server_(XvfbOfDisplay()) {
    if (server_ == 0 || sched_getaffinity(server_, sizeof(serverCpus_), &serverCpus_) != 0) {
      server_ = 0;
      return;
    }
    cpu_set_t own;
    CPU_ZERO(&own);
    if (sched_getaffinity(0, sizeof(own), &own) != 0) return;
    std::size_t cpu = 0;
    while (cpu < CPU_SETSIZE && !CPU_ISSET(cpu, &own)) ++cpu;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    errno = 0;
    const int priority = getpriority(PRIO_PROCESS, static_cast<id_t>(server_));
    if (errno == 0) serverPriority_ = priority;
    setpriority(PRIO_PROCESS, static_cast<id_t>(server_), 19);
    sched_setaffinity(server_, sizeof(one), &one);
    for (int i = 0; i < loops; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        sched_setaffinity(0, sizeof(one), &one);
        volatile unsigned long spin = 0;
        for (;;) spin = spin + 1;
      }
      if (child > 0) loops_.push_back(child);
    }
  }
  ~SlowedXServer() {
    for (const pid_t child : loops_) kill(child, SIGKILL);
    for (const pid_t child : loops_) waitpid(child, nullptr, 0);
    if (server_ == 0) return;
    sched_setaffinity(server_, sizeof(serverCpus_), &serverCpus_);
    // Back to its priority where that is allowed (a privileged test run), so that the server
    // does not end slowly under load while the next test's server starts.
    setpriority(PRIO_PROCESS, static_cast<id_t>(server_), serverPriority_);
  }
  SlowedXServer(const SlowedXServer&) = delete;
  SlowedXServer& operator=(const SlowedXServer&) = delete;

  bool Slowed() const { return server_ != 0 && !loops_.empty(); }

 private:
  pid_t server_;
  int serverPriority_ = 0;
  cpu_set_t serverCpus_{};
  std::vector<pid_t> loops_;
};

}  // namespace korvane::test
