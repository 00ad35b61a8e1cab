#include "cli/commands.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/profile_fields.h"

namespace korvane::cli {
namespace {

// The help puts each command line on a line of its own and what it does below it, indented.
constexpr std::string_view kIndent = "      ";

constexpr Usage kProfileUsage[] = {
    {"show", "[N] [--json]",
     "profile N (default: the current one) decoded: DPI levels 1-6 and buttons 1-13\n"
     "with their functions; --json gives the fields profile set takes, by their names\n"
     "(\"format\": 1, see korvane-cli(1))"},
    {"set", "N FIELD=VALUE ...",
     "change fields of profile N and save it, all or nothing (exit 2: a field or value\n"
     "that is not allowed, nothing changed); the fields are those show --json prints",
     [] {
       return "fields (levels 1-6 and buttons 1-13 as the window numbers them):\n" + ProfileFieldHelp();
     }},
    {"use", "N",
     "as a click on PROFILE N and Apply: profile N made current, its pointer settings\n"
     "applied, the profiles saved and sent (exit statuses as for upload)"},
    {"export", "N FILE", "write profile N's record to FILE"},
    {"import", "FILE N", "replace profile N by a valid FILE and save it (exit 4: FILE is not valid)"},
    {"reset", "N|all", "factory defaults for profile N or all five, saved"},
    {"check", "FILE", "is FILE a valid profile (exit 0) or not (exit 4)"},
};
constexpr Usage kMacrosUsage[] = {
    {"list", "", "the macros of the macro file: number (from 0), name, event count"},
    {"show", "N", "macro N: name, loop count, delay switch, repeat mode, events"},
};
constexpr Usage kKeysUsage[] = {{"", "[--json]", "the key name table: virtual key, name, key code"}};
constexpr Usage kStringsUsage[] = {
    {"", "[--lang en|zh-Hans|zh-Hant]",
     "the 140 language strings, \"index<TAB>text\"; without --lang in the language\n"
     "the configurator shows"}};
constexpr Usage kStatusUsage[] = {{"", "", "is a receiver present, and which (exit 0: yes, 3: no)"}};
constexpr Usage kBatteryUsage[] = {
    {"", "[--wait S]",
     "listen S seconds (default 3) to the battery reports: the charge in percent\n"
     "with the mouse's reading, and whether it is charging"}};
constexpr Usage kUploadUsage[] = {{"", "[N]",
                                   "as the configurator's Apply: profile N (default: the current one) made\n"
                                   "current, its pointer settings applied, the profiles saved and sent\n"
                                   "(exit 3: no receiver, nothing changed; 5: the upload stopped)"}};
constexpr Usage kSkinUsage[] = {
    {"check", "[DIR] [--verbose]",
     "are every window's skin file, pictures and button names there (exit 6: no);\n"
     "quiet when they are, --verbose also lists the optional names a skin leaves out"},
    {"render", "INI OUT.bmp [--script FILE] [--events]",
     "the skin of INI on a headless host after the script, written as a BMP"},
};

constexpr Usage kBindUsage[] = {
    {"list", "",
     "the programs the mouse follows, in the order they are matched: PROGRAM<TAB>N;\n"
     "then *<TAB>N, the profile chosen in the window, for every other program"},
    {"add", "PROGRAM N",
     "while PROGRAM (its executable's name, else its window class) is in front, the\n"
     "mouse takes profile N; a running configurator follows the change at once"},
    {"remove", "PROGRAM", "PROGRAM takes the profile chosen in the window again (exit 1: it had no binding)"},
};

constexpr std::array kCommands = {
    Command{"profile", kProfileUsage, RunProfileCommand},
    Command{"macros", kMacrosUsage, RunMacrosCommand},
    Command{"keys", kKeysUsage, RunKeysCommand},
    Command{"strings", kStringsUsage, RunStringsCommand},
    Command{"status", kStatusUsage, RunStatusCommand},
    Command{"battery", kBatteryUsage, RunBatteryCommand},
    Command{"upload", kUploadUsage, RunUploadCommand},
    Command{"skin", kSkinUsage, RunSkinCommand},
    Command{"bind", kBindUsage, RunBindCommand},
};

void PrintEntry(std::ostream& os, const Command& command, const Usage& usage) {
  os << "  korvane-cli " << command.name;
  for (const std::string_view part : {usage.subcommand, usage.arguments}) {
    if (!part.empty()) os << " " << part;
  }
  os << "\n" << kIndent;
  for (const char c : usage.description) {
    os << c;
    if (c == '\n') os << kIndent;
  }
  os << "\n";
}

}  // namespace

std::span<const Command> Commands() {
  return kCommands;
}

const Command* FindCommand(std::string_view name) {
  for (const Command& c : kCommands) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

std::string CommandNames() {
  std::string names;
  for (const Command& c : kCommands) {
    if (!names.empty()) names.append(", ");
    names.append(c.name);
  }
  return names;
}

void PrintCommandHelp(std::ostream& os, const Command& command, std::string_view subcommand) {
  bool known = false;
  for (const Usage& u : command.usage) known = known || (!subcommand.empty() && u.subcommand == subcommand);
  os << "usage:\n";
  for (const Usage& u : command.usage) {
    if (!known || u.subcommand == subcommand) PrintEntry(os, command, u);
  }
  for (const Usage& u : command.usage) {
    if (known && u.subcommand == subcommand && u.details != nullptr) os << u.details();
  }
  os << "Profiles are numbered 1 to 5, as the configurator shows them.\n";
}

void PrintHelp(std::ostream& os) {
  os << "usage: korvane-cli [--dir DIR] [--simulate[=OPTS]] [--trace FILE] COMMAND [ARGUMENTS]\n"
        "       korvane-cli -h | --help | -V | --version | COMMAND [SUBCOMMAND] --help\n"
        "\n"
        "The KORVANE mouse's settings, profiles, macros and skins from the command line.\n"
        "  --dir DIR          the folder of the settings and profiles (also KORVANE_HOME)\n"
        "  --simulate[=OPTS]  the built-in simulated receiver; OPTS, comma-separated: latency=MS,\n"
        "                     drop=K, wrong-echo=K, unplug=K, short-write=K, battery=R, charging,\n"
        "                     full-after=S, usage-page=HEX, no-input-id, no-access, two\n"
        "  --trace FILE       append every command sent to the mouse to FILE\n"
        "Options take their value as --opt VALUE or --opt=VALUE; the global ones come before the\n"
        "command, a command's own anywhere after it; -- ends the options.\n"
        "\n"
        "commands (profiles are numbered 1 to 5, as the configurator shows them):\n";
  for (const Command& c : kCommands) {
    for (const Usage& u : c.usage) PrintEntry(os, c, u);
  }
  os << "\nexit status: 0 success, 1 a file, device or settings failure, 2 a wrong command line,\n"
        "3 no receiver, 4 an invalid profile file, 5 the upload stopped, 6 incomplete skins\n";
}

int ParseProfileNumber(std::string_view text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  const bool number = ec == std::errc() && end == text.data() + text.size();
  if (number && n == 0)
    throw UsageError{"there is no profile 0: profiles are numbered 1 to 5, as the configurator shows them"};
  if (!number || n < 1 || n > static_cast<int>(kProfileNumbers))
    throw UsageError{std::string("profile number must be 1 to 5, not \"").append(text).append("\"")};
  return n - 1;
}

std::string MissingFolder::Message() const {
  return std::string(folder.how) + " " + folder.path.string() + ": " + reason.message();
}

void RequireGivenFolder(const CliContext& ctx) {
  if (!ctx.given) return;
  std::error_code ec;
  const auto status = std::filesystem::status(ctx.given->path, ec);
  if (ec) throw MissingFolder{*ctx.given, ec};
  if (!std::filesystem::is_directory(status))
    throw MissingFolder{*ctx.given, std::make_error_code(std::errc::not_a_directory)};
}

ParsedArguments ParseCommandArguments(CommandArgs args, std::span<const OptionDefinition> options) {
  try {
    return ParseOptions(args, options, OptionOrder::Anywhere);
  } catch (const OptionError& e) {
    throw UsageError{e.what()};
  }
}

int RunSubcommand(CliContext& ctx, CommandArgs args, std::span<const Subcommand> subcommands) {
  std::string names;
  for (const auto& sub : subcommands) {
    if (!args.empty() && sub.name == args[0]) return sub.run(ctx, args.subspan(1));
    if (!names.empty()) names.append(", ");
    names.append(sub.name);
  }
  if (args.empty()) throw UsageError{"which one: " + names + "?"};
  throw UsageError{std::string("unknown subcommand \"")
                       .append(args[0])
                       .append("\" (the subcommands: ")
                       .append(names)
                       .append(")")};
}

}  // namespace korvane::cli
