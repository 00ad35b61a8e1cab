#pragma once

#include <QAction>
#include <filesystem>
#include <functional>
#include <string>

#include "profile/profile_table.h"
#include "skin/skin.h"
#include "ui/dialogs/button_function_dialog.h"
#include "ui/pages/button_assignment_menu.h"
#include "ui/pages/main_window_page.h"

namespace korvane {

// The Button page: the 13 button entries, each naming its button's function, over the mouse
// picture that lights the button under the pointer; the assignment menu that puts one of the
// functions on a button, directly or through the button function dialog; the macro manager; the
// light's colour swatch. Every change goes into the edited profile; the window's OK, Apply and
// resets make it lasting. At least one button always keeps the left click.
class ButtonAssignmentPage final : public MainWindowPage {
 public:
  struct Environment {
    ProfileTable& table;
    // The button function dialog, made when first asked for.
    std::function<ButtonFunctionDialog&()> dialog;
    std::filesystem::path skinFolder;
    // Opens the menu below the entry and returns when it has closed.
    std::function<void(QMenu&, const TSkinButton&)> popupBelow;
    // The skinned notice with one OK button and this message.
    std::function<void(std::u16string_view message)> showHint;
    // The light's colour (the DPI page's colour editing).
    std::function<void()> editLightColor;
    std::function<void()> resetSkinStates;
  };

  explicit ButtonAssignmentPage(Environment environment);

  // The profile bar in radio group 0, then the page's own buttons.
  void Setup(TSkin& skin) override;
  // Every entry names its button's function.
  void Refresh() override;
  // The page's and the assignment menu's captions.
  void ApplyCaptions(TSkin& skin) override;
  void HandleEvent(TSkin& skin, TSkinButton& button) override;

  // The entry of `slot` (0..12), or all 13 for -1, names its button's function again.
  void RefreshButtonCaptions(int slot);
  // A slot of the edited profile other than `slot` holds the left click.
  bool OtherButtonHasClick(int slot) const;
  // A leaf of the assignment menu was chosen for the slot the menu was opened for.
  void OnMenuItem(QAction& item);
  // Puts the function of menu entry `item` (its function record) on `slot`, through the dialog
  // for the five dialog entries; true when the slot changed.
  bool EditButtonFunction(const QAction& item, int slot, std::size_t record);

  ButtonAssignmentMenu& AssignmentMenu() { return menu_; }

 private:
  TButtonSlot& Slot(int slot) { return env_.table.Edited().ButtonSlots.at(static_cast<std::size_t>(slot)); }
  // The function the page shows for a slot, as the mouse gets it.
  TButtonSlot ShownFunction(int slot);
  // The whole function of a button entry, for its tooltip; empty for the page's other controls.
  QString EntryDescription(const TSkinButton& entry);
  void OpenMenu(TSkinButton& entry, int slot);
  void OpenMacroManager();

  Environment env_;
  ButtonAssignmentMenu menu_;
};

}  // namespace korvane
