#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "device/device_command.h"

namespace korvane {

// Why a device command did not go through.
enum class CommandFailure : std::uint8_t {
  NotConnected,       // no receiver was connected when the command was to be sent
  WriteFailed,        // the transport did not take the output report
  ShortWrite,         // fewer bytes went out than the report is long
  NoAcknowledgement,  // nothing answered before the acknowledgement time ran out
  WrongEcho,          // the mouse answered, but with the code of another command
  Removed,            // the receiver went away while the command waited for its answer
  Interrupted,        // the program was ending while the command waited
};

// A command that failed: what failed, the command, and what the transport said about it.
struct CommandError {
  CommandError(CommandFailure what, const DeviceCommand& sent) : failure(what), command(sent) {}

  CommandFailure failure;
  DeviceCommand command;
  // WriteFailed: the transport's own text (hidapi's error, the system's reason), may be empty.
  std::string transportError;
  // ShortWrite: the bytes written of the report's length.
  std::size_t written = 0;
  std::size_t reportLength = 0;
  // WrongEcho: the code that came back instead of the command's.
  std::uint8_t echoedCode = 0;

  // What failed in plain English, without the command: "the mouse did not acknowledge it".
  std::string Reason() const;
  // "the command b2 02 09 09 00 00: " followed by the reason.
  std::string Message() const;
};

// What became of one device command: written completely and acknowledged (true), or what failed.
class [[nodiscard]] CommandResult {
 public:
  CommandResult() = default;
  CommandResult(CommandError error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)
  explicit operator bool() const { return !error_; }
  // Only for a failed command.
  const CommandError& Error() const { return *error_; }

 private:
  std::optional<CommandError> error_;
};

}  // namespace korvane
