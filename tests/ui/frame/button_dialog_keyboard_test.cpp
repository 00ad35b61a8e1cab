// The combo key and keyboard fire key dialogs driven by the keyboard only: the key field takes
// every key, Ctrl+Tab and Shift+Tab leave it, its clear control and the skin's controls are
// reached with Tab and Shift+Tab and pressed with Space or Enter.
#include <QWindow>
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "skin/window_button_names.h"
#include "ui/button_page_fixture.h"
#include "ui/widgets/clear_field_icon.h"

namespace korvane::test {
namespace {

struct KeyboardClearCase {
  const char* name;
  ButtonDialogKind kind;
  std::size_t record;
  Qt::Key press;  // what presses the clear control and OK: Space or Return
  Events events;
  int singleKey;
};

class DialogKeysTest : public ButtonPageTest {
 protected:
  static void Key(ButtonFunctionDialog& d, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(d.windowHandle(), key, modifiers);
  }
  // The skin control with the focus, or "" while a Qt widget of the dialog has it.
  static std::string FocusedControl(ButtonFunctionDialog& d) {
    const TSkinButton* button = d.Skin()->Focused();
    return button != nullptr ? button->Name : std::string();
  }
  // Tab (at most once round the dialog) until a skin control named one of `names` has the focus.
  static bool TabToOneOf(ButtonFunctionDialog& d, std::span<const std::string_view> names) {
    for (int n = 0; n < 40; ++n) {
      Key(d, Qt::Key_Tab);
      if (std::find(names.begin(), names.end(), FocusedControl(d)) != names.end()) return true;
    }
    return false;
  }
  static bool ShowsFocusMark(const QAction& clear) {
    return clear.icon().pixmap(16).toImage() == ClearFieldIcon(true).pixmap(16).toImage();
  }
  // Where the focus is: a skin control's name, "clear", "key field", or "" elsewhere.
  static std::string Stop(ButtonFunctionDialog& d) {
    if (d.ClearKeyButton()->hasFocus()) return "clear";
    if (d.KeyField().hasFocus()) return "key field";
    return FocusedControl(d);
  }
};

class ButtonDialogKeyboardTest : public DialogKeysTest,
                                 public testing::WithParamInterface<KeyboardClearCase> {};

TEST_P(ButtonDialogKeyboardTest, TheClearControlIsReachedWithShiftTabAndOkWithTab) {
  const KeyboardClearCase& c = GetParam();
  StartConnected();
  TButtonSlot slot = SlotWithRecord(c.record);
  WhenActive([&](ButtonFunctionDialog& d) {
    QWidget* clear = d.ClearKeyButton();
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(d.KeyField().hasFocus());
    // The field tells how to leave it; the control is named for screen readers.
    EXPECT_TRUE(d.KeyField().toolTip().contains("Ctrl+Tab moves on, Shift+Tab goes back"));
    EXPECT_EQ(d.KeyField().accessibleDescription(), d.KeyField().toolTip());
    EXPECT_EQ(clear->accessibleName(), "Clear the key");
    // Tab, Escape and Enter are keys the field takes.
    Key(d, Qt::Key_A);
    Key(d, Qt::Key_Tab);
    EXPECT_EQ(d.KeyField().text(), "TAB");
    Key(d, Qt::Key_Escape);
    EXPECT_EQ(d.KeyField().text(), "Esc");
    ASSERT_TRUE(d.isVisible());
    Key(d, Qt::Key_Return);
    EXPECT_EQ(d.KeyField().text(), "Enter");
    EXPECT_EQ(d.KeyFieldCode(), 50);

    // Shift+Tab: the clear control, marked, the field's key as it was.
    EXPECT_FALSE(ShowsFocusMark(d.ClearKeyControl()));
    Key(d, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(clear->hasFocus());
    EXPECT_TRUE(ShowsFocusMark(d.ClearKeyControl()));
    EXPECT_EQ(d.KeyField().text(), "Enter");
    Key(d, c.press);
    EXPECT_EQ(d.KeyField().text(), "");
    EXPECT_EQ(d.KeyFieldCode(), 0);
    EXPECT_FALSE(clear->isVisible());
    // The field waits for the next key; with no key to clear the control is passed over.
    EXPECT_TRUE(d.KeyField().hasFocus());
    EXPECT_FALSE(ShowsFocusMark(d.ClearKeyControl()));
    Key(d, Qt::Key_G);
    EXPECT_EQ(d.KeyField().text(), "G");

    // Ctrl+Tab leaves the field for the next stop; Tab goes on to OK, Space or Enter presses it.
    Key(d, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(d.KeyField().hasFocus());
    EXPECT_EQ(d.KeyField().text(), "G");
    ASSERT_TRUE(TabToOneOf(d, button_names::kDialogOkButtons));
    EXPECT_EQ(d.KeyField().text(), "G");
    Key(d, c.press);
  });
  ASSERT_EQ(Run(c.kind, slot), kDialogOk);
  EXPECT_EQ(EventsOf(slot), c.events);
  EXPECT_EQ(slot.SingleKeyCode, c.singleKey);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, ButtonDialogKeyboardTest,
    testing::Values(KeyboardClearCase{"ComboKeyWithSpace", ButtonDialogKind::ComboKey, kRecordComboKey,
                                      Qt::Key_Space, Events{{7, true}, {7, false}}, 0},
                    KeyboardClearCase{"ComboKeyWithEnter", ButtonDialogKind::ComboKey, kRecordComboKey,
                                      Qt::Key_Return, Events{{7, true}, {7, false}}, 0},
                    // Times 0 stores the key as the single key.
                    KeyboardClearCase{"KeyboardFireKeyWithSpace", ButtonDialogKind::KeyboardFireKey,
                                      kRecordKeyboardFire, Qt::Key_Space, Events{}, 7}),
    [](const testing::TestParamInfo<KeyboardClearCase>& p) { return std::string(p.param.name); });

// Round the whole dialog and back: Tab from the last skin control comes to the clear control
// and the key field again, Shift+Tab from the field goes back through them; outside the field
// Escape cancels as it does with the mouse.
TEST_F(DialogKeysTest, TabGoesRoundTheDialogAndEscapeOutsideTheFieldCancels) {
  StartConnected();
  TButtonSlot slot = SlotWithRecord(kRecordComboKey);
  const TButtonSlot before = slot;
  WhenActive([&](ButtonFunctionDialog& d) {
    Key(d, Qt::Key_A);
    Key(d, Qt::Key_Tab, Qt::ControlModifier);
    std::vector<std::string> stops{Stop(d)};
    while (stops.back() != "key field" && stops.size() < 40) {
      Key(d, Qt::Key_Tab);
      stops.push_back(Stop(d));
    }
    ASSERT_GE(stops.size(), 4u);
    EXPECT_EQ(stops[stops.size() - 2], "clear");
    const std::vector<std::string> skin(stops.begin(), stops.end() - 2);
    for (const std::string& name : skin) {
      EXPECT_FALSE(name.empty());
      EXPECT_EQ(std::count(skin.begin(), skin.end(), name), 1) << name;
    }
    const auto has = [&skin](std::span<const std::string_view> names) {
      return std::find_first_of(skin.begin(), skin.end(), names.begin(), names.end()) != skin.end();
    };
    EXPECT_TRUE(has(button_names::kComboModifiers)) << testing::PrintToString(skin);
    EXPECT_TRUE(has(button_names::kDialogOkButtons));
    EXPECT_TRUE(has(button_names::kDialogCancelButtons));
    EXPECT_EQ(d.KeyField().text(), "A");

    // The key field, which takes Tab as a key, shows no selection when the focus comes round.
    EXPECT_FALSE(d.KeyField().hasSelectedText());
    // Ctrl+Tab goes on from every stop as from the field: from the clear control to the field.
    Key(d, Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(Stop(d), "clear");
    Key(d, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Stop(d), "key field");
    EXPECT_EQ(d.KeyField().text(), "A");

    // Back: the clear control, then the last skin control.
    Key(d, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Stop(d), "clear");
    Key(d, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(Stop(d), skin.back());
    EXPECT_EQ(d.KeyField().text(), "A");
    Key(d, Qt::Key_Escape);
  });
  EXPECT_EQ(Run(ButtonDialogKind::ComboKey, slot), kDialogCancel);
  EXPECT_EQ(slot, before);
}

}  // namespace
}  // namespace korvane::test
