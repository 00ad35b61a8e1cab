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

std::span<const Command> Commands() {
  // One row per command; the usage texts are laid out by hand.
  // clang-format off
  static const std::array kCommands = {
      Command{"profile",
              "profile show [N] [--json]      profile N (default CurrentProfile) decoded\n"
              "  profile export N FILE          write profile N's record to FILE\n"
              "  profile import FILE N          replace profile N by a valid FILE and save (exit 4: invalid)\n"
              "  profile reset N|all            factory defaults, saved\n"
              "  profile check FILE             is FILE a valid profile (exit 0) or not (exit 4)",
              RunProfileCommand},
      Command{"skin",
              "skin check [DIR]               are every window's skin file, pictures and button names there (exit 6: no)\n"
              "  skin render INI OUT.bmp [--script FILE] [--events]\n"
              "                                 the skin of INI on a headless host, after the script, written as a BMP",
              RunSkinCommand},
  };
  // clang-format on
  return kCommands;
}

}  // namespace korvane::cli
