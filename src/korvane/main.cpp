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

std::vector<std::string> ProgramArguments(const QStringList& arguments) {
  std::vector<std::string> args;
  for (qsizetype i = 1; i < arguments.size(); ++i) args.push_back(arguments[i].toStdString());
  return args;
}

// --help and --version answer before the application object exists, so they work without a
// display. A command line that does not parse yet may hold options of Qt's own (-platform ...):
// it is parsed again once Qt has taken those off.
std::optional<int> AnswerInformationRequest(int argc, char** argv) {
  try {
    const CommandLine commandLine = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (commandLine.help) {
      std::cout << kConfiguratorUsage;
      return 0;
    }
    if (commandLine.version) {
      std::cout << "korvane " << KORVANE_VERSION << "\n";
      return 0;
    }
  } catch (const CommandLineError&) {
  }
  return std::nullopt;
}

int Main(int argc, char** argv) {
  if (const auto status = AnswerInformationRequest(argc, argv)) return *status;

  const FontconfigWarmUp fontconfig;
  Application app(argc, argv);
  const FontDatabaseWarmUp fonts;
  QCoreApplication::setApplicationName(QStringLiteral("korvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
  // The desktop matches the windows to the menu entry (and its icon) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(KORVANE_APP_ID));
  // The program lives in the tray: closing its windows does not end it.
  QApplication::setQuitOnLastWindowClosed(false);

  CommandLine commandLine;
  try {
    commandLine = ParseCommandLine(ProgramArguments(QCoreApplication::arguments()));
  } catch (const CommandLineError& e) {
    std::cerr << "korvane: " << e.what() << "\n(korvane --help lists the options)\n";
    return 2;
  }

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
