// The DPI and lighting page driven with clicks on its skin, against the simulated receiver.
#include <QPointer>

#include "localization/localization.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "profile/factory_defaults.h"
#include "skin/picture_loader.h"
#include "skin/window_button_names.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

class DpiPageTest : public PageTest {
 protected:
  MainWindow& Open() {
    MainWindow& f = StartConnected();
    ClickFrame("DPI Page");
    return f;
  }
  TSkinButton& Find(std::string_view name) { return *Dpi()->FindButton(name); }
  Rgb Swatch(TSkin* skin, std::string_view name) { return skin->FindButton(name)->SwatchColor; }
  // Switches the DPI Indicator on with a click, unless it already is.
  void DpiColourMode() {
    if (!Dpi()->IsChecked("BreathLightFunc")) ClickPage(window->Dpi(), "BreathLightFunc");
    ASSERT_EQ(window->CurrentSettings().DpiIndicator, 1);
  }
};

TEST_F(DpiPageTest, FactoryProfileIsShown) {
  MainWindow& f = Open();
  // Factory: level 2 (2000) in use, all levels on, breathing at speed 2, brightness 2.
  for (std::size_t j = 0; j < kDpiLevelCount; ++j) {
    EXPECT_EQ(Find(button_names::kDpiSpins[j]).SpinValue, static_cast<int>(j));
    EXPECT_TRUE(Dpi()->IsChecked(button_names::kDpiChecks[j]));
    EXPECT_TRUE(Find(button_names::kDpiModes[j]).Enabled);
  }
  EXPECT_EQ(Find("DPI3").Caption, u"2000");
  EXPECT_EQ(Find("Mode6").Caption, u"7200");
  EXPECT_TRUE(Dpi()->IsChecked("Mode3"));
  EXPECT_FALSE(Find("DPICheck3").Enabled);
  EXPECT_TRUE(Dpi()->IsChecked("Breath Mode"));
  EXPECT_TRUE(Dpi()->IsChecked("LightLv2"));
  EXPECT_EQ(Find("Light").SliderValue, 2);
  EXPECT_TRUE(Dpi()->IsChecked("BreathSpeed2"));
  EXPECT_FALSE(Dpi()->IsChecked("BreathLightFunc"));
  // Profile colour mode: one swatch per profile, the light in the edited profile's colour.
  EXPECT_EQ(Swatch(Dpi(), "DPIColor1"), 0x00FFFFu);  // 9, 9, 0
  EXPECT_EQ(Swatch(Dpi(), "DPIColor5"), 0x0000FFu);  // 9, 0, 0
  // The sixth swatch shows what it edits: the edited profile's own colour.
  EXPECT_EQ(Swatch(Dpi(), "DPIColor6"), 0x00FFFFu);
  EXPECT_EQ(Swatch(Dpi(), "BreathLightColor"), 0x00FFFFu);
  EXPECT_EQ(Swatch(f.Buttons().Skin(), "BreathLightColor"), 0x00FFFFu);
}

TEST_F(DpiPageTest, TheLevelInUseCannotBeSwitchedOff) {
  MainWindow& f = Open();
  ClickPage(window->Dpi(), "DPICheck3");
  EXPECT_TRUE(Dpi()->IsChecked("DPICheck3"));
  EXPECT_EQ(f.Table().Edited().DpiLevels[2].LevelEnabled, 1);
}

// The check box of the level in use shows why a click does nothing: checked, but dimmed (half the
// checked face, half the disabled one), while the other checked boxes show the checked face.
TEST_F(DpiPageTest, TheCheckBoxOfTheLevelInUseIsDrawnDisabled) {
  Open();
  ASSERT_EQ(Dpi()->PictureScale(), 1);
  const std::filesystem::path skins = Folder().SkinDir();
  const auto down = LoadPicture(skins / "dpi_down.bmp");
  const auto disabled = LoadPicture(skins / "dpi_disable.bmp");
  ASSERT_TRUE(down && disabled);
  const Bitmap& shown = Dpi()->BackBuffer();
  for (const std::string_view check : {"DPICheck3", "DPICheck4"}) {
    const bool inUse = check == "DPICheck3";
    const Rect& b = Find(check).Bounds();
    int dimmed = 0;
    for (int y = b.Top; y < b.Bottom; ++y) {
      for (int x = b.Left; x < b.Right; ++x) {
        const Rgb d = down->Pixel(x, y);
        const Rgb g = disabled->Pixel(x, y);
        const Rgb mean = MakeColor(static_cast<std::uint8_t>((RedOf(d) + RedOf(g) + 1) / 2),
                                   static_cast<std::uint8_t>((GreenOf(d) + GreenOf(g) + 1) / 2),
                                   static_cast<std::uint8_t>((BlueOf(d) + BlueOf(g) + 1) / 2));
        ASSERT_EQ(shown.Pixel(x, y), inUse ? mean : d) << check << " at " << x << ", " << y;
        dimmed += mean != d ? 1 : 0;
      }
    }
    // The two faces differ over most of the box.
    EXPECT_GT(dimmed, b.Width() * b.Height() / 4) << check;
  }
}

TEST_F(DpiPageTest, UncheckingAnotherLevelDisablesItsModeButton) {
  MainWindow& f = Open();
  ClickPage(window->Dpi(), "DPICheck5");
  EXPECT_EQ(f.Table().Edited().DpiLevels[4].LevelEnabled, 0);
  EXPECT_FALSE(Find("Mode5").Enabled);
  ClickPage(window->Dpi(), "Mode5");
  EXPECT_EQ(f.Table().Edited().ActiveDpiLevel, 2);
  ClickPage(window->Dpi(), "DPICheck5");
  EXPECT_TRUE(Find("Mode5").Enabled);
}

TEST_F(DpiPageTest, ChoosingALevelMakesItTheOneInUse) {
  MainWindow& f = Open();
  ClickPage(window->Dpi(), "Mode4");
  EXPECT_EQ(f.Table().Edited().ActiveDpiLevel, 3);
  EXPECT_FALSE(Find("DPICheck4").Enabled);
  EXPECT_TRUE(Find("DPICheck3").Enabled);
}

TEST_F(DpiPageTest, ChangingALevelsValueMakesItTheLevelInUseEvenWhenOff) {
  MainWindow& f = Open();
  ClickPage(window->Dpi(), "DPICheck2");
  ASSERT_EQ(f.Table().Edited().DpiLevels[1].LevelEnabled, 0);
  ClickSpin(window->Dpi(), "DPI2", true);
  EXPECT_EQ(f.Table().Edited().DpiLevels[1].DpiIndex, 2);
  EXPECT_EQ(Find("DPI2").Caption, u"2000");
  // The level's Mode button reads the new value too, not its position's fixed one.
  EXPECT_EQ(Find("Mode2").Caption, u"2000");
  EXPECT_EQ(f.Table().Edited().ActiveDpiLevel, 1);
  EXPECT_TRUE(Dpi()->IsChecked("Mode2"));
  EXPECT_TRUE(Dpi()->IsChecked("DPICheck2"));
  EXPECT_FALSE(Find("DPICheck2").Enabled);
  // Its stored switch stays as it was.
  EXPECT_EQ(f.Table().Edited().DpiLevels[1].LevelEnabled, 0);
}

TEST_F(DpiPageTest, ChosenColourIsStoredOnTheNineStepScaleAndShownBack) {
  MainWindow& f = Open();
  DpiColourMode();
  AnswerNextColorDialog(QColor(255, 128, 0));
  ClickPage(window->Dpi(), "DPIColor5");
  // The dialog opened on level 4's colour (0, 0, 9) in the dark colours of the skins.
  ASSERT_TRUE(dialogPreset.has_value());
  EXPECT_EQ(*dialogPreset, QColor(0, 0, 255));
  EXPECT_LT(dialogPalette.color(QPalette::Window).lightness(), 40);
  EXPECT_EQ(f.Table().Edited().DpiLevels[4].LevelColor, (Rgb9{9, 4, 0}));
  EXPECT_EQ(Swatch(Dpi(), "DPIColor5"), 0x0071FFu);  // 255, 113, 0
  // Only level 4 changed.
  EXPECT_EQ(f.Table().Edited().DpiLevels[3].LevelColor, FactoryProfile(0).DpiLevels[3].LevelColor);
  EXPECT_EQ(f.Table().Edited().ProfileColor, FactoryProfile(0).ProfileColor);
  // The window is active again, so its skins react.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  ClickPage(window->Dpi(), "Mode5");
  EXPECT_EQ(f.Table().Edited().ActiveDpiLevel, 4);
  EXPECT_EQ(Swatch(Dpi(), "BreathLightColor"), 0x0071FFu);
}

// The colour dialog is built while the program waits after the start, so that its first opening
// only shows it; each opening after that finds the next one built the same way.
TEST_F(DpiPageTest, TheColourDialogIsBuiltAheadOfEachOpening) {
  MainWindow& f = Open();
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.ColorChooserDialog().Prepared(); }, 5000));
    const QPointer<QColorDialog> ahead = f.ColorChooserDialog().Dialog();
    ASSERT_FALSE(ahead.isNull());
    AnswerNextColorDialog(std::nullopt);
    ClickPage(window->Dpi(), "DPIColor2");
    ASSERT_TRUE(dialogPreset.has_value()) << "the dialog opened";
    // The dialog that was shown goes once the run is over: it was the one built ahead.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ahead.isNull(); }, 5000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    dialogPreset.reset();
  }
}

TEST_F(DpiPageTest, InProfileColourModeASwatchEditsThatProfilesColour) {
  MainWindow& f = Open();
  AnswerNextColorDialog(QColor(0, 0, 255));
  ClickPage(window->Dpi(), "DPIColor3");
  EXPECT_EQ(f.Table().Profile(2).ProfileColor, (Rgb9{0, 0, 9}));
  EXPECT_EQ(f.Table().Edited().ProfileColor, FactoryProfile(0).ProfileColor);
  // The sixth swatch edits the edited profile's own colour.
  AnswerNextColorDialog(QColor(255, 255, 255));
  ClickPage(window->Dpi(), "DPIColor6");
  EXPECT_EQ(f.Table().Edited().ProfileColor, (Rgb9{9, 9, 9}));
  EXPECT_EQ(Swatch(Dpi(), "BreathLightColor"), 0xFFFFFFu);
  EXPECT_EQ(Swatch(Dpi(), "DPIColor6"), 0xFFFFFFu);
}

TEST_F(DpiPageTest, CancelledOrUnchangedColourChangesNothing) {
  MainWindow& f = Open();
  DpiColourMode();
  ClickPage(window->Dpi(), "Mode2");
  f.Table().Edited().DpiLevels[1].LevelColor = {1, 4, 7};
  const TProfileRecord before = f.Table().Edited();
  AnswerNextColorDialog(std::nullopt);
  ClickPage(window->Dpi(), "BreathLightColor");
  EXPECT_EQ(f.Table().Edited(), before);
  // Confirmed as shown (28, 113, 198): read back, each component would lose a step.
  AnswerNextColorDialog(QColor(28, 113, 198));
  ClickPage(window->Dpi(), "BreathLightColor");
  EXPECT_EQ(*dialogPreset, QColor(28, 113, 198));
  EXPECT_EQ(f.Table().Edited(), before);
}

TEST_F(DpiPageTest, AColourWithOneComponentEditedKeepsTheOtherTwo) {
  MainWindow& f = Open();
  DpiColourMode();
  ClickPage(window->Dpi(), "Mode2");
  f.Table().Edited().DpiLevels[1].LevelColor = {9, 4, 0};
  // Shown as 255, 113, 0; only blue is raised. Read back, the green 113 would become 3.
  AnswerNextColorDialog(QColor(255, 113, 255));
  ClickPage(window->Dpi(), "BreathLightColor");
  EXPECT_EQ(f.Table().Edited().DpiLevels[1].LevelColor, (Rgb9{9, 4, 9}));
}

TEST_F(DpiPageTest, DpiColourModeChangesBothLightingSwatches) {
  MainWindow& f = Open();
  TSkin* buttonPage = f.Buttons().Skin();
  // Level 2 lights 9, 9, 0 like profile 1; choose level 1 (9, 4, 0) to tell them apart.
  ClickPage(window->Dpi(), "Mode2");
  EXPECT_EQ(Swatch(Dpi(), "BreathLightColor"), 0x00FFFFu);
  ClickPage(window->Dpi(), "BreathLightFunc");
  EXPECT_EQ(f.CurrentSettings().DpiIndicator, 1);
  EXPECT_EQ(Swatch(Dpi(), "BreathLightColor"), 0x0071FFu);
  EXPECT_EQ(Swatch(buttonPage, "BreathLightColor"), 0x0071FFu);
  EXPECT_EQ(Swatch(Dpi(), "DPIColor6"), 0xFFFF00u);  // level 5: 0, 9, 9
  EXPECT_EQ(Find("DPIColorCaption").Caption, u"CPI COLOR");
  EXPECT_EQ(Find("DPIColorMode2").Caption, u"CPI2");
  EXPECT_EQ(Find("DPIColorMode6").Caption, u"CPI6");
  ClickPage(window->Dpi(), "BreathLightFunc");
  EXPECT_EQ(Swatch(buttonPage, "BreathLightColor"), 0x00FFFFu);
  EXPECT_EQ(Find("DPIColorMode2").Caption, u"PROFILE2");
  EXPECT_EQ(Find("DPIColorMode6").Caption, u"");
}

TEST_F(DpiPageTest, IndicatorSurvivesCancelAndIsWrittenOnlyByApply) {
  MainWindow& f = Open();
  ClickPage(window->Dpi(), "BreathLightFunc");
  ClickFrame("BUTTON_CANCEL");
  ReopenFromTray();
  EXPECT_EQ(f.CurrentSettings().DpiIndicator, 1);
  EXPECT_TRUE(Dpi()->IsChecked("BreathLightFunc"));
  // config.ini keeps what it had (nothing: the factory setting 0).
  EXPECT_EQ(ReadPrivateProfileValue(UserDir() / "config.ini", "Setting", "DPI Indicator").value_or("0"), "0");
  // Reopened, the Button page is in front (with its own profile bar).
  ClickPage(window->Buttons(), "BUTTON_APPLY");
  EXPECT_EQ(Commands(), 72u);
  EXPECT_EQ(ReadPrivateProfileValue(UserDir() / "config.ini", "Setting", "DPI Indicator"), "1");
}

TEST_F(DpiPageTest, LightingControlsAgree) {
  MainWindow& f = Open();
  ClickPage(window->Dpi(), "LightLv0");
  EXPECT_EQ(f.Table().Edited().Brightness, 0);
  EXPECT_EQ(Find("Light").SliderValue, 0);
  ClickPage(window->Dpi(), "BreathSpeed3");
  EXPECT_EQ(f.Table().Edited().BreathingSpeed, 3);
  EXPECT_EQ(Find("Breath Speed").SliderValue, 3);
  ClickPage(window->Dpi(), "Standard Mode");
  EXPECT_EQ(f.Table().Edited().BreathingMode, 0);
  ClickPage(window->Dpi(), "Breath Mode");
  EXPECT_EQ(f.Table().Edited().BreathingMode, 1);
}

TEST_F(DpiPageTest, ApplySendsExactlyWhatTheEditsImply) {
  Open();
  const std::vector<std::string> arrival = TraceLines();
  ASSERT_EQ(arrival.size(), 36u);
  ClickPage(window->Dpi(), "Mode4");
  ClickPage(window->Dpi(), "Standard Mode");
  ClickPage(window->Dpi(), "LightLv1");
  ClickFrame("BUTTON_APPLY");
  const std::vector<std::string> all = TraceLines();
  ASSERT_EQ(all.size(), 72u);
  const std::vector<std::string> applied(all.begin() + 36, all.end());
  // Rate 4 (500 Hz), light code 1 (standard, brightness 1), breathing code 0; level 3 in use last.
  for (std::size_t i = 0; i < applied.size(); ++i) {
    if (i == 6)
      EXPECT_EQ(applied[i], "31 04 01 00 00 00");
    else if (i == applied.size() - 1)
      EXPECT_EQ(applied[i].substr(0, 5), "b2 03");
    else
      EXPECT_EQ(applied[i], arrival[i]) << i;
  }
  // What Apply sent is the upload of the saved profile.
  const auto bytes = ReadFileBytes(UserDir() / "config" / "Default1.pro");
  ASSERT_TRUE(bytes.has_value());
  const auto saved = ParseProfileRecord(*bytes);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->ActiveDpiLevel, 3);
  EXPECT_EQ(saved->BreathingMode, 0);
  EXPECT_EQ(saved->Brightness, 1);
  EXPECT_EQ(applied, UploadLines(*saved, false));
}

TEST_F(DpiPageTest, AStoredIndexBeyondTheTableShowsTheLastValueAndIsKept) {
  MainWindow& f = Open();
  f.Table().Edited().DpiLevels[0].DpiIndex = 9;
  f.Table().Edited().ActiveDpiLevel = 200;
  f.RefreshPages();
  EXPECT_EQ(Find("DPI1").SpinValue, 5);
  EXPECT_EQ(Find("DPI1").Caption, u"7200");
  // The mouse takes level 5 then; so does the page.
  EXPECT_TRUE(Dpi()->IsChecked("Mode6"));
  EXPECT_FALSE(Find("DPICheck6").Enabled);
  EXPECT_EQ(f.Table().Edited().DpiLevels[0].DpiIndex, 9);
  ClickSpin(window->Dpi(), "DPI1", false);
  EXPECT_EQ(f.Table().Edited().DpiLevels[0].DpiIndex, 4);
}

TEST_F(DpiPageTest, PagesFollowAProfileSwitchAResetAndALoad) {
  MainWindow& f = Open();
  f.Table().Profile(1).Brightness = 0;
  f.Table().Profile(1).ActiveDpiLevel = 5;
  ClickFrame("Profile2");
  EXPECT_TRUE(Dpi()->IsChecked("LightLv0"));
  EXPECT_TRUE(Dpi()->IsChecked("Mode6"));
  EXPECT_EQ(Swatch(Dpi(), "BreathLightColor"), 0x00FF00u);  // profile 1's colour
  // Reset brings the factory values back on the page.
  AnswerNextMessageBox("BUTTON_OK");
  ClickFrame("Reset");
  EXPECT_TRUE(Dpi()->IsChecked("LightLv2"));
  EXPECT_TRUE(Dpi()->IsChecked("Mode3"));
  // A loaded profile shows at once.
  TProfileRecord file = FactoryProfile(1);
  file.Brightness = 3;
  StoreProfileChecksum(file);
  const auto path = dir / "bright.pro";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.Bytes().data()),
             static_cast<std::streamsize>(file.Bytes().size()));
  f.SetProfileFileChooser([&](ProfileFileDialog) -> std::optional<std::filesystem::path> { return path; });
  ClickFrame("Load");
  EXPECT_TRUE(Dpi()->IsChecked("LightLv3"));
}

TEST_F(DpiPageTest, ALanguageChangeRefreshesThePages) {
  MainWindow& w = Open();
  w.Table().Edited().Brightness = 0;
  w.Table().Edited().ReportRate = 1;
  w.OnLanguageMenuItem(*w.LanguageMenu().actions()[1]);
  EXPECT_TRUE(Dpi()->IsChecked("LightLv0"));
  EXPECT_TRUE(Adv()->IsChecked("125Hz"));
  EXPECT_EQ(Find("DPIColorCaption").Caption,
            StringList(LanguageList::SimplifiedChinese).Get(LanguageString::ProfileColor));
}

}  // namespace
}  // namespace korvane::test
