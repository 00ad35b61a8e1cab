/*
 * Runs a modal message box drawn from a skin file and returns the answer. ShowMessageBox builds
 * the host and the skin, fills in the captions, sets the focus and blocks in exec; a pressed
 * button comes back through MessageSkinEvent, whose done call ends that loop. The host, the skin
 * and its entry in the key chain serve a single run, and DestroySkin removes them afterwards.
 */
#include "ui/widgets/skin_message_box.h"

#include <QApplication>

#include "localization/localization.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/widgets/control_names.h"

namespace korvane {
namespace {}  // namespace

SkinMessageBox::SkinMessageBox(QWidget* mainWindow, std::filesystem::path skinFolder, TextDrawer& text)
    : QDialog(mainWindow, Qt::Dialog | Qt::FramelessWindowHint),
      mainWindow_(mainWindow),
      skinFolder_(std::move(skinFolder)),
      text_(text) {
  setModal(true);
}

SkinMessageBox::~SkinMessageBox() {
  DestroySkin();
}

bool SkinMessageBox::event(QEvent* event) {
  // The key handling sees each event first; one it reports as handled never reaches QDialog.
  if (keys_.HandleWindowEvent(*this, *event)) return true;
  return QDialog::event(event);
}

void SkinMessageBox::DestroySkin() {
  // Taken down in the reverse order of the building: the chain was given the skin, and the skin
  // was given a reference to the host, so neither may be left pointing at something already gone.
  keys_.Chain().Clear();
  skin_.reset();
  host_.reset();
}

void SkinMessageBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Without a window manager nobody else gives the box the focus, and the skin only reacts in
  // the active window.
  raise();
  activateWindow();
}

void SkinMessageBox::MessageSkinEvent(TSkinButton& button) {
  using button_names::MessageBoxButton;
  const auto pressed =
      button_names::CommandOf<MessageBoxButton>(button.Name, button_names::kMessageBoxButtons);
  // A button outside the command table leaves the box open.
  if (!pressed) return;
  switch (*pressed) {
    case MessageBoxButton::Ok1:
    case MessageBoxButton::Ok:
      done(kMessageBoxOk);
      break;
    case MessageBoxButton::Cancel:
    case MessageBoxButton::Exit:
      done(kMessageBoxCancel);
      break;
  }
}

int SkinMessageBox::ShowMessageBox(std::string_view skinFile, std::u16string_view message,
                                   std::u16string_view title, std::u16string_view message2) {
  DestroySkin();
  // The host must exist before the skin, whose constructor takes a reference to it; only then can
  // the host be told of its skin.
  host_ = std::make_unique<QtSkinHost>(this, text_);
  skin_ = std::make_unique<TSkin>(skinFolder_, skinFile, 0, 0, *host_,
                                  [this](TSkin&, TSkinButton& button) { MessageSkinEvent(button); });
  host_->Attach(skin_.get());
  SetControlNames(*host_->Image(), *skin_);
  // A box without its picture would be an invisible window nobody can close.
  if (!skin_->NormalPicture()) {
    DestroySkin();
    return kMessageBoxCancel;
  }

  keys_.Chain().Add(*skin_);
  const QSize size = host_->Image()->size();
  setFixedSize(size);
  const QRect main = mainWindow_ != nullptr ? mainWindow_->geometry() : QRect();
  // Centres the box on the main window: with the window at 100 and 800 wide, a box 300 wide goes
  // to 100 + 250 = 350.
  move(main.left() + (main.width() - size.width()) / 2, main.top() + (main.height() - size.height()) / 2);
  skin_->ApplyWindowShape(kWhite);

  const std::u16string shownTitle =
      title.empty() ? GetLanguageString(LanguageString::Warning) : std::u16string(title);
  skin_->SetCaptionStyle(button_names::kTitleCaption, shownTitle,
                         {.align = Alignment::Center, .fontSize = 14, .color = kWhite, .disable = true});
  skin_->SetCaptionStyle(
      button_names::kMessageCaption, message,
      {.align = Alignment::Center, .fontSize = 12, .color = kWhite, .disable = true, .wordWrap = true});
  skin_->SetCaptionStyle(button_names::kMessageLineCaption, message2,
                         {.align = Alignment::Center, .fontSize = 10, .color = kWhite, .disable = true});
  // Both OK buttons get the same caption, as MessageSkinEvent gives them the same answer.
  skin_->SetCaptionStyle(button_names::kMessageOk1Button, GetLanguageString(LanguageString::Ok),
                         {.align = Alignment::Center, .fontSize = 10, .color = kWhite});
  skin_->SetCaptionStyle(button_names::kOkButton, GetLanguageString(LanguageString::Ok),
                         {.align = Alignment::Center, .fontSize = 10, .color = kWhite});
  skin_->SetCaptionStyle(button_names::kCancelButton, GetLanguageString(LanguageString::Cancel),
                         {.align = Alignment::Center, .fontSize = 10, .color = kWhite});
  // The default button has the focus from the start, so Enter or Space answers the box at once:
  // OK, the box's first answer (a notice's only one).
  for (const std::string_view name : {button_names::kMessageOk1Button, button_names::kOkButton}) {
    TSkinButton* ok = skin_->FindButton(name);
    // A button the skin lacks or that cannot take the focus is passed over, and the first usable
    // one ends the search.
    if (ok != nullptr && TSkin::Focusable(*ok)) {
      skin_->SetFocus(ok);
      break;
    }
  }
  // Painted after the captions and the focus are set, so the box opens with both in place.
  skin_->PaintAll();

  // Noted before exec, because showing the box makes it the active window itself.
  QWidget* caller = QApplication::activeWindow();
  const int result = exec();
  DestroySkin();
  // Without a window manager nobody hands the focus back, and the caller's skins would stop
  // reacting.
  if (caller != nullptr && caller != this && caller->isVisible()) caller->activateWindow();
  // Any result other than kMessageBoxOk counts as a cancel, so callers have just two answers to
  // handle.
  return result == kMessageBoxOk ? kMessageBoxOk : kMessageBoxCancel;
}

}  // namespace korvane
