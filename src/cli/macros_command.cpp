// korvane-cli macros list | show N
#include <charconv>
#include <ostream>
#include <string>

#include "cli/cli_context.h"
#include "cli/commands.h"
#include "localization/localization.h"
#include "macro/key_names.h"
#include "macro/macro_table.h"
#include "platform/message_quote.h"
#include "platform/utf.h"

namespace korvane::cli {
namespace {

// The names of the three repeat modes.
constexpr LanguageString kRepeatModeNames[] = {LanguageString::RepeatCount,
                                               LanguageString::RepeatUntilPressedAgain,
                                               LanguageString::RepeatUntilReleased};

// Reads the table as a macro dialog does, without writing: a damaged file is told (the
// configurator replaces it by an empty one when it next opens its macros) and shown as empty.
// Event counts above 40 are told: the table holds them as 40, as the configurator shows and
// saves them.
void ReadTable(const CliContext& ctx, MacroTable& table) {
  if (table.ReadMacroFile() == MacroFileFound::Invalid) {
    ctx.err << "korvane-cli macros: " << table.FilePath().string()
            << " is damaged; it is shown as an empty macro file\n";
  }
  for (const OutOfRangeField& f : table.OutOfRange())
    ctx.err << "korvane-cli macros: " << f.name << " is " << f.stored << " (outside " << f.range
            << "); shown, and saved by the configurator, as " << f.shown << "\n";
}

// A macro's name from the file, quoted so that no control or bidirectional character reaches
// the terminal as it is.
std::string NameText(const MacroTable& table, std::size_t index) {
  return QuoteForMessage(Utf16ToUtf8(table.MacroName(index)));
}

std::string EventName(std::uint8_t code) {
  const auto name = EventCodeName(code);
  return name.empty() ? "code " + std::to_string(code) : std::string(name);
}

std::string RepeatModeText(const TMacroRecord& macro) {
  const StringList english(LanguageList::English);
  const std::uint8_t modes[] = {macro.RepeatMode1, macro.RepeatMode2, macro.RepeatMode3};
  std::string text;
  for (int m = 0; m < 3; ++m) {
    if (modes[m] == 0) continue;
    if (!text.empty()) text += ", ";
    text += std::to_string(m + 1) + " (" + Utf16ToUtf8(english.Get(kRepeatModeNames[m])) + ")";
  }
  return text.empty() ? "none" : text;
}

void ShowMacro(std::ostream& os, const MacroTable& table, std::size_t index) {
  const TMacroRecord& macro = table.Macro(index);
  os << "Macro " << index << " " << NameText(table, index) << "\n";
  os << "  loop count     " << int(macro.RepeatCount) << "\n";
  os << "  delay switch   " << (macro.DelayOn ? "on" : "off") << "\n";
  os << "  repeat mode    " << RepeatModeText(macro) << "\n";
  os << "  events         " << int(macro.EventCount) << "\n";
  for (std::size_t i = 0; i < macro.UsableEventCount(); ++i) {
    os << "    " << (i < 10 ? " " : "") << i << "  " << EventName(macro.EventCodes[i]) << "  "
       << (macro.EventIsDown(i) ? "press" : "release") << "\n";
  }
}

// Which macro numbers there are: macros are numbered from 0, as in the macro file.
std::string NumbersText(std::size_t count) {
  if (count == 0) return "the macro file holds no macros";
  if (count == 1) return "the macro file holds 1 macro, number 0";
  return "the macro file holds " + std::to_string(count) + " macros, numbers 0 to " +
         std::to_string(count - 1);
}

int List(CliContext& ctx, CommandArgs args) {
  if (!ParseCommandArguments(args).operands.empty()) throw UsageError{"list takes no arguments"};
  RequireGivenFolder(ctx);
  MacroTable table(ctx.folder.ConfigDir());
  ReadTable(ctx, table);
  for (std::size_t i = 0; i < table.Count(); ++i) {
    const auto& macro = table.Macro(i);
    ctx.out << i << '\t' << NameText(table, i) << '\t' << int(macro.EventCount)
            << (macro.EventCount == 1 ? " event" : " events") << "\n";
  }
  return kExitOk;
}

int Show(CliContext& ctx, CommandArgs words) {
  const std::vector<std::string> args = ParseCommandArguments(words).operands;
  if (args.size() != 1) throw UsageError{"show takes a macro number"};
  std::size_t index = 0;
  const std::string& text = args[0];
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError{"macro number must be a number, not \"" + text + "\""};
  RequireGivenFolder(ctx);
  MacroTable table(ctx.folder.ConfigDir());
  ReadTable(ctx, table);
  if (index >= table.Count()) {
    ctx.err << "korvane-cli macros show: there is no macro " << index << ": " << NumbersText(table.Count())
            << "\n";
    return kExitFailure;
  }
  ShowMacro(ctx.out, table, index);
  return kExitOk;
}

}  // namespace

int RunMacrosCommand(CliContext& ctx, CommandArgs args) {
  static constexpr Subcommand kSubcommands[] = {{"list", List}, {"show", Show}};
  return RunSubcommand(ctx, args, kSubcommands);
}

}  // namespace korvane::cli
