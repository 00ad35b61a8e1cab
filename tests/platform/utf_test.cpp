#include "platform/utf.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(Utf, RoundTripsAndReplacesInvalidInput) {
  const std::u16string text = u"Profil \u4E2D\u6587 \U0001F5B1";
  EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                        u"b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Utf8ToUtf16("a\xC0\xAF"
                        "b"),
            u"a\uFFFD\uFFFDb");                         // overlong form
  EXPECT_EQ(Utf8ToUtf16("\xE4\xB8"), u"\uFFFD\uFFFD");  // truncated sequence
}

}  // namespace
}  // namespace korvane
