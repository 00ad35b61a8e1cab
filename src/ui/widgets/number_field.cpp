/*
 * Keeps a small integer in a line edit, with the text itself as the only store of the value. Keys
 * are filtered in keyPressEvent, and each change of the text, typed or set by code, reaches Limit,
 * which rewrites a number outside the range.
 */
#include "ui/widgets/number_field.h"

#include <QKeyEvent>
#include <QTimer>

namespace korvane {

NumberField::NumberField(int minimum, int maximum, QWidget* parent)
    : QLineEdit(parent), minimum_(minimum), maximum_(maximum) {
  // Longer texts are cut, also those set by code: 1200 would become 120. A range should therefore
  // stay within three characters.
  setMaxLength(3);
  setAlignment(Qt::AlignCenter);
  setFrame(false);
  // The standard context menu would offer the clipboard commands that keyPressEvent holds back.
  setContextMenuPolicy(Qt::NoContextMenu);
  connect(this, &QLineEdit::textChanged, this, [this] { Limit(); });
}

void NumberField::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
  Limit();
}

int NumberField::Value() const {
  bool ok = false;
  const int value = text().toInt(&ok);
  return ok ? value : minimum_;
}

void NumberField::SetValue(int value) {
  setText(QString::number(value));
}

void NumberField::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // After the press that brought the focus has placed the cursor.
  QTimer::singleShot(0, this, [this] {
    // The focus may have moved on before the timer fires.
    if (hasFocus()) selectAll();
  });
}

void NumberField::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
      const int step = event->key() == Qt::Key_Up ? 1 : -1;
      // An empty field steps from the minimum: with a range of 1 to 10, Up gives 2 and Down stays
      // at 1.
      const int value = Value() + step;
      SetValue(value < minimum_ ? minimum_ : (value > maximum_ ? maximum_ : value));
      selectAll();
      event->accept();
      return;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      SetValue(Value());
      selectAll();
      event->accept();
      // QLineEdit does not see this key, so the signal has to be sent by hand.
      emit editingFinished();
      return;
    default:
      break;
  }
  const QString typed = event->text();
  const bool erase = event->key() == Qt::Key_Backspace;
  // Control characters carry the clipboard shortcuts as well: none of them gets through.
  if (!typed.isEmpty() && !erase && !(typed.size() == 1 && typed[0] >= u'0' && typed[0] <= u'9')) {
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void NumberField::Limit() {
  if (text().isEmpty()) return;
  bool ok = false;
  int value = text().toInt(&ok);
  if (!ok) value = minimum_;
  const int limited = value < minimum_ ? minimum_ : (value > maximum_ ? maximum_ : value);
  // setText leads back here through textChanged; the second pass finds the number in range and
  // stops. That needs a minimum no greater than the maximum, else the two ends would replace each
  // other endlessly.
  if (!ok || limited != value) setText(QString::number(limited));
}

}  // namespace korvane
