#pragma once

#include <string>
#include <string_view>

namespace korvane {

// Conversions between the UTF-16 of records and captions and the UTF-8 of paths and output.
// Unpaired surrogates and invalid UTF-8 become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// Code points (a library's wide text on Linux); surrogates and values beyond U+10FFFF become U+FFFD.
std::string Utf32ToUtf8(std::u32string_view text);

}  // namespace korvane
