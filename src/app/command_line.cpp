#include "app/command_line.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/option_parser.h"

namespace korvane {
namespace {

using Value = OptionDefinition::Value;

constexpr OptionDefinition kOptions[] = {
    {"dir", 0, Value::Required, "a folder"}, {"simulate", 0, Value::Optional},
    {"trace", 0, Value::Required, "a file"}, {"help", 'h', Value::None},
    {"version", 'V', Value::None},
};

// The options every Qt application takes on its command line (QGuiApplication, QApplication and
// the X11 platform), with a value and without.
constexpr std::array<std::string_view, 12> kToolkitOptionsWithValue = {
    "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
    "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
    "-display",         "-geometry",           "-style",         "-stylesheet",
};
constexpr std::array<std::string_view, 4> kToolkitFlags = {"-reverse", "-widgetcount", "-nograb", "-dograb"};

bool Among(std::string_view word, std::span<const std::string_view> names) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

std::string Spelled(const ParsedOption& option) {
  std::string text = "--" + std::string(option.name);
  if (option.value) text += (option.name == "simulate" ? "=" : " ") + *option.value;
  return text;
}

}  // namespace

const char* const kConfiguratorUsage =
    "usage: korvane [--dir DIR] [--simulate[=OPTS]] [--trace FILE] [Destroy | Hide]\n"
    "       korvane -h | --help | -V | --version\n"
    "\n"
    "The configurator of the KORVANE wireless gaming mouse; it lives in the tray.\n"
    "  Destroy            end the running instance\n"
    "  Hide               keep the window hidden when the receiver first arrives\n"
    "  --dir DIR          settings and profiles in DIR (also KORVANE_HOME)\n"
    "  --simulate[=OPTS]  the built-in simulated receiver (options: see korvane-cli(1))\n"
    "  --trace FILE       append every command sent to the mouse to FILE\n"
    "Options take their value as --opt VALUE or --opt=VALUE; -- ends the options. Qt's own options\n"
    "(-platform NAME, -display DISPLAY, ...) are passed to Qt.\n";

CommandLine ParseCommandLine(std::span<const std::string> args) {
  CommandLine result;
  std::vector<std::string> ours;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") {
      ours.insert(ours.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
      break;
    }
    if (Among(word, kToolkitOptionsWithValue) && i + 1 < args.size()) {
      result.toolkitArguments.insert(result.toolkitArguments.end(), {word, args[i + 1]});
      result.startOptions.push_back(word + " " + args[i + 1]);
      ++i;
    } else if (Among(word, kToolkitFlags) || word.starts_with("-qmljsdebugger=")) {
      result.toolkitArguments.push_back(word);
      result.startOptions.push_back(word);
    } else {
      ours.push_back(word);
    }
  }

  ParsedArguments parsed;
  try {
    parsed = ParseOptions(ours, kOptions, OptionOrder::Anywhere);
  } catch (const OptionError& e) {
    throw CommandLineError(e.what());
  }
  for (const ParsedOption& option : parsed.options) {
    if (option.name == "help") {
      result.help = true;
    } else if (option.name == "version") {
      result.version = true;
    } else {
      result.startOptions.push_back(Spelled(option));
      if (option.name == "dir") result.dir = *option.value;
      if (option.name == "trace") result.trace = *option.value;
      if (option.name == "simulate") result.simulate = option.value.value_or("");
    }
  }
  if (parsed.operands.size() == 1) {
    if (parsed.operands[0] == "Destroy") result.request = StartRequest::Destroy;
    if (parsed.operands[0] == "Hide") result.request = StartRequest::Hide;
  }
  if (result.request == StartRequest::Hide) result.startOptions.emplace_back("Hide");
  return result;
}

}  // namespace korvane
