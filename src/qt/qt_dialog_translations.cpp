#include "qt/qt_dialog_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace korvane {

QtDialogTranslations::~QtDialogTranslations() {
  Remove();
}

QString QtDialogTranslations::Folder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

void QtDialogTranslations::Remove() {
  if (!installed_) return;
  QCoreApplication::removeTranslator(&translator_);
  installed_ = false;
}

bool QtDialogTranslations::Use(const QString& locale) {
  Remove();
  if (locale.isEmpty()) return true;
  // "qt" is the meta catalogue that pulls in qtbase and the other modules of that language.
  if (!translator_.load(QLocale(locale), QStringLiteral("qt"), QStringLiteral("_"), Folder())) return false;
  installed_ = QCoreApplication::installTranslator(&translator_);
  return installed_;
}

}  // namespace korvane
