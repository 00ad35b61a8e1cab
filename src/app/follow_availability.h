#pragma once

#include <optional>
#include <string>

namespace korvane {

// Whether the program in front can be followed in this session. On Wayland the compositor tells
// an X client nothing about the windows of other programs (XWayland's root window only knows its
// own X clients), so following would silently do nothing there.
enum class FollowAvailability { Available, WaylandSession, NoDisplay };

struct SessionEnvironment {
  std::optional<std::string> waylandDisplay;  // WAYLAND_DISPLAY
  std::optional<std::string> sessionType;     // XDG_SESSION_TYPE
  std::optional<std::string> display;         // DISPLAY

  static SessionEnvironment Current();
};

FollowAvailability FollowAvailabilityOf(const SessionEnvironment& session);

// A Wayland session: what an X11 client sets (the pointer settings, for one) reaches XWayland's
// own X clients only.
bool IsWaylandSession(const SessionEnvironment& session);

}  // namespace korvane
