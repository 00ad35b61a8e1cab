// An upload the mouse did not get is told: the notice box while the window is shown (and the
// window stays open), the tray's message while it is hidden.
#include <gtest/gtest.h>

#include <QTest>

#include "localization/localization.h"
#include "localization/upload_strings.h"
#include "support/param_name.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

class UploadFailureTest : public MainWindowTest {
 protected:
  // The wait for the mouse's answer is cut to 60 ms before any window starts, so a dropped answer
  // is noticed long before the 10 s waits below run out.
  UploadFailureTest() { ackTimeout = std::chrono::milliseconds(60); }

  // Waits for the notice box to be answered by AnswerNextMessageBox.
  bool NoticeAnswered() {
    // Runs the event loop while it waits, so the armed answer can click. The title stays empty
    // until then, so a test must arm AnswerNextMessageBox before it waits here. False after 10 s
    // without a box.
    return QTest::qWaitFor([this] { return !answeredTitle.empty(); }, 10000);
  }
};

struct StopCase {
  const char* simulate;  // the fault, at a command of Apply's upload (the arrival's are 1 to 36)
  // The text the notice must show for this fault.
  UploadString said;
};
// Lets gtest name the fault in a failure message instead of dumping the struct's bytes.
void PrintTo(const StopCase& c, std::ostream* os) {
  *os << c.simulate;
}

class ApplyStopTest : public UploadFailureTest, public testing::WithParamInterface<StopCase> {};

TEST_P(ApplyStopTest, TheNoticeSaysWhatFailedAndTheWindowStays) {
  // The arrival's upload goes through with commands 1 to 36, so a fault at 40 hits the fourth
  // command of the upload that Apply starts.
  MainWindow& f = StartConnected(StartRequest::Normal, GetParam().simulate);
  ASSERT_TRUE(f.isVisible());
  AnswerNextMessageBox("BUTTON_OK1");
  ClickFrame("BUTTON_APPLY");
  ASSERT_TRUE(NoticeAnswered());
  EXPECT_EQ(answeredTitle, u"The mouse did not get the profile");
  EXPECT_EQ(answeredMessage, GetUploadString(GetParam().said));
  EXPECT_EQ(answeredMessage1, u"The profile is saved here; Apply sends it again.");
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.Transferring());
  // 36 commands of the arrival and 4 of Apply make 40; a retry or a continued upload would count
  // higher.
  EXPECT_EQ(Commands(), 40u) << "the upload stopped at the failed command, nothing repeated";
}

// A wrong echo is told with the same text as a missing answer; only the short write has a text of
// its own.
INSTANTIATE_TEST_SUITE_P(Faults, ApplyStopTest,
                         testing::Values(StopCase{"drop=40", UploadString::NoAnswer},
                                         StopCase{"wrong-echo=40", UploadString::NoAnswer},
                                         StopCase{"short-write=40", UploadString::CouldNotWrite}),
                         [](const testing::TestParamInfo<StopCase>& p) {
                           // The fault strings hold "=" and "-", which gtest does not accept in
                           // test names.
                           return ParamName(p.param.simulate);
                         });

TEST_F(UploadFailureTest, OkThatTheMouseDidNotTakeKeepsTheWindowOpen) {
  // Command 37 is the first one after the arrival's 36, so the upload started by OK fails at once.
  MainWindow& f = StartConnected(StartRequest::Normal, "drop=37");
  AnswerNextMessageBox("BUTTON_OK1");
  ClickFrame("BUTTON_OK");
  ASSERT_TRUE(NoticeAnswered());
  EXPECT_EQ(answeredMessage, GetUploadString(UploadString::NoAnswer));
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Commands(), 37u);
}

TEST_F(UploadFailureTest, TheNoticeIsInTheWindowsLanguage) {
  MainWindow& f = StartConnected(StartRequest::Normal, "drop=40");
  // Switched after the arrival and before the upload, so the notice has to follow the current
  // language and not the one at the start.
  f.SetLanguage(kLanguageSimplifiedChinese);
  AnswerNextMessageBox("BUTTON_OK1");
  ClickFrame("BUTTON_APPLY");
  ASSERT_TRUE(NoticeAnswered());
  EXPECT_EQ(answeredTitle, u"鼠标没有收到模式配置");
  EXPECT_EQ(answeredMessage, u"鼠标没有应答。请确认鼠标已开启并靠近接收器。");
  EXPECT_TRUE(f.isVisible());
}

TEST_F(UploadFailureTest, AtAHiddenArrivalTheTrayTellsIt) {
  // Command 3 lies within the arrival's own upload, so no click is needed to meet the fault.
  MainWindow& f = Start(StartRequest::Hide, "unplug=3");
  ASSERT_TRUE(f.ApplicationReady());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Tray().LastMessage().isEmpty(); }, 10000));
  // The tray has a single text, so the title and both lines of the box are joined with line
  // breaks.
  EXPECT_EQ(f.Tray().LastMessage(),
            "The mouse did not get the profile\nThe receiver was removed during the upload.\n"
            "The profile is saved here; Apply sends it again.");
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Commands(), 3u);
}

TEST_F(UploadFailureTest, AtAnArrivalThatShowsTheWindowTheBoxTellsIt) {
  MainWindow& f = Start(StartRequest::Normal, "drop=5");
  AnswerNextMessageBox("BUTTON_OK1");
  ASSERT_TRUE(NoticeAnswered());
  EXPECT_EQ(answeredMessage, GetUploadString(UploadString::NoAnswer));
  EXPECT_TRUE(f.isVisible());
  // With the window shown the box alone tells the failure; the tray must not repeat it.
  EXPECT_TRUE(f.Tray().LastMessage().isEmpty());
}

TEST_F(UploadFailureTest, AnUploadThatGoesThroughTellsNothing) {
  MainWindow& f = StartConnected();
  ClickFrame("BUTTON_APPLY");
  // A notice that should not come gives nothing to wait for, so the event loop runs for a moment
  // to let a wrong one appear.
  QTest::qWait(50);
  EXPECT_FALSE(f.MessageBox().isVisible());
  EXPECT_TRUE(f.Tray().LastMessage().isEmpty());
}

}  // namespace
}  // namespace korvane::test
