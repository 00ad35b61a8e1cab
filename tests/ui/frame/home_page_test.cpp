// The Home page: the programs the mouse follows, kept in bindings.ini, and the switch that turns
// following on; driven by clicks and the menus they open, on the offscreen platform.
#include <QMenu>

#include "localization/follow_strings.h"
#include "localization/localization.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "skin/window_button_names.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

// Drives the Home page through clicks and popup menus and checks what it shows against the exact
// text of bindings.ini. SetUp puts two bindings on disk before a window exists; a test then starts
// the window, acts, and compares captions, button states and the file. The helpers reach through
// window, so they work only after a start, and a test that needs another session or file content
// sets it first. Rows are counted from 0 here while the button names count from 1, so Row(1)
// belongs to "Binding 2".
class HomePageTest : public PageTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(UserDir());
    // The leading comment line and the order of the two programs are part of the fixture: later
    // comparisons of the whole text show that an edit keeps both.
    ASSERT_TRUE(WriteFileAtomically(UserDir() / "bindings.ini",
                                    std::string_view("; mine\n[Programs]\nsteam=3\nfirefox-esr=2\n")));
  }

  HomePage& Home() { return window->Home(); }
  std::u16string Row(std::size_t row) { return Caption(Home().Skin(), button_names::kBindingRows[row]); }
  std::u16string RowProfile(std::size_t row) {
    return Caption(Home().Skin(), button_names::kBindingProfiles[row]);
  }
  // A file that cannot be read gives a marker text, so a failed comparison tells it apart from an
  // empty file.
  std::string Bindings() { return ReadFileText(UserDir() / "bindings.ini").value_or("<missing>"); }

  // Clicks the button; the menu it opens is answered with the entry whose text is `entry`.
  void ChooseFromMenuOf(std::string_view button, const QString& entry) {
    bool chosen = false;
    // The timer must run before the click: chosen is read right after ClickPage returns, so the
    // menu has to be answered while the click is still being handled.
    auto* watch = new QTimer(window.get());
    QObject::connect(watch, &QTimer::timeout, window.get(), [watch, entry, &chosen] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      // No popup yet, or one not on screen yet: the next tick looks again.
      if (menu == nullptr || !menu->isVisible()) return;
      // Stopped before the entry is triggered, so a tick that comes while the entry's action runs
      // events cannot answer a second time.
      watch->stop();
      watch->deleteLater();
      for (QAction* item : menu->actions()) {
        if (item->text() == entry) {
          item->trigger();
          chosen = true;
        }
      }
      // Closed even when no entry matched, so a wrong text ends in the failed check below and not
      // in a menu left open.
      menu->close();
    });
    watch->start(1);
    ClickPage(Home(), button);
    EXPECT_TRUE(chosen) << "no entry " << entry.toStdString();
  }

  // Starts the window, so session and the files it reads at its start must be set before this
  // call.
  MainWindow& StartOnHome() {
    MainWindow& w = StartConnected();
    ClickFrame("Home Page");
    return w;
  }
};

TEST_F(HomePageTest, ShowsTheBindingsAndTheProfileOfEveryOtherProgram) {
  StartOnHome();
  EXPECT_EQ(Row(0), u"steam");
  EXPECT_EQ(RowProfile(0), u"PROFILE 3");
  EXPECT_EQ(Row(1), u"firefox-esr");
  EXPECT_EQ(RowProfile(1), u"PROFILE 2");
  EXPECT_EQ(Row(2), u"");
  // Row 2 has no program, and its button, named with 3, takes no clicks.
  EXPECT_FALSE(Button(Home(), "Binding 3").Enabled);
  EXPECT_EQ(Caption(Home().Skin(), "EverythingElse"), u"Everything else: the profile chosen in the window");
  EXPECT_EQ(Caption(Home().Skin(), "EverythingElse profile"), u"PROFILE 1");
  EXPECT_FALSE(Button(Home(), "Remove Binding").Enabled) << "nothing chosen to remove";
}

TEST_F(HomePageTest, AProfileChosenForARowIsWrittenAtOnce) {
  StartOnHome();
  ChooseFromMenuOf("Binding 2 profile", "PROFILE 5");
  EXPECT_EQ(RowProfile(1), u"PROFILE 5");
  // Only the one value differs from SetUp's text: the comment, the order and the other program
  // stay.
  EXPECT_EQ(Bindings(), "; mine\n[Programs]\nsteam=3\nfirefox-esr=5\n");
}

TEST_F(HomePageTest, AddTakesATypedNameWithTheProfileShownForEditing) {
  MainWindow& w = StartOnHome();
  // The profile shown decides the value written: Profile4 here gives Blender=4 below.
  ClickFrame("Profile4");
  // Stands in for the name dialog and must be set before the entry is chosen. The spaces around
  // the name are there to be trimmed.
  w.SetProgramNamePrompt([] { return std::optional<std::string>("  Blender "); });
  // No display here: no program has a window to offer, only the typed name.
  ChooseFromMenuOf("Add Binding", QString::fromStdU16String(GetFollowString(FollowString::TypeAName)));
  EXPECT_EQ(Bindings(), "; mine\n[Programs]\nsteam=3\nfirefox-esr=2\nBlender=4\n");
  EXPECT_EQ(Row(2), u"Blender");
  EXPECT_EQ(w.Home().Selected(), std::optional<std::size_t>(2)) << "the new row is the chosen one";
}

TEST_F(HomePageTest, RemoveTakesTheChosenRowAway) {
  StartOnHome();
  // Remove acts on the chosen row, and nothing is chosen after the start, so a row has to be
  // clicked first.
  ClickPage(Home(), "Binding 1");
  EXPECT_TRUE(Button(Home(), "Binding 1").Checked);
  ASSERT_TRUE(Button(Home(), "Remove Binding").Enabled);
  ClickPage(Home(), "Remove Binding");
  EXPECT_EQ(Bindings(), "; mine\n[Programs]\nfirefox-esr=2\n");
  EXPECT_EQ(Row(0), u"firefox-esr");
  // The remaining program moves up into row 0, but the choice does not pass on to it.
  EXPECT_FALSE(Button(Home(), "Binding 1").Checked);
}

TEST_F(HomePageTest, MoreBindingsThanRowsScroll) {
  std::string text = "[Programs]\n";
  for (int n = 1; n <= 8; ++n) text += "program" + std::to_string(n) + "=1\n";
  // Replaces SetUp's file before the window reads it. Eight programs against six rows leave two
  // steps of scrolling.
  ASSERT_TRUE(WriteFileAtomically(UserDir() / "bindings.ini", text));
  StartOnHome();
  EXPECT_EQ(Row(5), u"program6");
  EXPECT_FALSE(Button(Home(), "Bindings Up").Enabled);
  ClickPage(Home(), "Bindings Down");
  ClickPage(Home(), "Bindings Down");
  // Two steps down move the first row from program1 to program3, so the sixth row shows program8
  // and Down has nothing left.
  EXPECT_EQ(Row(0), u"program3");
  EXPECT_EQ(Row(5), u"program8");
  EXPECT_FALSE(Button(Home(), "Bindings Down").Enabled);
  ClickPage(Home(), "Bindings Up");
  EXPECT_EQ(Row(0), u"program2");
}

TEST_F(HomePageTest, ABindingFileWrittenByAnotherProgramShowsWithoutARestart) {
  StartOnHome();
  ASSERT_TRUE(WriteFileAtomically(UserDir() / "bindings.ini", std::string_view("[Programs]\ngimp=4\n")));
  // Nothing is clicked here: the page has to notice the changed file by itself, and the wait keeps
  // events running until it does.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Row(0) == u"gimp"; }, 5000));
  EXPECT_EQ(RowProfile(0), u"PROFILE 4");
  // The new file holds one program, so the second row must lose its old caption.
  EXPECT_EQ(Row(1), u"");
}

TEST_F(HomePageTest, TheSwitchIsStoredInTheSettingsAndSaysSoWhenTheDisplayCannotBeReached) {
  session = {std::nullopt, "x11", ":9999"};  // an X11 session whose display is not there
  MainWindow& w = StartOnHome();
  EXPECT_EQ(w.CurrentSettings().FollowProgram, 0) << "off by default";
  // The switch is still offered at the start; that the display does not answer shows only once it
  // is clicked.
  EXPECT_TRUE(Button(Home(), "Follow Program").Enabled);
  EXPECT_EQ(Caption(Home().Skin(), "FollowNote"), u"");
  ClickPage(Home(), "Follow Program");
  // The wish is stored although following could not begin.
  EXPECT_EQ(ReadPrivateProfileValue(UserDir() / "config.ini", "Setting", "FollowProgram"), "1");
  EXPECT_FALSE(Button(Home(), "Follow Program").Enabled) << "the display did not answer";
  EXPECT_EQ(Caption(Home().Skin(), "FollowNote"), GetFollowString(FollowString::NoDisplay));
}

TEST_F(HomePageTest, WithoutADisplayTheSwitchIsUnavailable) {
  StartOnHome();
  EXPECT_FALSE(Button(Home(), "Follow Program").Enabled);
  EXPECT_EQ(Caption(Home().Skin(), "FollowNote"), u"Not available: there is no X11 display");
}

TEST_F(HomePageTest, OnWaylandTheSwitchIsUnavailableAndSaysWhy) {
  // A display name is given as well, yet Wayland decides. The setting is written as on, so an
  // unchecked switch below cannot come from the default.
  session = {"wayland-0", "wayland", ":0"};
  ASSERT_TRUE(
      WriteFileAtomically(UserDir() / "config.ini", std::string_view("[Setting]\nFollowProgram=1\n")));
  MainWindow& w = StartOnHome();
  EXPECT_FALSE(Button(Home(), "Follow Program").Enabled);
  EXPECT_FALSE(Button(Home(), "Follow Program").Checked) << "shown off: it cannot work here";
  EXPECT_EQ(Caption(Home().Skin(), "FollowNote"),
            u"Not on Wayland: an X11 program cannot see the program in front there");
  ASSERT_NE(w.Following(), nullptr);
  EXPECT_FALSE(w.Following()->Active());
  EXPECT_TRUE(w.Following()->Wanted()) << "the setting stays for an X11 session";
}

TEST_F(HomePageTest, CaptionsFollowTheLanguage) {
  MainWindow& w = StartOnHome();
  w.SetLanguage(kLanguageTraditionalChinese);
  EXPECT_EQ(Caption(Home().Skin(), "FollowCaption"), u"跟隨前景程式");
  EXPECT_EQ(Caption(Home().Skin(), "Add Binding"), u"新增");
  // The rows' profile captions are built from the language too, so they have to be renewed along
  // with the fixed ones.
  EXPECT_EQ(RowProfile(0), u"模式 3");
}

TEST_F(HomePageTest, TheTrayTellsWhichProfileIsInUseAndWhy) {
  MainWindow& w = StartConnected();
  EXPECT_EQ(w.Tray().Status(), "Profile 1: chosen in the window");
  EXPECT_EQ(w.Tray().Hint(), "KORVANE Wireless Gaming Mouse\nProfile 1: chosen in the window");
}

// The window's side of a switch, with the follower told of the program in front as the X11 watch
// would tell it (this platform has no window manager to ask).
TEST_F(HomePageTest, ASwitchSendsTheStoredProfileWritesNoFileAndIsToldInTheTray) {
  MainWindow& w = StartConnected();
  ASSERT_NE(w.Following(), nullptr);
  ProfileFollower& follower = w.Following()->Follower();
  std::vector<std::string> files;
  for (int n = 0; n < 5; ++n) files.push_back(ReadFileText(w.Table().ProfileFilePath(n)).value_or(""));
  const auto settingsBefore = ReadFileText(UserDir() / "config.ini");
  // The trace already holds the arrival's upload; counting from here leaves only what the follower
  // sends.
  const std::size_t before = TraceLines().size();

  // Unapplied edits of the bound profile in the shown window: no switch to it.
  w.Table().Profile(2).ProfileColor = {1, 1, 1};
  follower.SetEnabled(true);
  follower.FrontChanged(WindowProgram{"steam", "Steam"});
  // Gives a wrong upload time to show up before its absence is checked.
  QTest::qWait(50);
  EXPECT_EQ(TraceLines().size(), before);
  EXPECT_EQ(w.Tray().Status(), "Profile 1: chosen in the window");

  // With the edits gone the table matches the stored profile again. The program in front has to be
  // told once more, since the first notice led to no switch.
  w.Table().Profile(2) = w.Table().StoredProfile(2);
  follower.FrontChanged(WindowProgram{"steam", "Steam"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.Tray().Status() == "Profile 3: for steam"; }, 5000));
  EXPECT_EQ(w.Tray().Hint(), "KORVANE Wireless Gaming Mouse\nProfile 3: for steam");
  const std::vector<std::string> lines = TraceLines();
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(before), lines.end()),
            UploadLines(w.Table().StoredProfile(2), false));
  for (int n = 0; n < 5; ++n)
    EXPECT_EQ(ReadFileText(w.Table().ProfileFilePath(n)).value_or(""), files[static_cast<std::size_t>(n)])
        << n;
  EXPECT_EQ(ReadFileText(UserDir() / "config.ini"), settingsBefore) << "CurrentProfile stays the window's";
  // Still index 0, the window's own choice, while the mouse now has the third profile.
  EXPECT_EQ(w.CurrentSettings().CurrentProfile, 0);
}

}  // namespace
}  // namespace korvane::test
