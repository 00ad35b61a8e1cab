// Requests of korvane-cli carried out by the running configurator: through its own receiver, its
// pages refreshed, and never over changes its window shows that are not applied.
#include <atomic>
#include <future>

#include "app/instance_start.h"
#include "platform/file_io.h"
#include "platform/instance_call.h"
#include "platform/local_instance.h"
#include "profile/factory_defaults.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

// Sends requests over the instance socket to a window running in the same process and checks the
// reply, the files in the user folder and what the window shows. Call puts the folder and a
// command name before the words of the request, then waits while the window's event loop runs,
// since the window answers from there. The window has to be started before the first Call. In the
// replies checked here, status 0 means done, 1 refused and 3 no receiver. Profile numbers in
// requests count from 0, while messages and bindings.ini count from 1.
class CliRequestTest : public MainWindowTest {
 protected:
  // Sends the request as korvane-cli does, from another thread while this one runs the window.
  InstanceCall Call(std::vector<std::string> words, std::filesystem::path folder = {}) {
    // {"use", "2"} is sent as folder, "profile test", "use", "2". The folder lets the window see
    // whether the request is meant for its own files, and "profile test" comes back in error texts
    // after "korvane-cli".
    words.insert(words.begin(), {(folder.empty() ? UserDir() : folder).string(), "profile test"});
    std::atomic<bool> done = false;
    // CallInstance blocks until it has an answer, and this thread has to give that answer through
    // its event loop. Called directly here, it would wait for itself until its time ran out.
    auto call = std::async(std::launch::async, [&] {
      auto r = CallInstance(InstanceSocketPath(RuntimeDir()), {kInstanceRequestVersion, words},
                            std::chrono::milliseconds(10000));
      done = true;
      return r;
    });
    // Longer than the 10 seconds the call allows itself, so a call that gets no answer ends by its
    // own limit and its result can still be looked at.
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 15000));
    return call.get();
  }

  std::vector<std::uint8_t> ProfileFile(int n) {
    // An unreadable file gives an empty vector, which then differs from the expected record and
    // fails the comparison.
    return ReadFileBytes(window->Table().ProfileFilePath(n)).value_or(std::vector<std::uint8_t>{});
  }

  static std::vector<std::string> Store(int n, const TProfileRecord& record) {
    // The record travels as one word of raw bytes. Building the string from a range keeps zero
    // bytes, at which a C string would end.
    return {"store", std::to_string(n), std::string(record.Bytes().begin(), record.Bytes().end())};
  }
};

TEST_F(CliRequestTest, UseUploadsThroughTheWindowsReceiverAndSelectsTheProfile) {
  MainWindow& f = StartConnected();
  // The commands of the upload made on connecting; the same number again must follow for "use".
  const unsigned arrival = Commands();
  const InstanceCall call = Call({"use", "2"});
  ASSERT_EQ(call.result, InstanceCall::Result::Answered);
  EXPECT_EQ(call.reply.outcome, InstanceOutcome::CarriedOut);
  EXPECT_EQ(call.reply.status, 0) << call.reply.err;
  EXPECT_NE(call.reply.out.find("profile 3 uploaded\n"), std::string::npos) << call.reply.out;
  EXPECT_EQ(Commands(), 2 * arrival);  // one more upload, as long as the first
  EXPECT_EQ(f.CurrentSettings().CurrentProfile, 2);
  EXPECT_TRUE(f.FrameSkin()->IsChecked("Profile3"));
  EXPECT_EQ(f.Table().EditedIndex(), 2u);
}

TEST_F(CliRequestTest, AStoredProfileIsSavedAndShown) {
  MainWindow& f = StartConnected();
  TProfileRecord record = FactoryProfile(0);
  record.ReportRate = 8;
  // Has to come after the last change to the record, because the checksum is computed from its
  // contents.
  StoreProfileChecksum(record);
  const InstanceCall call = Call(Store(0, record));
  ASSERT_EQ(call.result, InstanceCall::Result::Answered);
  EXPECT_EQ(call.reply.status, 0) << call.reply.err;
  EXPECT_EQ(ProfileFile(0), std::vector<std::uint8_t>(record.Bytes().begin(), record.Bytes().end()));
  EXPECT_EQ(f.Table().Profile(0).ReportRate, 8);
  EXPECT_TRUE(f.Advanced().Skin()->IsChecked("1000Hz"));
}

TEST_F(CliRequestTest, BindAndUnbindAreWrittenByTheWindowAndShownOnItsHomePage) {
  MainWindow& f = StartConnected();
  InstanceCall call = Call({"bind", "steam", "2"});
  ASSERT_EQ(call.result, InstanceCall::Result::Answered);
  EXPECT_EQ(call.reply.status, 0) << call.reply.err;
  // The request's profile 2 is written as 3 in the file, while Bindings() below still holds 2.
  EXPECT_EQ(ReadFileText(UserDir() / "bindings.ini"), "[Programs]\nsteam=3\n");
  EXPECT_EQ(Caption(f.Home().Skin(), "Binding 1"), u"steam");
  ASSERT_NE(f.Following(), nullptr);
  EXPECT_EQ(f.Following()->Bindings(), (ProgramBindings{{"steam", 2}}));

  // Program names match without regard to case: STEAM removes the binding of steam, so the second
  // unbind finds none and fails.
  call = Call({"unbind", "STEAM"});
  EXPECT_EQ(call.reply.status, 0) << call.reply.err;
  EXPECT_EQ(Caption(f.Home().Skin(), "Binding 1"), u"No program has a profile of its own: Add one");
  call = Call({"unbind", "steam"});
  EXPECT_EQ(call.reply.status, 1);
  EXPECT_EQ(call.reply.err, "korvane-cli profile test: steam has no binding\n");
  // A missing profile number, a number beyond the five profiles, a name holding the "=" that
  // separates name and number in bindings.ini, and an empty name.
  for (const auto& words : std::vector<std::vector<std::string>>{
           {"bind", "steam"}, {"bind", "steam", "5"}, {"bind", "a=b", "1"}, {"unbind", ""}}) {
    call = Call(words);
    EXPECT_EQ(call.reply.status, 1) << words[1];
    EXPECT_NE(call.reply.err.find("did not understand"), std::string::npos) << call.reply.err;
  }
}

// Profile 1 changed on the ADV page and not applied: a request that would replace it, or upload
// (which saves all five), is refused and changes nothing; another profile may still be stored.
TEST_F(CliRequestTest, UnappliedChangesInTheWindowAreNotOverruled) {
  MainWindow& f = StartConnected();
  ASSERT_TRUE(f.isVisible());
  ClickFrame("ADV Page");
  // Changes the edited profile in the window only: the rate becomes 1, and nothing is applied.
  ClickPage(f.Advanced(), "125Hz");
  ASSERT_EQ(f.Table().Edited().ReportRate, 1);
  const auto before = ProfileFile(0);
  const unsigned commands = Commands();

  // "use 1" names profile 2, not the changed one, and is still refused because it uploads.
  for (const auto& words : std::vector<std::vector<std::string>>{
           Store(0, FactoryProfile(0)), {"reset", "0"}, {"reset", "-1"}, {"use", "1"}, {"upload", ""}}) {
    const InstanceCall call = Call(words);
    ASSERT_EQ(call.result, InstanceCall::Result::Answered);
    EXPECT_EQ(call.reply.status, 1) << words.front();
    EXPECT_NE(
        call.reply.err.find("shows changes to profile 1 that are not applied; apply or cancel them there "
                            "first; nothing was changed"),
        std::string::npos)
        << call.reply.err;
  }
  EXPECT_EQ(ProfileFile(0), before);
  // The refused requests sent nothing to the receiver either.
  EXPECT_EQ(Commands(), commands);
  EXPECT_EQ(f.Table().Edited().ReportRate, 1);  // the window's change is still there

  TProfileRecord other = FactoryProfile(3);
  other.Brightness = 0;
  StoreProfileChecksum(other);
  // Profile 4 has no pending change, so it is stored, and the unapplied rate of profile 1 outlives
  // the store.
  EXPECT_EQ(Call(Store(3, other)).reply.status, 0);
  EXPECT_EQ(ProfileFile(3), std::vector<std::uint8_t>(other.Bytes().begin(), other.Bytes().end()));
  EXPECT_EQ(f.Table().Edited().ReportRate, 1);
}

TEST_F(CliRequestTest, AnotherFolderOrAnUnknownOperationIsLeftToKorvaneCli) {
  StartConnected();
  // Only the outcome tells korvane-cli that the window did not take the request on.
  EXPECT_EQ(Call({"use", "1"}, dir / "elsewhere").reply.outcome, InstanceOutcome::OtherFolder);
  EXPECT_EQ(Call({"frobnicate"}).reply.outcome, InstanceOutcome::NotUnderstood);
}

TEST_F(CliRequestTest, WithoutTheReceiverTheUploadIsNotMade) {
  // A receiver of another usage page is not taken.
  MainWindow& f = Start(StartRequest::Normal, "usage-page=ff00");
  // The window runs and answers requests although it has no receiver, so the call below gets a
  // reply with status 3 and not a missing answer.
  ASSERT_TRUE(f.ApplicationReady());
  QTest::qWait(1);
  ASSERT_FALSE(f.DeviceReady());
  const InstanceCall call = Call({"use", "2"});
  EXPECT_EQ(call.reply.status, 3);
  EXPECT_EQ(call.reply.err, "korvane-cli profile test: no receiver found; nothing was changed\n");
}

}  // namespace
}  // namespace korvane::test
