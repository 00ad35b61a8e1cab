// korvane: the configurator a user runs. It lives in the tray and opens its skinned main window
// when the mouse's receiver arrives, from the tray, or when the program is started again.
#include <QApplication>
#include <QMessageBox>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/instance_start.h"
#include "app/settings.h"
#include "device/simulation_options.h"
#include "platform/append_file.h"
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

// Why no window can open, when that is plain before trying: no platform is chosen (-platform,
// QT_QPA_PLATFORM) and neither an X nor a Wayland display is named.
std::optional<std::string> MissingDisplay(const CommandLine& commandLine) {
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  const auto& toolkit = commandLine.toolkitArguments;
  if (std::find(toolkit.begin(), toolkit.end(), "-platform") != toolkit.end()) return std::nullopt;
  if (set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY")) return std::nullopt;
  return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (korvane-cli works without one)";
}

// While the application object connects to the display. When none answers, Qt warns which one
// and then ends the process (qFatal: a long text and SIGABRT); this says it in one line and
// exits with status 1 instead. Qt's messages meanwhile are held back, and passed on as Qt
// prints them once the connection stands.
class DisplayConnection {
 public:
  DisplayConnection() { previous_ = qInstallMessageHandler(&DisplayConnection::Hold); }
  ~DisplayConnection() {
    qInstallMessageHandler(previous_);
    for (const Held& message : held_) qt_message_output(message.type, {}, message.text);
    held_.clear();
  }
  DisplayConnection(const DisplayConnection&) = delete;
  DisplayConnection& operator=(const DisplayConnection&) = delete;

 private:
  struct Held {
    QtMsgType type;
    QString text;
  };

  static void Hold(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
      held_.push_back({type, message});
      return;
    }
    QString why;
    for (const Held& earlier : held_) {
      if (earlier.text.contains(QStringLiteral("display"))) why = earlier.text;
    }
    std::cerr << "korvane: cannot open the display"
              << (why.isEmpty() ? std::string() : ": " + why.toStdString()) << "\n";
    std::_Exit(1);
  }

  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<Held> held_;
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

  // A bad simulation is a wrong command line, whether or not an instance runs.
  if (commandLine.simulate) {
    try {
      ParseSimulationOptions(*commandLine.simulate);
    } catch (const SimulationOptionError& e) {
      std::cerr << "korvane: --simulate: " << e.what() << "\n(see korvane --help)\n";
      return 2;
    }
  }

  // The instance coordination comes before the settings and the display: a start that hands over
  // (or "Destroy") needs neither and writes nothing.
  std::shared_ptr<InstanceLock> lock;
  std::filesystem::path runtimeDir;
  try {
    RuntimeDirChoice runtime = ChooseRuntimeDir(CurrentRuntimeDirInputs());
    // Without a folder of its own the lock and socket could be taken over by another user, and
    // without them no start can tell whether it is the only one.
    if (!runtime.dir)
      throw InstanceSetupError("no safe place for the instance lock and socket: " + runtime.problem +
                               ". Set XDG_RUNTIME_DIR to a folder of your own with mode 0700.");
    runtimeDir = *runtime.dir;
    const InstanceStart start = StartInstance(runtimeDir, commandLine, {});
    if (!start.message.empty()) std::cerr << "korvane: " << start.message << "\n";
    if (!start.lock) return start.exitStatus;
    lock = start.lock;
  } catch (const InstanceSetupError& e) {
    std::cerr << "korvane: " << e.what() << "\n";
    return 1;
  }

  if (commandLine.trace) {
    if (const AppendFile trace(*commandLine.trace); !trace.Good()) {
      std::cerr << "korvane: cannot open the trace file " << commandLine.trace->string() << ": "
                << trace.Reason().message() << "\n";
      return 1;
    }
  }
  if (const auto missing = MissingDisplay(commandLine)) {
    std::cerr << "korvane: " << *missing << "\n";
    return 1;
  }
  ProgramFolder folder;
  try {
    folder = ResolveProgramFolder(CurrentProgramFolderInputs(commandLine.dir));
  } catch (const ProgramFolderError& e) {
    std::cerr << "korvane: " << e.what() << "\n";
    return 1;
  }

  ToolkitArguments toolkit(argc > 0 && argv[0] != nullptr ? std::string(argv[0]) : std::string("korvane"),
                           commandLine.toolkitArguments);
  const FontconfigWarmUp fontconfig;
  std::optional<Application> application;
  {
    const DisplayConnection connecting;
    application.emplace(toolkit.Count(), toolkit.Values());
  }
  const FontDatabaseWarmUp fonts;
  QCoreApplication::setApplicationName(QStringLiteral("korvane"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KORVANE_VERSION));
  // The desktop matches the windows to the menu entry (and its icon) by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral(KORVANE_APP_ID));
  // The program lives in the tray: closing its windows does not end it.
  QApplication::setQuitOnLastWindowClosed(false);

  try {
    MainWindowOptions options;
    options.folder = folder;
    options.commandLine = commandLine;
    options.instanceLock = lock;
    options.runtimeDir = runtimeDir;
    FileErrors problems;
    Settings settings = LoadSettings(options.folder, &problems);
    // A settings file that cannot be read is left alone and the defaults are used; the window
    // says so at its first showing, this is for whoever started the program from a terminal.
    for (const FileError& problem : problems)
      std::cerr << "korvane: " << problem.Message() << (problem.reading ? "; the defaults are used\n" : "\n");
    options.settingsProblems = std::move(problems);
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
