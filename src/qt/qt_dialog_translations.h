#pragma once

#include <QString>
#include <QTranslator>

namespace korvane {

// The language of Qt's own dialogs (colour, file, message buttons): the distribution's Qt
// translations of one locale, installed into the application while this object lives.
class QtDialogTranslations {
 public:
  QtDialogTranslations() = default;
  QtDialogTranslations(const QtDialogTranslations&) = delete;
  QtDialogTranslations& operator=(const QtDialogTranslations&) = delete;
  ~QtDialogTranslations();

  // Switches Qt's dialogs to locale ("zh_CN"); an empty name or a locale without translations
  // leaves them in English. False when the locale names a language whose files are missing.
  bool Use(const QString& locale);

  // The folder the translations are read from (the Qt installation's translation folder).
  static QString Folder();

 private:
  void Remove();

  QTranslator translator_;
  bool installed_ = false;
};

}  // namespace korvane
