// korvane: the configurator a user runs. It lives in the tray and opens its skinned main window
// when the mouse's receiver arrives, from the tray, or when the program is started again.
#include <QApplication>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/settings.h"
#include "qt/font_warm_up.h"
#include "ui/frame/main_window.h"

namespace korvane {
namespace {

void ShowException(const std::exception& e) {
  QMessageBox::critical(nullptr, kApplicationTitle, QString::fromUtf8(e.what()));
}

// An exception out of an event handler is shown and the program goes on.
class Application final : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
      ShowException(e);
      return false;
    }
  }
};

// The application object gets the program's name and the toolkit's own options only: ours are
// read before it exists.
class ToolkitArguments {
 public:
  ToolkitArguments(std::string program, const std::vector<std::string>& arguments) {
    words_.push_back(std::move(program));
    words_.insert(words_.end(), arguments.begin(), arguments.end());
    for (std::string& word : words_) argv_.push_back(word.data());
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(words_.size());
  }
  int& Count() { return argc_; }
  char** Values() { return argv_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> argv_;
  int argc_ = 0;
};

int Main(int argc, char** argv) {
  // The whole command line is read before anything else, so --help, --version and a wrong
  // command line answer on the terminal without a display.
  CommandLine commandLine;
  try {
    commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const CommandLineError& e) {
    std::cerr << "korvane: " << e.what() << "\n(see korvane --help)\n";
    return 2;
  }
  if (commandLine.help) {
    std::cout << kConfiguratorUsage;
    return 0;
  }
  if (commandLine.version) {
    std::cout << "korvane " << KORVANE_VERSION << "\n";
    return 0;
  }

  ToolkitArguments toolkit(argc > 0 && argv[0] != nullptr ? std::string(argv[0]) : std::string("korvane"),
                           commandLine.toolkitArguments);
  const FontconfigWarmUp fontconfig;
  Application app(toolkit.Count(), toolkit.Values());
  const FontDatabaseWarmUp fonts;
  QCoreApplication::setApplicationName(QStringLiteral("korvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
  // The desktop matches the windows to the menu entry (and its icon) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(KORVANE_APP_ID));
  // The program lives in the tray: closing its windows does not end it.
  QApplication::setQuitOnLastWindowClosed(false);

  try {
    MainWindowOptions options;
    options.folder = ResolveProgramFolder(CurrentProgramFolderInputs(commandLine.dir));
    options.commandLine = commandLine;
    RuntimeDirChoice runtime = ChooseRuntimeDir(CurrentRuntimeDirInputs());
    // Without a folder of its own the lock and socket could be taken over by another user, and
    // without them no start can tell whether it is the only one.
    if (!runtime.dir)
      throw InstanceSetupError("no safe place for the instance lock and socket: " + runtime.problem +
                               ". Set XDG_RUNTIME_DIR to a folder of your own with mode 0700.");
    options.runtimeDir = std::move(runtime.dir);
    FileErrors problems;
    Settings settings = LoadSettings(options.folder, &problems);
    // A settings file that cannot be read is left alone and the defaults are used; the window
    // says so when a save meets it, this is for whoever started the program from a terminal.
    for (const FileError& problem : problems)
      std::cerr << "korvane: " << problem.Message() << (problem.reading ? "; the defaults are used\n" : "\n");
    MainWindow window(settings, options);
    if (!window.ApplicationReady()) return window.ExitStatus();
    return QApplication::exec();
  } catch (const std::exception& e) {
    ShowException(e);
    return 1;
  }
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
  return korvane::Main(argc, argv);
}
