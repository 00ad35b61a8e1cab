#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace korvane::test {

// A desktop on the private X server of a test (DISPLAY, as xvfb-run sets it): a window manager
// that keeps _NET_ACTIVE_WINDOW, small windows of programs of the test's choosing, and xdotool to
// bring them to the front.
class X11Desktop {
 public:
  X11Desktop() = default;
  ~X11Desktop() {
    for (const pid_t pid : children_) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  X11Desktop(const X11Desktop&) = delete;
  X11Desktop& operator=(const X11Desktop&) = delete;

  // Why the desktop cannot be had here, or "" when it can. It starts a window manager, so only on
  // the private server of its ctest entry (..._under_xvfb sets KORVANE_PRIVATE_DISPLAY), never on
  // a developer's own display.
  static std::string Missing() {
    if (std::getenv("DISPLAY") == nullptr || std::getenv("KORVANE_PRIVATE_DISPLAY") == nullptr)
      return "runs on a private X server only (its ctest entry ..._under_xvfb)";
    for (const char* tool : {"openbox", "xdotool"}) {
      if (!OnPath(tool)) return std::string(tool) + " is not installed (scripts/setup installs it)";
    }
    return {};
  }

  // Starts openbox and waits until it manages the screen.
  bool StartWindowManager() {
    if (Spawn({"openbox", "--sm-disable"}) < 0) return false;
    return WaitFor([] { return RootHasProperty("_NET_SUPPORTING_WM_CHECK"); });
  }

  // Starts a window of program, with the window class given (and no process id when withPid is
  // false); its window id, or 0.
  std::uint32_t OpenWindow(const std::string& program, const std::string& windowClass, bool withPid) {
    int out[2];
    if (pipe(out) != 0) return 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> args{program, "--class", windowClass};
    if (!withPid) args.emplace_back("--no-pid");
    const pid_t pid = Spawn(args, &actions);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string line;
    char c = 0;
    while (pid > 0 && read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    close(out[0]);
    if (pid < 0 || line.empty()) return 0;
    const auto window = static_cast<std::uint32_t>(std::stoul(line));
    // Managed: the window manager has put it on its client list. Openbox may leave a request that
    // came during its start-up unread until something else arrives: a property change of the root
    // window, which it listens to, wakes it.
    return WaitFor([window] { return ClientListHas(window) || (PokeRoot(), false); }) ? window : 0;
  }

  // xdotool windowactivate for each window in turn, in one run (a burst of focus changes);
  // with sync the run waits until the last one is active.
  static bool Activate(const std::vector<std::uint32_t>& windows, bool sync) {
    std::vector<std::string> args{"xdotool"};
    for (std::size_t i = 0; i < windows.size(); ++i) {
      args.emplace_back("windowactivate");
      if (sync && i + 1 == windows.size()) args.emplace_back("--sync");
      args.push_back(std::to_string(windows[i]));
    }
    const pid_t pid = RawSpawn(args, nullptr);
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  template <typename Condition>
  static bool WaitFor(Condition condition,
                      std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

 private:
  static bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
      const auto end = dirs.find(':', start);
      const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!dir.empty() && access((dir + "/" + tool).c_str(), X_OK) == 0) return true;
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return false;
  }

  static pid_t RawSpawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), environ) != 0) return -1;
    return pid;
  }
  // A process that lives as long as the desktop.
  pid_t Spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions = nullptr) {
    const pid_t pid = RawSpawn(args, actions);
    if (pid > 0) children_.push_back(pid);
    return pid;
  }

  // The root window's property, read on a connection of its own.
  static std::vector<std::uint32_t> RootProperty(const char* name) {
    std::vector<std::uint32_t> values;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) == 0) {
      const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
      auto* atom = xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
      if (atom != nullptr && atom->atom != XCB_NONE) {
        auto* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom->atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        if (reply != nullptr && reply->format == 32) {
          const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
          values.assign(data, data + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
      }
      std::free(atom);
    }
    xcb_disconnect(c);
    return values;
  }
  static void PokeRoot() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) == 0) {
      const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
      constexpr char kName[] = "_KORVANE_TEST_POKE";
      auto* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
      if (atom != nullptr) {
        const std::uint32_t value = 1;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, atom->atom, XCB_ATOM_CARDINAL, 32, 1, &value);
        xcb_flush(c);
      }
      std::free(atom);
    }
    xcb_disconnect(c);
  }
  static bool RootHasProperty(const char* name) { return !RootProperty(name).empty(); }
  static bool ClientListHas(std::uint32_t window) {
    for (const std::uint32_t w : RootProperty("_NET_CLIENT_LIST")) {
      if (w == window) return true;
    }
    return false;
  }

  std::vector<pid_t> children_;
};

}  // namespace korvane::test
