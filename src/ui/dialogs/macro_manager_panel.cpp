/*
 * Keeps a macro table, a working slot and a list of event rows in step with list views, entry
 * fields and skin buttons. Selection runs both ways: a click in a view goes to the table or the
 * rows, and their observers move the view back under `syncing_`, so that the move does not count
 * as another click. Skin clicks enter through HandleSkinEvent, which changes the working slot or
 * starts naming, deleting or recording. Open has to come first, since it sets the skin the
 * controls are drawn on; SelectSlotMacro then fills the lists, StoreChoice puts the rows into the
 * table, and Close lets go of the skin.
 */
#include "ui/dialogs/macro_manager_panel.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "button_dialog/macro_choice.h"
#include "localization/localization.h"
#include "macro/slot_readers.h"
#include "skin/window_button_names.h"
#include "ui/widgets/skin_message_box.h"
#include "ui/widgets/unsaved_notice.h"

namespace korvane {
namespace {

constexpr Rgb kBlack = 0x000000;
// Yellow with the bytes in the order blue, green, red: 00, FF, FF, the reverse of the usual
// 0xRRGGBB.
constexpr Rgb kYellow = 0x00FFFF;

constexpr std::string_view kNew = button_names::kNewMacroButton;
constexpr std::string_view kDelete = button_names::kDeleteMacroButton;
constexpr std::string_view kRecord = button_names::kRecordButton;
constexpr std::string_view kDelay = button_names::kDelaySwitch;
constexpr std::string_view kLoopTimes = button_names::kLoopTimesSwitch;
constexpr std::string_view kMacroListElement = button_names::kMacroNameList;
constexpr std::string_view kEventListElement = button_names::kEventList;
constexpr std::string_view kTimesElement = button_names::kTimesField;
// The position matters: entries 0, 1 and 2 go with RepeatMode1, RepeatMode2 and RepeatMode3, in
// ShowMacroSlot as well as in HandleSkinEvent.
constexpr std::array<std::string_view, 3> kRepeatModes = {
    button_names::kRepeatTimes, button_names::kRepeatUntilPressed, button_names::kRepeatWhileHeld};
// Switched off while a macro is named or recorded.
constexpr std::array<std::string_view, 4> kLockedElements = {
    kDelay, button_names::kRepeatUntilPressed, button_names::kDialogOk, button_names::kOkButton};

constexpr int kLoopCountMinimum = 1;
// The count is kept in a std::uint8_t, so 255 is the most it can hold; a larger limit would wrap
// in the cast of the textChanged handler.
constexpr int kLoopCountMaximum = 255;

}  // namespace

// Key presses of a widget that onKey takes (true); every other key goes to the widget.
class MacroManagerPanel::KeyWatcher final : public QObject {
 public:
  explicit KeyWatcher(std::function<bool(const QKeyEvent&)> onKey) : onKey_(std::move(onKey)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The type is tested before the cast, which is valid for key events alone. Returning true ends
    // the event here, so the widget never sees the key; key releases pass through.
    if (event->type() == QEvent::KeyPress && onKey_(static_cast<const QKeyEvent&>(*event))) return true;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<bool(const QKeyEvent&)> onKey_;
};

// Carries the table's selection to the macro list, whoever changed it. It goes through
// FollowTableSelection and not SelectMacro, which would select in the table again.
struct MacroManagerPanel::TableSelection final : MacroTableObserver {
  explicit TableSelection(MacroManagerPanel& p) : panel(p) {}
  void SelectionChanged(int index) override { panel.FollowTableSelection(index); }
  // A reset brings no index with it, so the table is asked for the selection it has now.
  void MacrosReset() override { panel.FollowTableSelection(panel.table_.Selection()); }
  MacroManagerPanel& panel;
};

// Carries the rows' selection to the event list and redraws the count whenever rows are added,
// removed or replaced.
struct MacroManagerPanel::RowSelection final : MacroEventRowsObserver {
  explicit RowSelection(MacroManagerPanel& p) : panel(p) {}
  void SelectionChanged(int row) override { panel.FollowRowSelection(row); }
  void RowsReset() override { panel.ShowEventCount(); }
  void RowInserted(std::size_t) override { panel.ShowEventCount(); }
  void RowRemoved(std::size_t) override { panel.ShowEventCount(); }
  MacroManagerPanel& panel;
};

// The widgets are members of the panel and also children of the dialog. This holds as long as the
// panel is destroyed before the dialog's own widget: a QWidget leaves its parent as it goes, so
// the dialog does not delete it a second time. Members are built in the order of the header, so
// the recorder gets `*this` while the observers and key watchers do not exist yet.
MacroManagerPanel::MacroManagerPanel(QWidget& dialog, MacroTable& table, TMacroRecord& working,
                                     SkinMessageBox& messageBox, CaptureHook& hook)
    : dialog_(dialog),
      table_(table),
      working_(working),
      messageBox_(messageBox),
      hook_(hook),
      macroModel_(table),
      eventModel_(rows_, pictures_),
      macroList_(&dialog),
      eventList_(&dialog),
      nameEntry_(&dialog),
      timesField_(kLoopCountMinimum, kLoopCountMaximum, &dialog),
      eventMenu_(&dialog),
      recorder_(table, working, rows_, hook, *this),
      // Enter and Escape of the name entry; every other key is typed as usual.
      nameKeys_(std::make_unique<KeyWatcher>([this](const QKeyEvent& event) {
        const int key = event.key();
        // NameKey returns false while the entry is hidden, and the key then goes on to the widget.
        // A key it takes stops here, where a QLineEdit would let Enter and Escape pass on to its
        // parent.
        return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) && NameKey(key);
      })),
      // Typing on the event list would search its captions and jump to the first row of that
      // key, as the keys that follow a recording's automatic stop did; the arrows still move.
      macroListKeys_(std::make_unique<KeyWatcher>([this](const QKeyEvent& event) {
        if (event.key() != Qt::Key_F2) return false;
        // Without a selection this passes -1, which RenameMacro turns away; F2 is still taken.
        RenameMacro(table_.Selection());
        return true;
      })),
      eventListKeys_(std::make_unique<KeyWatcher>(
          [](const QKeyEvent& event) { return !event.text().isEmpty() && event.text().front().isPrint(); })),
      tableSelection_(std::make_unique<TableSelection>(*this)),
      rowSelection_(std::make_unique<RowSelection>(*this)) {
  macroList_.setObjectName(QStringLiteral("MacroList"));
  eventList_.setObjectName(QStringLiteral("EventList"));
  nameEntry_.setObjectName(QStringLiteral("MacroNameEntry"));
  timesField_.setObjectName(QStringLiteral("LoopCountField"));

  for (QListView* list : {&macroList_, &eventList_}) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The views never edit in place: naming goes through `nameEntry_`, which checks the name
    // before the table gets it.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setFocusPolicy(Qt::StrongFocus);
    list->hide();
  }
  // The models are set before the connections below, because setModel gives the view a new
  // selection model and a connection to the earlier one would hear nothing.
  macroList_.setModel(&macroModel_);
  eventList_.setModel(&eventModel_);
  eventList_.setIconSize(QSize(kEventPictureWidth, kEventPictureHeight));
  eventList_.setContextMenuPolicy(Qt::CustomContextMenu);

  nameEntry_.setMaxLength(kNameLength);
  nameEntry_.setFrame(false);
  nameEntry_.setContextMenuPolicy(Qt::NoContextMenu);
  nameEntry_.installEventFilter(nameKeys_.get());
  eventList_.installEventFilter(eventListKeys_.get());
  macroList_.installEventFilter(macroListKeys_.get());
  nameEntry_.hide();
  timesField_.hide();

  table_.AddObserver(tableSelection_.get());
  rows_.AddObserver(rowSelection_.get());

  // A click on a line, or moving along the list with the keys, selects that macro.
  QObject::connect(macroList_.selectionModel(), &QItemSelectionModel::currentChanged, &macroList_,
                   [this](const QModelIndex& current) {
                     // Moves made by FollowTableSelection are skipped here, as the table already
                     // has that selection. An invalid index, from a cleared view, selects nothing.
                     if (!syncing_ && current.isValid()) SelectMacro(current.row());
                   });
  // A double click on a line, or F2, names that macro anew.
  QObject::connect(&macroList_, &QAbstractItemView::doubleClicked, &macroList_,
                   [this](const QModelIndex& line) { RenameMacro(line.row()); });
  QObject::connect(eventList_.selectionModel(), &QItemSelectionModel::currentChanged, &eventList_,
                   [this](const QModelIndex& current) {
                     // Unlike in the macro list, an invalid index is passed on, as -1: the rows
                     // then have no selection either.
                     if (!syncing_) rows_.SetSelection(current.isValid() ? current.row() : -1);
                   });
  QObject::connect(&eventList_, &QWidget::customContextMenuRequested, &eventList_,
                   [this](const QPoint& position) { EventListMenuRequested(position); });
  eventMenu_.ConnectItems([this](const QAction& item) { EventCommand(item); });
  // The loop count belongs to the macro: it is kept with it.
  QObject::connect(&timesField_, &QLineEdit::textChanged, &timesField_, [this](const QString& text) {
    // Text that is no number from 1 to 255 leaves the slot's last good count in place. Typing 12
    // into an empty field stores 1, then 12; emptying it again keeps the count stored before.
    bool ok = false;
    const int count = text.toInt(&ok);
    if (ok && count >= kLoopCountMinimum && count <= kLoopCountMaximum)
      working_.RepeatCount = static_cast<std::uint8_t>(count);
  });
}

// The table is held by reference and can outlive the panel, so it must not be left with a pointer
// to an observer that is about to be destroyed.
MacroManagerPanel::~MacroManagerPanel() {
  rows_.RemoveObserver(rowSelection_.get());
  table_.RemoveObserver(tableSelection_.get());
  nameEntry_.removeEventFilter(nameKeys_.get());
  eventList_.removeEventFilter(eventListKeys_.get());
  macroList_.removeEventFilter(macroListKeys_.get());
}

// --- opening and closing ----------------------------------------------------------------------

void MacroManagerPanel::Open(TSkin& skin, const std::filesystem::path& skinFolder) {
  // Set before anything else, as Place and ShowEventCount below work through `skin_`.
  skin_ = &skin;
  for (std::string_view name : {kDelay, kLoopTimes, kRecord}) skin.SetCheckGroup(name, -1);
  skin.SetChecked(kLoopTimes, true);
  // The repeat modes are chosen here as in the macro selection.
  for (std::string_view name : kRepeatModes) skin.SetCheckGroup(name, 0);

  eventMenu_.SetCaptions();
  for (std::string_view element : {kMacroListElement, kEventListElement})
    skin.SetColors(element, kWhite, kBlack, false);
  // Styling the widgets costs more than the rest of the opening: done again only when the skin
  // shows other colours.
  if (PanelLook look = LookOf(skin, skinFolder); look != look_) {
    // Before the first opening `look_` is empty, and an empty optional differs from every look, so
    // the first Open always styles the widgets.
    Style(look);
    look_ = std::move(look);
  }
  Place(macroList_, kMacroListElement);
  Place(eventList_, kEventListElement);
  Place(timesField_, kTimesElement);
  nameEntry_.hide();

  macroList_.setEnabled(true);
  recorder_.SetRecording(false, false);
  // The count is otherwise redrawn when the rows or the delay switch change; a newly built skin
  // has to be given it here.
  ShowEventCount();
}

// Gathers what Style works from, so that Open can compare it with the look of the last styling.
// Whatever else Style comes to depend on belongs in PanelLook too, or an opening where it alone
// has changed would keep the old styling.
MacroManagerPanel::PanelLook MacroManagerPanel::LookOf(TSkin& skin, const std::filesystem::path& skinFolder) {
  PanelLook look;
  look.skinFolder = skinFolder;
  const auto at = [&skin](std::string_view element) -> std::optional<SkinWidgetColours> {
    const TSkinButton* place = skin.FindButton(element);
    if (place == nullptr) return std::nullopt;
    return ColoursAt(skin, *place);
  };
  look.macroList = at(kMacroListElement);
  look.eventList = at(kEventListElement);
  look.times = at(kTimesElement);
  // The scroll bars, the state pictures and the name entry take the event list's colours, else
  // the macro list's.
  const std::optional<SkinWidgetColours> anyList = look.eventList ? look.eventList : look.macroList;
  // With neither list on the skin there is still a full set of colours, so Style can use `common`
  // without a test.
  look.common = anyList.value_or(SkinWidgetColours{Qt::black, Qt::white, SkinAccent(skin)});
  return look;
}

void MacroManagerPanel::Style(const PanelLook& look) {
  const SkinWidgetColours& colours = look.common;
  // The bars change over to the new style before the old one goes.
  auto scrollStyle = std::make_unique<SkinScrollStyle>(colours, LoadScrollArrowPicture(look.skinFolder));
  pictures_.Draw(colours.accent.lighter(130), Mix(colours.ground, colours.text, 0.6));
  if (look.macroList) StyleList(macroList_, *look.macroList, *scrollStyle);
  if (look.eventList) StyleList(eventList_, *look.eventList, *scrollStyle);
  scrollStyle_ = std::move(scrollStyle);
  ApplySkinColours(nameEntry_, colours);
  // The entry stands out from the line it covers: a lighter ground in an accent frame.
  nameEntry_.setStyleSheet(
      QStringLiteral("QLineEdit { border: 1px solid %1; background: %2; color: %3; "
                     "padding: 0 2px; selection-background-color: %1; }")
          .arg(colours.accent.name(), Mix(colours.ground, colours.text, 0.14).name(), colours.text.name()));
  if (look.times) ApplySkinColours(timesField_, *look.times);
  // Copied after StyleList has given the macro list its 12 pixel font; earlier, both fields would
  // get the list's former font.
  timesField_.setFont(macroList_.font());
  nameEntry_.setFont(macroList_.font());
}

// Finds the slot's macro by name and not by position, as the file read here may hold it at another
// index. A name that is not found gives a negative index, which SelectMacro accepts as no
// selection.
void MacroManagerPanel::SelectSlotMacro() {
  const std::u16string name = MacroNameOf(working_);
  // The list would keep where the last run scrolled it to: it opens at its top, as a new one
  // does, before the selection is brought into view.
  macroList_.scrollToTop();
  table_.LoadMacroFile();
  const int index = table_.FindMacroByName(name);
  SelectMacro(index);
  UpdateNewButton(true);
}

void MacroManagerPanel::Close() {
  hook_.SetCaptureHook(false, true);
  if (recorder_.Recording()) recorder_.SetRecording(false, false);
  EnableManagerControls(true, true);
  nameEntry_.hide();
  for (QWidget* widget : std::initializer_list<QWidget*>{&macroList_, &eventList_, &timesField_})
    widget->hide();
  // Cleared last, because EnableManagerControls above still writes to the skin. From here on the
  // methods that draw on the skin leave it alone until the next Open.
  skin_ = nullptr;
}

// Puts the widget in the place of a skin element, or hides it when the skin has no such element.
void MacroManagerPanel::Place(QWidget& widget, std::string_view element) {
  TSkinButton* place = skin_ != nullptr ? skin_->FindButton(element) : nullptr;
  if (place == nullptr) {
    widget.hide();
    return;
  }
  // The element itself is no longer shown, since the widget covers its area. It can still be found
  // by name, which LookOf relies on.
  place->Visible = false;
  const Rect& b = place->Bounds();
  // Right and Bottom lie just outside the element: Left 20 and Right 220 make a width of 200. The
  // widget is the dialog's child, so the bounds are taken as dialog coordinates.
  widget.setGeometry(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top);
  widget.show();
  widget.raise();
}

void MacroManagerPanel::StyleList(QListView& list, const SkinWidgetColours& colours,
                                  SkinScrollStyle& scrollStyle) {
  ApplySkinColours(list, colours);
  // QWidget::setStyle does not take ownership, which is why the panel keeps the style in
  // `scrollStyle_`.
  list.verticalScrollBar()->setStyle(&scrollStyle);
  QFont font = list.font();
  // In pixels, not points, so that the text fits the fixed line height of 16 pixels whatever the
  // screen's resolution.
  font.setPixelSize(12);
  list.setFont(font);
  list.setStyleSheet(QStringLiteral("QListView::item { height: %1px; padding-left: 4px; }").arg(kLineHeight));
}

// --- showing the working slot -----------------------------------------------------------------

void MacroManagerPanel::ShowMacroSlot(bool withMacroState) {
  const TMacroRecord& slot = working_;
  rows_.ShowEvents(slot);
  eventList_.scrollToBottom();
  if (withMacroState && skin_ != nullptr) {
    const std::uint8_t modes[] = {slot.RepeatMode1, slot.RepeatMode2, slot.RepeatMode3};
    // The field starts at 1, so a slot with a count of 0 shows 1. If this changes the text, the
    // textChanged handler writes the shown count into the slot.
    timesField_.SetValue(slot.RepeatCount == 0 ? 1 : slot.RepeatCount);
    skin_->SetChecked(kDelay, slot.DelayOn != 0);
    for (std::size_t i : {1u, 0u, 2u}) skin_->SetChecked(kRepeatModes[i], modes[i] != 0);
  }
  // Presented once, after the controls above have been set.
  if (skin_ != nullptr) skin_->Present();
}

// The common path for a new selection, from a click, a new macro, a deletion or the opening.
// SelectMacroRecord works on both the table and the working slot, and the controls are then set
// from the slot. A negative index is allowed: the loop count and the delay switch are disabled
// unless a macro ends up selected.
void MacroManagerPanel::SelectMacro(int index) {
  const bool selected = SelectMacroRecord(table_, working_, index);
  ShowMacroSlot(true);
  UpdateDeleteButton(true);
  timesField_.setEnabled(selected);
  if (skin_ != nullptr) skin_->SetEnabled(kDelay, selected);
}

void MacroManagerPanel::FollowTableSelection(int index) {
  syncing_ = true;
  if (index >= 0) {
    macroList_.setCurrentIndex(macroModel_.index(index));
  } else {
    macroList_.selectionModel()->clear();
  }
  syncing_ = false;
}

// The flag covers the clearing too: without it, the cleared view would come back through
// currentChanged as SetSelection(-1).
void MacroManagerPanel::FollowRowSelection(int row) {
  syncing_ = true;
  if (row >= 0) {
    eventList_.setCurrentIndex(eventModel_.index(row));
  } else {
    eventList_.selectionModel()->clear();
  }
  syncing_ = false;
}

// --- controls ---------------------------------------------------------------------------------

void MacroManagerPanel::EnableManagerControls(bool enable, bool alsoEventList) {
  macroList_.setEnabled(enable);
  // With both arguments false the event list keeps its state; enabling always includes it.
  if (alsoEventList || enable) eventList_.setEnabled(enable);
  UpdateDeleteButton(enable);
  UpdateNewButton(enable);
  timesField_.setEnabled(enable && table_.Selection() >= 0);
  if (skin_ == nullptr) return;
  for (std::string_view name : kLockedElements) skin_->SetEnabled(name, enable);
  // Has to follow the loop: the delay switch is one of `kLockedElements` and was just enabled
  // there, even with no macro selected.
  if (enable) skin_->SetEnabled(kDelay, table_.Selection() >= 0);
}

void MacroManagerPanel::UpdateDeleteButton(bool allowed) {
  if (skin_ != nullptr) skin_->SetEnabled(kDelete, allowed && table_.Count() > 0 && table_.Selection() >= 0);
}

void MacroManagerPanel::UpdateNewButton(bool allowed) {
  if (skin_ != nullptr) skin_->SetEnabled(kNew, allowed && table_.Count() < kMaxMacros);
}

void MacroManagerPanel::ShowEventCount() {
  if (skin_ == nullptr) return;
  const std::size_t rows = rows_.Count();
  const std::size_t limit = recorder_.RowLimit();
  const std::string text = std::to_string(rows) + " / " + std::to_string(limit);
  // In the colour of the list's caption above it; yellow, as the record button while it records,
  // once no further key fits.
  const TSkinButton* listCaption = skin_->FindButton(button_names::kKeySequenceCaption);
  const Rgb countColor = listCaption != nullptr ? listCaption->TextColor : kWhite;
  // A key takes two rows, its press and its release. With a limit of 40, 38 rows still have room
  // (38 + 2 is not above 40), while 39 rows turn the count yellow.
  skin_->SetCaptionStyle(button_names::kEventCountCaption, std::u16string(text.begin(), text.end()),
                         {.align = Alignment::Right,
                          .fontSize = 8,
                          .color = rows + 2 > limit ? kYellow : countColor,
                          .disable = true});
  if (TSkinButton* caption = skin_->FindButton(button_names::kEventCountCaption))
    skin_->PaintButton(*caption);
  skin_->Present();
}

// The recorder calls this through MacroRecorderView, so the button follows the recording itself,
// also when it stops without a click.
void MacroManagerPanel::ShowRecordButton(bool recording) {
  if (skin_ == nullptr) return;
  skin_->SetCaptionStyle(
      kRecord, GetLanguageString(recording ? LanguageString::StopRecording : LanguageString::StartRecording),
      {.align = Alignment::Center, .fontSize = 10, .color = recording ? kYellow : kWhite});
  skin_->SetChecked(kRecord, recording);
  if (TSkinButton* button = skin_->FindButton(kRecord)) skin_->PaintButton(*button);
  skin_->Present();
}

// --- skin commands ----------------------------------------------------------------------------

bool MacroManagerPanel::HandleSkinEvent(TSkinButton& button) {
  const std::string& name = button.Name;
  if (name == kNew) {
    NewMacro();
  } else if (name == kDelete) {
    DeleteSelectedMacro();
  } else if (name == kRecord) {
    RecordButtonClicked();
  } else if (name == kDelay) {
    // The button's checked state is taken as the state after the click.
    working_.DelayOn = button.Checked ? 1 : 0;
    // The row limit shown depends on the delay setting, so the count is redrawn although no row
    // has changed.
    ShowEventCount();
  } else if (name == kRepeatModes[0] || name == kRepeatModes[1] || name == kRepeatModes[2]) {
    TMacroRecord& slot = working_;
    // Exactly one mode ends up set: a click on entry 1 gives 0, 1, 0.
    slot.RepeatMode1 = name == kRepeatModes[0] ? 1 : 0;
    slot.RepeatMode2 = name == kRepeatModes[1] ? 1 : 0;
    slot.RepeatMode3 = name == kRepeatModes[2] ? 1 : 0;
  } else {
    // The loop count switch belongs to the manager but has nothing to do, so it is reported as
    // handled; any other name is left to the caller.
    return name == kLoopTimes;
  }
  return true;
}

// The macro is in the table before it has its final name. NameKey therefore has to delete it again
// when the naming is given up.
void MacroManagerPanel::NewMacro() {
  const int index = table_.NewMacro();
  if (index < 0) return;
  SelectMacro(index);
  OpenNameEntry(index, NameEntryFor::NewMacro);
}

void MacroManagerPanel::RenameMacro(int index) {
  if (recorder_.Recording() || nameEntry_.isVisible() || index < 0 ||
      index >= static_cast<int>(table_.Count()))
    return;
  // NameKey works on the table's selection and is not told an index, so the macro to be renamed
  // must be the selected one first.
  if (index != table_.Selection()) SelectMacro(index);
  OpenNameEntry(index, NameEntryFor::Rename);
}

void MacroManagerPanel::OpenNameEntry(int index, NameEntryFor purpose) {
  nameEntryFor_ = purpose;
  // With the macro list disabled the user cannot move the selection away from the line being named
  // until NameKey ends the naming.
  EnableManagerControls(false, true);
  const QModelIndex line = macroModel_.index(index);
  // Scrolled first, because visualRect gives the line's place at the current scroll position.
  macroList_.scrollTo(line);
  // Over the line, a little taller than it so that the frame leaves the text its room.
  const QRect rect = macroList_.visualRect(line).adjusted(0, -2, 0, 2);
  // The rectangle is in the viewport's coordinates but the entry is a child of the dialog, hence
  // the mapping. A 16 pixel line at y 32 gives an entry at y 30, 20 pixels high, before the
  // mapping.
  nameEntry_.setGeometry(QRect(macroList_.viewport()->mapTo(&dialog_, rect.topLeft()), rect.size()));
  nameEntry_.setText(QString::fromStdU16String(table_.MacroName(static_cast<std::size_t>(index))));
  nameEntry_.selectAll();
  nameEntry_.show();
  nameEntry_.raise();
  nameEntry_.setFocus();
}

bool MacroManagerPanel::NameKey(int key) {
  if (!nameEntry_.isVisible()) return false;
  // Read before anything below can move the selection. After SelectMacro(existing) it still names
  // the new macro, which is the one to delete.
  const int line = table_.Selection();
  const std::u16string name = nameEntry_.text().toStdU16String();
  const bool enter = key != Qt::Key_Escape;
  const int existing = enter && !name.empty() ? table_.FindMacroByName(name) : -1;
  // A name found on the line itself is not taken: Enter without a change simply keeps it.
  if (enter && !name.empty() && (existing < 0 || existing == line)) {
    table_.RenameMacro(line, name);
    // Read back from the table and not from the entry, so that the slot carries the name exactly
    // as the table holds it.
    working_.SetName(table_.MacroName(static_cast<std::size_t>(line)));
  } else if (nameEntryFor_ == NameEntryFor::NewMacro) {
    // Escape, an empty name, or a name that is taken: the new macro goes, and with a taken name
    // the macro that has it is the one left selected.
    if (existing >= 0) SelectMacro(existing);
    table_.DeleteMacro(line);
    // Deleting can change the selection, so the working slot is filled again from whatever the
    // table has selected now.
    SelectMacro(table_.Selection());
  }
  // A rename ended by Escape, an empty name or a name another macro has keeps the old name.
  nameEntry_.hide();
  // After the deletion, as the New and Delete buttons are set from the table's count and
  // selection.
  EnableManagerControls(true, true);
  // The list was disabled during the naming and can take the focus only now that it is enabled
  // again.
  macroList_.setFocus();
  return true;
}

void MacroManagerPanel::DeleteSelectedMacro() {
  if (messageBox_.ShowMessageBox(button_names::kMessageSkinFile,
                                 GetLanguageString(LanguageString::DeleteSelectedMacroQuestion), u"",
                                 u"") != kMessageBoxOk)
    return;
  table_.DeleteMacro(table_.Selection());
  SelectMacro(table_.Selection());
  // A deletion can bring a full table below `kMaxMacros`, which makes the New button usable again.
  UpdateNewButton(true);
}

void MacroManagerPanel::RecordButtonClicked() {
  // The conditions apply to starting alone; a running recording can be stopped at any time.
  if (!recorder_.Recording() && (table_.Count() == 0 || table_.Selection() < 0 || nameEntry_.isVisible())) {
    // The click has checked the button although no recording starts, so the check is taken back
    // before the message.
    if (skin_ != nullptr) skin_->SetChecked(kRecord, false);
    messageBox_.ShowMessageBox(button_names::kMessageHintSkinFile,
                               GetLanguageString(LanguageString::SelectMacroBeforeRecording), u"", u"");
    return;
  }
  // No row is given here; the event menu passes the row at which to record.
  recorder_.Toggle(-1);
}

// --- the event list ---------------------------------------------------------------------------

void MacroManagerPanel::ScrollEventsToEnd() {
  eventList_.scrollToBottom();
}

void MacroManagerPanel::ScrollEventRowNearMiddle(std::size_t row) {
  eventList_.scrollTo(eventModel_.index(static_cast<int>(row)), QAbstractItemView::PositionAtCenter);
}

void MacroManagerPanel::EventListMenuRequested(const QPoint& position) {
  if (recorder_.Recording() || rows_.Selection() < 0) return;
  eventMenu_.Prepare(rows_.Count());
  // exec returns when the menu has closed, and the dialog may have been closed meanwhile, hence
  // the test below. The position is relative to the viewport, not to the list.
  eventMenu_.Menu().exec(eventList_.viewport()->mapToGlobal(position));
  // Without a window manager nobody gives the activation back, and the skin and the key capture
  // only react in the active window.
  if (dialog_.isVisible()) dialog_.activateWindow();
}

void MacroManagerPanel::EventCommand(const QAction& item) {
  const std::optional<MacroEventCommand> command = MacroEventMenu::CommandOf(item);
  const int row = rows_.Selection();
  // An item that carries no command, or a selection that has gone since the menu opened, does
  // nothing.
  if (!command || row < 0) return;
  const std::uint16_t press = EventRowData(command->mouseCode, true);
  const std::uint16_t release = EventRowData(command->mouseCode, false);
  switch (command->kind) {
    case MacroEventCommand::Kind::Delete:
      rows_.RemoveRow(row);
      break;
    case MacroEventCommand::Kind::RecordBefore:
      recorder_.Toggle(row);
      break;
    case MacroEventCommand::Kind::RecordAfter:
      // With row 3 selected, recording before it starts at 3 and recording after it at 4.
      recorder_.Toggle(row + 1);
      break;
    case MacroEventCommand::Kind::MouseDown:
      rows_.InsertMouseEvent(press, false);
      break;
    case MacroEventCommand::Kind::MouseUp:
      rows_.InsertMouseEvent(release, false);
      break;
    case MacroEventCommand::Kind::MouseClick:
      rows_.InsertMouseEvent(press, false);
      rows_.InsertMouseEvent(release, false);
      break;
  }
}

// --- OK -----------------------------------------------------------------------------------------

bool MacroManagerPanel::StoreChoice(bool saveMacros) {
  // Stored before the file is written, so that the file contains the choice. The result tells only
  // whether the choice was stored: a failed save does not make it false, and a choice that was not
  // stored does not prevent the save.
  const bool stored = StoreMacroChoice(table_, working_, rows_);
  // A file that cannot be written keeps its old content and the user is told; the button still
  // gets the macro, which its slot holds whole.
  if (saveMacros) {
    if (auto saved = table_.SaveMacroFile(); !saved) ShowUnsavedNotice(messageBox_, {saved.Error()});
  }
  return stored;
}

}  // namespace korvane
