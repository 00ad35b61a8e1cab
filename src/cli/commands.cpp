#include "cli/commands.h"

#include <array>
#include <charconv>

namespace korvane::cli {

int ParseProfileNumber(std::string_view text) {
  int n = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 0 || n > 4)
    throw UsageError{"profile number must be 0 to 4, not \"" + std::string(text) + "\""};
  return n;
}

int RunSubcommand(CliContext& ctx, CommandArgs args, std::span<const Subcommand> subcommands) {
  if (args.empty()) throw UsageError{"missing subcommand"};
  for (const auto& sub : subcommands) {
    if (sub.name == args[0]) return sub.run(ctx, args.subspan(1));
  }
  throw UsageError{"unknown subcommand " + args[0]};
}

std::span<const Command> Commands() {
  static const std::array kCommands = {
      Command{
          "profile",
          "profile show [N] [--json]      profile N (default CurrentProfile) decoded\n"
          "  profile export N FILE          write profile N's record to FILE\n"
          "  profile import FILE N          replace profile N by a valid FILE and save (exit 4: invalid)\n"
          "  profile reset N|all            factory defaults, saved\n"
          "  profile check FILE             is FILE a valid profile (exit 0) or not (exit 4)",
          RunProfileCommand},
      Command{"macros",
              "macros list                    the macros of the macro file: number, name, event count\n"
              "  macros show N                  macro N: name, loop count, delay switch, repeat mode, events",
              RunMacrosCommand},
      Command{"keys", "keys [--json]                  the key name table: virtual key, name, key code",
              RunKeysCommand},
      Command{"strings",
              "strings [--lang en|zh-Hans|zh-Hant]\n"
              "                                 the 140 language strings, \"index<TAB>text\"",
              RunStringsCommand},
      Command{"status", "status                         is a receiver present (and which); exit 0 yes, 3 no",
              RunStatusCommand},
      Command{"battery",
              "battery [--wait S]             listen S seconds (default 3) to the battery reports; level,\n"
              "                                 percentage, picture name and charging state",
              RunBatteryCommand},
      Command{"upload",
              "upload [N]                     as the configurator's Apply: profile N (default: current)\n"
              "                                 made current, pointer settings applied, profiles saved,\n"
              "                                 commands sent; exit 5: the upload stopped, 3: no receiver",
              RunUploadCommand},
      Command{
          "skin",
          "skin check [DIR]               are every window's skin file, pictures and button names there\n"
          "                                 (exit 6: no)\n"
          "  skin render INI OUT.bmp [--script FILE] [--events]\n"
          "                                 the skin of INI on a headless host after the script, as a BMP",
          RunSkinCommand},
  };
  return kCommands;
}

}  // namespace korvane::cli
