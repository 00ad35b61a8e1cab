#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane {

// The texts that tell of an upload the mouse did not get, in the three languages of the
// language strings: a table of its own beside the 140 rows, which stay as they are. The comment
// gives the English text.
enum class UploadString : std::uint8_t {
  NotReceived = 0,      // "The mouse did not get the profile"
  NoAnswer = 1,         // "No answer from the mouse. Is it switched on and near its receiver?"
  ReceiverRemoved = 2,  // "The receiver was removed during the upload."
  CouldNotWrite = 3,    // "Could not write to the receiver."
  SavedSendAgain = 4,   // "The profile is saved here; Apply sends it again."
};
// Every row of the tables, in order, for the tests that look at all of them.
constexpr UploadString kUploadStrings[] = {UploadString::NotReceived, UploadString::NoAnswer,
                                           UploadString::ReceiverRemoved, UploadString::CouldNotWrite,
                                           UploadString::SavedSendAgain};
constexpr std::size_t kUploadStringCount = 5;

// The text in the current string list's language; empty before a list is chosen, as the language
// strings are.
std::u16string GetUploadString(UploadString text);

}  // namespace korvane
