#pragma once

#include <QDialog>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "qt/qt_skin_host.h"
#include "qt/skin_key_input.h"
#include "skin/skin.h"

namespace korvane {

// Results of the message box, as the platform's modal results.
constexpr int kMessageBoxOk = 1;
constexpr int kMessageBoxCancel = 2;

// The skinned message box: a borderless modal window drawn from "skin_message.ini" (a question
// with OK and Cancel) or "skin_message_hint.ini" (a notice with OK). One instance lives beside
// the main window.
class SkinMessageBox final : public QDialog {
 public:
  SkinMessageBox(QWidget* mainWindow, std::filesystem::path skinFolder, TextDrawer& text);
  ~SkinMessageBox() override;

  // Shows the box centred on the main window and waits for OK (1) or Cancel (2); 2 as well when
  // the skin cannot be built. An empty title reads "Warning!" in the current language.
  int ShowMessageBox(std::string_view skinFile, std::u16string_view message, std::u16string_view title,
                     std::u16string_view message2);

  // The skin while the box is shown (tests drive it).
  TSkin* Skin() const { return skin_.get(); }
  SkinImageWidget* Image() const { return host_ ? host_->Image() : nullptr; }

 protected:
  void showEvent(QShowEvent* event) override;
  // Keys for the skin's buttons (SkinKeyInput).
  bool event(QEvent* event) override;

 private:
  void DestroySkin();
  void MessageSkinEvent(TSkinButton& button);

  QWidget* mainWindow_;
  std::filesystem::path skinFolder_;
  TextDrawer& text_;
  std::unique_ptr<QtSkinHost> host_;
  std::unique_ptr<TSkin> skin_;
  SkinKeyInput keys_;
};

}  // namespace korvane
