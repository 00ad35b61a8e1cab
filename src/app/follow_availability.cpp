#include "app/follow_availability.h"

#include <cstdlib>

namespace korvane {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

}  // namespace

SessionEnvironment SessionEnvironment::Current() {
  return {Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE"), Variable("DISPLAY")};
}

bool IsWaylandSession(const SessionEnvironment& session) {
  return session.waylandDisplay || session.sessionType == "wayland";
}

FollowAvailability FollowAvailabilityOf(const SessionEnvironment& session) {
  if (IsWaylandSession(session)) return FollowAvailability::WaylandSession;
  if (!session.display) return FollowAvailability::NoDisplay;
  return FollowAvailability::Available;
}

}  // namespace korvane
