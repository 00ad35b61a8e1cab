#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "app/program_bindings.h"
#include "platform/event_loop.h"
#include "platform/window_program.h"

namespace korvane {

// Which profile the mouse holds and why: the program it is for, or empty for the profile chosen
// in the window.
struct ProfileInUse {
  int profile = 0;
  std::string program;

  bool operator==(const ProfileInUse&) const = default;
};

// What the follower needs from the program around it.
class ProfileFollowerHost {
 public:
  virtual ~ProfileFollowerHost() = default;
  // An upload (of any kind) is being sent now; a switch must wait for it to end.
  virtual bool UploadInProgress() const = 0;
  // False while a switch to this profile must not happen: the window has edits of it that were
  // not applied, so the mouse would get something other than what the window shows.
  virtual bool SwitchAllowed(int profile) const = 0;
  // Sends the stored profile to the mouse, writing no file. False when it did not reach the
  // mouse (no receiver, a command not acknowledged). Runs the event loop while it waits.
  virtual bool SendSwitch(int profile) = 0;
  // The profile in use, or its reason, changed.
  virtual void InUseChanged(const ProfileInUse& inUse) = 0;
};

// Puts the profile of the program in front on the mouse. A change of the window in front starts
// the settle time again; when it has passed, the program then in front decides: its binding's
// profile, or the window's profile (CurrentProfile) for a program without one. So a burst of focus
// changes sends at most one upload, for the last window. An upload being sent is never
// interrupted: a decision that falls into it waits and is carried out when it ends. While the
// configurator's own window is in front nothing is switched (the user is editing there). No timer
// runs while nothing changes.
class ProfileFollower {
 public:
  static constexpr std::chrono::milliseconds kSettleTime{1000};

  ProfileFollower(EventLoop& loop, ProfileFollowerHost& host,
                  std::chrono::milliseconds settleTime = kSettleTime);
  ~ProfileFollower();
  ProfileFollower(const ProfileFollower&) = delete;
  ProfileFollower& operator=(const ProfileFollower&) = delete;

  // Switched off, the window's profile is put back on the mouse at once if it has another.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }
  // New bindings are looked at after the settle time, as a focus change is.
  void SetBindings(ProgramBindings bindings);
  const ProgramBindings& Bindings() const { return bindings_; }
  // The profile chosen in the window (CurrentProfile), for every program without a binding.
  void SetWindowProfile(int profile);

  // The window manager says another window is in front (nothing: none is).
  void FrontChanged(const std::optional<WindowProgram>& front);
  // An upload of the window's own (the receiver's arrival, Apply) put this profile on the mouse;
  // the program in front is looked at again after the settle time.
  void MouseHolds(int profile);
  // The receiver is gone: the mouse holds nothing known until it arrives again.
  void MouseGone();
  // An upload of the window's own has ended: a switch that waited for it is sent now.
  void UploadFinished();

  ProfileInUse InUse() const;
  // What the program in front asks for now.
  ProfileInUse Wanted() const;

 private:
  void StartSettling();
  void Settled();
  // Sends what the program in front asks for, unless the mouse holds it already or it must wait.
  void Decide();
  void SetHeld(std::optional<ProfileInUse> held);

  EventLoop& loop_;
  ProfileFollowerHost& host_;
  std::chrono::milliseconds settleTime_;
  bool enabled_ = false;
  ProgramBindings bindings_;
  int windowProfile_ = 0;
  std::optional<WindowProgram> front_;
  // What the mouse holds; nothing while it is not known (no receiver, a switch that failed).
  std::optional<ProfileInUse> held_;
  EventLoop::TimerId settleTimer_ = 0;
  bool waitingForUpload_ = false;
  bool sending_ = false;
};

}  // namespace korvane
