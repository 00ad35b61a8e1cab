// The accessibility tree of the main window's pages: every control of a skin is a child of its
// image control, with a role, a name, its state and value, and actions a screen reader can use.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>

#include "localization/control_strings.h"
#include "localization/localization.h"
#include "skin/window_button_names.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

// Gives the role a control must report, worked out from its skin kind alone. A check control with
// a negative Group stands by itself and is a check box; from Group 0 up it is one choice of
// several and is a radio button. Kinds not listed fall through to Button, so a new kind that needs
// another role must be added here.
QAccessible::Role RoleOf(const TSkinButton& button) {
  switch (button.Kind) {
    case TSkinButtonKind::skCheck:
      return button.Group < 0 ? QAccessible::CheckBox : QAccessible::RadioButton;
    case TSkinButtonKind::skSpin:
      return QAccessible::SpinBox;
    case TSkinButtonKind::skSlider:
      return QAccessible::Slider;
    case TSkinButtonKind::skLevel:
      return QAccessible::ProgressBar;
    default:
      return QAccessible::Button;
  }
}

class AccessibilityTest : public PageTest {
 protected:
  // Qt caches the returned interface and owns it, so tests must not delete it.
  QAccessibleInterface* Tree(const MainWindowPage& page) {
    return QAccessible::queryAccessibleInterface(page.Image());
  }
  // The child of the named control: the shown controls in skin file order.
  QAccessibleInterface* Control(const MainWindowPage& page, std::string_view name) {
    QAccessibleInterface* tree = Tree(page);
    // Counts shown controls only, because hidden ones have no child in the tree. With A shown, B
    // hidden and C shown, C is child 1, not 2.
    int index = 0;
    for (const auto& button : page.Skin()->Buttons()) {
      if (!button->Visible) continue;
      if (button->Name == name) return tree != nullptr ? tree->child(index) : nullptr;
      ++index;
    }
    // Reached for an unknown name and for a hidden control alike, as hidden ones are skipped
    // before their name is compared. Callers assert on the result before using it.
    return nullptr;
  }
};

TEST_F(AccessibilityTest, EveryControlOfThePagesHasRoleNameAndState) {
  StartConnected();
  // In Simplified Chinese, where no name in the window's language equals a skin file's name by
  // chance (as "Help" does in English).
  window->SetLanguage(kLanguageSimplifiedChinese);
  // The frame has a skin and image of its own outside Pages(), so it is put in front of the pages
  // by hand. The pointers are borrowed from the window.
  std::vector<std::pair<SkinImageWidget*, TSkin*>> skins{{window->FrameImage(), window->FrameSkin()}};
  for (const auto& page : window->Pages()) skins.emplace_back(page->Image(), page->Skin());
  for (const auto& [image, skin] : skins) {
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(image);
    ASSERT_NE(tree, nullptr);
    std::vector<const TSkinButton*> shown;
    for (const auto& button : skin->Buttons()) {
      if (button->Visible) shown.push_back(button.get());
    }
    // Must be an ASSERT: the loop below indexes shown with the child number, which would run past
    // its end if the tree had more children than the skin has shown controls.
    ASSERT_EQ(tree->childCount(), static_cast<int>(shown.size()));
    for (int n = 0; n < tree->childCount(); ++n) {
      const TSkinButton& button = *shown[static_cast<std::size_t>(n)];
      QAccessibleInterface* child = tree->child(n);
      ASSERT_NE(child, nullptr);
      SCOPED_TRACE(button.Name);
      EXPECT_EQ(child->parent(), tree);
      // Parent, child and index must agree in both directions, since a screen reader walks the
      // tree either way.
      EXPECT_EQ(tree->indexOfChild(child), n);
      EXPECT_EQ(child->role(), RoleOf(button));
      EXPECT_FALSE(child->text(QAccessible::Name).isEmpty());
      // Never the skin file's name for it (the frame's, every page's), unless the control shows
      // that very text.
      if (button.Caption != std::u16string(button.Name.begin(), button.Name.end())) {
        EXPECT_NE(child->text(QAccessible::Name).toStdString(), button.Name);
      }
      // A spin box or slider is left out, as it is named by what it sets (see PointerSpeedSpin in
      // the cases below) and its number is checked through the value interface.
      if (!button.Caption.empty() && button.Kind != TSkinButtonKind::skSpin && !button.IsSlider()) {
        EXPECT_EQ(child->text(QAccessible::Name).toStdU16String(), button.Caption);
      }
      EXPECT_EQ(child->state().disabled, !button.Enabled);
      // Any kind other than skCheck must report unchecked, even if its Checked field happens to be
      // set.
      EXPECT_EQ(child->state().checked, button.Kind == TSkinButtonKind::skCheck && button.Checked);
      if (button.Kind == TSkinButtonKind::skSpin || button.IsSlider()) {
        QAccessibleValueInterface* value = child->valueInterface();
        ASSERT_NE(value, nullptr);
        // The two kinds keep their number in different fields: sliders in SliderValue, spin boxes
        // in SpinValue.
        EXPECT_EQ(value->currentValue().toInt(), button.IsSlider() ? button.SliderValue : button.SpinValue);
      }
    }
  }
}

TEST_F(AccessibilityTest, TheDpiPageReadsAsItStands) {
  StartConnected();
  ClickFrame("DPI Page");
  // Factory: level 3 in use (its check box disabled), brightness 2 on the slider.
  QAccessibleInterface* inUse = Control(window->Dpi(), "DPICheck3");
  ASSERT_NE(inUse, nullptr);
  EXPECT_EQ(inUse->role(), QAccessible::CheckBox);
  EXPECT_TRUE(inUse->state().checked);
  EXPECT_TRUE(inUse->state().disabled);
  QAccessibleInterface* mode = Control(window->Dpi(), "Mode3");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->role(), QAccessible::RadioButton);
  // The name is the caption of the radio button, the DPI value itself.
  EXPECT_EQ(mode->text(QAccessible::Name), QStringLiteral("2000"));
  EXPECT_TRUE(mode->state().checked);
  QAccessibleInterface* light = Control(window->Dpi(), "Light");
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->role(), QAccessible::Slider);
  QAccessibleValueInterface* value = light->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), 2);
}

TEST_F(AccessibilityTest, AScreenReaderPressesAndSetsValues) {
  MainWindow& f = StartConnected();
  ClickFrame("DPI Page");
  // Control names count from 1 and DpiLevels from 0, so DPICheck5 is DpiLevels[4] below. The level
  // must start out enabled, or the single toggle would switch it on instead of off.
  QAccessibleInterface* level = Control(window->Dpi(), "DPICheck5");
  ASSERT_NE(level, nullptr);
  QAccessibleActionInterface* actions = level->actionInterface();
  ASSERT_NE(actions, nullptr);
  actions->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(f.Table().Edited().DpiLevels[4].LevelEnabled, 0);
  // Asks the same interface again after the action, so it has to report the present state and not
  // one remembered from when it was obtained.
  EXPECT_FALSE(level->state().checked);

  QAccessibleInterface* light = Control(window->Dpi(), "Light");
  ASSERT_NE(light, nullptr);
  QAccessibleValueInterface* value = light->valueInterface();
  ASSERT_NE(value, nullptr);
  // Takes the limit from the interface itself, so the test holds no range of its own.
  value->setCurrentValue(value->maximumValue());
  // Reads the skin's control rather than the interface, to show that the new value reached the
  // control.
  EXPECT_EQ(window->Dpi().Skin()->FindButton("Light")->SliderValue, value->maximumValue().toInt());
}

// The controls that show no caption, named in the window's language by the label beside them or
// by what they do.
struct NameCase {
  // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  std::string what;
  std::string_view skinFile;  // empty: the frame
  std::string_view control;
  // A function and not a fixed text, because the expected name depends on the language set at the
  // moment it is called.
  std::function<std::u16string(const StringList&)> name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NameCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.what;
}

class ControlNameTest : public AccessibilityTest, public testing::WithParamInterface<NameCase> {};

TEST_P(ControlNameTest, IsReadInTheWindowsLanguage) {
  const NameCase& c = GetParam();
  StartConnected();
  for (const int language : {kLanguageEnglish, kLanguageSimplifiedChinese, kLanguageTraditionalChinese}) {
    window->SetLanguage(language);
    // Read after SetLanguage in every pass, so that the expected name is built from the strings
    // now in use.
    const StringList strings(*CurrentStringList().List());
    SCOPED_TRACE(language);
    const MainWindowPage* page = nullptr;
    for (const auto& p : window->Pages()) {
      if (p->Place().skinFile == c.skinFile) page = p.get();
    }
    SkinImageWidget* image = page != nullptr ? page->Image() : window->FrameImage();
    TSkin* skin = page != nullptr ? page->Skin() : window->FrameSkin();
    // Without this, a skin file that matches no page would quietly fall back to the frame, and the
    // control would be sought in the wrong skin.
    ASSERT_TRUE(c.skinFile.empty() || page != nullptr);
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(image);
    ASSERT_NE(tree, nullptr);
    QAccessibleInterface* control = nullptr;
    // The same count of shown controls as in Control(), repeated because that helper takes a page
    // and the frame is not one.
    int index = 0;
    for (const auto& button : skin->Buttons()) {
      if (!button->Visible) continue;
      if (button->Name == c.control) control = tree->child(index);
      ++index;
    }
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->text(QAccessible::Name).toStdU16String(), c.name(strings));
  }
}

using button_names::kAdvPageSkinFile;
using button_names::kDpiPageSkinFile;
using button_names::kHomePageSkinFile;

// Numbered controls are read counting from 1 while their name arrays count from 0:
// kProfileNameLabels[2] ends in "3" and kBreathSpeeds[1] in "2". The last argument names each test
// after its what field, so a failure shows as .../Minimize and not as an index.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlNameTest,
    testing::Values(
        NameCase{"Minimize", "", "BUTTON_MIN",
                 [](const StringList&) { return GetControlString(ControlString::Minimize); }},
        NameCase{"Close", "", button_names::kExitButton,
                 [](const StringList&) { return GetControlString(ControlString::Close); }},
        NameCase{"ProfileNameLabel", "", button_names::kProfileNameLabels[2],
                 [](const StringList& s) { return s.Get(LanguageString::Profile) + u" 3"; }},
        NameCase{"RestoreAll", kAdvPageSkinFile, button_names::kResetAllButton,
                 [](const StringList& s) { return s.Get(LanguageString::RestoreAll); }},
        NameCase{"PointerSpeedSlider", kAdvPageSkinFile, button_names::kPointerSpeedSlider,
                 [](const StringList& s) { return s.Get(LanguageString::PointerSpeed); }},
        NameCase{"PointerSpeedSpin", kAdvPageSkinFile, button_names::kPointerSpeedSpin,
                 [](const StringList& s) { return s.Get(LanguageString::PointerSpeed); }},
        NameCase{"WheelLinesUp", kAdvPageSkinFile, button_names::kWheelLinesUp,
                 [](const StringList& s) { return s.Get(LanguageString::VerticalScrollSpeed) + u" +"; }},
        NameCase{"ReportRate", kAdvPageSkinFile, "500Hz",
                 [](const StringList& s) { return s.Get(LanguageString::PollingRate) + u" 500 Hz"; }},
        NameCase{"BrightnessSlider", kDpiPageSkinFile, button_names::kBrightnessSlider,
                 [](const StringList& s) { return s.Get(LanguageString::Brightness); }},
        NameCase{"BreathingLevel", kDpiPageSkinFile, button_names::kBreathSpeeds[1],
                 [](const StringList& s) { return s.Get(LanguageString::Breathing) + u" 2"; }},
        NameCase{"DpiLevelCheck", kDpiPageSkinFile, button_names::kDpiChecks[4],
                 [](const StringList& s) { return s.Get(LanguageString::CpiTitle) + u" 5"; }},
        NameCase{"DpiLevelSpin", kDpiPageSkinFile, button_names::kDpiSpins[0],
                 [](const StringList& s) { return s.Get(LanguageString::CpiTitle) + u" 1"; }},
        NameCase{"IndicatorSwitch", kDpiPageSkinFile, button_names::kDpiIndicatorSwitch,
                 [](const StringList& s) { return s.Get(LanguageString::CpiIndicator); }},
        NameCase{"SteadyLight", kDpiPageSkinFile, button_names::kStandardMode,
                 [](const StringList&) { return GetControlString(ControlString::SteadyLight); }},
        NameCase{"BindingsUp", kHomePageSkinFile, "Bindings Up",
                 [](const StringList&) { return GetControlString(ControlString::MoveUp); }}),
    [](const auto& p) { return p.param.what; });

}  // namespace
}  // namespace korvane::test
