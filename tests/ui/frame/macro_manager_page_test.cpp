// The macro manager reached from the Button page, its macro on a button, and the macro sent to the
// mouse with Apply.
#include <QWindow>

#include "button_dialog/slot_text.h"
#include "macro/macro_table.h"
#include "platform/file_io.h"
#include "skin/window_button_names.h"
#include "ui/button_page_fixture.h"

namespace korvane::test {
namespace {

// One Down from the top of a slot's assignment menu: "Macro Manager".
constexpr int kMacroManagerEntry = 1;
// Slots are counted from 0.
constexpr int kThirdButton = 2;

// Reaches the macro manager as a user does, through the Button page's assignment menu and a click
// on a slot. What happens inside the dialog is handed to WhenActive before OpenManagerFor is
// called, because the checks that follow that call already expect the dialog to be answered.
class MacroManagerPageTest : public ButtonPageTest {
 protected:
  QMenu& AssignmentMenu() { return window->Buttons().AssignmentMenu().Menu(); }
  TButtonSlot& EditedSlot(int slot) {
    return window->Table().Edited().ButtonSlots.at(static_cast<std::size_t>(slot));
  }
  void OpenManagerFor(int slot) {
    // Set up before the click on the slot, which is what opens the menu.
    ChooseFromNextMenu(AssignmentMenu(), Downs(kMacroManagerEntry));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ClickPage(window->Buttons(), button_names::kButtonEntries.at(static_cast<std::size_t>(slot)));
  }
  // A click on the dialog's skin with the pointer coming in from its title, as a hand's would.
  void ClickManager(std::string_view name) {
    const Rect& title = Dialog().Skin()->FindButton("Caption Title")->Bounds();
    QTest::mouseMove(Dialog().Image(), QPoint(title.Left + 1, title.Top + 1));
    ClickDialog(name);
  }
  void Type(ButtonFunctionDialog& d, const char* keys) {
    // Sends one key click for each character up to the terminating zero, to the dialog's native
    // window.
    for (const char* c = keys; *c != 0; ++c) QTest::keyClick(d.windowHandle(), *c);
  }
  std::u16string EntryCaption(int slot) {
    return Caption(window->Buttons().Skin(), button_names::kButtonEntries.at(static_cast<std::size_t>(slot)));
  }
};

TEST_F(MacroManagerPageTest, ARecordedMacroGoesOnTheThirdButtonAndApplySendsItsSavedProfile) {
  StartConnected();
  WhenActive([&](ButtonFunctionDialog& d) {
    ClickManager("BUTTON_New");
    Type(d, "m1");
    QTest::keyClick(d.windowHandle(), Qt::Key_Return);
    ClickManager("BUTTON_Start_Record");
    Type(d, "ab");
    // The same button ends the recording it began, so only a and b are recorded.
    ClickManager("BUTTON_Start_Record");
    ClickManager("BUTTON_OK");
  });
  OpenManagerFor(kThirdButton);
  EXPECT_EQ(EntryCaption(kThirdButton), u"m1");
  // Two typed keys give four events: a down and up, then b down and up.
  EXPECT_EQ(EventsOf(EditedSlot(kThirdButton)), (Events{{1, true}, {1, false}, {2, true}, {2, false}}));

  // A table of its own reads the file back, so this checks what OK wrote and not what the window
  // holds in memory.
  MacroTable macros(Folder().ConfigDir());
  ASSERT_EQ(macros.LoadMacroFile().state, MacroFileState::Loaded);
  ASSERT_EQ(macros.Count(), 1u);
  EXPECT_EQ(macros.MacroName(0), u"m1");

  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  const std::size_t before = TraceLines().size();
  ClickPage(window->Buttons(), "BUTTON_APPLY");
  // Both conditions are needed: not transferring alone also holds before the upload has begun.
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !window->Transferring() && TraceLines().size() > before; }, 10000));
  const std::vector<std::string> all = TraceLines();
  const std::vector<std::string> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
  // Again read from disk. Comparing the sent lines with this profile shows that file and mouse got
  // the same.
  ProfileTable saved(Folder().ConfigDir(), [this] { return LoadCurrentDpi(Folder()); });
  saved.LoadProfiles(-1);
  const TButtonSlot& third = saved.Profile(0).ButtonSlots[kThirdButton];
  EXPECT_EQ(SlotText(third, ButtonDialogKind::MacroManager), u"m1");
  EXPECT_EQ(EventsOf(third), (Events{{1, true}, {1, false}, {2, true}, {2, false}}));
  EXPECT_EQ(sent, UploadLines(saved.Profile(0), false));
}

TEST_F(MacroManagerPageTest, CancelLeavesTheMacroFileAndTheButton) {
  StartConnected();
  WhenActive([&](ButtonFunctionDialog& d) {
    ClickManager("BUTTON_New");
    Type(d, "m1");
    QTest::keyClick(d.windowHandle(), Qt::Key_Return);
    // This first round, ended with OK, creates a macro without recorded events, so that there is a
    // file and an assignment for Cancel to leave alone.
    ClickManager("BUTTON_OK");
  });
  OpenManagerFor(kThirdButton);
  // Taken after OK and before the cancelled round; both must be equal afterwards.
  const auto file = ReadFileBytes(Folder().ConfigDir() / "macro.qvd");
  const TButtonSlot slot = EditedSlot(kThirdButton);
  WhenActive([&](ButtonFunctionDialog& d) {
    ClickManager("BUTTON_New");
    Type(d, "m2");
    QTest::keyClick(d.windowHandle(), Qt::Key_Return);
    ClickManager("BUTTON_Start_Record");
    Type(d, "x");
    ClickManager("BUTTON_Start_Record");
    // By now the dialog holds a second macro with a recording, so Cancel has something to drop.
    ClickManager("BUTTON_CANCEL");
  });
  OpenManagerFor(kThirdButton);
  EXPECT_EQ(ReadFileBytes(Folder().ConfigDir() / "macro.qvd"), file);
  EXPECT_EQ(EditedSlot(kThirdButton), slot);
  EXPECT_EQ(EntryCaption(kThirdButton), u"m1");
}

}  // namespace
}  // namespace korvane::test
