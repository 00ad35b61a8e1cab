/*
 * Presents a skin to assistive technology as a tree. Qt calls the installed factory, which wraps
 * the image widget in a pane, and the pane makes an interface for a shown button when a client
 * asks for that child. The pane keeps Qt's ids for these interfaces, keyed by button, and drops
 * them when the widget shows a different skin or the pane itself goes. A child holds plain
 * pointers to widget and button: queries read the button's fields directly, while actions and
 * value changes go through the skin the widget shows at that moment.
 */
#include "qt/skin_accessible.h"

#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <algorithm>

namespace korvane {
namespace {

// One control of a skin.
class SkinControlAccessible final : public QAccessibleInterface,
                                    public QAccessibleActionInterface,
                                    public QAccessibleValueInterface {
 public:
  // Neither pointer is owned: the button belongs to its skin, and the interface itself is owned by
  // Qt once the pane has registered it.
  SkinControlAccessible(SkinImageWidget* image, TSkinButton* button) : image_(image), button_(button) {}

  // Of the skin the image shows now (a skin built anew has other buttons).
  bool isValid() const override {
    // Only addresses are compared and button_ is never dereferenced, so the question can be asked
    // after the button is gone.
    const TSkin* skin = image_->Skin();
    if (skin == nullptr) return false;
    return std::any_of(skin->Buttons().begin(), skin->Buttons().end(),
                       [this](const auto& button) { return button.get() == button_; });
  }
  // A control is no QObject, so Qt can't find its window or parent from an object; window() and
  // parent() supply them through the widget instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return image_->window()->windowHandle(); }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(image_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        // The text it shows (a value is no name), else what the window calls it, else what it
        // does; the skin file's name for it only where the window has none of these.
        if (!button_->Caption.empty() && !IsValueKind()) return QString::fromStdU16String(button_->Caption);
        const QString name = image_->ControlName(*button_);
        if (!name.isEmpty()) return name;
        const QString description = image_->ControlDescription(*button_);
        if (!description.isEmpty()) return description;
        return QString::fromStdString(button_->Name);
      }
      case QAccessible::Description:
        return image_->ControlDescription(*button_);
      case QAccessible::Value:
        return IsValueKind() ? currentValue().toString() : QString();
      default:
        return {};
    }
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    const Rect& b = button_->Bounds();
    // Bounds are in widget coordinates and accessibility clients expect screen coordinates, so the
    // corner is mapped and the size is kept.
    return {image_->mapToGlobal(QPoint(b.Left, b.Top)), QSize(b.Width(), b.Height())};
  }

  QAccessible::Role role() const override {
    switch (button_->Kind) {
      case TSkinButtonKind::skCheck:
        // A check control with a negative Group stands alone and is a check box; with Group 0 or
        // above it is reported as a radio button.
        return button_->Group < 0 ? QAccessible::CheckBox : QAccessible::RadioButton;
      case TSkinButtonKind::skSpin:
        return QAccessible::SpinBox;
      case TSkinButtonKind::skSlider:
        return QAccessible::Slider;
      case TSkinButtonKind::skLevel:
        return QAccessible::ProgressBar;
      case TSkinButtonKind::skPicture:
        return QAccessible::Graphic;
      case TSkinButtonKind::skButton:
      case TSkinButtonKind::skSwatch:
        break;
    }
    return QAccessible::Button;
  }

  QAccessible::State state() const override {
    QAccessible::State s;
    s.disabled = !button_->Enabled;
    s.invisible = !button_->Visible;
    s.focusable = TSkin::Focusable(*button_);
    // Focus is kept by the skin and not by Qt, so it is read from there; with no skin shown
    // nothing is focused.
    s.focused = image_->Skin() != nullptr && image_->Skin()->Focused() == button_;
    if (button_->Kind == TSkinButtonKind::skCheck) {
      s.checkable = true;
      s.checked = button_->Checked;
    }
    // Both flags are needed: a button held down while the pointer has moved off it is not reported
    // as pressed.
    s.pressed = button_->MainZone.Down && button_->MainZone.Hover;
    return s;
  }

  // The result travels as void*, so the cast to the exact base class must happen here: with
  // several base classes each has its own address inside the object. The value interface is
  // withheld from controls without a value, which is how clients learn that there is none to set.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    if (type == QAccessible::ValueInterface && IsValueKind())
      return static_cast<QAccessibleValueInterface*>(this);
    return nullptr;
  }

  // --- actions ---
  QStringList actionNames() const override {
    // Level gauges only display and disabled controls can't be used, so neither offers an action.
    if (!button_->Enabled || button_->Kind == TSkinButtonKind::skLevel) return {};
    if (IsValueKind()) return {increaseAction(), decreaseAction()};
    if (button_->Kind == TSkinButtonKind::skCheck) return {toggleAction(), pressAction()};
    return {pressAction()};
  }
  void doAction(const QString& name) override {
    // The skin is fetched afresh for each action and may be null. Press and toggle are the same
    // operation, and a name not handled below does nothing.
    TSkin* skin = image_->Skin();
    if (skin == nullptr) return;
    if (name == pressAction() || name == toggleAction())
      skin->Press(*button_);
    else if (name == increaseAction())
      skin->Step(*button_, 1);
    else if (name == decreaseAction())
      skin->Step(*button_, -1);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction() || name == toggleAction()) return {QStringLiteral("Space")};
    if (name == increaseAction()) return {QStringLiteral("Up")};
    if (name == decreaseAction()) return {QStringLiteral("Down")};
    return {};
  }

  // --- value (spin boxes and sliders) ---
  QVariant currentValue() const override {
    return button_->Kind == TSkinButtonKind::skSpin ? button_->SpinValue : button_->SliderValue;
  }
  void setCurrentValue(const QVariant& value) override {
    TSkin* skin = image_->Skin();
    if (skin == nullptr || !value.canConvert<int>()) return;
    // The skin moves a value by a distance, so the wanted value is first clamped to the control's
    // range and then turned into a difference. With a range of 0 to 10, a current value of 4 and a
    // request for 15, the target is 10 and the step is 6.
    const int target = std::clamp(value.toInt(), minimumValue().toInt(), maximumValue().toInt());
    skin->Step(*button_, target - currentValue().toInt());
  }
  QVariant maximumValue() const override {
    return button_->Kind == TSkinButtonKind::skSpin ? button_->SpinMax : button_->SliderMax;
  }
  QVariant minimumValue() const override {
    return button_->Kind == TSkinButtonKind::skSpin ? button_->SpinMin : button_->SliderMin;
  }
  QVariant minimumStepSize() const override { return 1; }

 private:
  // Guards the value methods: they read the spin fields for skSpin and the slider fields for any
  // other kind, so they mean something only where this is true.
  bool IsValueKind() const { return button_->Kind == TSkinButtonKind::skSpin || button_->IsSlider(); }

  SkinImageWidget* image_;
  TSkinButton* button_;
};

QAccessibleInterface* MakeSkinImageAccessible(const QString&, QObject* object) {
  // SkinImageWidget declares no Q_OBJECT, so the class name Qt passes in is not its own; the C++
  // type decides instead. Null tells Qt that this factory does not serve the object.
  auto* image = dynamic_cast<SkinImageWidget*>(object);
  return image != nullptr ? new SkinImageAccessible(image) : nullptr;
}

}  // namespace

void InstallSkinAccessibility() {
  // Qt keeps a factory once however often it is installed, and forgets it with the application
  // object, so each host installs it.
  QAccessible::installFactory(MakeSkinImageAccessible);
}

SkinImageAccessible::SkinImageAccessible(SkinImageWidget* image)
    : QAccessibleWidget(image, QAccessible::Pane) {}

SkinImageAccessible::~SkinImageAccessible() {
  // The interfaces live in Qt's registry, not in the map, so destroying the map alone would leave
  // them behind, still pointing at the widget.
  DropChildren();
}

void SkinImageAccessible::DropChildren() const {
  for (const auto& [button, id] : children_) QAccessible::deleteAccessibleInterface(id);
  children_.clear();
}

// Besides listing the visible buttons, this brings children_ in line with the current skin, so the
// methods here call it before they look anything up in the map. Indexes count visible buttons
// only: of three buttons with the second hidden, the third has index 1.
std::vector<TSkinButton*> SkinImageAccessible::Shown() const {
  std::vector<TSkinButton*> shown;
  const TSkin* skin = Image()->Skin();
  if (skin != nullptr) {
    for (const auto& button : skin->Buttons()) {
      if (button->Visible) shown.push_back(button.get());
    }
  }
  // A skin built anew has new buttons: the interfaces of the old ones go.
  if (skin != childrenOf_) {
    DropChildren();
    childrenOf_ = skin;
  }
  return shown;
}

int SkinImageAccessible::childCount() const {
  return static_cast<int>(Shown().size());
}

QAccessibleInterface* SkinImageAccessible::child(int index) const {
  const std::vector<TSkinButton*> shown = Shown();
  if (index < 0 || index >= static_cast<int>(shown.size())) return nullptr;
  TSkinButton* button = shown[static_cast<std::size_t>(index)];
  // The cache is keyed by button and not by index, so a control keeps its interface when another
  // one is shown or hidden and the indexes shift.
  auto it = children_.find(button);
  if (it == children_.end())
    it = children_
             .emplace(button,
                      QAccessible::registerAccessibleInterface(new SkinControlAccessible(Image(), button)))
             .first;
  return QAccessible::accessibleInterface(it->second);
}

int SkinImageAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const std::vector<TSkinButton*> shown = Shown();
  for (std::size_t n = 0; n < shown.size(); ++n) {
    // Only looks up interfaces and makes none: one that was never asked for can't be the child
    // passed in.
    const auto it = children_.find(shown[n]);
    if (it != children_.end() && QAccessible::accessibleInterface(it->second) == child)
      return static_cast<int>(n);
  }
  return -1;
}

QAccessibleInterface* SkinImageAccessible::childAt(int x, int y) const {
  const QPoint at = Image()->mapFromGlobal(QPoint(x, y));
  const std::vector<TSkinButton*> shown = Shown();
  for (std::size_t n = 0; n < shown.size(); ++n) {
    const Rect& b = shown[n]->Bounds();
    if (b.Contains(at.x(), at.y())) return child(static_cast<int>(n));
  }
  return nullptr;
}

}  // namespace korvane
