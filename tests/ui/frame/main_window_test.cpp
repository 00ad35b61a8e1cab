// The configurator's windows driven as a user would: synthetic mouse events on the real skins,
// against the simulated receiver.
#include <unistd.h>

#include <QGuiApplication>
#include <QLocalSocket>
#include <QProcess>

#include "localization/localization.h"
#include "platform/ini_file.h"
#include "platform/instance_message.h"
#include "platform/utf.h"
#include "profile/factory_defaults.h"
#include "skin/window_button_names.h"
#include "support/x11_server_shape.h"
#include "ui/main_window_fixture.h"

namespace korvane::test {
namespace {

// Runs the main window against the simulated receiver and checks window state, skin captions,
// files and the number of commands sent. One whole upload is 36 commands: the receiver's arrival
// causes the first, so 36 means nothing was sent since and 72 means exactly one more upload.
// Answers to message boxes, menus and file choices are prepared before the click that needs them.
// Settings files that the start is to read are written before Start or StartConnected. Profile
// indexes count from 0, so "Profile3" is index 2.
TEST_F(MainWindowTest, ShowsTheWindowAtTheReceiversArrivalWithTheButtonPageInFront) {
  MainWindow& f = StartConnected();
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.isActiveWindow());
  EXPECT_EQ(f.windowTitle(), "KORVANE Wireless Gaming Mouse");
  EXPECT_TRUE(f.FrameSkin()->IsChecked("Button Page"));
  EXPECT_TRUE(f.FrameSkin()->IsChecked("Profile1"));
  EXPECT_TRUE(f.Tray().ConfigEnabled());
  // The arrival upload: six DPI levels, rate and light, 13 buttons, the active level again.
  EXPECT_EQ(Commands(), 36u);
  const SkinImageWidget* image = f.FrameImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(f.size(), image->size());
  // Shaped by its mask: on X11 its native window, elsewhere through Qt's mask.
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    // Asks the X server for the shape it really uses; more than one rectangle means the window is
    // not a plain box.
    const auto shape = ServerShape(static_cast<xcb_window_t>(f.winId()));
    ASSERT_TRUE(shape.has_value());
    EXPECT_GT(shape->size(), 1U);
  } else {
    EXPECT_FALSE(f.mask().isEmpty());
  }
}

TEST_F(MainWindowTest, HideStartUploadsButKeepsTheWindowHidden) {
  MainWindow& f = StartConnected(StartRequest::Hide);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Commands(), 36u);
  // The tray's entry still brings up the window that the start kept hidden.
  f.OnTrayConfig();
  EXPECT_TRUE(f.isVisible());
}

TEST_F(MainWindowTest, AReceiverThatCannotBeOpenedIsNamedInTheTrayHint) {
  MainWindow& f = Start(StartRequest::Normal, "no-access");
  ASSERT_TRUE(f.ApplicationReady());
  // The refusal is noticed while events run, so the hint is waited for first and compared in full
  // afterwards.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.Tray().Hint().contains("cannot be opened"); }, 5000));
  EXPECT_EQ(f.Tray().Hint(),
            "KORVANE Wireless Gaming Mouse\nThe receiver sim:0 is present but cannot be opened "
            "(Permission denied): the udev rule 70-korvane.rules gives access to it");
  // A receiver that is present but cannot be opened counts as no device, so the window stays away.
  EXPECT_FALSE(f.DeviceReady());
  EXPECT_FALSE(f.isVisible());
}

TEST_F(MainWindowTest, AReceiverThatCanBeOpenedLeavesTheTrayHintAlone) {
  // Two receivers, of which sim:0 refuses: the link goes on to sim:1, and the refusal is not
  // reported because a mouse is served.
  MainWindow& f = StartConnected(StartRequest::Normal, "no-access,two");
  EXPECT_EQ(f.Link().ConnectedDeviceInfo()->path, "sim:1");
  EXPECT_TRUE(f.Tray().Hint().startsWith("KORVANE Wireless Gaming Mouse"));
  EXPECT_FALSE(f.Tray().Hint().contains("cannot be opened"));
}

TEST_F(MainWindowTest, WithoutReceiverNothingIsShownAndConfigIsDisabled) {
  MainWindow& f = Start(StartRequest::Normal, "usage-page=ff00");
  ASSERT_TRUE(f.ApplicationReady());
  QTest::qWait(1);
  EXPECT_FALSE(f.DeviceReady());
  EXPECT_FALSE(f.Tray().ConfigEnabled());
  // Even a direct request to show is refused while no device is ready.
  f.ShowMainWindow(true, false);
  EXPECT_FALSE(f.isVisible());
}

TEST_F(MainWindowTest, TrayDoubleClickShowsTheWindowOnceTheButtonIsUp) {
  MainWindow& f = StartConnected(StartRequest::Hide);
  f.Tray().Activated(QSystemTrayIcon::DoubleClick);
  EXPECT_TRUE(f.isVisible());
}

// A StatusNotifier host sends one activation for a single click; an XEmbed tray a single click
// before the double one.
TEST_F(MainWindowTest, ASingleTrayActivationShowsTheWindowToo) {
  MainWindow& f = StartConnected(StartRequest::Hide);
  f.Tray().Activated(QSystemTrayIcon::Context);
  f.Tray().Activated(QSystemTrayIcon::MiddleClick);
  // The context menu and the middle button are other gestures and must not show the window; the
  // plain click below does.
  EXPECT_FALSE(f.isVisible());
  f.Tray().Activated(QSystemTrayIcon::Trigger);
  EXPECT_TRUE(f.isVisible());
}

TEST_F(MainWindowTest, ShowingAVisibleWindowKeepsTheEdits) {
  MainWindow& f = StartConnected();
  // An unsaved edit serves as the marker: it survives as long as the profiles are not read from
  // the files again.
  f.Table().Edited().ReportRate = 1;
  f.OnTrayConfig();
  EXPECT_EQ(f.Table().Edited().ReportRate, 1);
  // Hidden and shown again: reloaded from the files.
  ClickFrame("BUTTON_CANCEL");
  f.OnTrayConfig();
  EXPECT_NE(f.Table().Edited().ReportRate, 1);
}

// Calls action once, the first time the window is in an upload (from within its wait).
void DuringTheNextUpload(MainWindow& f, std::function<void()> action) {
  // Has to be set up before the upload begins. The timer belongs to the window and polls at each
  // pass of the event loop, which the upload keeps running while it waits. Locals the action
  // refers to must live until it has run.
  auto* watch = new QTimer(&f);
  QObject::connect(watch, &QTimer::timeout, &f, [&f, watch, action = std::move(action)] {
    if (!f.Transferring()) return;
    // Stopped before the action, which may itself run events and would otherwise be called again.
    watch->stop();
    watch->deleteLater();
    action();
  });
  watch->start(0);
}

TEST_F(MainWindowTest, TheFirstClickAfterTheArrivalActs) {
  MainWindow& f = StartConnected();
  // The activation is checked and not waited for: the click must work with the window just as the
  // arrival leaves it.
  ASSERT_TRUE(f.isActiveWindow());
  ClickFrame("Profile3");
  EXPECT_EQ(f.Table().EditedIndex(), 2u);
}

TEST_F(MainWindowTest, AShowRequestDuringOksUploadOnlyRaisesTheWindow) {
  MainWindow& f = StartConnected();
  bool asked = false;
  bool activeAtOnce = false;
  DuringTheNextUpload(f, [&] {
    asked = true;
    // The window is still visible at this point, because OK hides it only after its upload.
    f.OnTrayConfig();
    activeAtOnce = f.isVisible() && f.isActiveWindow();
  });
  ClickFrame("BUTTON_OK");
  ASSERT_TRUE(asked);
  EXPECT_TRUE(activeAtOnce);
  // Nothing of the request is left to bring the window back after OK has hidden it.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_FALSE(f.isVisible());
  // The arrival's 36 and OK's 36; the request to show added no upload.
  EXPECT_EQ(Commands(), 72u);
}

TEST_F(MainWindowTest, AShowRequestWhileHiddenDuringAnUploadShowsTheWindowActiveAfterIt) {
  // Start is used here because the action has to be in place before the arrival's upload is over.
  MainWindow& f = Start(StartRequest::Hide);
  bool hiddenThen = false;
  std::uint16_t commandsThen = 0;
  DuringTheNextUpload(f, [&] {
    f.OnTrayConfig();
    hiddenThen = !f.isVisible();
    commandsThen = static_cast<std::uint16_t>(Commands());
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 10000));
  EXPECT_TRUE(hiddenThen) << "not shown (and so not reloaded) while the upload ran";
  // Fewer than 36 proves that the request really came in the middle of the upload.
  EXPECT_LT(commandsThen, 36);
  EXPECT_EQ(Commands(), 36u) << "shown after the upload's end";
  EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}

TEST_F(MainWindowTest, NoTimerRunsWhileTheWindowIsHidden) {
  // The acknowledgement timer of the last command runs out once after the upload; nothing after.
  ackTimeout = std::chrono::milliseconds(50);
  MainWindow& f = StartConnected(StartRequest::Hide);
  EXPECT_TRUE(QTest::qWaitFor([&] { return f.Loop().ActiveTimerCount() == 0; }, 5000));
  EXPECT_FALSE(f.FrameSkin()->TimerRunning());
  for (const auto& page : f.Pages()) EXPECT_FALSE(page->Skin()->TimerRunning());
}

TEST_F(MainWindowTest, ProfileSwitchAndCancelThenReopenShowsCurrentProfile) {
  MainWindow& f = StartConnected();
  ClickFrame("Profile3");
  EXPECT_EQ(f.Table().EditedIndex(), 2u);
  ClickFrame("BUTTON_CANCEL");
  EXPECT_FALSE(f.isVisible());
  f.OnTrayConfig();
  EXPECT_TRUE(f.isVisible());
  // The switch to the third profile was not applied, so showing the window again goes back to the
  // stored one.
  EXPECT_EQ(f.Table().EditedIndex(), 0u);
  EXPECT_TRUE(f.FrameSkin()->IsChecked("Profile1"));
  EXPECT_EQ(ReadPrivateProfileValue(UserDir() / "config.ini", "Setting", "CurrentProfile"), "0");
}

// Closed to the tray and shown again, the window is the active one and its skins take clicks, as
// at its first showing; over and over, as a resident's window is.
TEST_F(MainWindowTest, AWindowShownAgainFromTheTrayTakesClicks) {
  MainWindow& f = StartConnected();
  for (const char* profile : {"Profile3", "Profile5", "Profile2"}) {
    ClickFrame("BUTTON_EXIT");
    ASSERT_FALSE(f.isVisible());
    // Lets the hiding take effect before the window is asked to show again.
    QCoreApplication::processEvents();
    f.OnTrayConfig();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f)) << "shown again before " << profile;
    ClickFrame(profile);
    EXPECT_TRUE(f.FrameSkin()->IsChecked(profile));
  }
}

TEST_F(MainWindowTest, ApplyUploadsTheEditedProfileAndKeepsTheWindow) {
  MainWindow& f = StartConnected();
  ClickFrame("Profile3");
  ClickFrame("BUTTON_APPLY");
  // Choosing a profile sends nothing by itself; the second 36 commands come from Apply.
  EXPECT_EQ(Commands(), 72u);
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.Transferring());
  // The profile shown becomes the current one with Apply, in memory and, below, in the settings
  // file.
  EXPECT_EQ(f.CurrentSettings().CurrentProfile, 2);
  EXPECT_EQ(ReadPrivateProfileValue(UserDir() / "config.ini", "Setting", "CurrentProfile"), "2");
  EXPECT_TRUE(std::filesystem::exists(UserDir() / "config" / "Default5.pro"));
}

TEST_F(MainWindowTest, OkUploadsAndHides) {
  MainWindow& f = StartConnected();
  ClickFrame("BUTTON_OK");
  EXPECT_EQ(Commands(), 72u);
  // The same upload as Apply, but the window goes away afterwards.
  EXPECT_FALSE(f.isVisible());
}

TEST_F(MainWindowTest, ResetAnsweredWithCancelChangesNothing) {
  MainWindow& f = StartConnected();
  f.Table().Edited().ReportRate = 1;
  // Prepared first, because the question is answered while the click on Reset is still being
  // handled.
  AnswerNextMessageBox("BUTTON_CANCEL");
  ClickFrame("Reset");
  EXPECT_EQ(answeredTitle, GetLanguageString(LanguageString::ResetProfileTitle));
  EXPECT_EQ(f.Table().Edited().ReportRate, 1);
  // No second upload: Cancel stops before anything reaches the mouse.
  EXPECT_EQ(Commands(), 36u);
}

TEST_F(MainWindowTest, WindowReactsAgainAfterTheQuestion) {
  MainWindow& f = StartConnected();
  AnswerNextMessageBox("BUTTON_CANCEL");
  ClickFrame("Reset");
  // The question box took the activation, so the window has to have it back before the next click.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ClickFrame("Profile4");
  EXPECT_EQ(f.Table().EditedIndex(), 3u);
}

TEST_F(MainWindowTest, ResetAnsweredWithOkResetsTheEditedProfileAndUploads) {
  MainWindow& f = StartConnected();
  f.Table().Profile(0).ReportRate = 1;
  // The second profile is changed as well, to show that Reset leaves those not being edited as
  // they are.
  f.Table().Profile(1).ReportRate = 1;
  AnswerNextMessageBox("BUTTON_OK");
  ClickFrame("Reset");
  EXPECT_EQ(f.Table().Profile(0).ReportRate, FactoryProfile(0).ReportRate);
  EXPECT_EQ(f.Table().Profile(1).ReportRate, 1);
  EXPECT_EQ(Commands(), 72u);
}

TEST_F(MainWindowTest, ResetAllAnsweredWithOkResetsEveryProfile) {
  MainWindow& f = StartConnected();
  for (std::size_t n = 0; n < kProfileCount; ++n) f.Table().Profile(n).ReportRate = 1;
  AnswerNextMessageBox("BUTTON_OK");
  ClickFrame("Reset All");
  EXPECT_EQ(answeredTitle, GetLanguageString(LanguageString::ResetAllTitle));
  for (std::size_t n = 0; n < kProfileCount; ++n)
    EXPECT_EQ(f.Table().Profile(n).ReportRate, FactoryProfile(n).ReportRate);
  // Every profile is reset, but only one upload follows: 36 + 36 = 72.
  EXPECT_EQ(Commands(), 72u);
}

TEST_F(MainWindowTest, MessageBoxEmptyTitleReadsWarningAndExitCancels) {
  MainWindow& f = StartConnected();
  QRect boxAt;
  auto* watch = new QTimer(&f);
  QObject::connect(watch, &QTimer::timeout, &f, [&] {
    // The place is noted while the box is up, because ShowMessageBox returns only after it has
    // been answered.
    if (f.MessageBox().isVisible()) boxAt = f.MessageBox().geometry();
  });
  watch->start(1);
  AnswerNextMessageBox("BUTTON_EXIT");
  EXPECT_EQ(f.MessageBox().ShowMessageBox("skin_message.ini", u"message", u"", u""), kMessageBoxCancel);
  // The empty title is replaced by a standing one.
  EXPECT_EQ(answeredTitle, u"Warning!");
  // Centred on the main window.
  EXPECT_LE(std::abs(boxAt.center().x() - f.geometry().center().x()), 1);
  EXPECT_LE(std::abs(boxAt.center().y() - f.geometry().center().y()), 1);
  // The box keeps its skin only while it is shown.
  EXPECT_EQ(f.MessageBox().Skin(), nullptr);
}

TEST_F(MainWindowTest, MessageBoxWithoutItsSkinIsARefusal) {
  MainWindow& f = StartConnected();
  // A box that cannot be drawn answers as Cancel, so a caller asking for consent does not go
  // ahead.
  EXPECT_EQ(f.MessageBox().ShowMessageBox("no_such_skin.ini", u"message", u"", u""), kMessageBoxCancel);
  EXPECT_FALSE(f.MessageBox().isVisible());
}

TEST_F(MainWindowTest, LoadOfAnInvalidFileChangesNothing) {
  MainWindow& f = StartConnected();
  const auto bad = dir / "bad.pro";
  std::ofstream(bad) << "not a profile";
  // Takes the place of the file dialog and also checks that Load asks for a file to load.
  f.SetProfileFileChooser([&](ProfileFileDialog kind) -> std::optional<std::filesystem::path> {
    EXPECT_EQ(kind, ProfileFileDialog::Load);
    return bad;
  });
  // A copy, not a reference: the comparison needs the state from before the click.
  const TProfileRecord before = f.Table().Edited();
  ClickFrame("Load");
  EXPECT_EQ(f.Table().Edited(), before);
  EXPECT_EQ(Commands(), 36u);
}

TEST_F(MainWindowTest, SaveThenLoadCarriesTheProfileOver) {
  MainWindow& f = StartConnected();
  const auto file = dir / "saved.pro";
  f.Table().Edited().ReportRate = 2;
  f.SetProfileFileChooser([&](ProfileFileDialog) -> std::optional<std::filesystem::path> { return file; });
  ClickFrame("Save");
  ASSERT_TRUE(std::filesystem::exists(file));
  // Saved from the first profile and loaded into the second, so the value can only have come
  // through the file.
  ClickFrame("Profile2");
  ClickFrame("Load");
  EXPECT_EQ(f.Table().Profile(1).ReportRate, 2);
  // Load changes the edited profile and leaves the mouse alone; nothing was sent after the
  // arrival.
  EXPECT_EQ(Commands(), 36u);
}

TEST_F(MainWindowTest, ApplyThatCannotSaveAProfileSaysSoInTheNoticeBox) {
  MainWindow& f = StartConnected();
  const auto third = UserDir() / "config" / "Default3.pro";
  std::filesystem::remove(third);
  // A directory in the file's place makes saving fail even for root, whom missing write permission
  // would not stop.
  std::filesystem::create_directory(third);
  AnswerNextMessageBox("BUTTON_OK1");
  ClickFrame("BUTTON_APPLY");
  EXPECT_EQ(answeredTitle, u"Warning!");
  EXPECT_NE(answeredMessage.find(u"Default3.pro"), std::u16string::npos);
  EXPECT_EQ(answeredMessage.find(u"Default2.pro"), std::u16string::npos) << "only what failed is named";
  EXPECT_EQ(answeredMessage1, u"Not a regular file");
  // A failed save does not hold back the upload, and the window stays open.
  EXPECT_EQ(Commands(), 72u) << "the mouse still gets the profile";
  EXPECT_TRUE(f.isVisible());
}

// A settings file that cannot be read is told at the window's first showing: which file, why,
// that the defaults are used and that nothing will be written over it; and nothing is.
TEST_F(MainWindowTest, UnreadableSettingsAreToldAtTheFirstShowingAndNotWrittenOver) {
  const auto settingsFile = UserDir() / "config.ini";
  std::filesystem::create_directories(settingsFile);  // there, and no file to read
  MainWindow& f = Start();
  // Early enough although the window is already started: the arrival is handled only once the wait
  // below runs events.
  AnswerNextMessageBox("BUTTON_OK1");
  // The receiver's arrival shows the window, and the notice comes over it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !answeredMessage.empty(); }, 10000));
  // The notice may be answered before the upload has ended; the click on Apply needs the window
  // free again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Transferring() && Commands() >= 36; }, 10000));
  EXPECT_EQ(answeredTitle, u"Warning!");
  EXPECT_EQ(answeredMessage,
            Utf8ToUtf16("config.ini cannot be read: Not a regular file\n" + UserDir().string()));
  EXPECT_EQ(answeredMessage1, u"The defaults are used; nothing will be written over the file.");
  EXPECT_EQ(f.Table().EditedIndex(), 0u) << "the default CurrentProfile";

  // Apply saves the profiles and sends them; the settings file is left as it is, and the notice
  // of what could not be saved names it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  // Cleared so that the next check cannot pass on the text of the first notice.
  answeredMessage.clear();
  AnswerNextMessageBox("BUTTON_OK1");
  ClickFrame("BUTTON_APPLY");
  EXPECT_EQ(Commands(), 72u);
  EXPECT_NE(answeredMessage.find(u"config.ini"), std::u16string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(settingsFile));
  // Still an empty directory: neither the settings nor a temporary file were put there.
  EXPECT_TRUE(std::filesystem::is_empty(settingsFile));

  // Hidden and shown again, the window does not tell it a second time.
  f.hide();
  f.ShowMainWindow(true, false);
  // Gives a second notice time to appear before its absence is checked.
  QTest::qWait(50);
  EXPECT_FALSE(f.MessageBox().isVisible());
}

TEST_F(MainWindowTest, SaveToAPlaceThatCannotBeWrittenSaysSo) {
  MainWindow& f = StartConnected();
  f.SetProfileFileChooser([&](ProfileFileDialog) -> std::optional<std::filesystem::path> {
    // The folder named here does not exist, so the write fails with the system's reason, which the
    // box shows as its second text.
    return dir / "missing" / "saved.pro";
  });
  AnswerNextMessageBox("BUTTON_OK1");
  ClickFrame("Save");
  EXPECT_NE(answeredMessage.find(u"saved.pro"), std::u16string::npos);
  EXPECT_EQ(answeredMessage1,
            Utf8ToUtf16(std::make_error_code(std::errc::no_such_file_or_directory).message()));
  // Saving does not create missing folders.
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(MainWindowTest, LanguageMenuRecaptionsEverything) {
  MainWindow& f = StartConnected();
  QMenu& menu = f.LanguageMenu();
  ASSERT_EQ(menu.actions().size(), 3);
  EXPECT_EQ(menu.actions()[0]->text(), "English");
  EXPECT_EQ(menu.actions()[1]->text(), QString::fromUtf8("中文(简体)"));
  EXPECT_EQ(menu.actions()[2]->text(), QString::fromUtf8("中文(繁體)"));
  // Choose the Traditional Chinese entry from the menu the Language button opens.
  WhenShown(menu, [&] {
    // Triggered and then closed, so that the click on the Language button can return.
    menu.actions()[2]->trigger();
    menu.close();
  });
  ClickFrame("Language");
  // The number stored is the entry's place in the menu, counted from 0.
  EXPECT_EQ(f.CurrentSettings().Language, 2);
  EXPECT_EQ(ReadPrivateProfileValue(UserDir() / "config.ini", "Setting", "Language"), "2");
  const std::u16string ok = StringList(LanguageList::TraditionalChinese).Get(LanguageString::Ok);
  EXPECT_EQ(Caption(f.FrameSkin(), "BUTTON_OK"), ok);
  EXPECT_EQ(Caption(f.Buttons().Skin(), "Macro Edit"),
            StringList(LanguageList::TraditionalChinese).Get(LanguageString::MacroSetting));
  EXPECT_EQ(Caption(f.FrameSkin(), "Profile2"),
            StringList(LanguageList::TraditionalChinese).Get(LanguageString::Profile) + u" 2");
  EXPECT_EQ(Caption(f.FrameSkin(), "DPI Page"),
            StringList(LanguageList::TraditionalChinese).Get(LanguageString::CpiLightTab));
  EXPECT_EQ(Caption(f.Advanced().Skin(), "ReportRateCaption"),
            StringList(LanguageList::TraditionalChinese).Get(LanguageString::PollingRate));
  EXPECT_EQ(f.Tray().ConfigAction().text().toStdU16String(),
            StringList(LanguageList::TraditionalChinese).Get(LanguageString::ControlPanel));
  // The menu keeps naming each language in its own.
  EXPECT_EQ(menu.actions()[0]->text(), "English");
}

TEST_F(MainWindowTest, LanguageMenuMarksTheLanguageInUseOnly) {
  MainWindow& f = StartConnected();
  QMenu& menu = f.LanguageMenu();
  auto marked = [&] {
    std::vector<int> tags;
    for (QAction* item : menu.actions()) {
      // The tag an entry carries is compared with its position below, so the two must stay the
      // same.
      if (item->isChecked()) tags.push_back(item->data().toInt());
    }
    return tags;
  };
  // The current list may have no language; checked first because the next line takes its value.
  ASSERT_TRUE(CurrentStringList().List().has_value());
  EXPECT_EQ(marked(), std::vector<int>{static_cast<int>(*CurrentStringList().List())});
  // Choosing the entry already marked (the second 2) must not clear its mark.
  for (const int choice : {2, 2, 0, 1, 1}) {
    menu.actions()[choice]->trigger();
    EXPECT_EQ(marked(), std::vector<int>{choice}) << "after choosing " << choice;
  }
}

TEST_F(MainWindowTest, QtsOwnDialogsSpeakTheWindowsLanguage) {
  MainWindow& f = StartConnected();
  // Looked up anew at each call, so the same lambda gives the text of whichever language is set at
  // that time.
  const auto red = [] { return QCoreApplication::translate("QColorDialog", "&Red:"); };
  const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
  ASSERT_EQ(red(), "&Red:");
  f.SetLanguage(kLanguageSimplifiedChinese);
  EXPECT_EQ(red(), QString::fromUtf8("红(&R)："));
  EXPECT_EQ(cancel(), QString::fromUtf8("取消"));
  f.SetLanguage(kLanguageTraditionalChinese);
  EXPECT_EQ(red(), QString::fromUtf8("紅(&R)："));
  f.SetLanguage(kLanguageEnglish);
  // Back in English the source texts return, so the translation set before must no longer be in
  // effect.
  EXPECT_EQ(red(), "&Red:");
  EXPECT_EQ(cancel(), "Cancel");
}

TEST_F(MainWindowTest, LinksWithoutAnAddressAreDimmedTheOthersTakeClicks) {
  std::filesystem::create_directories(UserDir());
  // Only Help gets an address, and it is written before the start because the window reads its
  // settings then.
  ASSERT_TRUE(WritePrivateProfileValue(UserDir() / "config.ini", "Setting", "Help", "https://help.invalid/"));
  MainWindow& f = StartConnected();
  EXPECT_FALSE(f.FrameSkin()->FindButton("WWW")->Enabled);
  EXPECT_TRUE(f.FrameSkin()->FindButton("Help")->Enabled);
}

TEST_F(MainWindowTest, FrameCaptionsInEnglish) {
  MainWindow& f = StartConnected();
  EXPECT_EQ(Caption(f.FrameSkin(), "Profile1"), u"PROFILE 1");
  EXPECT_EQ(Caption(f.FrameSkin(), "Version"),
            u"VERSION: " + QStringLiteral(KORVANE_VERSION).toStdU16String());
  EXPECT_EQ(Caption(f.Dpi().Skin(), "DPIColorMode3"), u"PROFILE3");
  EXPECT_EQ(Caption(f.Dpi().Skin(), "DPIColorCaption"), u"PROFILE COLOR");
}

TEST_F(MainWindowTest, PageTabsBringTheirPageToTheFront) {
  MainWindow& f = StartConnected();
  // The Button page is in front after the start and stands last here, so each click has to bring
  // another page forward.
  const std::pair<std::string_view, const MainWindowPage*> kTabs[] = {
      {button_names::kHomePageTab, &f.Home()},
      {button_names::kAdvPageTab, &f.Advanced()},
      {button_names::kDpiPageTab, &f.Dpi()},
      {button_names::kButtonPageTab, &f.Buttons()}};
  for (const auto& [tab, page] : kTabs) {
    ClickFrame(tab);
    EXPECT_TRUE(f.FrameSkin()->IsChecked(tab));
    SkinImageWidget* image = page->Image();
    ASSERT_NE(image, nullptr);
    const QPoint inside = image->geometry().center();
    // childAt gives the topmost visible child at a point, so a page still covered by another one
    // would fail here.
    EXPECT_EQ(f.childAt(inside), image);
  }
}

TEST_F(MainWindowTest, ExitButtonOnlyHidesAndTrayExitEnds) {
  MainWindow& f = StartConnected();
  ClickFrame("BUTTON_EXIT");
  EXPECT_FALSE(f.isVisible());
  // Closing the window leaves the program running in the tray; only the tray's Exit asks the loop
  // to quit.
  EXPECT_FALSE(f.Loop().QuitRequested());
  f.OnTrayExit();
  EXPECT_TRUE(f.Loop().QuitRequested());
}

TEST_F(MainWindowTest, RemovalDuringAnUploadHidesTheWindowAndEndsTheUpload) {
  // The receiver goes when the 40th command (the fourth of the Apply upload) is written.
  MainWindow& f = StartConnected(StartRequest::Normal, "unplug=40");
  ASSERT_TRUE(f.isVisible());
  ClickFrame("BUTTON_APPLY");
  // Nothing more is written once the receiver is gone.
  EXPECT_EQ(Commands(), 40u);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.DeviceReady());
  // The upload cut short must still undo its locks: the tray menu and the frame take input again,
  // or the window would stay dead at the next arrival.
  EXPECT_FALSE(f.Transferring());
  EXPECT_TRUE(f.Tray().MouseEnabled());
  EXPECT_FALSE(f.Tray().ConfigEnabled());
  const SkinImageWidget* image = f.FrameImage();
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(image->isEnabled());
}

TEST_F(MainWindowTest, SecondStartWakesTheFirst) {
  MainWindow& f = StartConnected(StartRequest::Hide);
  ASSERT_FALSE(f.isVisible());
  QProcess second;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both starts must share the runtime folder, since the second finds the first through the socket
  // there.
  env.insert("XDG_RUNTIME_DIR", QString::fromStdString(RuntimeDir().string()));
  env.insert("QT_QPA_PLATFORM", "offscreen");
  second.setProcessEnvironment(env);
  // Options it cannot pass on, and a folder of its own that it must not create files in.
  const auto otherDir = dir / "other";
  std::filesystem::create_directories(otherDir);
  second.start(KORVANE_BINARY, {"--dir=" + QString::fromStdString(otherDir.string()), "--simulate=two"});
  // This process is the first instance, so it has to keep running events here to answer the second
  // one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.isVisible(); }, 10000));
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  // The id is this process's own. The option given as --dir=path is named with a space in between,
  // the other one as it was typed.
  EXPECT_EQ(second.readAllStandardError().toStdString(),
            "korvane: already running as process " + std::to_string(getpid()) +
                "; its window was asked to show (not passed on: --dir " + otherDir.string() +
                ", --simulate=two)\n");
  EXPECT_TRUE(std::filesystem::is_empty(otherDir)) << "a start that hands over writes nothing";
}

TEST_F(MainWindowTest, ForeignInstanceMessagesAreIgnored) {
  MainWindow& f = StartConnected(StartRequest::Hide);
  QLocalSocket socket;
  socket.connectToServer(QString::fromStdString((RuntimeDir() / "korvane.socket").string()));
  ASSERT_TRUE(socket.waitForConnected(5000));
  auto bytes = EncodeInstanceMessage(InstanceMessage::Show);
  // One flipped bit is enough to make the message unknown; its length stays right.
  bytes[4] ^= 1;  // not the fixed pair
  socket.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  ASSERT_TRUE(socket.waitForBytesWritten(5000));
  // The instance hangs up on its own after such a message. Waiting for that makes sure it has been
  // read before the window is checked.
  ASSERT_TRUE(QTest::qWaitFor([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 5000));
  EXPECT_FALSE(f.isVisible());
}

}  // namespace
}  // namespace korvane::test
