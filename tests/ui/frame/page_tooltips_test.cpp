// What the controls of the DPI and lighting, ADV and Home pages do, in their tooltips and to
// screen readers, in the window's language, driven on the real pages.
#include <QAccessible>
#include <QHelpEvent>
#include <QToolTip>
#include <functional>

#include "localization/control_strings.h"
#include "localization/localization.h"
#include "localization/page_tip_strings.h"
#include "skin/window_button_names.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

namespace names = button_names;

std::u16string Filled(PageTipString text, const StringList& strings, std::u16string_view first,
                      std::u16string_view second = {}) {
  std::u16string result = GetPageTipString(text, strings);
  result.replace(result.find(u"%1"), 2, first);
  if (const std::size_t at = result.find(u"%2"); at != std::u16string::npos) result.replace(at, 2, second);
  return result;
}

std::u16string Number(std::size_t n) {
  return std::u16string(1, static_cast<char16_t>(u'0' + n));
}

struct LanguageCase {
  const char* name;
  int languageMenuItem;
  LanguageList list;
};

class PageToolTipTest : public PageTest, public testing::WithParamInterface<LanguageCase> {
 protected:
  void ChooseLanguage() {
    window->OnLanguageMenuItem(*window->LanguageMenu().actions().at(GetParam().languageMenuItem));
  }
  // The tooltip the page shows with the pointer resting on the control, and what a screen reader
  // is told of it: both the same text, or both empty.
  static std::u16string ToolTipOf(MainWindowPage& page, std::string_view name) {
    SkinImageWidget* image = page.Image();
    const TSkinButton* button = page.Skin()->FindButton(name);
    EXPECT_NE(button, nullptr) << name;
    if (button == nullptr) return {};
    const Rect& b = button->Bounds();
    const QPoint local((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    QHelpEvent help(QEvent::ToolTip, local, image->mapToGlobal(local));
    QToolTip::hideText();
    QCoreApplication::sendEvent(image, &help);
    // A tooltip hidden a moment ago may still be up: nothing described there means nothing shown.
    const bool described = image->DescribedControlAt(local) != nullptr;
    const QString shown = described && QToolTip::isVisible() ? QToolTip::text() : QString();
    EXPECT_EQ(Description(page, name), shown) << name;
    return shown.toStdU16String();
  }
  // The control's description in the accessibility tree (the shown controls in skin file order).
  static QString Description(MainWindowPage& page, std::string_view name) {
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(page.Image());
    int index = 0;
    for (const auto& button : page.Skin()->Buttons()) {
      if (!button->Visible) continue;
      if (button->Name == name) return tree->child(index)->text(QAccessible::Description);
      ++index;
    }
    return {};
  }
};

TEST_P(PageToolTipTest, TheDpiPageTellsWhatItsLevelsAndLightControlsDo) {
  const StringList strings(GetParam().list);
  StartConnected();
  ChooseLanguage();
  ClickFrame(names::kDpiPageTab);
  DpiLightingPage& page = window->Dpi();
  ASSERT_NE(page.Skin(), nullptr);
  int inUse = 0;
  for (std::size_t n = 1; n <= 6; ++n) {
    const std::string_view check = names::kDpiChecks[n - 1];
    // The level in use has its check box disabled: it stays in the cycle.
    const bool used = !page.Skin()->FindButton(check)->Enabled;
    inUse += used ? 1 : 0;
    EXPECT_EQ(ToolTipOf(page, check),
              Filled(used ? PageTipString::LevelInUse : PageTipString::LevelInCycle, strings, Number(n)));
    const std::string_view mode = names::kDpiModes[n - 1];
    EXPECT_EQ(ToolTipOf(page, mode),
              Filled(PageTipString::UseLevel, strings, Number(n), page.Skin()->FindButton(mode)->Caption));
    EXPECT_EQ(ToolTipOf(page, names::kDpiSpins[n - 1]), Filled(PageTipString::LevelCpi, strings, Number(n)));
  }
  EXPECT_EQ(inUse, 1);

  // The swatches follow the colour mode the indicator switch sets.
  const auto swatchTips = [&](bool levelColours) {
    for (std::size_t n = 1; n <= 6; ++n) {
      const std::u16string expected = levelColours ? Filled(PageTipString::LevelColour, strings, Number(n))
                                      : n <= 5     ? Filled(PageTipString::ProfileColour, strings, Number(n))
                                                   : GetPageTipString(PageTipString::LightColour, strings);
      EXPECT_EQ(ToolTipOf(page, names::kDpiColors[n - 1]), expected) << n << " " << levelColours;
    }
  };
  const bool levelColours = page.Skin()->IsChecked(names::kDpiIndicatorSwitch);
  swatchTips(levelColours);
  ClickPage(page, names::kDpiIndicatorSwitch);
  ASSERT_NE(page.Skin()->IsChecked(names::kDpiIndicatorSwitch), levelColours);
  swatchTips(!levelColours);

  EXPECT_EQ(ToolTipOf(page, names::kDpiIndicatorSwitch),
            GetPageTipString(PageTipString::IndicatorSwitch, strings));
  EXPECT_EQ(ToolTipOf(page, names::kLightSwatch), GetPageTipString(PageTipString::LightColour, strings));
  EXPECT_EQ(ToolTipOf(page, names::kStandardMode), GetPageTipString(PageTipString::SteadyLight, strings));
  EXPECT_EQ(ToolTipOf(page, names::kBreathMode), GetPageTipString(PageTipString::BreathingLight, strings));
  EXPECT_EQ(ToolTipOf(page, names::kLightLevels[0]), Filled(PageTipString::BrightnessStep, strings, u"1"));
  EXPECT_EQ(ToolTipOf(page, names::kBreathSpeeds[3]), Filled(PageTipString::BreathingStep, strings, u"4"));
  // A control whose label says it all has none.
  EXPECT_EQ(ToolTipOf(page, names::kBrightnessSlider), u"");
}

TEST_P(PageToolTipTest, TheAdvAndHomePagesTellWhatTheirWordlessControlsDo) {
  const StringList strings(GetParam().list);
  StartConnected();
  ChooseLanguage();
  ClickFrame(names::kAdvPageTab);
  AdvancedPage& adv = window->Advanced();
  ASSERT_NE(adv.Skin(), nullptr);
  EXPECT_EQ(ToolTipOf(adv, "125Hz"), Filled(PageTipString::ReportRate, strings, u"125"));
  EXPECT_EQ(ToolTipOf(adv, "1000Hz"), Filled(PageTipString::ReportRate, strings, u"1000"));
  EXPECT_EQ(ToolTipOf(adv, names::kWheelLinesUp), GetPageTipString(PageTipString::MoreLines, strings));
  EXPECT_EQ(ToolTipOf(adv, names::kWheelLinesDown), GetPageTipString(PageTipString::FewerLines, strings));
  EXPECT_EQ(ToolTipOf(adv, names::kWheelLinesRadio), GetPageTipString(PageTipString::WheelLines, strings));
  EXPECT_EQ(ToolTipOf(adv, names::kTrailLengthSlider), GetPageTipString(PageTipString::TrailLength, strings));
  // The resets take the titles their questions have.
  EXPECT_EQ(ToolTipOf(adv, names::kResetButton), GetLanguageString(LanguageString::ResetProfileTitle));
  EXPECT_EQ(ToolTipOf(adv, names::kResetAllButton), GetLanguageString(LanguageString::ResetAllTitle));
  EXPECT_EQ(ToolTipOf(adv, names::kPointerSpeedSlider), u"");

  ClickFrame(names::kHomePageTab);
  HomePage& home = window->Home();
  ASSERT_NE(home.Skin(), nullptr);
  EXPECT_EQ(ToolTipOf(home, "Follow Program"), GetPageTipString(PageTipString::FollowSwitch, strings));
  EXPECT_EQ(ToolTipOf(home, "Bindings Up"), GetControlString(ControlString::MoveUp));
  EXPECT_EQ(ToolTipOf(home, "Bindings Down"), GetControlString(ControlString::MoveDown));
  // Without bindings the rows are disabled and tell nothing.
  EXPECT_EQ(ToolTipOf(home, names::kBindingRows[1]), u"");
  EXPECT_EQ(ToolTipOf(home, names::kBindingProfiles[1]), u"");
  EXPECT_EQ(ToolTipOf(home, "Add Binding"), u"");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PageToolTipTest,
    testing::Values(LanguageCase{"English", 0, LanguageList::English},
                    LanguageCase{"SimplifiedChinese", 1, LanguageList::SimplifiedChinese},
                    LanguageCase{"TraditionalChinese", 2, LanguageList::TraditionalChinese}),
    [](const testing::TestParamInfo<LanguageCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvane::test
