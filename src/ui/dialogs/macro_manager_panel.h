#pragma once

#include <QLineEdit>
#include <QListView>
#include <filesystem>
#include <memory>
#include <optional>

#include "button_dialog/macro_event_rows.h"
#include "button_dialog/macro_recorder.h"
#include "macro/macro_table.h"
#include "skin/skin.h"
#include "ui/dialogs/macro_event_menu.h"
#include "ui/dialogs/macro_event_model.h"
#include "ui/dialogs/macro_list_model.h"
#include "ui/widgets/number_field.h"
#include "ui/widgets/skin_widget_style.h"

namespace korvane {

class SkinMessageBox;

// The macro manager's part of the button function dialog: the macro list, the event list with
// its menu, the in-place name entry, the loop count field and recording. The dialog builds its
// skin, opens the panel on it, hands it the manager's skin events, and asks it for the macro
// choice on OK. The panel works on the macro table and the dialog's working slot; the dialog's
// capture hook feeds its recorder. Its widgets are children of the dialog, which owns it.
class MacroManagerPanel final : private MacroRecorderView {
 public:
  static constexpr int kLineHeight = 16;
  static constexpr int kNameLength = 15;

  MacroManagerPanel(QWidget& dialog, MacroTable& table, TMacroRecord& working, SkinMessageBox& messageBox,
                    CaptureHook& hook);
  ~MacroManagerPanel() override;
  MacroManagerPanel(const MacroManagerPanel&) = delete;
  MacroManagerPanel& operator=(const MacroManagerPanel&) = delete;

  // On the dialog's freshly built skin: the check boxes, the lists and the loop count field at
  // their elements in the skin's colours, the menu's captions, the record button at rest.
  void Open(TSkin& skin, const std::filesystem::path& skinFolder);
  // Reads the macro file into the list and selects the macro the working slot names (none: the
  // working slot becomes a new macro); "BUTTON_New" enabled while the table has room.
  void SelectSlotMacro();
  // The working slot's events in the event list; with `withMacroState` also its loop count,
  // delay switch and repeat mode.
  void ShowMacroSlot(bool withMacroState);
  // A skin event of the manager; false when the button is none of the manager's.
  bool HandleSkinEvent(TSkinButton& button);
  // OK: the event rows become the selected macro (false, and the button keeps its function,
  // without a selection or with more than 40 rows); with `saveMacros` the macro file is written
  // in any case.
  bool StoreChoice(bool saveMacros);
  // The dialog closes: recording and the hook end, the controls are enabled again, the
  // widgets are hidden.
  void Close();

  // --- the operations of the manager -------------------------------------------------------
  void SelectMacro(int index) override;
  void EnableManagerControls(bool enable, bool alsoEventList) override;
  bool Recording() const { return recorder_.Recording(); }
  void UpdateDeleteButton(bool allowed);
  // Opens the name entry over macro `index` to name it anew (a double click on its line, or F2):
  // Enter with a name of at most 15 characters that no other macro has renames it, anything else
  // keeps its name. Not while recording or naming.
  void RenameMacro(int index);
  void UpdateNewButton(bool allowed);

  // --- what tests look at --------------------------------------------------------------------
  QListView& MacroList() { return macroList_; }
  QListView& EventList() { return eventList_; }
  QLineEdit& NameEntry() { return nameEntry_; }
  NumberField& TimesField() { return timesField_; }
  MacroEventMenu& EventMenu() { return eventMenu_; }
  MacroEventRows& Rows() { return rows_; }
  MacroRecorder& Recorder() { return recorder_; }

 private:
  class KeyWatcher;
  struct TableSelection;
  struct RowSelection;

  void ShowRecordButton(bool recording) override;
  // "n / 40" beside the event list: its rows and the row limit of the delay setting.
  void ShowEventCount();
  void ScrollEventsToEnd() override;
  void ScrollEventRowNearMiddle(std::size_t row) override;

  // What the styling of the widgets depends on: the colours at their elements (none: the skin
  // has no such element) and the skin folder's scroll arrow.
  struct PanelLook {
    std::filesystem::path skinFolder;
    std::optional<SkinWidgetColours> macroList;
    std::optional<SkinWidgetColours> eventList;
    std::optional<SkinWidgetColours> times;
    SkinWidgetColours common;
    bool operator==(const PanelLook&) const = default;
  };
  static PanelLook LookOf(TSkin& skin, const std::filesystem::path& skinFolder);
  void Style(const PanelLook& look);
  void Place(QWidget& widget, std::string_view element);
  void StyleList(QListView& list, const SkinWidgetColours& colours, SkinScrollStyle& scrollStyle);
  enum class NameEntryFor { NewMacro, Rename };

  void NewMacro();
  void OpenNameEntry(int index, NameEntryFor purpose);
  void DeleteSelectedMacro();
  void RecordButtonClicked();
  bool NameKey(int key);
  void EventListMenuRequested(const QPoint& position);
  void EventCommand(const QAction& item);
  void FollowTableSelection(int index);
  void FollowRowSelection(int row);

  QWidget& dialog_;
  MacroTable& table_;
  TMacroRecord& working_;
  SkinMessageBox& messageBox_;
  CaptureHook& hook_;
  TSkin* skin_ = nullptr;

  MacroEventRows rows_;
  EventStatePictures pictures_;
  MacroListModel macroModel_;
  MacroEventModel eventModel_;
  QListView macroList_;
  QListView eventList_;
  QLineEdit nameEntry_;
  NumberField timesField_;
  MacroEventMenu eventMenu_;
  MacroRecorder recorder_;
  std::unique_ptr<SkinScrollStyle> scrollStyle_;
  // The look the widgets were last styled for (none yet).
  std::optional<PanelLook> look_;
  std::unique_ptr<KeyWatcher> nameKeys_;
  std::unique_ptr<KeyWatcher> macroListKeys_;
  std::unique_ptr<KeyWatcher> eventListKeys_;
  std::unique_ptr<TableSelection> tableSelection_;
  std::unique_ptr<RowSelection> rowSelection_;
  // Set while the panel itself moves a view's selection, so that the view's signal is not
  // taken for a click.
  bool syncing_ = false;
  NameEntryFor nameEntryFor_ = NameEntryFor::NewMacro;
};

}  // namespace korvane
