// korvane-cli profile show | set | export | import | reset | check
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/profile_fields.h"
#include "app/settings.h"
#include "button_dialog/slot_text.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/instance_forwarding.h"
#include "cli/json_writer.h"
#include "cli/write_failures.h"
#include "localization/localization.h"
#include "macro/macro_table.h"
#include "macro/slot_readers.h"
#include "platform/file_io.h"
#include "platform/message_quote.h"
#include "platform/utf.h"
#include "profile/factory_defaults.h"
#include "profile/field_ranges.h"
#include "profile/profile_table.h"
#include "profile/profile_values.h"

namespace korvane::cli {
namespace {

struct Loaded {
  Settings settings;
  ProfileTable table;
};

// Settings and profiles as the configurator would load them, writing nothing: a command writes
// only what it is asked to change. A settings file that cannot be read is told, but does not stop
// a command; the numbers (0..4) of the profiles whose files are missing or invalid come back.
Loaded ReadAll(const CliContext& ctx, std::vector<std::size_t>* replaced = nullptr) {
  FileErrors problems;
  Loaded l{ReadSettings(ctx.folder, &problems),
           ProfileTable(ctx.folder.ConfigDir(), [&ctx] { return ReadCurrentDpi(ctx.folder); })};
  l.table.SetActiveIndex(l.settings.CurrentProfile);
  auto factory = l.table.ReadProfiles(-1);
  if (replaced != nullptr) *replaced = std::move(factory);
  ReportWriteFailures(ctx, "profile", problems);
  return l;
}

// A command that saves makes the user's folder first, as the configurator's start does; false
// (told) when it cannot be made.
bool MakeUserFolder(const CliContext& ctx, std::string_view command) {
  std::error_code ec;
  std::filesystem::create_directories(ctx.folder.userDir, ec);
  return !ec || ReportWriteFailures(ctx, command, {FileError{ctx.folder.userDir, ec}});
}

std::string Hex2(unsigned v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02x", v & 0xFF);
  return buf;
}

std::string ColorText(const Rgb9& c) {
  return std::to_string(c.Red) + "," + std::to_string(c.Green) + "," + std::to_string(c.Blue);
}

std::string RateText(std::uint8_t code) {
  const auto hz = ReportRateHz(code);
  return hz ? std::to_string(*hz) + " Hz" : "code " + std::to_string(code);
}

// The function of a button by the English names the button page shows; the functions a dialog
// composes are named as well ("Combo Key: Ctrl+Alt+A"), the fire keys with their times, a macro
// with its name (quoted for a terminal: it comes from a file).
std::string FunctionText(const TButtonSlot& slot) {
  const StringList english(LanguageList::English);
  std::string shown = Utf16ToUtf8(ButtonFunctionText(slot, english));
  if (slot.Category() == static_cast<std::uint8_t>(FunctionCategory::Macro)) shown = QuoteForMessage(shown);
  const std::string function = Utf16ToUtf8(english.At(slot.FunctionId));
  std::string times;
  switch (static_cast<FunctionCategory>(slot.Category())) {
    case FunctionCategory::KeyboardFire:
      times = std::to_string(ReadKeyboardFireKey(slot).times);
      break;
    case FunctionCategory::MouseFire:
      times = std::to_string(ReadMouseFireKey(slot).times);
      break;
    case FunctionCategory::ComboKey:
    case FunctionCategory::Macro:
      break;
    default:
      if (!shown.empty()) return shown;
      return "function id " + std::to_string(slot.FunctionId) + " (category " +
             std::to_string(slot.Category()) + ")";
  }
  std::string text =
      (function.empty() ? "function id " + std::to_string(slot.FunctionId) : function) + ": " + shown;
  if (!times.empty()) text += ", times " + times;
  return text;
}

// The fields outside their ranges, one line each: name, stored value, range, what is shown and sent.
void ShowOutOfRange(std::ostream& os, const std::vector<OutOfRangeField>& fields, std::string_view indent) {
  for (const OutOfRangeField& f : fields)
    os << indent << f.name << " " << f.stored << " (outside " << f.range << "): shown and sent as " << f.shown
       << "\n";
}

// The profile as the window shows it and the mouse gets it; fields stored outside their ranges
// are listed at the end.
void ShowText(std::ostream& os, std::size_t n, const TProfileRecord& stored) {
  const TProfileRecord r = InRangeProfile(stored);
  const auto outside = OutOfRangeFields(stored);
  os << "Profile " << n << " " << QuoteForMessage(Utf16ToUtf8(r.Name())) << "\n";
  os << "  report rate    " << RateText(r.ReportRate) << "\n";
  os << "  lighting       " << (r.BreathingMode ? "breathing" : "steady") << ", brightness "
     << int(r.Brightness) << ", breathing speed " << int(r.BreathingSpeed) << ", colour "
     << ColorText(r.ProfileColor) << "\n";
  os << "  wake-up        " << (r.MotionWakeup ? "motion" : "key press") << ", battery warning level "
     << int(r.BatteryLowLevel) << "\n";
  // Levels and buttons are numbered from 1, as the window's Mode1..Mode6 and Btn1..Btn13.
  os << "  DPI levels     (active " << int(r.ActiveDpiLevel) + 1 << ")\n";
  for (std::size_t l = 0; l < kDpiLevelCount; ++l) {
    const auto& d = r.DpiLevels[l];
    os << "    " << l + 1 << (l == r.ActiveDpiLevel ? " *" : "  ") << (d.LevelEnabled ? " on " : " off")
       << "  " << DpiValueOf(d.DpiIndex).value_or(0) << " DPI  colour " << ColorText(d.LevelColor) << "\n";
  }
  os << "  buttons\n";
  for (std::size_t j = 0; j < kButtonCount; ++j) {
    os << "    " << (j + 1 < 10 ? " " : "") << j + 1 << "  " << FunctionText(r.ButtonSlots[j]) << "\n";
  }
  os << "  pointer        speed " << r.PointerSpeed.Get() << ", enhanced precision "
     << (r.EnhancePrecision ? "on" : "off") << ", double-click " << r.DoubleClickTime.Get() << " ms, wheel "
     << r.WheelLines.Get() << " lines" << (r.WheelOnePage ? " (one page chosen)" : "") << ", trails "
     << (r.TrailsOn ? "on" : "off") << " length " << r.TrailLength.Get() << "\n";
  os << "  checksum       " << Hex2(r.ProfileChecksum.Get() >> 8) << Hex2(r.ProfileChecksum.Get())
     << (HasValidChecksum(stored) ? "" : " (does not match)") << "\n";
  if (outside.empty()) return;
  os << "  out of range (the record keeps these values until they are edited)\n";
  ShowOutOfRange(os, outside, "    ");
}

// The fields by the names profile set takes, in one flat object (format 1), with the values the
// window shows and the mouse gets; "outOfRange" names the fields whose stored values differ.
void ShowJson(std::ostream& os, std::size_t n, const TProfileRecord& stored) {
  const TProfileRecord r = InRangeProfile(stored);
  JsonWriter j(os);
  j.BeginObject();
  for (const NamedFieldValue& field : ProfileFieldValues(n, r)) {
    j.Key(field.name);
    if (field.name == "name") {
      j.String(r.Name());  // from the record's UTF-16, so that even an unpaired surrogate comes back
    } else if (const auto* number = std::get_if<long long>(&field.value)) {
      j.Number(*number);
    } else if (const auto* on = std::get_if<bool>(&field.value)) {
      j.Bool(*on);
    } else {
      j.String(std::get<std::string>(field.value));
    }
  }
  j.Key("outOfRange").BeginArray();
  for (const OutOfRangeField& f : OutOfRangeFields(stored)) {
    j.BeginObject().Key("field").String(f.name).Key("stored").Number(f.stored);
    j.Key("range").String(f.range).Key("shownAs").String(f.shown).EndObject();
  }
  j.EndArray();
  j.EndObject();
  os << "\n";
}

// The request that has the running configurator store profile n (0..4) as `record` and save it.
std::vector<std::string> StoreRequest(int n, const TProfileRecord& record) {
  const auto bytes = record.Bytes();
  return {"store", std::to_string(n), std::string(bytes.begin(), bytes.end())};
}

int Show(CliContext& ctx, CommandArgs args) {
  static constexpr OptionDefinition kOptions[] = {{"json"}};
  const ParsedArguments parsed = ParseCommandArguments(args, kOptions);
  const bool json = parsed.Has("json");
  if (parsed.operands.size() > 1) throw UsageError{"unexpected argument " + parsed.operands[1]};
  const std::optional<int> n =
      parsed.operands.empty() ? std::nullopt : std::optional(ParseProfileNumber(parsed.operands[0]));
  RequireGivenFolder(ctx);
  std::vector<std::size_t> factory;
  auto l = ReadAll(ctx, &factory);
  const auto index = static_cast<std::size_t>(n.value_or(l.settings.CurrentProfile));
  // Before the first start no file exists, and the factory profile is what there is; a file that
  // is there but invalid is worth a word.
  std::error_code ec;
  const auto file = l.table.ProfileFilePath(static_cast<int>(index));
  if (std::find(factory.begin(), factory.end(), index) != factory.end() && std::filesystem::exists(file, ec))
    ctx.err << "korvane-cli profile show: " << file.string()
            << " is not a valid profile file; the factory profile is shown\n";
  const auto number = ProfileNumber(index);
  json ? ShowJson(ctx.out, number, l.table.Profile(index))
       : ShowText(ctx.out, number, l.table.Profile(index));
  return kExitOk;
}

int Export(CliContext& ctx, CommandArgs words) {
  const std::vector<std::string> args = ParseCommandArguments(words).operands;
  if (args.size() != 2) throw UsageError{"export takes a profile number and a file"};
  RequireGivenFolder(ctx);
  const int n = ParseProfileNumber(args[0]);
  auto l = ReadAll(ctx);
  l.table.SetEditedIndex(n);
  if (auto written = l.table.ExportProfile(args[1]); !written) {
    ReportWriteFailures(ctx, "profile export", {written.Error()});
    return kExitFailure;
  }
  return kExitOk;
}

// The bytes of a profile file given to check or import, up to one byte more than a profile has
// (so that a longer file is told as such). A file that cannot be read is said with the system's
// reason, and nothing comes back.
std::optional<std::vector<std::uint8_t>> ReadGivenProfile(CliContext& ctx, std::string_view command,
                                                          const std::string& file, bool& tooLong) {
  std::error_code reason;
  auto bytes = ReadFileBytes(file, kProfileRecordSize + 1, reason);
  tooLong = !bytes && reason == std::errc::file_too_large;
  if (!bytes && !tooLong) ReportWriteFailures(ctx, command, {FileError{file, reason, true}});
  return bytes;
}

int Import(CliContext& ctx, CommandArgs words) {
  const std::vector<std::string> args = ParseCommandArguments(words).operands;
  if (args.size() != 2) throw UsageError{"import takes a file and a profile number"};
  const int n = ParseProfileNumber(args[1]);
  bool tooLong = false;
  if (!ReadGivenProfile(ctx, "profile import", args[0], tooLong) && !tooLong) return kExitFailure;
  auto l = ReadAll(ctx);
  l.table.SetEditedIndex(n);
  if (!l.table.ImportProfile(args[0])) {
    ctx.err << "korvane-cli profile import: " << args[0] << " is not a valid profile file ("
            << kProfileRecordSize << " bytes with a matching checksum); nothing was changed\n";
    return kExitInvalidProfile;
  }
  if (const auto status = CarriedOutByInstance(ctx, "profile import", StoreRequest(n, l.table.Edited())))
    return *status;
  const bool saved = MakeUserFolder(ctx, "profile import") &&
                     ReportWriteFailures(ctx, "profile import", l.table.SaveProfiles(n));
  return saved ? kExitOk : kExitFailure;
}

int Reset(CliContext& ctx, CommandArgs words) {
  const std::vector<std::string> args = ParseCommandArguments(words).operands;
  if (args.size() != 1) throw UsageError{"reset takes a profile number or all"};
  const int n = args[0] == "all" ? -1 : ParseProfileNumber(args[0]);
  if (const auto status = CarriedOutByInstance(ctx, "profile reset", {"reset", std::to_string(n)}))
    return *status;
  auto l = ReadAll(ctx);
  l.table.SetFactoryDefaults(n);
  const bool saved = MakeUserFolder(ctx, "profile reset") &&
                     ReportWriteFailures(ctx, "profile reset", l.table.SaveProfiles(n));
  return saved ? kExitOk : kExitFailure;
}

// profile set N FIELD=VALUE ...: all or nothing, the other bytes of the record as they were.
int Set(CliContext& ctx, CommandArgs words) {
  const std::vector<std::string> operands = ParseCommandArguments(words).operands;
  const CommandArgs args = operands;
  if (args.size() < 2) throw UsageError{"set takes a profile number and FIELD=VALUE ..."};
  const int n = ParseProfileNumber(args[0]);
  std::vector<FieldAssignment> assignments;
  for (const auto& a : args.subspan(1)) {
    auto assignment = ParseFieldAssignment(a);
    if (!assignment) throw UsageError{"\"" + a + "\" is not FIELD=VALUE"};
    assignments.push_back(std::move(*assignment));
  }
  // The record as its file holds it: the current DPI state of currentDpi.ini is the window's to
  // apply at its load, not a change of this command.
  ProfileTable table(ctx.folder.ConfigDir(), [] { return -1; });
  table.ReadProfiles(n);
  MacroTable macros(ctx.folder.ConfigDir());
  macros.ReadMacroFile();
  auto changed = ApplyProfileFields(table.Profile(static_cast<std::size_t>(n)), assignments, macros);
  if (auto* error = std::get_if<FieldError>(&changed)) throw UsageError{error->message};
  const TProfileRecord& record = std::get<TProfileRecord>(changed);
  if (const auto status = CarriedOutByInstance(ctx, "profile set", StoreRequest(n, record))) return *status;
  table.Profile(static_cast<std::size_t>(n)) = record;
  const bool saved =
      MakeUserFolder(ctx, "profile set") && ReportWriteFailures(ctx, "profile set", table.SaveProfiles(n));
  return saved ? kExitOk : kExitFailure;
}

// profile use N: as a click on PROFILE N and Apply in the window.
int Use(CliContext& ctx, CommandArgs words) {
  const std::vector<std::string> args = ParseCommandArguments(words).operands;
  if (args.size() != 1) throw UsageError{"use takes a profile number"};
  const int n = ParseProfileNumber(args[0]);
  if (const auto status = CarriedOutByInstance(ctx, "profile use", {"use", std::to_string(n)}))
    return *status;
  return UploadProfileNumber(ctx, "profile use", n);
}

int Check(CliContext& ctx, CommandArgs words) {
  const std::vector<std::string> args = ParseCommandArguments(words).operands;
  if (args.size() != 1) throw UsageError{"check takes a file"};
  bool tooLong = false;
  const auto bytes = ReadGivenProfile(ctx, "profile check", args[0], tooLong);
  if (!bytes && !tooLong) return kExitFailure;
  if (!bytes) {
    ctx.out << args[0] << ": invalid (longer than the " << kProfileRecordSize << " bytes of a profile)\n";
    return kExitInvalidProfile;
  }
  if (bytes->size() != kProfileRecordSize) {
    ctx.out << args[0] << ": invalid (" << bytes->size() << " bytes, a profile has " << kProfileRecordSize
            << ")\n";
    return kExitInvalidProfile;
  }
  const auto record = ParseProfileRecord(*bytes);
  if (!record) {
    ctx.out << args[0] << ": invalid (checksum does not match)\n";
    return kExitInvalidProfile;
  }
  // Valid as a file; values outside their ranges are what the window shows and the upload sends
  // differently, so each is named.
  const auto outside = OutOfRangeFields(*record);
  ctx.out << args[0] << ": valid";
  if (outside.empty()) {
    ctx.out << "\n";
    return kExitOk;
  }
  ctx.out << "; " << outside.size() << (outside.size() == 1 ? " field" : " fields")
          << " out of range, shown and sent as the nearest valid value (or the factory value):\n";
  ShowOutOfRange(ctx.out, outside, "  ");
  return kExitOk;
}

}  // namespace

int RunProfileCommand(CliContext& ctx, CommandArgs args) {
  static constexpr Subcommand kSubcommands[] = {{"show", Show},     {"set", Set},       {"use", Use},
                                                {"export", Export}, {"import", Import}, {"reset", Reset},
                                                {"check", Check}};
  return RunSubcommand(ctx, args, kSubcommands);
}

}  // namespace korvane::cli
