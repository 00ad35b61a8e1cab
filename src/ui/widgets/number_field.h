#pragma once

#include <QLineEdit>

namespace korvane {

// A small number edit: at most three digits, nothing but digits can be typed (Backspace still
// erases), no clipboard commands, and the number is held within its range as it is typed: a text
// that is not a number counts as the minimum, one below or above the range becomes its end. An
// empty field stays empty while it is edited. As a number field should: its text is selected when
// it takes the focus, so a number typed replaces it; Up and Down step it within the range; Enter
// confirms it (an empty field takes its minimum) and goes no further.
class NumberField final : public QLineEdit {
 public:
  NumberField(int minimum, int maximum, QWidget* parent);

  void SetRange(int minimum, int maximum);
  int Minimum() const { return minimum_; }
  int Maximum() const { return maximum_; }
  // The number shown; the minimum when the field is empty.
  int Value() const;
  void SetValue(int value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Limit();

  int minimum_;
  int maximum_;
};

}  // namespace korvane
