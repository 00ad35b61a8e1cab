// korvane-cli status | battery | upload
#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/upload_report.h"
#include "cli/cli_context.h"
#include "cli/commands.h"
#include "cli/device_session.h"
#include "cli/instance_forwarding.h"
#include "cli/write_failures.h"
#include "device/command_result.h"

namespace korvane::cli {
namespace {

constexpr std::chrono::seconds kDefaultBatteryWait{3};
constexpr unsigned kMaxBatteryWaitSeconds = 86'400;

std::string Hex4(std::uint16_t v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%04x", v);
  return buf;
}

std::string Describe(const HidDeviceInfo& device) {
  return device.path + " (" + Hex4(device.vendorId) + ":" + Hex4(device.productId) + ")";
}

// Runs a device command, turning set-up failures into their exit status.
template <typename F>
int WithSession(CliContext& ctx, std::string_view command, F&& run) {
  try {
    DeviceSession session(ctx);
    const int status = run(session);
    return session.TraceWritten() || status != kExitOk ? status : kExitFailure;
  } catch (const DeviceSetupError& e) {
    ctx.err << "korvane-cli " << command << ": " << e.what() << "\n";
    return kExitFailure;
  }
}

// A receiver that is there but may not be opened is no "no receiver": it says which one, the
// system's reason and the udev rule that gives the user at the seat access. Status 1.
int ReceiverNotOpened(CliContext& ctx, std::string_view command, const UnopenedReceiver& unopened) {
  ctx.err << "korvane-cli " << command << ": the receiver " << Describe(unopened.device)
          << " is present but cannot be opened: " << unopened.reason << "\n"
          << "korvane-cli " << command
          << ": the udev rule 70-korvane.rules gives the user logged in at the seat access to it: install it"
             " (packaging/70-korvane.rules of the sources, installed into lib/udev/rules.d below the prefix),"
             " then plug the receiver in again\n";
  return kExitFailure;
}

int NoReceiver(CliContext& ctx, std::string_view command, const DeviceSession& session) {
  if (const auto& unopened = session.Link().Unopened()) return ReceiverNotOpened(ctx, command, *unopened);
  ctx.err << "korvane-cli " << command << ": no receiver found\n";
  return kExitNoReceiver;
}

std::chrono::seconds ParseWait(CommandArgs args) {
  static constexpr OptionDefinition kOptions[] = {
      {"wait", 'w', OptionDefinition::Value::Required, "a number of seconds"}};
  const ParsedArguments parsed = ParseCommandArguments(args, kOptions);
  if (!parsed.operands.empty()) throw UsageError{"unexpected argument " + parsed.operands[0]};
  const ParsedOption* wait = parsed.Last("wait");
  if (wait == nullptr) return kDefaultBatteryWait;
  unsigned seconds = 0;
  const std::string& text = *wait->value;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec != std::errc() || end != text.data() + text.size() || seconds > kMaxBatteryWaitSeconds)
    throw UsageError{"--wait needs a number of seconds, not \"" + text + "\""};
  return std::chrono::seconds(seconds);
}

// The charge in percent of the range between an empty and a full battery.
int Percent(const BatteryMonitor& battery) {
  const int level = battery.Level();
  const auto& limits = battery.Limits();
  if (level >= limits.fullRaw) return 100;
  if (level <= limits.emptyRaw) return 0;
  return (level - limits.emptyRaw) * 100 / (limits.fullRaw - limits.emptyRaw);
}

}  // namespace

int RunStatusCommand(CliContext& ctx, CommandArgs args) {
  if (!ParseCommandArguments(args).operands.empty()) throw UsageError{"status takes no arguments"};
  RequireGivenFolder(ctx);
  return WithSession(ctx, "status", [&](DeviceSession& session) {
    if (!session.Connect()) {
      if (const auto& unopened = session.Link().Unopened())
        return ReceiverNotOpened(ctx, "status", *unopened);
      ctx.out << "no receiver\n";
      return static_cast<int>(kExitNoReceiver);
    }
    ctx.out << "receiver " << Describe(*session.Link().ConnectedDeviceInfo()) << "\n";
    return static_cast<int>(kExitOk);
  });
}

int RunBatteryCommand(CliContext& ctx, CommandArgs args) {
  const auto wait = ParseWait(args);
  RequireGivenFolder(ctx);
  return WithSession(ctx, "battery", [&](DeviceSession& session) {
    if (!session.Connect()) return NoReceiver(ctx, "battery", session);
    session.Run(wait);
    const BatteryMonitor& battery = session.Battery();
    if (battery.Level() < 0) {
      ctx.out << "charge: unknown (no battery report in " << wait.count() << " s)\n";
    } else {
      ctx.out << "charge: " << Percent(battery) << " % (reading " << battery.Level() << "; empty "
              << battery.Limits().emptyRaw << ", full " << battery.Limits().fullRaw << ")\n";
    }
    ctx.out << "charging: " << (battery.Charging() ? "yes" : "no") << "\n";
    return static_cast<int>(kExitOk);
  });
}

int UploadProfileNumber(CliContext& ctx, std::string_view command, std::optional<int> number) {
  return WithSession(ctx, command, [&](DeviceSession& session) {
    const int profile = number.value_or(session.CurrentSettings().CurrentProfile);
    // Everything the upload needs is read first: defaults must not reach the mouse, the desktop
    // or the files in place of what could not be read.
    if (const FileErrors unreadable = session.UnreadableFiles();
        !unreadable.empty() || !session.SettingsProblems().empty()) {
      ReportWriteFailures(ctx, command, unreadable);
      ctx.err << CommandPrefix(command) << "nothing was sent, applied, saved or made current\n";
      return static_cast<int>(kExitFailure);
    }
    // Without a receiver nothing is made current, applied or saved: the upload did not happen.
    if (!session.Connect()) {
      if (const auto& unopened = session.Link().Unopened()) return ReceiverNotOpened(ctx, command, *unopened);
      return PrintReport(ctx, NoReceiverReport(command));
    }
    session.Table().SetEditedIndex(profile);
    const UploadResult result = session.Upload();
    return PrintReport(ctx, UploadReport(command, ProfileNumber(static_cast<std::size_t>(profile)), result,
                                         session.PointerReport(), session.PointerTarget()));
  });
}

int RunUploadCommand(CliContext& ctx, CommandArgs words) {
  const std::vector<std::string> args = ParseCommandArguments(words).operands;
  if (args.size() > 1) throw UsageError{"upload takes at most a profile number"};
  const std::optional<int> number = args.empty() ? std::nullopt : std::optional(ParseProfileNumber(args[0]));
  if (const auto status =
          CarriedOutByInstance(ctx, "upload", {"upload", number ? std::to_string(*number) : std::string()}))
    return *status;
  return UploadProfileNumber(ctx, "upload", number);
}

}  // namespace korvane::cli
