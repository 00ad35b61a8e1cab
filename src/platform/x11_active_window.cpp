#include "platform/x11_active_window.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace korvane {
namespace {

// Frees what xcb hands out with malloc.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using XcbPtr = std::unique_ptr<T, FreeDeleter>;

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

// The file name of a local process's executable; empty when it cannot be looked at (another
// user's process, one that has ended).
std::string ExecutableOf(std::uint32_t pid) {
  std::error_code ec;
  const auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  if (ec) return {};
  std::string name = target.filename().string();
  // A program whose file was replaced while it runs (an update) still names its old file.
  constexpr std::string_view kDeleted = " (deleted)";
  if (name.ends_with(kDeleted)) name.resize(name.size() - kDeleted.size());
  return name;
}

}  // namespace

struct X11ActiveWindowWatcher::Connection {
  xcb_connection_t* c = nullptr;
  xcb_window_t root = XCB_NONE;
  xcb_atom_t activeWindow = XCB_NONE;
  xcb_atom_t clientList = XCB_NONE;
  xcb_atom_t wmPid = XCB_NONE;
  xcb_atom_t clientMachine = XCB_NONE;
  std::string hostName = HostName();
  xcb_window_t front = XCB_NONE;

  ~Connection() {
    if (c != nullptr) xcb_disconnect(c);
  }

  xcb_atom_t Atom(std::string_view name) {
    const auto cookie = xcb_intern_atom(c, 0, static_cast<std::uint16_t>(name.size()), name.data());
    XcbPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(c, cookie, nullptr));
    return reply ? reply->atom : XCB_NONE;
  }

  // A property's bytes; empty when the window or the property is not there (a window may be gone
  // by the time it is asked about: that is an error reply, not a failure of the program).
  std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const auto cookie = xcb_get_property(c, 0, window, property, type, 0, 4096);
    XcbPtr<xcb_get_property_reply_t> reply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->type == XCB_NONE) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    return length > 0 ? std::string(bytes, static_cast<std::size_t>(length)) : std::string();
  }

  std::vector<xcb_window_t> Windows(xcb_window_t window, xcb_atom_t property) {
    const std::string bytes = Property(window, property, XCB_ATOM_WINDOW);
    std::vector<xcb_window_t> windows(bytes.size() / sizeof(xcb_window_t));
    std::copy_n(bytes.data(), windows.size() * sizeof(xcb_window_t), reinterpret_cast<char*>(windows.data()));
    return windows;
  }

  xcb_window_t ActiveWindow() {
    const auto windows = Windows(root, activeWindow);
    return windows.empty() ? XCB_NONE : windows.front();
  }

  WindowProgram ProgramOf(xcb_window_t window) {
    WindowProgram program;
    // WM_CLASS is "instance\0class\0".
    const std::string wmClass = Property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    if (const auto split = wmClass.find('\0'); split != std::string::npos)
      program.windowClass = std::string(wmClass.c_str() + split + 1);
    const std::string pidBytes = Property(window, wmPid, XCB_ATOM_CARDINAL);
    // A process id means something only on the machine the client runs on.
    const std::string machine = Property(window, clientMachine, XCB_ATOM_STRING);
    const bool local = machine.empty() || LowerCase(machine.c_str()) == LowerCase(hostName);
    if (pidBytes.size() >= sizeof(std::uint32_t) && local) {
      std::uint32_t pid = 0;
      std::copy_n(pidBytes.data(), sizeof pid, reinterpret_cast<char*>(&pid));
      program.executable = ExecutableOf(pid);
      program.ownProcess = pid == static_cast<std::uint32_t>(getpid());
    }
    return program;
  }
};

X11ActiveWindowWatcher::X11ActiveWindowWatcher(EventLoop& loop, Handler onChange, const char* displayName)
    : loop_(loop), onChange_(std::move(onChange)), x_(std::make_unique<Connection>()) {
  int screenNumber = 0;
  x_->c = xcb_connect(displayName, &screenNumber);
  if (xcb_connection_has_error(x_->c) != 0) {
    x_.reset();
    return;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(x_->c));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  if (screens.rem == 0) {
    x_.reset();
    return;
  }
  x_->root = screens.data->root;
  x_->activeWindow = x_->Atom("_NET_ACTIVE_WINDOW");
  x_->clientList = x_->Atom("_NET_CLIENT_LIST");
  x_->wmPid = x_->Atom("_NET_WM_PID");
  x_->clientMachine = x_->Atom("WM_CLIENT_MACHINE");
  // Only property changes of the root window: the window manager writes _NET_ACTIVE_WINDOW there.
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(x_->c, x_->root, XCB_CW_EVENT_MASK, &mask);
  x_->front = x_->ActiveWindow();
  watch_ = loop_.WatchReadable(xcb_get_file_descriptor(x_->c), [this] { Dispatch(); });
}

X11ActiveWindowWatcher::~X11ActiveWindowWatcher() {
  if (watch_ != 0) loop_.Unwatch(watch_);
}

bool X11ActiveWindowWatcher::Connected() const {
  return x_ != nullptr;
}

std::optional<WindowProgram> X11ActiveWindowWatcher::Front() {
  if (!x_) return std::nullopt;
  const xcb_window_t window = x_->ActiveWindow();
  if (window == XCB_NONE) return std::nullopt;
  return x_->ProgramOf(window);
}

std::vector<WindowProgram> X11ActiveWindowWatcher::ProgramsWithWindows() {
  std::vector<WindowProgram> programs;
  if (!x_) return programs;
  for (const xcb_window_t window : x_->Windows(x_->root, x_->clientList)) {
    WindowProgram program = x_->ProgramOf(window);
    if (program.ownProcess || program.Name().empty()) continue;
    const bool listed = std::any_of(programs.begin(), programs.end(), [&](const WindowProgram& p) {
      return LowerCase(p.Name()) == LowerCase(program.Name());
    });
    if (!listed) programs.push_back(std::move(program));
  }
  return programs;
}

void X11ActiveWindowWatcher::Dispatch() {
  if (!x_) return;
  bool changed = false;
  // Everything that has arrived, including what the replies below queued on the way: once the
  // queue is empty the descriptor tells of the next event.
  while (XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(x_->c)}) {
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) continue;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
    if (notify->window != x_->root || notify->atom != x_->activeWindow) continue;
    const xcb_window_t window = x_->ActiveWindow();
    if (window == x_->front) continue;
    x_->front = window;
    changed = true;
  }
  if (xcb_connection_has_error(x_->c) != 0) {
    // The X server went away: nothing more will come.
    loop_.Unwatch(watch_);
    watch_ = 0;
    x_.reset();
    return;
  }
  if (!changed) return;
  // One call for a burst that arrived together; the last window of it is the one in front.
  onChange_(x_->front == XCB_NONE ? std::nullopt : std::optional(x_->ProgramOf(x_->front)));
}

}  // namespace korvane
