#include "app/profile_follower.h"

namespace korvane {

ProfileFollower::ProfileFollower(EventLoop& loop, ProfileFollowerHost& host,
                                 std::chrono::milliseconds settleTime)
    : loop_(loop), host_(host), settleTime_(settleTime) {}

ProfileFollower::~ProfileFollower() {
  loop_.StopTimer(settleTimer_);
}

void ProfileFollower::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) {
    StartSettling();
    return;
  }
  loop_.StopTimer(settleTimer_);
  settleTimer_ = 0;
  Decide();
}

void ProfileFollower::SetBindings(ProgramBindings bindings) {
  if (bindings == bindings_) return;
  bindings_ = std::move(bindings);
  if (enabled_) StartSettling();
}

void ProfileFollower::SetWindowProfile(int profile) {
  windowProfile_ = profile;
}

void ProfileFollower::FrontChanged(const std::optional<WindowProgram>& front) {
  front_ = front;
  if (enabled_) StartSettling();
}

void ProfileFollower::MouseHolds(int profile) {
  SetHeld(ProfileInUse{profile, {}});
  if (enabled_) StartSettling();
}

void ProfileFollower::MouseGone() {
  loop_.StopTimer(settleTimer_);
  settleTimer_ = 0;
  waitingForUpload_ = false;
  held_.reset();
}

void ProfileFollower::UploadFinished() {
  if (!waitingForUpload_) return;
  waitingForUpload_ = false;
  Decide();
}

ProfileInUse ProfileFollower::InUse() const {
  return held_.value_or(ProfileInUse{windowProfile_, {}});
}

ProfileInUse ProfileFollower::Wanted() const {
  if (enabled_ && front_) {
    if (const auto match = MatchBinding(bindings_, *front_))
      return {bindings_[*match].profile, bindings_[*match].program};
  }
  return {windowProfile_, {}};
}

void ProfileFollower::StartSettling() {
  // Each change starts the settle time again: only a window that stays in front counts.
  loop_.StopTimer(settleTimer_);
  settleTimer_ = loop_.StartTimer(settleTime_, false, [this] { Settled(); });
}

void ProfileFollower::Settled() {
  settleTimer_ = 0;
  Decide();
}

void ProfileFollower::Decide() {
  // The user is editing in the configurator's own window: the mouse stays as it is.
  if (enabled_ && front_ && front_->ownProcess) return;
  if (sending_ || host_.UploadInProgress()) {
    waitingForUpload_ = true;
    return;
  }
  const ProfileInUse wanted = Wanted();
  if (held_ && held_->profile == wanted.profile) {
    // Another program bound to the same profile: nothing to send, only the reason changes.
    SetHeld(wanted);
    return;
  }
  if (!host_.SwitchAllowed(wanted.profile)) return;
  sending_ = true;
  const bool sent = host_.SendSwitch(wanted.profile);
  sending_ = false;
  SetHeld(sent ? std::optional(wanted) : std::nullopt);
  // Focus changes that settled during the upload: the newest wish is carried out now.
  if (waitingForUpload_) {
    waitingForUpload_ = false;
    Decide();
  }
}

void ProfileFollower::SetHeld(std::optional<ProfileInUse> held) {
  const ProfileInUse before = InUse();
  held_ = std::move(held);
  if (InUse() != before) host_.InUseChanged(InUse());
}

}  // namespace korvane
