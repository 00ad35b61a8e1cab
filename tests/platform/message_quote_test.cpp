#include "platform/message_quote.h"

#include <gtest/gtest.h>

#include <string>

namespace korvane {
namespace {

struct QuoteCase {
  const char* name;
  std::string value;
  std::size_t maxCharacters;
  std::string quoted;
};

void PrintTo(const QuoteCase& c, std::ostream* os) {
  *os << c.name;
}

class QuoteForMessageTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuoteForMessageTest, ShowsTheValueSafelyAndShortly) {
  EXPECT_EQ(QuoteForMessage(GetParam().value, GetParam().maxCharacters), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Values, QuoteForMessageTest,
    testing::Values(QuoteCase{"Plain", "two", 60, "\"two\""}, QuoteCase{"Empty", "", 60, "\"\""},
                    QuoteCase{"NulInTheMiddle", std::string("a\0b", 3), 60, "\"a\\x00b\""},
                    QuoteCase{"ControlCharacters", "\x1B[2J\r\n\t", 60, "\"\\x1B[2J\\x0D\\x0A\\x09\""},
                    QuoteCase{"QuotesEscapedBackslashesKept", "say \"hi\" \\", 60, "\"say \\\"hi\\\" \\\""},
                    QuoteCase{"Utf8Kept", "\xE7\xBD\x91\xE5\x9D\x80", 60, "\"\xE7\xBD\x91\xE5\x9D\x80\""},
                    QuoteCase{"BrokenUtf8Escaped", "\xE7\xBD", 60, "\"\\xE7\\xBD\""},
                    QuoteCase{"OverlongUtf8Escaped", "\xC0\xAF", 60, "\"\\xC0\\xAF\""},
                    QuoteCase{"Utf16SurrogateEscaped", "\xED\xA0\x80", 60, "\"\\xED\\xA0\\x80\""},
                    QuoteCase{"LongValueCut", std::string(1 << 20, 'x'), 5, "\"xxxxx\"... (1048576 bytes)"},
                    QuoteCase{"CutCountsCharactersNotBytes", "\xE7\xBD\x91\xE5\x9D\x80z", 2,
                              "\"\xE7\xBD\x91\xE5\x9D\x80\"... (7 bytes)"},
                    QuoteCase{"ExactlyTheLimit", "abcde", 5, "\"abcde\""},
                    // U+202E turns the rest of a terminal line around; U+2066 isolates; U+200B is unseen.
                    QuoteCase{"BidiOverrideEscaped", "evil\xE2\x80\xAEtxt.exe", 60,
                              "\"evil\\u{202E}txt.exe\""},
                    QuoteCase{"IsolatesAndZeroWidthEscaped",
                              "\xE2\x81\xA6"
                              "a\xE2\x80\x8B",
                              60, "\"\\u{2066}a\\u{200B}\""},
                    QuoteCase{"LineSeparatorEscaped",
                              "a\xE2\x80\xA8"
                              "b",
                              60, "\"a\\u{2028}b\""},
                    QuoteCase{"C1ControlEscaped",
                              "\xC2\x9B"
                              "31m",
                              60, "\"\\u{009B}31m\""},
                    QuoteCase{"DeleteAndBellEscaped", "\x7F\x07", 60, "\"\\x7F\\x07\""}),
    [](const testing::TestParamInfo<QuoteCase>& p) { return p.param.name; });

}  // namespace
}  // namespace korvane
