#pragma once

#include <QAccessibleWidget>
#include <map>

#include "qt/skin_image_widget.h"
#include "skin/skin.h"

namespace korvane {

// The accessibility tree of a skin: the image control of a skin is a pane whose children are the
// skin's shown controls, each with its role (push button, check box, radio button, spin box,
// slider, level gauge), its caption, or else its description, or else its name in the skin file,
// as name, its state (checked, disabled, focused) and value, and the actions a screen reader
// offers: press (or toggle) a button, increase and decrease a spin box or slider, and set their
// value. They act through the skin as the keyboard does, so a screen reader's press fires the
// event a click would.

// Makes Qt build these interfaces for every SkinImageWidget of the running application.
void InstallSkinAccessibility();

class SkinImageAccessible final : public QAccessibleWidget {
 public:
  explicit SkinImageAccessible(SkinImageWidget* image);
  ~SkinImageAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;

 private:
  SkinImageWidget* Image() const { return static_cast<SkinImageWidget*>(widget()); }
  // The skin's buttons that are shown, in skin file order.
  std::vector<TSkinButton*> Shown() const;
  // One interface per button, made when first asked for and kept while the skin lives.
  mutable std::map<const TSkinButton*, QAccessible::Id> children_;
  mutable const TSkin* childrenOf_ = nullptr;
  void DropChildren() const;
};

}  // namespace korvane
