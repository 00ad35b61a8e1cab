// The main window's languages: the captions of its skins and menus, and the language menu.
#include "localization/battery_strings.h"
#include "localization/localization.h"
#include "skin/window_button_names.h"
#include "ui/frame/main_window.h"
#include "ui/pages/language_captions.h"

namespace korvane {
namespace {

QString ToQString(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

// The locale of Qt's translations for one string list; English needs none.
QString QtLocaleOf(std::optional<LanguageList> list) {
  switch (list.value_or(LanguageList::English)) {
    case LanguageList::SimplifiedChinese:
      return QStringLiteral("zh_CN");
    case LanguageList::TraditionalChinese:
      return QStringLiteral("zh_TW");
    case LanguageList::English:
      break;
  }
  return {};
}

}  // namespace

void MainWindow::ApplyLanguageCaptions() {
  // A missing translation file leaves Qt's dialogs in English: nothing else depends on it.
  qtDialogs_.Use(QtLocaleOf(CurrentStringList().List()));
  tray_.SetCaptions(ToQString(GetLanguageString(LanguageString::ControlPanel)),
                    ToQString(GetLanguageString(LanguageString::Exit)));
  tray_.SetBatteryNoticesCaption(ToQString(GetBatteryString(BatteryString::BatteryNotices)));
  // Each entry of the language menu names its language in that language.
  const auto items = languageMenu_.actions();
  for (QAction* item : items) {
    const auto list = static_cast<LanguageList>(item->data().toInt());
    item->setText(ToQString(StringList(list).Get(LanguageString::LanguageName)));
  }
  MarkCurrentLanguage();
  ShowProfileInUse();
  // The skins built so far; the others take their captions when they are built.
  if (TSkin* frame = FrameSkin()) ApplyFrameCaptions(*frame);
  for (const auto& page : pages_) {
    if (TSkin* skin = page->Skin()) {
      page->ApplyCaptions(*skin);
      skin->PaintAll();
    }
  }
}

void MainWindow::ApplyFrameCaptions(TSkin& frame) {
  SetCommonCaptions(frame);
  frame.SetCaption(button_names::kLanguageButton, GetLanguageString(LanguageString::LanguageName));
  for (const auto& page : pages_)
    frame.SetCaption(page->Place().tab, GetLanguageString(page->Place().tabCaption));
  frame.SetCaption(button_names::kVersionCaption, GetLanguageString(LanguageString::VersionPrefix) +
                                                      QStringLiteral(KORVANE_VERSION).toStdU16String());
  frame.PaintAll();
}

void MainWindow::SetLanguage(int value) {
  if (value == settings_.Language) return;
  settings_.Language = value;
  SelectLanguageList(value);
  ApplyLanguageCaptions();
  if (auto saved = SaveLanguageSetting(options_.folder, settings_); !saved) ReportUnsaved({saved.Error()});
}

void MainWindow::MarkCurrentLanguage() {
  const std::optional<LanguageList> current = CurrentStringList().List();
  for (QAction* item : languageMenu_.actions())
    item->setChecked(current == static_cast<LanguageList>(item->data().toInt()));
}

void MainWindow::OnLanguageMenuItem(QAction& item) {
  SetLanguage(item.data().toInt());
  // Choosing the language already in use toggled its mark off; choosing another marked it as well.
  MarkCurrentLanguage();
  // Texts the pages compose from the profile (colour captions, button functions) follow too.
  RefreshPages();
}

}  // namespace korvane
