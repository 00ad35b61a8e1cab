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

FollowAvailability FollowAvailabilityOf(const SessionEnvironment& session) {
  if (session.waylandDisplay || session.sessionType == "wayland") return FollowAvailability::WaylandSession;
  if (!session.display) return FollowAvailability::NoDisplay;
  return FollowAvailability::Available;
}

}  // namespace korvane
