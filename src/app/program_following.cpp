/*
 * Turns following on and off and keeps the follower supplied with the bindings and the window in
 * front. The constructor and SetWanted both go through Apply, which makes the window watcher match
 * the setting and the session. Bind and Unbind change the file first and then reread it, so the
 * follower's bindings come from the file alone.
 */
#include "app/program_following.h"

namespace korvane {

ProgramFollowing::ProgramFollowing(const Parts& parts, const SessionEnvironment& session,
                                   std::chrono::milliseconds settleTime)
    : parts_(parts),
      availability_(FollowAvailabilityOf(session)),
      display_(session.display.value_or(std::string())),
      file_(BindingsFile(parts.folder)),
      follower_(parts.loop, parts.host, settleTime),
      fileWatch_(parts.loop, file_, [this] { ReadBindingsFile(); }) {
  follower_.SetWindowProfile(parts_.settings.CurrentProfile);
  ReadBindingsFile();
  Apply();
}

ProgramFollowing::~ProgramFollowing() = default;

// Runs at construction, after Bind or Unbind, and from the file watch. The callback is called even
// when the read failed and the old bindings stay.
void ProgramFollowing::ReadBindingsFile() {
  std::error_code reason;
  // A file that cannot be read now keeps the bindings last read.
  if (auto bindings = ReadBindings(file_, reason)) follower_.SetBindings(std::move(*bindings));
  if (bindingsChanged_) bindingsChanged_();
}

void ProgramFollowing::Apply() {
  const bool on = Wanted() && availability_ == FollowAvailability::Available;
  if (on && !watcher_) {
    watcher_ = std::make_unique<X11ActiveWindowWatcher>(
        parts_.loop, [this](const std::optional<WindowProgram>& front) { follower_.FrontChanged(front); },
        display_.c_str());
    // Without a connection the availability drops to NoDisplay, so later calls compute `on` as
    // false and do not try again.
    if (!watcher_->Connected()) {
      watcher_.reset();
      availability_ = FollowAvailability::NoDisplay;
      return;
    }
    // The follower learns the window in front before it is enabled below, so it does not start
    // without one.
    follower_.FrontChanged(watcher_->Front());
  }
  follower_.SetEnabled(on);
  if (!on) watcher_.reset();
}

WriteResult ProgramFollowing::SetWanted(bool wanted) {
  // The change takes effect in memory before it is saved: when the save fails, following has still
  // switched for this run.
  parts_.settings.FollowProgram = wanted ? 1 : 0;
  Apply();
  return SaveFollowSetting(parts_.folder, parts_.settings);
}

WriteResult ProgramFollowing::Bind(std::string_view program, int profile) {
  WriteResult written = BindProgram(file_, program, profile);
  // The watch tells of the change too; reading it now shows it without waiting for that.
  ReadBindingsFile();
  return written;
}

WriteResult ProgramFollowing::Unbind(std::string_view program, bool* removed) {
  WriteResult written = UnbindProgram(file_, program, removed);
  ReadBindingsFile();
  return written;
}

std::vector<WindowProgram> ProgramFollowing::ProgramsWithWindows() {
  if (watcher_) return watcher_->ProgramsWithWindows();
  if (availability_ != FollowAvailability::Available) return {};
  // Following is off: a connection of its own for the moment of the question.
  X11ActiveWindowWatcher once(
      parts_.loop, [](const std::optional<WindowProgram>&) {}, display_.c_str());
  return once.ProgramsWithWindows();
}

}  // namespace korvane
