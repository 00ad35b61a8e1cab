// korvane-cli keys [--json]
#include <cstdio>
#include <ostream>
#include <string>

#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/json_writer.h"
#include "macro/key_names.h"

namespace korvane::cli {
namespace {

// Pads to two hex digits, so 10 becomes 0x0A; the buffer has room for five digits.
std::string VirtualKeyText(std::size_t vk) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(vk));
  return text;
}

}  // namespace

int RunKeysCommand(CliContext& ctx, CommandArgs args) {
  static constexpr OptionDefinition kOptions[] = {{"json"}};
  const ParsedArguments parsed = ParseCommandArguments(args, kOptions);
  // Thrown before anything is written, so a wrong command line leaves no partial listing;
  // RunCommand turns it into the usage status.
  if (!parsed.operands.empty()) throw UsageError{"unexpected argument " + parsed.operands[0]};
  const bool json = parsed.Has("json");
  const auto& table = KeyNameTable();
  if (json) {
    JsonWriter j(ctx.out);
    j.BeginArray();
    // An entry's position in the table is its virtual key number, so every entry is written,
    // without filtering.
    for (std::size_t vk = 0; vk < table.size(); ++vk) {
      j.BeginObject().Key("virtualKey").Number(static_cast<long long>(vk));
      j.Key("name").String(table[vk].name).Key("keyCode").Number(table[vk].keyCode).EndObject();
    }
    j.EndArray();
    ctx.out << "\n";
    return kExitOk;
  }
  // The int cast makes the key code print as digits even if its type is a character-sized integer.
  for (std::size_t vk = 0; vk < table.size(); ++vk)
    ctx.out << VirtualKeyText(vk) << '\t' << table[vk].name << '\t' << int(table[vk].keyCode) << '\n';
  return kExitOk;
}

}  // namespace korvane::cli
