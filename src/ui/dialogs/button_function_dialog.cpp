// The button function dialog's frame: building a run's skin, placing the window and the edits
// over the skin, the captions, key capture, and closing.
#include "ui/dialogs/button_function_dialog.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <array>
#include <vector>

#include "button_dialog/macro_choice.h"
#include "button_dialog/slot_writers.h"
#include "localization/assignment_strings.h"
#include "localization/localization.h"
#include "macro/key_names.h"
#include "macro/slot_readers.h"
#include "skin/picture_scale.h"
#include "skin/window_button_names.h"
#include "ui/widgets/clear_field_icon.h"
#include "ui/widgets/control_names.h"
#include "ui/widgets/dark_palette.h"
#include "ui/widgets/skin_tooltips.h"

namespace korvane {
namespace {

// Tab or Shift+Tab (Qt's Backtab), as QWidget takes them for moving the focus.
bool IsFocusMoveKey(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

// Ctrl+Tab or Ctrl+Shift+Tab.
bool IsControlTab(const QKeyEvent& key) {
  if (!key.modifiers().testFlag(Qt::ControlModifier) || key.modifiers().testFlag(Qt::AltModifier))
    return false;
  return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

struct VariantInfo {
  std::string_view skinFile;
  LanguageString title;
};

constexpr VariantInfo kVariants[] = {
    {button_names::kComboSkinFile, LanguageString::ComboKey},             // ComboKey: "Combo Key"
    {button_names::kMouseFireSkinFile, LanguageString::MouseClick},       // MouseFireKey: "Mouse click"
    {button_names::kKeyboardFireSkinFile, LanguageString::KeyboardKeys},  // KeyboardFireKey: "Keyboard keys"
    {button_names::kMacroManagerSkinFile, LanguageString::MacroManager},  // MacroManager: "Macro Manager"
    {button_names::kSelectMacroSkinFile, LanguageString::Select},         // MacroSelect: "Select"
};

const VariantInfo& VariantOf(ButtonDialogKind kind) {
  return kVariants[static_cast<std::size_t>(kind)];
}

// Captions are set the way every skinned window sets them; the text rectangle stays the skin's.
struct DialogCaptionStyle {
  Alignment align = Alignment::Center;
  int fontSize = 8;
  Rgb color = kWhite;
  bool clickable = false;
  bool wordWrap = false;
};

void SetStyledCaption(TSkin& skin, std::string_view name, LanguageString text,
                      const DialogCaptionStyle& style) {
  skin.SetCaptionStyle(name, GetLanguageString(text),
                       {.align = style.align,
                        .fontSize = style.fontSize,
                        .color = style.color,
                        .disable = !style.clickable,
                        .wordWrap = style.wordWrap});
}

// The edits over the dark skin: the skin's field colour, white centred text, no frame of their
// own (the skin draws it around them) but the accent line while they have the focus, so that the
// key field shows it is waiting for a key.
QString FieldStyle() {
  const auto css = [](skin_palette::Color c) { return PaletteColor(c).name(); };
  return QStringLiteral(
             "QLineEdit { background: %1; color: white; border: none;"
             " selection-background-color: %2; selection-color: white; }"
             "QLineEdit:focus { border: 1px solid %2; }"
             "QLineEdit:disabled { color: %3; }")
      .arg(css(skin_palette::kFieldGround), css(skin_palette::kAccentDeep), css(skin_palette::kTextDisabled));
}

// A field keeps the skin element's frame visible around it.
constexpr int kFieldInset = 2;

void SetupField(QLineEdit& field, QWidget* parent) {
  field.setParent(parent);
  field.setFrame(false);
  field.setAlignment(Qt::AlignCenter);
  field.setMaxLength(3);
  field.setReadOnly(true);
  field.setContextMenuPolicy(Qt::NoContextMenu);
  field.setStyleSheet(FieldStyle());
  field.hide();
}

}  // namespace

std::string_view ButtonDialogSkinFile(ButtonDialogKind kind) {
  return VariantOf(kind).skinFile;
}

ButtonFunctionDialog::ButtonFunctionDialog(QWidget* mainWindow, std::filesystem::path skinFolder,
                                           std::filesystem::path configDir, TextDrawer& text,
                                           SkinMessageBox& messageBox)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint),
      mainWindow_(mainWindow),
      skinFolder_(std::move(skinFolder)),
      text_(text),
      macros_(std::move(configDir)),
      manager_(std::make_unique<MacroManagerPanel>(*this, macros_, working_, messageBox, hook_)) {
  setModal(true);
  for (QLineEdit* field : {&speedField_, &timesField_, &keyField_}) SetupField(*field, this);
  // A key name is longer than the three digits of the number fields.
  keyField_.setMaxLength(32767);
  // The field takes every key as the key to assign, so it is emptied with a control of its own.
  clearKey_ = keyField_.addAction(ClearFieldIcon(), QLineEdit::TrailingPosition);
  clearKey_->setObjectName(QStringLiteral("ClearKey"));
  for (QObject* object : clearKey_->associatedObjects()) {
    auto* button = qobject_cast<QWidget*>(object);
    if (button != nullptr && button != &keyField_) clearKeyButton_ = button;
  }
  // The field's button draws no focus of its own: the dialog swaps its icon for a marked one.
  if (clearKeyButton_ != nullptr) clearKeyButton_->installEventFilter(this);
  clearKey_->setVisible(false);
  connect(clearKey_, &QAction::triggered, this, [this] { ClearKeyField(); });
  connect(&speedField_, &QLineEdit::textChanged, this, [this] { LimitNumberField(speedField_); });
  connect(&timesField_, &QLineEdit::textChanged, this, [this] { LimitNumberField(timesField_); });
  if (mainWindow_ != nullptr) mainWindow_->installEventFilter(this);
  capture_ =
      std::make_unique<KeyCapture>(this, [this](const CapturedKey& key) { return OnCapturedKey(key); });
  // The hook exists only while the program is active, as a system-wide hook would be switched.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive)
      hook_.ApplicationActivated();
    else
      hook_.ApplicationDeactivated();
  });
}

ButtonFunctionDialog::~ButtonFunctionDialog() {
  capture_.reset();
  DestroySkin();
}

void ButtonFunctionDialog::DestroySkin() {
  keys_.Chain().Clear();
  skin_.reset();
  host_.reset();
}

bool ButtonFunctionDialog::BuildSkin(std::string_view skinFile) {
  host_ = std::make_unique<QtSkinHost>(this, text_);
  const auto onEvent = [this](TSkin&, TSkinButton& button) { DialogSkinEvent(button); };
  std::optional<SkinReadAhead> ahead = std::exchange(readAhead_, std::nullopt);
  if (ahead && ahead->skinFile == skinFile && ahead->scale == host_->PictureScale())
    skin_ = std::make_unique<TSkin>(std::move(ahead->files), 0, 0, *host_, onEvent);
  else
    skin_ = std::make_unique<TSkin>(skinFolder_, skinFile, 0, 0, *host_, onEvent);
  host_->Attach(skin_.get());
  SetControlNames(*host_->Image(), *skin_);
  DescribeSkinControls(*host_->Image(), [](const TSkinButton& button) {
    const auto hint = ElementHint(button.Name);
    return hint ? QString::fromStdU16String(GetLanguageString(*hint)) : QString();
  });
  // Without its picture the dialog would be an invisible window nobody can close.
  if (skin_->NormalPicture()) {
    keys_.Chain().Add(*skin_);
    return true;
  }
  DestroySkin();
  return false;
}

void ButtonFunctionDialog::ReadAhead(std::string_view skinFile) {
  const int scale = PictureScaleFor(devicePixelRatioF());
  if (readAhead_ && readAhead_->skinFile == skinFile && readAhead_->scale == scale) return;
  SkinFiles files = ReadSkinFiles(skinFolder_, skinFile, scale);
  ReadWindowShape(files, kWhite);
  readAhead_ = SkinReadAhead{std::string(skinFile), scale, std::move(files)};
}

bool ButtonFunctionDialog::ReadAheadFor(std::string_view skinFile) const {
  return readAhead_ && readAhead_->skinFile == skinFile;
}

void ButtonFunctionDialog::PlaceWindow() {
  const QSize size = host_->Image()->size();
  setFixedSize(size);
  const QRect main = mainWindow_ != nullptr ? mainWindow_->geometry() : QRect();
  const Point start = skin_->StartPos();
  const int left = start.X >= 0 ? main.left() + start.X : main.left() + (main.width() - size.width()) / 2;
  const int top = start.Y >= 0 ? main.top() + start.Y : main.top() + (main.height() - size.height()) / 2;
  move(left, top);
  skin_->ApplyWindowShape(kWhite);
}

bool ButtonFunctionDialog::PlaceControl(QWidget& control, std::string_view element) {
  TSkinButton* button = skin_ ? skin_->FindButton(element) : nullptr;
  if (button == nullptr) {
    control.hide();
    return false;
  }
  button->Visible = false;
  const Rect& b = button->Bounds();
  const int inset = qobject_cast<QLineEdit*>(&control) != nullptr ? kFieldInset : 0;
  control.setGeometry(b.Left + inset, b.Top + inset, b.Right - b.Left - 2 * inset,
                      b.Bottom - b.Top - 2 * inset);
  control.show();
  control.raise();
  return true;
}

void ButtonFunctionDialog::SetupVariant() {
  for (QLineEdit* field : {&speedField_, &timesField_, &keyField_}) field->hide();
  std::vector<QWidget*> stops;
  if (clearKeyButton_ != nullptr) stops.push_back(clearKeyButton_);
  stops.insert(stops.end(), {&keyField_, &timesField_, &speedField_});
  focusOrder_.SetWidgets(std::move(stops));
  TSkin& skin = *skin_;
  switch (kind_) {
    case ButtonDialogKind::ComboKey:
      skin.SetCheckGroup(button_names::kComboNone, -1);
      skin.SetCheckGroups(button_names::kComboModifiers, -1);
      PlaceControl(keyField_, button_names::kComboSingleKey);
      break;
    case ButtonDialogKind::MouseFireKey:
      PlaceControl(speedField_, button_names::kFireSpeed);
      PlaceControl(timesField_, button_names::kFireTimes);
      break;
    case ButtonDialogKind::KeyboardFireKey:
      PlaceControl(keyField_, button_names::kFireChoice);
      PlaceControl(speedField_, button_names::kFireSpeed);
      PlaceControl(timesField_, button_names::kFireTimes);
      break;
    case ButtonDialogKind::MacroManager:
      manager_->Open(skin, skinFolder_);
      break;
    case ButtonDialogKind::MacroSelect:
      skin.SetCheckGroups(button_names::kRepeatModes, 0);
      break;
  }
  // The times field takes typing only where it was placed. The speed field only shows its number:
  // a button's slot has no byte for a fire key's speed and the mouse takes none, so it is dimmed
  // rather than seeming to set something.
  timesField_.setReadOnly(timesField_.isHidden());
  timesField_.setEnabled(true);
  speedField_.setReadOnly(true);
  speedField_.setEnabled(false);
}

void ButtonFunctionDialog::SetCaptions() {
  TSkin& skin = *skin_;
  SetStyledCaption(skin, button_names::kTitleCaption, VariantOf(kind_).title, {.fontSize = 14});
  SetStyledCaption(skin, button_names::kSingleKeyCaption, LanguageString::SingleKey,
                   {.align = Alignment::Left, .color = kNoColor});
  SetStyledCaption(skin, button_names::kMacroSelectCaption, LanguageString::MacroDefinitions,
                   {.color = kNoColor});
  SetStyledCaption(skin, button_names::kKeySequenceCaption, LanguageString::KeySequence, {.color = kNoColor});
  SetStyledCaption(skin, button_names::kFireChoiceCaption, LanguageString::ButtonLabel,
                   {.align = Alignment::Right});
  SetStyledCaption(skin, button_names::kRepeatCaption, LanguageString::Repeat, {.align = Alignment::Right});
  SetStyledCaption(skin, button_names::kRepeatHintCaption, LanguageString::FireRepeatHint,
                   {.wordWrap = true});
  const DialogCaptionStyle button{.fontSize = 10, .clickable = true};
  for (const std::string_view name : button_names::kDialogOkButtons)
    SetStyledCaption(skin, name, LanguageString::Ok, button);
  for (const std::string_view name : {button_names::kDialogCancel, button_names::kCancelButton})
    SetStyledCaption(skin, name, LanguageString::Cancel, button);
  SetStyledCaption(skin, button_names::kNewMacroButton, LanguageString::NewMacro, button);
  SetStyledCaption(skin, button_names::kDeleteMacroButton, LanguageString::DeleteMacro, button);
  const QString clear = QString::fromStdU16String(GetAssignmentString(AssignmentString::ClearKey));
  clearKey_->setText(clear);
  clearKey_->setToolTip(clear);
  if (clearKeyButton_ != nullptr) clearKeyButton_->setAccessibleName(clear);
  // How to leave a field that takes every key.
  const QString hint = QString::fromStdU16String(GetAssignmentString(AssignmentString::KeyFieldHint));
  keyField_.setToolTip(hint);
  keyField_.setAccessibleDescription(hint);
  // The record button shows "Start Recording" at the start of every run; the macro manager
  // manager part changes it while recording.
  SetStyledCaption(skin, button_names::kRecordButton, LanguageString::StartRecording, button);
}

std::optional<LanguageString> ElementHint(std::string_view element) {
  struct Hint {
    std::string_view element;
    LanguageString text;
  };
  static constexpr std::array<Hint, 6> kHints = {{
      {button_names::kDelaySwitch, LanguageString::RecordDelays},
      {button_names::kLoopTimesSwitch, LanguageString::RepeatCount},
      {button_names::kRepeatTimes, LanguageString::RepeatCount},
      {button_names::kRepeatUntilPressed, LanguageString::RepeatUntilPressedAgain},
      {button_names::kRepeatWhileHeld, LanguageString::RepeatUntilReleased},
      {button_names::kFireSpeed, LanguageString::RepeatDelayTime},
  }};
  for (const Hint& hint : kHints) {
    if (hint.element == element) return hint.text;
  }
  return std::nullopt;
}

bool ButtonFunctionDialog::UsesOverlayFocusOrder() const {
  return skin_ != nullptr && kind_ != ButtonDialogKind::MacroManager;
}

bool ButtonFunctionDialog::event(QEvent* event) {
  // Tab and Shift+Tab take the whole order, through QWidget's handling and focusNextPrevChild;
  // Ctrl+Tab, which leaves the key field, goes on the same way from every other stop.
  const bool tab = event->type() == QEvent::KeyPress && IsFocusMoveKey(static_cast<QKeyEvent&>(*event));
  if (event->type() == QEvent::KeyPress && UsesOverlayFocusOrder()) {
    const auto& key = static_cast<QKeyEvent&>(*event);
    if (IsControlTab(key)) {
      focusOrder_.Move(key.key() == Qt::Key_Backtab || key.modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
  }
  if (!(tab && UsesOverlayFocusOrder()) && keys_.HandleWindowEvent(*this, *event)) return true;
  if (event->type() != QEvent::ToolTip || Image() == nullptr) return QDialog::event(event);
  // Also over the fields laid on the skin: the speed field names what it stands for.
  if (!Image()->ShowControlToolTip(static_cast<QHelpEvent*>(event)->globalPos())) event->ignore();
  return true;
}

bool ButtonFunctionDialog::focusNextPrevChild(bool next) {
  if (!UsesOverlayFocusOrder()) return QDialog::focusNextPrevChild(next);
  focusOrder_.Move(!next);
  return true;
}

bool ButtonFunctionDialog::eventFilter(QObject* watched, QEvent* event) {
  // Hidden in the tray, the program keeps nothing for a dialog that cannot be opened.
  if (watched == mainWindow_ && event->type() == QEvent::Hide) readAhead_.reset();
  if (watched != clearKeyButton_) return QDialog::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    clearKey_->setIcon(ClearFieldIcon(event->type() == QEvent::FocusIn));
  } else if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      clearKey_->trigger();
      return true;
    }
  }
  return false;
}

int ButtonFunctionDialog::RunButtonFunctionDialog(std::string_view skinFile, ButtonDialogKind kind,
                                                  TButtonSlot& slot) {
  kind_ = kind;
  WorkingSlot() = slot;
  FillChoiceMenu(kind);
  DestroySkin();
  if (!BuildSkin(skinFile)) return kDialogCancel;
  PlaceWindow();
  SetupVariant();
  host_->Image()->lower();
  hook_.SetCaptureHook(false, true);

  if (kind == ButtonDialogKind::MacroManager) {
    manager_->SelectSlotMacro();
  } else if (kind == ButtonDialogKind::MacroSelect) {
    macros_.LoadMacroFile();
    const int index = macros_.FindMacroByName(MacroNameOf(WorkingSlot()));
    skin_->SetCaption(button_names::kMacroChoice,
                      index >= 0 ? macros_.MacroName(static_cast<std::size_t>(index)) : u"");
    skin_->Present();
    SelectMacro(index);
    skin_->SetEnabled(button_names::kNewMacroButton, macros_.Count() < kMaxMacros);
  }
  ShowWorkingSlot(true);
  if (kind == ButtonDialogKind::ComboKey || kind == ButtonDialogKind::KeyboardFireKey)
    hook_.SetCaptureHook(true, true);
  SetCaptions();
  skin_->PaintAll();

  QWidget* caller = QApplication::activeWindow();
  const int result = exec() == kDialogOk ? kDialogOk : kDialogCancel;
  // The window would keep the focus where this run left it: taken off, the next run puts it
  // where the first run of a new dialog does.
  if (QWidget* focus = focusWidget()) focus->clearFocus();
  if (result == kDialogOk) slot = WorkingSlot();
  hook_.SetCaptureHook(false, true);
  DestroySkin();
  // The next run of this skin finds it read, once the events at hand are through.
  QTimer::singleShot(0, this, [this, file = std::string(skinFile)] {
    if (!isVisible() && (mainWindow_ == nullptr || mainWindow_->isVisible())) ReadAhead(file);
  });
  // Without a window manager nobody hands the focus back, and the caller's skins would stop
  // reacting.
  if (caller != nullptr && caller != this && caller->isVisible()) caller->activateWindow();
  return result;
}

void ButtonFunctionDialog::CloseDialog(int result) {
  hook_.SetCaptureHook(false, true);
  if (kind_ == ButtonDialogKind::MacroManager) manager_->Close();
  done(result);
}

void ButtonFunctionDialog::reject() {
  // Escape and the window system's close request count as Cancel.
  CloseDialog(kDialogCancel);
}

void ButtonFunctionDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without a window manager nobody else gives the dialog the focus, and the skin only reacts in
  // the active window.
  raise();
  activateWindow();
  if (keyField_.isVisible()) keyField_.setFocus();
}

bool ButtonFunctionDialog::OnCapturedKey(const CapturedKey& key) {
  const CapturedKeyResult result = hook_.HandleCapturedKey(key, {isActiveWindow(), KeyFieldCapturing()});
  if (result.keyFieldKey) ShowCapturedKey(result.keyFieldKey->name, result.keyFieldKey->keyCode);
  // Ctrl+Tab and Shift+Tab leave the key field, which takes Tab alone as a key.
  if (result.focusMove != FieldFocusMove::None)
    focusOrder_.Move(result.focusMove == FieldFocusMove::Backward);
  return result.swallowed;
}

bool ButtonFunctionDialog::KeyFieldCapturing() const {
  return keyField_.isVisible() && keyField_.hasFocus();
}

void ButtonFunctionDialog::ShowCapturedKey(std::string_view name, std::uint8_t keyCode) {
  keyFieldCode_ = keyCode;
  keyField_.setText(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  clearKey_->setVisible(keyCode != 0);
}

void ButtonFunctionDialog::ClearKeyField() {
  ShowCapturedKey({}, 0);
  // The next key typed goes to the field again.
  keyField_.setFocus();
}

void ButtonFunctionDialog::ShowKey(std::uint8_t keyCode) {
  ShowCapturedKey(KeyCodeName(keyCode), keyCode);
}

void ButtonFunctionDialog::LimitNumberField(QLineEdit& field) {
  NumberRange range = kSpeedRange;
  if (&field == &timesField_)
    range = kind_ == ButtonDialogKind::MacroManager ? kMacroTimesRange : kFireTimesRange;
  if (const auto limited = LimitedNumberText(field.text().toStdU16String(), range))
    field.setText(QString::fromStdU16String(*limited));
}

}  // namespace korvane
