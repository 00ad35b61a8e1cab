// The macro manager keeps what it can between its runs (its widgets, styled once); every run must
// still show the macro file as it is now and look and act as the first run of a new dialog does.
#include <QApplication>
#include <QScrollBar>

#include "macro/macro_record.h"
#include "ui/macro_manager_fixture.h"

namespace korvane::test {
namespace {

std::u16string Numbered(const char16_t* prefix, int i) {
  const std::string n = std::to_string(i);
  return prefix + std::u16string(n.begin(), n.end());
}

class MacroManagerReopenTest : public MacroManagerTest {
 protected:
  MacroManagerReopenTest() {
    // A blinking text cursor would make two pictures of one window differ.
    QApplication::setCursorFlashTime(0);
    // The dialog reads its skin ahead for the next run only while the main window is shown.
    mainWindow.show();
  }

  static std::string_view ManagerSkin() { return ButtonDialogSkinFile(ButtonDialogKind::MacroManager); }
  // Once the events at hand are through the next run's skin is read.
  void LetTheProgramWait() { QTest::qWait(1); }

  // The macro file of `count` macros "m0", "m1", ..., macro i holding i + 1 presses of A, as
  // another program (the command line tool, a second window) writes it.
  void WriteMacros(int count) {
    MacroTable other(ConfigDir());
    other.LoadMacroFile();
    for (int i = 0; i < count; ++i) {
      const int index = other.NewMacro();
      TMacroRecord macro = other.Macro(static_cast<std::size_t>(index));
      macro.SetName(Numbered(u"m", i));
      for (int e = 0; e <= i % 10; ++e) AppendEvent(macro, 1, true);
      other.StoreMacro(index, macro);
    }
    ASSERT_TRUE(other.SaveMacroFile());
  }

  // The lines of the macro list as it shows them.
  std::vector<std::u16string> ListLines() {
    std::vector<std::u16string> lines;
    const QAbstractItemModel& model = *panel->MacroList().model();
    for (int row = 0; row < model.rowCount(); ++row)
      lines.push_back(model.index(row, 0).data().toString().toStdU16String());
    return lines;
  }

  // Runs `d` on the macro manager variant with the button holding `macro`; look runs once the
  // dialog is up and active.
  static void RunOn(ButtonFunctionDialog& d, const std::u16string& macro, std::function<void()> look) {
    TButtonSlot button = FunctionRecordSlot(kRecordMacro);
    button.SetName(macro);
    auto* watch = new QTimer(&d);
    QObject::connect(watch, &QTimer::timeout, &d, [&d, watch, look = std::move(look)] {
      if (!d.isVisible() || d.Skin() == nullptr || !d.isActiveWindow()) return;
      watch->stop();
      watch->deleteLater();
      look();
      if (d.isVisible()) d.reject();
    });
    watch->start(1);
    d.RunButtonFunctionDialog(ButtonDialogSkinFile(ButtonDialogKind::MacroManager),
                              ButtonDialogKind::MacroManager, button);
  }
};

TEST_F(MacroManagerReopenTest, EveryRunShowsTheMacroFileAsItIsNow) {
  struct Case {
    const char* name;
    // Done in the first run (the dialog's own table), or after it (another program).
    std::function<void()> inFirstRun;
    std::function<void()> afterFirstRun;
    std::vector<std::u16string> lines;
  };
  const Case cases[] = {
      {"nothing changed", [] {}, [] {}, {u"m0", u"m1", u"m2"}},
      {"renamed elsewhere",
       [] {},
       [this] {
         MacroTable other(ConfigDir());
         other.LoadMacroFile();
         other.RenameMacro(1, u"renamed");
         ASSERT_TRUE(other.SaveMacroFile());
       },
       {u"m0", u"renamed", u"m2"}},
      {"recorded elsewhere",
       [] {},
       [this] {
         MacroTable other(ConfigDir());
         other.LoadMacroFile();
         const int index = other.NewMacro();
         other.RenameMacro(index, u"new");
         ASSERT_TRUE(other.SaveMacroFile());
       },
       {u"m0", u"m1", u"m2", u"new"}},
      {"made and renamed in a cancelled run",
       [this] {
         NewMacro("x");
         panel->RenameMacro(0);
         Key(Qt::Key_Backspace);
         Type("y");
         Key(Qt::Key_Return);
         Click("BUTTON_CANCEL");
       },
       [] {},
       {u"m0", u"m1", u"m2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(ConfigDir());
    WriteMacros(3);
    RunOn(dialog, u"m2", c.inFirstRun);
    c.afterFirstRun();
    LetTheProgramWait();
    EXPECT_TRUE(dialog.ReadAheadFor(ManagerSkin()));
    std::vector<std::u16string> lines;
    std::vector<std::string> events;
    RunOn(dialog, u"m2", [&] {
      lines = ListLines();
      events = EventCaptions();
    });
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(events, (std::vector<std::string>{"A+", "A+", "A+"})) << "m2's three presses";
  }
}

TEST_F(MacroManagerReopenTest, EveryRunLooksAsTheFirstRunOfANewDialog) {
  // Enough macros for the list to scroll.
  WriteMacros(40);
  const std::u16string cases[] = {u"m30", u"m1", u""};
  for (const std::u16string& macro : cases) {
    SCOPED_TRACE(QString::fromStdU16String(macro).toStdString());
    // A run that leaves its marks: the list scrolled to its end, another macro chosen there.
    RunOn(dialog, u"m5", [&] {
      QListView& list = panel->MacroList();
      list.scrollToBottom();
      const QRect line = list.visualRect(list.model()->index(38, 0));
      QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, line.center());
      ASSERT_EQ(Table().Selection(), 38);
    });
    LetTheProgramWait();
    ASSERT_TRUE(dialog.ReadAheadFor(ManagerSkin()))
        << "the reopened run builds its skin from what was read ahead";
    QImage reopened;
    int reopenedScroll = -1;
    RunOn(dialog, macro, [&] {
      reopened = dialog.grab().toImage();
      reopenedScroll = panel->MacroList().verticalScrollBar()->value();
    });
    QImage fresh;
    int freshScroll = -1;
    {
      ButtonFunctionDialog other{&mainWindow, SkinFolder(), ConfigDir(), text, messageBox};
      RunOn(other, macro, [&] {
        fresh = other.grab().toImage();
        freshScroll = other.Manager().MacroList().verticalScrollBar()->value();
      });
    }
    ASSERT_FALSE(fresh.isNull());
    EXPECT_EQ(reopenedScroll, freshScroll);
    EXPECT_EQ(reopened.size(), fresh.size());
    EXPECT_TRUE(reopened == fresh) << "the reopened manager's pixels differ from a new one's";
  }
}

TEST_F(MacroManagerReopenTest, WhatWasReadAheadGoesWhenTheMainWindowHides) {
  RunOn(dialog, u"", [] {});
  LetTheProgramWait();
  ASSERT_TRUE(dialog.ReadAheadFor(ManagerSkin()));
  EXPECT_FALSE(dialog.ReadAheadFor(ButtonDialogSkinFile(ButtonDialogKind::ComboKey)));
  mainWindow.hide();
  EXPECT_FALSE(dialog.ReadAheadFor(ManagerSkin()));
  // Nor is anything read while it stays hidden.
  RunOn(dialog, u"", [] {});
  LetTheProgramWait();
  EXPECT_FALSE(dialog.ReadAheadFor(ManagerSkin()));
}

}  // namespace
}  // namespace korvane::test
