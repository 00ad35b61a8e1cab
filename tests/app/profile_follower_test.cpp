/*
 * Runs a ProfileFollower on virtual time and checks which profile switches it sends, and when.
 * Tests report the program in front, advance the event loop, and compare the uploads that
 * FakeWindow recorded with their start times. A change of program has to last 1000 ms before it
 * leads to a switch. The fixture first brings the follower to rest with profile 0 in the mouse, so
 * a test sees only what it caused itself.
 */
#include "app/profile_follower.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "support/virtual_event_loop.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;
using Upload = std::pair<long, int>;  // when it began (virtual ms), which profile

// Each program has an executable name and a window class. The terminal has no executable name, so
// it can be matched only by its class. The flag on the last one marks the configurator's own
// window.
const WindowProgram kSteam{"steam", "Steam"};
const WindowProgram kGimp{"gimp-2.10", "Gimp"};
const WindowProgram kTerminal{"", "XTerm"};
const WindowProgram kOwnWindow{"korvane", "korvane", true};

// The window around the follower: a switch takes uploadTime of virtual time, during which the
// event loop runs (focus changes arrive), as a real upload's waits do.
class FakeWindow : public ProfileFollowerHost {
 public:
  explicit FakeWindow(test::VirtualEventLoop& loop) : loop_(loop) {}

  bool UploadInProgress() const override { return uploading; }
  bool SwitchAllowed(int profile) const override { return !unapplied.contains(profile); }
  // Notes the start time before advancing the loop, so Upload holds the beginning and not the end.
  // While the loop advances, timers fire and can call back into the follower, which then finds
  // UploadInProgress() true. The expectation catches a second switch nested inside the first.
  bool SendSwitch(int profile) override {
    EXPECT_FALSE(uploading) << "a switch began during an upload";
    uploads.emplace_back(loop_.Now().count(), profile);
    uploading = true;
    loop_.Advance(uploadTime);
    uploading = false;
    return reachable;
  }
  void InUseChanged(const ProfileInUse& inUse) override { shown.push_back(inUse); }

  std::vector<Upload> uploads;
  std::vector<ProfileInUse> shown;
  // Profiles with edits not yet applied. SwitchAllowed refuses these.
  std::set<int> unapplied;
  milliseconds uploadTime{300};
  // Public so that a test can also set it by hand, to stand for an upload the window started
  // itself.
  bool uploading = false;
  bool reachable = true;

 private:
  test::VirtualEventLoop& loop_;
};

class ProfileFollowerTest : public testing::Test {
 protected:
  // Sets up bindings and a mouse that already holds the window's profile, then lets 5000 ms pass
  // so that pending timers run out. What was recorded on the way is dropped at the end, so the
  // tests count from empty lists.
  ProfileFollowerTest() {
    follower_.SetBindings({{"steam", 2}, {"xterm", 3}});
    follower_.SetWindowProfile(0);
    follower_.MouseHolds(0);
    follower_.SetEnabled(true);
    loop_.Advance(milliseconds(5000));
    window_.uploads.clear();
    window_.shown.clear();
  }

  // The front changes to program `at` ms from now.
  void FocusAt(long at, const std::optional<WindowProgram>& program) {
    // The program is captured by value, because the timer fires after this call has returned.
    loop_.StartTimer(milliseconds(at), false, [this, program] { follower_.FrontChanged(program); });
  }
  long Now() const { return loop_.Now().count(); }

  // The loop comes first because the window and the follower keep references to it, and the
  // follower also needs the window.
  test::VirtualEventLoop loop_;
  FakeWindow window_{loop_};
  ProfileFollower follower_{loop_, window_};
};

TEST_F(ProfileFollowerTest, ABoundProgramGetsItsProfileOnceTheSettleTimeHasPassed) {
  const long start = Now();
  follower_.FrontChanged(kSteam);
  // One millisecond short of the settle time nothing may be sent. The expected start of exactly
  // 1000 ms checks the other side of the limit.
  loop_.Advance(milliseconds(999));
  EXPECT_TRUE(window_.uploads.empty());
  loop_.Advance(milliseconds(5000));
  EXPECT_EQ(window_.uploads, (std::vector<Upload>{{start + 1000, 2}}));
  EXPECT_EQ(follower_.InUse(), (ProfileInUse{2, "steam"}));
  EXPECT_EQ(window_.shown, (std::vector<ProfileInUse>{{2, "steam"}}));
  EXPECT_EQ(loop_.ActiveTimers(), 0u) << "no timer runs while nothing changes";
}

TEST_F(ProfileFollowerTest, AProgramWithoutBindingBringsTheWindowsProfileBack) {
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  const long back = Now();
  follower_.FrontChanged(kGimp);
  loop_.Advance(milliseconds(2000));
  ASSERT_EQ(window_.uploads.size(), 2u);
  // The settle time runs anew from the second change. Profile 0 is the one given to
  // SetWindowProfile, and the reason is empty because no binding asked for it.
  EXPECT_EQ(window_.uploads[1], (Upload{back + 1000, 0}));
  EXPECT_EQ(follower_.InUse(), (ProfileInUse{0, ""}));
}

TEST_F(ProfileFollowerTest, NothingInFrontCountsAsAProgramWithoutBinding) {
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  follower_.FrontChanged(std::nullopt);
  loop_.Advance(milliseconds(2000));
  ASSERT_EQ(window_.uploads.size(), 2u);
  EXPECT_EQ(window_.uploads[1].second, 0);
}

TEST_F(ProfileFollowerTest, AFocusStormSendsOneUploadForTheLastWindow) {
  const long start = Now();
  const std::optional<WindowProgram> programs[] = {kSteam, kGimp, kTerminal, kSteam, std::nullopt};
  // The changes come at 0, 50 and so on up to 950 ms, each well inside the settle time of the one
  // before. For the last, (19 + 3) % 5 = 2 picks kTerminal.
  for (int change = 0; change < 20; ++change) FocusAt(change * 50, programs[(change + 3) % 5]);
  loop_.Advance(milliseconds(5000));
  // The 20th change (at 950 ms) put the terminal (by its class, bound to 3) in front.
  EXPECT_EQ(window_.uploads, (std::vector<Upload>{{start + 950 + 1000, 3}}));
}

TEST_F(ProfileFollowerTest, AStormThatEndsWhereItBeganSendsNothing) {
  // The last change has index 19, which is odd, so Gimp ends up in front. It has no binding and so
  // asks for profile 0, which the mouse already holds.
  for (int change = 0; change < 20; ++change) FocusAt(change * 40, change % 2 == 0 ? kSteam : kGimp);
  loop_.Advance(milliseconds(5000));
  EXPECT_TRUE(window_.uploads.empty()) << "the mouse holds the window's profile, as the unbound program asks";
}

TEST_F(ProfileFollowerTest, AnUploadIsNeverInterruptedAndTheNewestWishWaitsForIt) {
  window_.uploadTime = milliseconds(2500);
  const long start = Now();
  follower_.FrontChanged(kSteam);  // settles at 1000, its upload runs until 3500
  FocusAt(1200, kGimp);            // settles at 2200, during the upload
  FocusAt(1400, kTerminal);        // settles at 2400: the newest wish
  loop_.Advance(milliseconds(10000));
  // The second upload starts at 1000 + 2500 = 3500, the moment the first ends and with no new
  // settle time. The wish for profile 0 was replaced by the terminal's before it could be sent.
  EXPECT_EQ(window_.uploads, (std::vector<Upload>{{start + 1000, 2}, {start + 3500, 3}}));
  EXPECT_EQ(follower_.InUse(), (ProfileInUse{3, "xterm"}));
}

TEST_F(ProfileFollowerTest, AWishDuringTheWindowsOwnUploadIsSentWhenThatEnds) {
  window_.uploading = true;  // Apply is sending
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(3000));
  EXPECT_TRUE(window_.uploads.empty());
  // The flag has to be cleared before UploadFinished() is called, because the follower asks the
  // window whether an upload is running. The wish settled long ago, so it is sent at once.
  window_.uploading = false;
  const long end = Now();
  follower_.UploadFinished();
  EXPECT_EQ(window_.uploads, (std::vector<Upload>{{end, 2}}));
}

TEST_F(ProfileFollowerTest, TheConfiguratorsOwnWindowInFrontPausesSwitching) {
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  follower_.FrontChanged(kOwnWindow);
  loop_.Advance(milliseconds(5000));
  EXPECT_EQ(window_.uploads.size(), 1u) << "the profile of the program before stays while the user edits";
  EXPECT_EQ(follower_.InUse(), (ProfileInUse{2, "steam"}));
}

TEST_F(ProfileFollowerTest, UnappliedEditsOfTheProfilePauseTheSwitchToIt) {
  window_.unapplied = {2};
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  EXPECT_TRUE(window_.uploads.empty());
  window_.unapplied.clear();
  // Gimp is in front for no virtual time at all, so only Steam settles, and its switch is now
  // allowed.
  follower_.FrontChanged(kGimp);
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  EXPECT_EQ(window_.uploads.size(), 1u);
}

TEST_F(ProfileFollowerTest, AnotherProgramOfTheSameProfileChangesOnlyTheReason) {
  follower_.SetBindings({{"steam", 2}, {"Gimp", 2}});
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  follower_.FrontChanged(WindowProgram{"", "Gimp"});
  loop_.Advance(milliseconds(2000));
  EXPECT_EQ(window_.uploads.size(), 1u);
  // No upload is needed because the mouse already holds profile 2, but the reason shown follows
  // the binding that now matches.
  EXPECT_EQ(follower_.InUse(), (ProfileInUse{2, "Gimp"}));
}

TEST_F(ProfileFollowerTest, NewBindingsAreLookedAtAfterTheSettleTime) {
  follower_.FrontChanged(kGimp);
  loop_.Advance(milliseconds(2000));
  const long changed = Now();
  // The program in front does not change here. The new bindings alone restart the settle time, and
  // the name matches without regard to case.
  follower_.SetBindings({{"GIMP-2.10", 4}});
  loop_.Advance(milliseconds(2000));
  EXPECT_EQ(window_.uploads, (std::vector<Upload>{{changed + 1000, 4}}));
}

TEST_F(ProfileFollowerTest, SwitchedOffItWatchesNothingAndPutsTheWindowsProfileBackAtOnce) {
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  const long off = Now();
  follower_.SetEnabled(false);
  // Switching off does not wait for the settle time: the upload begins at the very moment of the
  // call.
  EXPECT_EQ(window_.uploads.back(), (Upload{off, 0}));
  follower_.FrontChanged(kTerminal);
  EXPECT_EQ(loop_.ActiveTimers(), 0u);
  loop_.Advance(milliseconds(5000));
  EXPECT_EQ(window_.uploads.size(), 2u);
}

TEST_F(ProfileFollowerTest, AfterTheReceiverArrivesTheProgramInFrontIsLookedAtAgain) {
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  follower_.MouseGone();
  // With the mouse gone, the profile in use falls back to the window's own, with no reason.
  EXPECT_EQ(follower_.InUse(), (ProfileInUse{0, ""}));
  const long arrived = Now();
  // Although no focus change is reported, the follower still knows Steam is in front and sends its
  // profile one settle time later.
  follower_.MouseHolds(0);  // the arrival's upload sent the window's profile
  loop_.Advance(milliseconds(2000));
  EXPECT_EQ(window_.uploads.back(), (Upload{arrived + 1000, 2}));
}

TEST_F(ProfileFollowerTest, ASwitchThatDidNotReachTheMouseIsSentAgainAtTheNextChange) {
  window_.reachable = false;
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  EXPECT_EQ(follower_.InUse(), (ProfileInUse{0, ""}));
  window_.reachable = true;
  follower_.FrontChanged(kSteam);
  loop_.Advance(milliseconds(2000));
  // The failed attempt counts as well, since the window records an upload before it reports
  // whether the mouse was reached.
  EXPECT_EQ(window_.uploads.size(), 2u);
  EXPECT_EQ(follower_.InUse(), (ProfileInUse{2, "steam"}));
}

}  // namespace
}  // namespace korvane
