// The colour dialog is built ahead of its runs; every run must look and behave as a dialog built
// for it.
#include "ui/widgets/color_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>

#include "qt/qt_dialog_translations.h"
#include "support/qt_application.h"
#include "ui/widgets/dark_palette.h"

namespace korvane {
namespace {

QColor ToQColor(Rgb color) {
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>(color >> 8 & 0xFF),
                static_cast<int>(color >> 16 & 0xFF));
}

// What a dialog shows: its picture, where its focus is, and its texts.
struct Look {
  QImage picture;
  QString focusClass;
  QRect focusPlace;
  QStringList labels;
};

Look LookOf(QColorDialog& dialog) {
  Look look;
  look.picture = dialog.grab().toImage();
  if (QWidget* focus = dialog.focusWidget()) {
    look.focusClass = QString::fromLatin1(focus->metaObject()->className());
    look.focusPlace = QRect(focus->mapTo(&dialog, QPoint(0, 0)), focus->size());
  }
  for (const QLabel* label : dialog.findChildren<QLabel*>()) look.labels << label->text();
  return look;
}

// A click a tenth of the way into the colour field that the label names (its buddy).
void ClickField(QColorDialog& dialog, const QString& label) {
  for (const QLabel* l : dialog.findChildren<QLabel*>()) {
    if (l->text() != label || l->buddy() == nullptr) continue;
    QWidget* field = l->buddy();
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 10, field->height() / 10));
    return;
  }
  ADD_FAILURE() << "no field named " << label.toStdString();
}

bool HasLabel(QColorDialog& dialog, const QString& text) {
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    if (label->text() == text) return true;
  }
  return false;
}

class ColorDialogTest : public testing::Test {
 protected:
  ColorDialogTest() {
    // A blinking text cursor would make two pictures of one dialog differ.
    QApplication::setCursorFlashTime(0);
    owner.setFixedSize(900, 600);
    owner.show();
  }

  // Runs colours on initial; steps run once the dialog is up and active, and may end it (Cancel
  // follows when they do not).
  static std::optional<Rgb> Run(ColorDialog& colours, Rgb initial, std::function<void(QColorDialog&)> steps) {
    auto* watch = new QTimer;
    QObject::connect(watch, &QTimer::timeout, [watch, steps = std::move(steps)] {
      auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible() || !dialog->isActiveWindow()) return;
      watch->stop();
      watch->deleteLater();
      steps(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    watch->start(1);
    return colours.Choose(initial);
  }

  // How a dialog built for the run on `shown`, as every run's dialog once was, looks.
  Look BuiltForTheRun(Rgb shown) {
    QColorDialog dialog(ToQColor(shown), &owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setPalette(SkinDarkPalette());
    Look look;
    QTimer::singleShot(0, &dialog, [&] {
      EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
      look = LookOf(dialog);
      dialog.reject();
    });
    dialog.exec();
    return look;
  }

  test::TestApplication application;
  QWidget owner;
};

TEST_F(ColorDialogTest, EveryRunStartsFromTheColourAskedFor) {
  struct Case {
    Rgb initial;
    QColor preset;
    std::optional<QColor> answer;
    std::optional<Rgb> result;
  };
  const Case cases[] = {
      {0x0000FF, QColor(255, 0, 0), QColor(0, 128, 255), 0xFF8000},
      {0xFF8000, QColor(0, 128, 255), std::nullopt, std::nullopt},
      // Cancelled after a colour was picked: the next run shows its own colour, not that one.
      {0x000000, QColor(0, 0, 0), QColor(10, 20, 30), 0x1E140A},
      {0x8E1C00, QColor(0, 28, 142), std::nullopt, std::nullopt},
  };
  ColorDialog colours(&owner);
  for (const Case& c : cases) {
    QColor preset;
    const std::optional<Rgb> result = Run(colours, c.initial, [&](QColorDialog& dialog) {
      preset = dialog.currentColor();
      if (c.answer) {
        dialog.setCurrentColor(*c.answer);
        dialog.accept();
      } else {
        dialog.setCurrentColor(QColor(1, 2, 3));
        dialog.reject();
      }
    });
    EXPECT_EQ(preset, c.preset) << std::hex << c.initial;
    EXPECT_EQ(result, c.result) << std::hex << c.initial;
    EXPECT_TRUE(QTest::qWaitForWindowActive(&owner)) << "the owner is active again";
  }
}

TEST_F(ColorDialogTest, EveryRunLooksAsADialogBuiltForItDoes) {
  struct Case {
    const char* name;
    Rgb shown;
    std::function<void(QColorDialog&)> before;  // what the run before leaves behind
  };
  const Case cases[] = {
      {"custom colour clicked, then a colour of no field", 0x2080FF,
       [](QColorDialog& d) { ClickField(d, QStringLiteral("&Custom colors")); }},
      {"basic colour clicked, then white", 0xFFFFFF,
       [](QColorDialog& d) { ClickField(d, QStringLiteral("&Basic colors")); }},
      {"text typed, then red", 0x0000FF,
       [](QColorDialog& d) {
         const auto fields = d.findChildren<QLineEdit*>();
         ASSERT_FALSE(fields.isEmpty());
         fields.back()->setFocus();
         QTest::keyClicks(fields.back(), "12");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Look fresh = BuiltForTheRun(c.shown);
    ColorDialog colours(&owner);
    Run(colours, 0x000000, c.before);
    Look shown;
    Run(colours, c.shown, [&](QColorDialog& dialog) { shown = LookOf(dialog); });
    ASSERT_FALSE(fresh.picture.isNull());
    EXPECT_EQ(shown.focusClass, fresh.focusClass);
    EXPECT_EQ(shown.focusPlace, fresh.focusPlace);
    EXPECT_EQ(shown.labels, fresh.labels);
    EXPECT_EQ(shown.picture.size(), fresh.picture.size());
    EXPECT_TRUE(shown.picture == fresh.picture) << "the pixels differ from a dialog built for the run";
  }
}

TEST_F(ColorDialogTest, ARunSpeaksTheLanguageChosenSinceTheLastRun) {
  ColorDialog colours(&owner);
  bool english = false;
  Run(colours, 0, [&](QColorDialog& dialog) { english = HasLabel(dialog, QStringLiteral("&Red:")); });
  EXPECT_TRUE(english);
  // The next run's dialog is built by now, in English.
  QTest::qWait(1);
  ASSERT_NE(colours.Dialog(), nullptr);
  QtDialogTranslations translations;
  if (!translations.Use(QStringLiteral("zh_CN")))
    GTEST_SKIP() << "Qt's Chinese translations are not installed";
  bool chinese = false;
  Run(colours, 0, [&](QColorDialog& dialog) { chinese = HasLabel(dialog, QString::fromUtf8("红(&R)：")); });
  EXPECT_TRUE(chinese);
}

}  // namespace
}  // namespace korvane
