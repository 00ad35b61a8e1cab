/*
 * Shows what each button does and changes it in the edited profile. A click on an entry opens the
 * assignment menu for its slot; the chosen item comes back through OnMenuItem, which either
 * applies a function record directly or lets a dialog edit a copy first. Both the opening and the
 * choice check that a left click remains on some other button. Display goes through ShownFunction,
 * while edits work on the stored slot.
 */
#include "ui/pages/button_assignment_page.h"

#include <string>

#include "button_dialog/function_description.h"
#include "button_dialog/slot_text.h"
#include "localization/localization.h"
#include "profile/field_ranges.h"
#include "profile/function_records.h"
#include "qt/skin_image_widget.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/pages/language_captions.h"
#include "ui/pages/profile_bar.h"
#include "ui/widgets/control_tooltips.h"
#include "ui/widgets/skin_tooltips.h"

namespace korvane {
namespace {

namespace names = button_names;

// The FunctionId of the left click, which at least one slot has to keep.
constexpr std::uint8_t kClickFunction = 13;
// The entry's caption starts right of its companion's picture.
constexpr int kCaptionIndent = 22;

}  // namespace

ButtonAssignmentPage::ButtonAssignmentPage(Environment environment)
    : MainWindowPage({.skinFile = names::kButtonPageSkinFile,
                      .tab = names::kButtonPageTab,
                      .tabCaption = LanguageString::ButtonSetting}),
      env_(std::move(environment)) {}

void ButtonAssignmentPage::Setup(TSkin& skin) {
  int group = 0;
  SetupProfileBar(skin, group);
  for (std::size_t n = 0; n < names::kButtonEntries.size(); ++n) {
    TSkinButton* entry = skin.FindButton(names::kButtonEntries[n]);
    // A skin without this entry is accepted; its caption and companion picture are simply skipped.
    if (entry == nullptr) continue;
    Rect text = entry->Bounds();
    // An entry whose left edge is at 100 has its text start at 122; the right edge stays, so the
    // text area gets narrower.
    text.Left += kCaptionIndent;
    skin.SetCaptionStyle(entry->Name, u"",
                         {.align = Alignment::Left, .fontSize = 8, .color = kWhite, .textRect = text});
    skin.MoveButtonImages(entry->Name, names::kButtonCompanions[n]);
  }
  if (TSkinButton* mouse = skin.FindButton(names::kMouseImage)) {
    // The mouse control is hidden and only lends its bounds: every entry draws its own picture of
    // the mouse in that area.
    mouse->Visible = false;
    const Rect area = mouse->Bounds();
    const std::filesystem::path folder = env_.skinFolder / names::kMouseImage;
    const std::string normal = std::string(names::kMouseImage) + "0.jpg";
    for (std::size_t n = 0; n < names::kButtonEntries.size(); ++n) {
      // File number 0 is the unlit mouse, so entry n uses number n + 1: entry 0 lights up with 1,
      // entry 12 with 13.
      const std::string lit = std::string(names::kMouseImage).append(std::to_string(n + 1)).append(".jpg");
      skin.SetButtonImages(names::kButtonEntries[n], folder, normal, lit, lit, area, "");
    }
  }
  skin.SetCaptionStyle(button_names::kMacroEditButton, u"",
                       {.align = Alignment::Center, .fontSize = 8, .color = kWhite});
  skin.SetSwatch(button_names::kLightSwatch);
  // A caption only names the function and is cut when long: the tooltip tells all of it.
  if (SkinImageWidget* image = Image())
    DescribeSkinControls(*image, [this](const TSkinButton& button) { return EntryDescription(button); });
}

QString ButtonAssignmentPage::EntryDescription(const TSkinButton& entry) {
  // A negative index means that the control is not one of the button entries.
  const int slot = IndexOfName(entry.Name, names::kButtonEntries);
  // The page's other controls (the light's swatch) as on the other pages.
  if (slot < 0)
    return Skin() != nullptr ? QString::fromStdU16String(ControlTooltip(*Skin(), entry)) : QString();
  return QString::fromStdU16String(FunctionDescription(ShownFunction(slot), CurrentStringList()));
}

// Returns a copy, so the correction for display never reaches the stored slot. A slot outside the
// array throws, because Slot uses at().
TButtonSlot ButtonAssignmentPage::ShownFunction(int slot) {
  // As the mouse gets it: a slot with a key code outside the key table shows its button's
  // factory function.
  return InRangeSlot(Slot(slot), static_cast<std::size_t>(slot));
}

void ButtonAssignmentPage::Refresh() {
  RefreshButtonCaptions(-1);
}

void ButtonAssignmentPage::ApplyCaptions(TSkin& skin) {
  menu_.ApplyCaptions();
  SetCommonCaptions(skin);
  skin.SetCaption(button_names::kMacroEditButton, GetLanguageString(LanguageString::MacroSetting));
}

// Does nothing while the page has no skin. The skin is presented once, after the loop, rather than
// after each caption.
void ButtonAssignmentPage::RefreshButtonCaptions(int slot) {
  TSkin* skin = Skin();
  if (skin == nullptr) return;
  const StringList strings = CurrentStringList();
  for (int j = 0; j < static_cast<int>(kButtonCount); ++j) {
    if (slot >= 0 && j != slot) continue;
    skin->SetCaption(names::kButtonEntries[static_cast<std::size_t>(j)],
                     ButtonFunctionText(ShownFunction(j), strings));
  }
  skin->Present();
}

// If slot 0 holds the only left click, the answer is false for slot 0 and true for any other slot.
bool ButtonAssignmentPage::OtherButtonHasClick(int slot) const {
  const auto& buttons = env_.table.Edited().ButtonSlots;
  for (std::size_t j = 0; j < buttons.size(); ++j) {
    if (static_cast<int>(j) != slot && buttons[j].FunctionId == kClickFunction) return true;
  }
  return false;
}

void ButtonAssignmentPage::HandleEvent(TSkin&, TSkinButton& button) {
  if (const int slot = IndexOfName(button.Name, names::kButtonEntries); slot >= 0) {
    OpenMenu(button, slot);
    // The popup returns only once the menu has closed, so the states are reset after the user has
    // finished with it.
    env_.resetSkinStates();
  } else if (button.Name == button_names::kMacroEditButton) {
    OpenMacroManager();
    env_.resetSkinStates();
  } else if (button.Name == button_names::kLightSwatch) {
    env_.editLightColor();
  }
}

void ButtonAssignmentPage::OpenMenu(TSkinButton& entry, int slot) {
  if (!OtherButtonHasClick(slot)) {
    // This entry holds the only left click: it keeps it.
    env_.showHint(GetLanguageString(LanguageString::OneKeyMustClick));
    return;
  }
  // Slot-only entries must be shown or hidden first: on slot 9, FireKey can be marked only once it
  // is visible.
  menu_.PrepareForSlot(slot);
  menu_.MarkCurrentFunction(ShownFunction(slot));
  env_.popupBelow(menu_.Menu(), entry);
}

void ButtonAssignmentPage::OpenMacroManager() {
  // The manager edits the macros only: what it hands back is dropped, no button changes.
  TButtonSlot working{};
  // The throwaway slot starts as a macro function, so the dialog is not handed an empty slot.
  ApplyFunctionRecord(working, kRecordMacro);
  env_.dialog().RunButtonFunctionDialog(ButtonDialogSkinFile(ButtonDialogKind::MacroManager),
                                        ButtonDialogKind::MacroManager, working);
}

void ButtonAssignmentPage::OnMenuItem(QAction& item) {
  const std::optional<std::size_t> record = ButtonAssignmentMenu::RecordOf(item);
  // Sub-menu actions and items without a valid record end here.
  if (!record) return;
  // The item does not know its button; the slot is the one given to the last PrepareForSlot.
  const int slot = menu_.Slot();
  // Putting the left click on a slot can never remove the last one, so that choice skips the test.
  // Any other function needs a left click elsewhere.
  if (FunctionRecordTable()[*record].captionId != kClickFunction && !OtherButtonHasClick(slot)) {
    env_.showHint(GetLanguageString(LanguageString::OneKeyMustClick));
    return;
  }
  if (EditButtonFunction(item, slot, *record)) RefreshButtonCaptions(slot);
}

// Returns true whenever a function was written, even if it equals the old one, and false when the
// dialog was not confirmed.
bool ButtonAssignmentPage::EditButtonFunction(const QAction& item, int slot, std::size_t record) {
  TButtonSlot& target = Slot(slot);
  const std::optional<ButtonDialogKind> kind = ButtonAssignmentMenu::DialogOf(item);
  if (!kind) {
    ApplyFunctionRecord(target, record);
    return true;
  }
  // The dialog works on a copy, so leaving it without OK keeps the button as it was. If the slot
  // already has this function, the copy keeps its present settings as the starting point.
  TButtonSlot staging = target;
  // A slot that held another function starts from the entry's own record.
  if (FunctionRecordSlot(record).FunctionId != staging.FunctionId) ApplyFunctionRecord(staging, record);
  if (env_.dialog().RunButtonFunctionDialog(ButtonDialogSkinFile(*kind), *kind, staging) != kDialogOk)
    return false;
  target = staging;
  return true;
}

}  // namespace korvane
