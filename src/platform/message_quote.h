#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

// The most characters of an outside value a message shows.
inline constexpr std::size_t kMaxQuotedCharacters = 60;

// A value from outside the program (a file's text, a name in a skin file) as a message shows it:
// in double quotes, with quotes inside escaped (\"), control characters and bytes that are no
// UTF-8 written as \xHH (backslashes stay as they are: skin files name their pictures with them), so that
// nothing in it can end the message early (a NUL) or play on the terminal; a value longer than maxCharacters
// characters is cut there, followed by "..." and its whole length in bytes.
std::string QuoteForMessage(std::string_view value, std::size_t maxCharacters = kMaxQuotedCharacters);

}  // namespace korvane
