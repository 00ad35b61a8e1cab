#include "platform/ini_document.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

TEST(IniDocument, LookupIsCaseInsensitiveTrimmedAndFirstWins) {
  const auto doc = IniDocument::Parse(
      "; comment\r\n"
      "[Setting]\r\n"
      "  VID = 1a2b  \r\n"
      "vid=ffff\r\n"
      "Empty=\r\n"
      "[Other]\r\n"
      "VID=0000\r\n"
      "[setting]\r\n"
      "Late=1\r\n");
  EXPECT_EQ(doc.Get("SETTING", "vid"), "1a2b");
  EXPECT_EQ(doc.Get("Setting", "Empty"), "");
  EXPECT_EQ(doc.Get("Other", "VID"), "0000");
  EXPECT_EQ(doc.Get("Setting", "Missing"), std::nullopt);
  EXPECT_EQ(doc.Get("Nowhere", "VID"), std::nullopt);
  // A later section of the same name is not the first occurrence.
  EXPECT_EQ(doc.Get("Setting", "Late"), std::nullopt);
}

struct QuoteCase {
  const char* line;
  const char* value;
};

// As the private-profile functions read a value: one pair of matching single or double quotes
// around the (trimmed) value is taken off; anything else stays as it is.
TEST(IniDocument, OnePairOfEnclosingQuotesIsDiscarded) {
  const QuoteCase cases[] = {
      {"A=\"https://example.com\"", "https://example.com"},
      {"A = 'two words'  ", "two words"},
      {"A=\"\"", ""},
      {"A=\"\"x\"\"", "\"x\""},
      {"A=\"", "\""},
      {"A='", "'"},
      {"A=\"mixed'", "\"mixed'"},
      {"A=in \"the\" middle", "in \"the\" middle"},
      {"A=\"open", "\"open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(IniDocument::Parse(std::string("[S]\n") + c.line + "\n").Get("S", "A"),
              std::optional<std::string>(c.value));
  }
}

TEST(IniDocument, KeysInFileOrderOnceEach) {
  const auto doc = IniDocument::Parse("[B]\nb2=1\nB1=2\nb2=3\nno equals sign\n;x=1\n=v\n[C]\nc=1\n");
  EXPECT_EQ(doc.Keys("b"), (std::vector<std::string>{"b2", "B1"}));
  EXPECT_TRUE(doc.Keys("missing").empty());
}

// Entries give in one pass what Keys and Get give key by key.
TEST(IniDocument, EntriesAreTheKeysWithTheirFirstValues) {
  const auto doc = IniDocument::Parse("[B]\nb2 = 'one'\nB1=2\nB2=3\n;x=1\n[C]\nc=1\n[b]\nlate=1\n");
  const auto entries = doc.Entries("b");
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].key, "b2");
  EXPECT_EQ(entries[0].value, "one");
  EXPECT_EQ(entries[1].key, "B1");
  EXPECT_EQ(entries[1].value, "2");
  for (const auto& entry : entries) EXPECT_EQ(doc.Get("B", entry.key), entry.value);
  EXPECT_TRUE(doc.Entries("missing").empty());
}

struct SetCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

void PrintTo(const SetCase& c, std::ostream* os) {
  *os << c.name;
}

class IniDocumentSet : public testing::TestWithParam<SetCase> {};

TEST_P(IniDocumentSet, ChangesOnlyWhatItMust) {
  const auto& c = GetParam();
  auto doc = IniDocument::Parse(c.before);
  doc.Set(c.section, c.key, c.value);
  EXPECT_EQ(doc.Text(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniDocumentSet,
    testing::Values(SetCase{"ReplacesTheKeyLineOnly", "; keep\r\n[Setting]\r\nA = 1 ; x\r\nB=2\r\n",
                            "setting", "a", "7", "; keep\r\n[Setting]\r\nA=7\r\nB=2\r\n"},
                    SetCase{"KeepsTheKeyNameAsTheFileSpellsIt", "[Setting]\nDpi indicator=0\n", "Setting",
                            "DPI Indicator", "1", "[Setting]\nDpi indicator=1\n"},
                    SetCase{"AppendsToItsSectionBeforeBlankLines", "[S]\nA=1\n\n[T]\nX=1\n", "S", "B", "2",
                            "[S]\nA=1\nB=2\n\n[T]\nX=1\n"},
                    SetCase{"AddsTheSectionAtTheEnd", "[S]\nA=1", "T", "K", "v", "[S]\nA=1\n[T]\nK=v\n"},
                    SetCase{"CreatesFromNothing", "", "Setting", "DPI", "-1", "[Setting]\nDPI=-1\n"},
                    SetCase{"KeepsTheByteOrderMark", "\xEF\xBB\xBF[S]\r\nA=1\r\n", "S", "A", "2",
                            "\xEF\xBB\xBF[S]\r\nA=2\r\n"},
                    SetCase{"AppendsToAnEmptySection", "[S]\n[T]\n", "S", "A", "1", "[S]\nA=1\n[T]\n"}),
    [](const testing::TestParamInfo<SetCase>& p) { return p.param.name; });

TEST(IniDocument, TextRoundTripsUntouchedInput) {
  const char* text = "x\r\n[A]\n a = b \r\n\n;c\nlast";
  EXPECT_EQ(IniDocument::Parse(text).Text(), text);
}

}  // namespace
}  // namespace korvane
