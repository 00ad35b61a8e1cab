#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvane {

// Characters that change how the text around them is shown without being seen: the C1 controls,
// the bidirectional marks, embeddings, overrides and isolates (U+202E turns the rest of a line
// around), zero-width characters, and the line and paragraph separators.
bool IsInvisibleControl(char32_t cp);

// The most characters of an outside value a message shows.
inline constexpr std::size_t kMaxQuotedCharacters = 60;

// A value from outside the program (a file's text, a name in a skin file) as a message shows it:
// in double quotes, with quotes inside escaped (\"), control characters and bytes that are no
// UTF-8 written as \xHH, the C1 controls, bidirectional overrides and other invisible format
// characters as \u{HHHH} (backslashes stay as they are: skin files name their pictures with them),
// so that nothing in it can end the message early (a NUL), play on the terminal or turn the line
// around; a value longer than maxCharacters
// characters is cut there, followed by "..." and its whole length in bytes.
std::string QuoteForMessage(std::string_view value, std::size_t maxCharacters = kMaxQuotedCharacters);

}  // namespace korvane
