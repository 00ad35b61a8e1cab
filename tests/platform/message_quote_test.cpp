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
                    QuoteCase{"ExactlyTheLimit", "abcde", 5, "\"abcde\""}),
    [](const testing::TestParamInfo<QuoteCase>& p) { return p.param.name; });

}  // namespace
}  // namespace korvane
