#include "device/command_result.h"

#include "device/command_trace.h"

namespace korvane {

std::string CommandError::Reason() const {
  switch (failure) {
    case CommandFailure::NotConnected:
      return "no receiver is connected";
    case CommandFailure::WriteFailed:
      return transportError.empty() ? "the receiver did not take it"
                                    : "the receiver did not take it: " + transportError;
    case CommandFailure::ShortWrite:
      return "only " + std::to_string(written) + " of its " + std::to_string(reportLength) +
             " bytes reached the receiver";
    case CommandFailure::NoAcknowledgement:
      return "the mouse did not acknowledge it";
    case CommandFailure::WrongEcho:
      return "the mouse answered with the code " + CommandBytesText(std::span(&echoedCode, 1)) +
             " of another command";
    case CommandFailure::Removed:
      return "the receiver was removed while it waited for the acknowledgement";
    case CommandFailure::Interrupted:
      return "the program was ending while it waited for the acknowledgement";
  }
  return "it failed";
}

std::string CommandError::Message() const {
  return "the command " + CommandBytesText(command) + ": " + Reason();
}

}  // namespace korvane
