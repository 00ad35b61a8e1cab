#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "button_dialog/button_dialog_kind.h"
#include "button_dialog/capture_hook.h"
#include "button_dialog/macro_event_rows.h"
#include "localization/language_string.h"
#include "macro/macro_table.h"
#include "profile/button_slot.h"
#include "qt/key_capture.h"
#include "qt/overlay_focus_order.h"
#include "qt/qt_skin_host.h"
#include "qt/skin_key_input.h"
#include "skin/skin.h"
#include "ui/dialogs/macro_manager_panel.h"
#include "ui/widgets/popup_menu.h"

namespace korvane {

// Results of a run of the dialog, as the platform's modal results.
constexpr int kDialogOk = 1;
constexpr int kDialogCancel = 2;

// The skin file of each variant.
std::string_view ButtonDialogSkinFile(ButtonDialogKind kind);

// The text that names what an icon-only element of the dialogs does (the delay and loop switches,
// the repeat modes, the fire keys' speed field), shown as its tooltip; none for other elements.
std::optional<LanguageString> ElementHint(std::string_view element);

// The button function dialog: one borderless modal window in five variants, each drawn from its
// own skin, in which the user composes a combo key, a keyboard or mouse fire key, or picks and
// edits macros (the macro manager panel). A run edits a copy of the button's slot, the dialog's
// working slot, and hands it back only on OK. The edits and the choice menu are Qt widgets laid
// over the skin's elements. Every key of its window goes through the capture hook, which feeds
// the key field or the recording. One instance lives beside the main window.
class ButtonFunctionDialog final : public QDialog {
 public:
  ButtonFunctionDialog(QWidget* mainWindow, std::filesystem::path skinFolder, std::filesystem::path configDir,
                       TextDrawer& text, SkinMessageBox& messageBox);
  ~ButtonFunctionDialog() override;

  // The keyboard hook of the dialog's runs.
  CaptureHook& Capture() { return hook_; }
  MacroManagerPanel& Manager() { return *manager_; }

  // Runs the dialog of `kind` from skinFile on `slot`: kDialogOk with the slot replaced by the
  // working slot, or kDialogCancel with the slot untouched (also when the skin cannot be built).
  int RunButtonFunctionDialog(std::string_view skinFile, ButtonDialogKind kind, TButtonSlot& slot);

  // The working slot into the controls, and back (false when nothing valid was chosen).
  void ShowWorkingSlot(bool withMacroState);
  bool StoreDialogChoice(bool saveMacros);
  // Selects macro `index` of the table (-1: none) and loads it into the working slot, keeping the
  // working slot's repeat mode; anything that is not a macro makes the working slot a new macro.
  void SelectMacro(int index);
  void CloseDialog(int result);
  // Escape and the window system's close request count as Cancel.
  void reject() override;

  // Reads the pictures and the window shape of skinFile now for the next run of that skin, which
  // then only builds its skin from them. Once a run is over its skin is read ahead this way while
  // the program waits; what was read goes when the main window hides. A run of another skin, or
  // at another picture scale, reads its own.
  void ReadAhead(std::string_view skinFile);
  // Whether the next run of skinFile finds it read ahead.
  bool ReadAheadFor(std::string_view skinFile) const;

  // Places control over the skin element: the element is hidden and the control takes its place;
  // false, and the control hidden, when the skin has no such element.
  bool PlaceControl(QWidget& control, std::string_view element);

  // --- what the macro manager panel and tests use -------------------------------------------
  ButtonDialogKind Kind() const { return kind_; }
  TSkin* Skin() const { return skin_.get(); }
  SkinImageWidget* Image() const { return host_ ? host_->Image() : nullptr; }
  MacroTable& Macros() { return macros_; }
  TButtonSlot& WorkingSlot() { return working_; }
  QLineEdit& KeyField() { return keyField_; }
  // The key field's clear control: shown while the field holds a key, it empties the field
  // (every key, Backspace and Delete too, is a key the field takes). Its button stands before the
  // key field in the focus order, so Shift+Tab from the field reaches it.
  QAction& ClearKeyControl() { return *clearKey_; }
  QWidget* ClearKeyButton() const { return clearKeyButton_; }
  QLineEdit& SpeedField() { return speedField_; }
  QLineEdit& TimesField() { return timesField_; }
  QMenu& ChoiceMenu() { return choiceMenu_; }
  // The key code the key field shows (0: none).
  std::uint8_t KeyFieldCode() const { return keyFieldCode_; }
  // The entry last chosen in the choice menu.
  int Choice() const { return choice_; }
  // The event list of a macro select run (the manager's is the manager panel's).
  const MacroEventRows& SelectedMacroEvents() const { return selectEvents_; }
  MenuItemSize& ChoiceMenuSize() { return menuItemSize_; }

 protected:
  void showEvent(QShowEvent* event) override;
  // Tooltips of the skin elements that show only an icon (also under the fields laid over
  // them); keys for the skin's controls
  // (SkinKeyInput) while the key field does not have the focus.
  bool event(QEvent* event) override;
  // Tab and Shift+Tab: the clear control, the key field and the number fields, then the skin's
  // controls (OverlayFocusOrder); the macro manager keeps Qt's order of its lists and fields.
  bool focusNextPrevChild(bool next) override;
  // The focus mark of the clear control; Enter presses it as Space does. The main window's
  // hiding.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void DestroySkin();
  bool BuildSkin(std::string_view skinFile);
  void PlaceWindow();
  void SetupVariant();
  void SetCaptions();
  void FillChoiceMenu(ButtonDialogKind kind);
  void ChoiceMenuClick(QAction& item);
  void DialogSkinEvent(TSkinButton& button);
  void ComboBoxEvent(TSkinButton& button);
  void ShowComboBoxes();
  void ShowKey(std::uint8_t keyCode);
  // A keystroke of the window, through the capture hook; true when it is swallowed.
  bool OnCapturedKey(const CapturedKey& key);
  bool UsesOverlayFocusOrder() const;
  bool KeyFieldCapturing() const;
  void ShowCapturedKey(std::string_view name, std::uint8_t keyCode);
  void ClearKeyField();
  void LimitNumberField(QLineEdit& field);

  QWidget* mainWindow_;
  std::filesystem::path skinFolder_;
  TextDrawer& text_;
  MacroTable macros_;
  TButtonSlot working_{};
  CaptureHook hook_;
  std::unique_ptr<MacroManagerPanel> manager_;
  MacroEventRows selectEvents_;
  std::unique_ptr<QtSkinHost> host_;
  std::unique_ptr<TSkin> skin_;
  struct SkinReadAhead {
    std::string skinFile;
    int scale = 1;  // the picture scale it was read for
    SkinFiles files;
  };
  std::optional<SkinReadAhead> readAhead_;
  ButtonDialogKind kind_ = ButtonDialogKind::ComboKey;

  QLineEdit speedField_;
  QLineEdit timesField_;
  QLineEdit keyField_;
  std::uint8_t keyFieldCode_ = 0;
  QAction* clearKey_ = nullptr;        // owned by the key field
  QWidget* clearKeyButton_ = nullptr;  // the key field's button of it
  QMenu choiceMenu_;
  int choice_ = 0;
  MenuItemSize menuItemSize_;
  MenuItemSizeStyle menuStyle_{menuItemSize_};

  std::unique_ptr<KeyCapture> capture_;
  SkinKeyInput keys_;
  OverlayFocusOrder focusOrder_{*this, keys_.Chain()};
};

}  // namespace korvane
