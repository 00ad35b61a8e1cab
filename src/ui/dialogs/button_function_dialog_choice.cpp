// The button function dialog's variants: the working slot into the controls and back, the
// choice menu, and the clicks on the skin.
#include <algorithm>

#include "button_dialog/macro_choice.h"
#include "button_dialog/slot_writers.h"
#include "localization/localization.h"
#include "macro/slot_readers.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/dialogs/button_function_dialog.h"

namespace korvane {
namespace {

// Flag 0 of the slot's combo flags belongs to the "none" box. The modifier boxes come after it, so
// box i of kComboModifiers is kept in flag i + 1.
constexpr std::size_t kNoneFlag = 0;

// The choice menu's entries 0, 1, 2: "LB", "RB", "MB".
std::u16string MouseFireChoiceText(int choice) {
  static constexpr LanguageString kChoices[] = {LanguageString::LeftButton, LanguageString::RightButton,
                                                LanguageString::MiddleButton};
  // An index outside 0..2 gives an empty caption instead of a read past the array.
  return choice >= 0 && choice < 3 ? GetLanguageString(kChoices[choice]) : std::u16string();
}

QString NumberText(int value) {
  return QString::number(value);
}

}  // namespace

// Each entry carries its index as the action's data, which ChoiceMenuClick reads back, so the
// index and not the text identifies the choice. For the macro variant the table is loaded from its
// file first, so the indices are those of the freshly loaded table. The other variants end up with
// an empty menu.
void ButtonFunctionDialog::FillChoiceMenu(ButtonDialogKind kind) {
  choiceMenu_.clear();
  if (kind == ButtonDialogKind::MouseFireKey) {
    for (int choice = 0; choice < 3; ++choice)
      choiceMenu_.addAction(QString::fromStdU16String(MouseFireChoiceText(choice)))->setData(choice);
  } else if (kind == ButtonDialogKind::MacroSelect) {
    macros_.LoadMacroFile();
    for (std::size_t i = 0; i < macros_.Count(); ++i)
      choiceMenu_.addAction(QString::fromStdU16String(macros_.MacroName(i)))->setData(static_cast<int>(i));
  }
  // If the handlers could not be attached, the menu drops its own style and falls back to the one
  // Qt would give it.
  if (!AttachMenuHandlers(choiceMenu_, menuStyle_, [this](QAction& item) { ChoiceMenuClick(item); }))
    choiceMenu_.setStyle(nullptr);
}

// The choice is recorded even without a skin. For a mouse fire key that is all that is kept until
// OK, when StoreDialogChoice turns choice_ into a button; a macro is loaded into the working slot
// at once.
void ButtonFunctionDialog::ChoiceMenuClick(QAction& item) {
  choice_ = item.data().toInt();
  if (!skin_) return;
  if (kind_ == ButtonDialogKind::MouseFireKey) {
    skin_->SetCaption(button_names::kFireChoice, item.text().toStdU16String());
    skin_->Present();
  } else if (kind_ == ButtonDialogKind::MacroSelect) {
    skin_->SetCaption(button_names::kMacroChoice, item.text().toStdU16String());
    skin_->Present();
    SelectMacro(choice_);
  }
}

void ButtonFunctionDialog::SelectMacro(int index) {
  // The working slot has to change first, because ShowWorkingSlot then fills the controls from it.
  // The result also decides whether the repeat count and the delay switch can be used.
  const bool selected = SelectMacroRecord(macros_, working_, index);
  ShowWorkingSlot(true);
  timesField_.setEnabled(selected);
  if (skin_) skin_->SetEnabled(button_names::kDelaySwitch, selected);
}

// Needs a skin, which the caller has to make sure of. While "none" is set the modifiers are drawn
// unchecked and disabled, whatever their flags say; the flags themselves are not written here.
// With flags 0 and 2 set, only the "none" box is checked, and the second modifier appears checked
// once flag 0 alone is cleared.
void ButtonFunctionDialog::ShowComboBoxes() {
  TSkin& skin = *skin_;
  const TButtonSlot& slot = WorkingSlot();
  const bool none = slot.ComboFlag(kNoneFlag);
  skin.SetChecked(button_names::kComboNone, none);
  for (std::size_t i = 0; i < button_names::kComboModifiers.size(); ++i) {
    const std::string_view box = button_names::kComboModifiers[i];
    skin.SetChecked(box, !none && slot.ComboFlag(i + 1));
    skin.SetEnabled(box, !none);
  }
}

// The slot's category picks the branch, not the dialog's kind; kind_ only separates the macro
// manager from the macro select variant. The branches set up the controls, and the one Present at
// the end shows the skin's changes together.
void ButtonFunctionDialog::ShowWorkingSlot(bool withMacroState) {
  if (!skin_) return;
  const TButtonSlot& slot = WorkingSlot();
  switch (static_cast<FunctionCategory>(slot.Category())) {
    case FunctionCategory::ComboKey:
      ShowKey(ReadComboKey(slot).keyCode);
      ShowComboBoxes();
      break;
    case FunctionCategory::KeyboardFire: {
      const FireKeyChoice fire = ReadKeyboardFireKey(slot);
      ShowKey(fire.keyCode);
      // The speed field starts at 0 for both fire key categories; only the key and the count come
      // from the slot.
      speedField_.setText(NumberText(0));
      timesField_.setText(NumberText(fire.times));
      break;
    }
    case FunctionCategory::MouseFire: {
      const FireKeyChoice fire = ReadMouseFireKey(slot);
      // Taking the choice from the slot lets OK work without the menu having been opened.
      // Otherwise StoreDialogChoice would use an index left from an earlier choice.
      choice_ = static_cast<int>(MouseFireChoiceOf(fire.keyCode));
      speedField_.setText(NumberText(0));
      timesField_.setText(NumberText(fire.times));
      skin_->SetCaption(button_names::kFireChoice, MouseFireChoiceText(choice_));
      break;
    }
    case FunctionCategory::Macro:
      if (kind_ == ButtonDialogKind::MacroManager) {
        manager_->ShowMacroSlot(withMacroState);
        break;
      }
      selectEvents_.ShowEvents(slot);
      if (withMacroState) {
        // A stored count of 0 is shown as 1, while a count of 5 is shown as 5.
        timesField_.setText(NumberText(slot.RepeatCount == 0 ? 1 : slot.RepeatCount));
        skin_->SetChecked(button_names::kDelaySwitch, slot.DelayOn != 0);
        // A mode that is 0 leaves its switch alone: this block checks switches but unchecks none.
        if (slot.RepeatMode2 != 0) skin_->SetChecked(button_names::kRepeatUntilPressed, true);
        if (slot.RepeatMode1 != 0) skin_->SetChecked(button_names::kRepeatTimes, true);
        if (slot.RepeatMode3 != 0) skin_->SetChecked(button_names::kRepeatWhileHeld, true);
      }
      break;
    default:
      break;
  }
  skin_->Present();
}

// Reads the controls back by the slot's category, as ShowWorkingSlot filled them. A false result
// makes the OK button end the run as Cancel. saveMacros matters only to the macro manager.
bool ButtonFunctionDialog::StoreDialogChoice(bool saveMacros) {
  TButtonSlot& slot = WorkingSlot();
  switch (static_cast<FunctionCategory>(slot.Category())) {
    case FunctionCategory::ComboKey: {
      // The boxes are read from the skin, not from the slot's flags, and the key comes from
      // keyFieldCode_, not from the field's text. Without a skin all boxes count as unchecked.
      ComboKeyBoxes boxes{keyFieldCode_, skin_ && skin_->IsChecked(button_names::kComboNone), {}};
      for (std::size_t i = 0; i < boxes.modifiers.size(); ++i)
        boxes.modifiers[i] = skin_ && skin_->IsChecked(button_names::kComboModifiers[i]);
      return StoreComboKey(slot, boxes);
    }
    case FunctionCategory::KeyboardFire:
      return StoreFireKey(slot, keyFieldCode_, FireKeyTimes(timesField_.text().toStdU16String()));
    case FunctionCategory::MouseFire:
      return StoreFireKey(slot, MouseFireButtonOfChoice(choice_),
                          FireKeyTimes(timesField_.text().toStdU16String()));
    case FunctionCategory::Macro:
      if (kind_ == ButtonDialogKind::MacroManager) return manager_->StoreChoice(saveMacros);
      return StoreMacroChoice(macros_, working_, selectEvents_);
    default:
      return false;
  }
}

void ButtonFunctionDialog::ComboBoxEvent(TSkinButton& button) {
  TButtonSlot& slot = WorkingSlot();
  // The "none" box affects how all the modifiers look, so the whole group is shown again. A
  // modifier changes just its own flag: the second one has index 1 and sets flag 2.
  if (button.Name == button_names::kComboNone) {
    slot.SetComboFlag(kNoneFlag, button.Checked);
    ShowComboBoxes();
    skin_->Present();
    return;
  }
  const int box = IndexOfName(button.Name, button_names::kComboModifiers);
  if (box >= 0) slot.SetComboFlag(static_cast<std::size_t>(box) + 1, button.Checked);
}

// OK and Cancel are handled before the switch, so they work alike in all variants; other buttons
// go to the variant that is running.
void ButtonFunctionDialog::DialogSkinEvent(TSkinButton& button) {
  if (IndexOfName(button.Name, button_names::kDialogOkButtons) >= 0) {
    // The choice is stored before the dialog closes, since its result decides between kDialogOk
    // and kDialogCancel.
    CloseDialog(StoreDialogChoice(true) ? kDialogOk : kDialogCancel);
    return;
  }
  if (IndexOfName(button.Name, button_names::kDialogCancelButtons) >= 0) {
    CloseDialog(kDialogCancel);
    return;
  }
  switch (kind_) {
    case ButtonDialogKind::ComboKey:
      ComboBoxEvent(button);
      break;
    case ButtonDialogKind::MouseFireKey:
      if (button.Name == button_names::kFireChoice)
        PopupAtButton(choiceMenu_, menuItemSize_, Image(), button, false);
      break;
    case ButtonDialogKind::KeyboardFireKey:
      break;
    case ButtonDialogKind::MacroManager:
      manager_->HandleSkinEvent(button);
      break;
    case ButtonDialogKind::MacroSelect:
      if (button.Name == button_names::kMacroChoice) {
        PopupAtButton(choiceMenu_, menuItemSize_, Image(), button, false);
      } else if (const int mode = IndexOfName(button.Name, button_names::kRepeatModes); mode >= 0) {
        // The modes exclude each other, so a click writes all three fields. Index 1 gives
        // RepeatMode1 = 0, RepeatMode2 = 1 and RepeatMode3 = 0.
        TButtonSlot& slot = WorkingSlot();
        slot.RepeatMode1 = mode == 0 ? 1 : 0;
        slot.RepeatMode2 = mode == 1 ? 1 : 0;
        slot.RepeatMode3 = mode == 2 ? 1 : 0;
      }
      break;
  }
}

}  // namespace korvane
