#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/follow_availability.h"
#include "app/profile_follower.h"
#include "app/program_bindings.h"
#include "app/settings.h"
#include "platform/event_loop.h"
#include "platform/file_change_watch.h"
#include "platform/program_folder.h"
#include "platform/x11_active_window.h"

namespace korvane {

// Following the program in front as the configurator runs it: the FollowProgram setting, the
// bindings file (followed when another process, korvane-cli bind, changes it), the watch of the
// window in front while following is on, and the follower that decides the uploads.
class ProgramFollowing {
 public:
  struct Parts {
    EventLoop& loop;
    const ProgramFolder& folder;
    Settings& settings;
    ProfileFollowerHost& host;
  };
  ProgramFollowing(const Parts& parts, const SessionEnvironment& session,
                   std::chrono::milliseconds settleTime = ProfileFollower::kSettleTime);
  ~ProgramFollowing();
  ProgramFollowing(const ProgramFollowing&) = delete;
  ProgramFollowing& operator=(const ProgramFollowing&) = delete;

  FollowAvailability Availability() const { return availability_; }
  // The setting is on and the session lets it work.
  bool Active() const { return follower_.Enabled(); }
  bool Wanted() const { return parts_.settings.FollowProgram != 0; }
  // Stores the setting; following starts or stops at once.
  WriteResult SetWanted(bool wanted);

  const ProgramBindings& Bindings() const { return follower_.Bindings(); }
  WriteResult Bind(std::string_view program, int profile);
  // *removed, when given, tells whether the program had a binding.
  WriteResult Unbind(std::string_view program, bool* removed = nullptr);
  // The programs with a window now, for choosing one to bind.
  std::vector<WindowProgram> ProgramsWithWindows();

  ProfileFollower& Follower() { return follower_; }
  // Called after the bindings changed, whoever changed them.
  void SetBindingsChanged(std::function<void()> changed) { bindingsChanged_ = std::move(changed); }

 private:
  void ReadBindingsFile();
  void Apply();

  Parts parts_;
  FollowAvailability availability_;
  // The session's X display, which the watch connects to.
  std::string display_;
  std::filesystem::path file_;
  ProfileFollower follower_;
  FileChangeWatch fileWatch_;
  std::unique_ptr<X11ActiveWindowWatcher> watcher_;
  std::function<void()> bindingsChanged_;
};

}  // namespace korvane
