#pragma once

#include <QColorDialog>
#include <QObject>
#include <QWidget>
#include <memory>
#include <optional>

#include "skin/bitmap.h"

namespace korvane {

// Qt's colour dialog, modal over its owner, in the dark colours of the skins. Every run shows a
// dialog that was never shown before, as one built for it would be, but built ahead: once a run
// is over the next run's dialog is built while the program waits for events, so that opening
// only presets its colour and shows it.
class ColorDialog {
 public:
  explicit ColorDialog(QWidget* owner);
  ~ColorDialog();
  ColorDialog(const ColorDialog&) = delete;
  ColorDialog& operator=(const ColorDialog&) = delete;

  // Builds the next run's dialog now if it is not built yet.
  void Prepare();
  // The next run's dialog is built (or a run is under way).
  bool Prepared() const { return next_ != nullptr || running_ != nullptr; }
  // Runs a dialog preset with initial (0x00BBGGRR): the colour chosen, nothing when cancelled.
  // Gives the activation back to the owner when it closes.
  std::optional<Rgb> Choose(Rgb initial);

  // The dialog of the run under way, else the one built for the next run (if any).
  QColorDialog* Dialog() const { return running_ != nullptr ? running_.get() : next_.get(); }

 private:
  QWidget* owner_;
  std::unique_ptr<QColorDialog> next_;
  std::unique_ptr<QColorDialog> running_;
  // The context of the queued building: it goes with this object.
  QObject queue_;
};

}  // namespace korvane
