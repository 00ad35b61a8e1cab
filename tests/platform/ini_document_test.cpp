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

TEST(IniDocument, RemoveTakesEveryLineOfTheKeyAndKeepsTheRest) {
  auto doc = IniDocument::Parse("[S]\r\n; note\r\nsteam=3\r\nother=1\r\nSTEAM=5\r\n[T]\r\nsteam=2\r\n");
  EXPECT_TRUE(doc.Remove("s", "Steam"));
  EXPECT_EQ(doc.Text(), "[S]\r\n; note\r\nother=1\r\n[T]\r\nsteam=2\r\n");
  EXPECT_FALSE(doc.Remove("S", "steam"));
  EXPECT_FALSE(doc.Remove("missing", "other"));
}

// The text in UTF-16 with its byte order mark, as an editor saves "Unicode" files.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char16_t c : text) {
    const char high = static_cast<char>(c >> 8);
    const char low = static_cast<char>(c & 0xFF);
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}

struct EncodingCase {
  const char* name;
  std::string before;
  std::string key;    // in [Setting]
  std::string value;  // what the key reads as, in UTF-8
  std::string after;  // the text after Language=1 is written
};

void PrintTo(const EncodingCase& c, std::ostream* os) {
  *os << c.name;
}

class IniDocumentEncoding : public testing::TestWithParam<EncodingCase> {};

// A file is read in its own encoding and line endings, and written back in them: no UTF-8 line
// is ever appended to a UTF-16 file, no LF to a file of CRs.
TEST_P(IniDocumentEncoding, ReadsAndWritesTheFilesOwnEncoding) {
  const auto& c = GetParam();
  auto doc = IniDocument::Parse(c.before);
  EXPECT_EQ(doc.Get("Setting", c.key), c.value);
  EXPECT_EQ(doc.Text(), c.before);
  doc.Set("Setting", "Language", "1");
  EXPECT_EQ(doc.Text(), c.after);
  EXPECT_EQ(IniDocument::Parse(doc.Text()).Get("setting", "language"), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Files, IniDocumentEncoding,
    testing::Values(
        EncodingCase{"CarriageReturnsOnly", "[Setting]\rCurrentProfile=2\rWWW=x\r", "WWW", "x",
                     "[Setting]\rCurrentProfile=2\rWWW=x\rLanguage=1\r"},
        EncodingCase{"CarriageReturnsOnlyLastLineOpen", "[Setting]\rCurrentProfile=2", "CurrentProfile", "2",
                     "[Setting]\rCurrentProfile=2\rLanguage=1\r"},
        EncodingCase{"Utf16LittleEndian", Utf16(u"[Setting]\r\nCurrentProfile=3\r\n", false),
                     "CurrentProfile", "3", Utf16(u"[Setting]\r\nCurrentProfile=3\r\nLanguage=1\r\n", false)},
        EncodingCase{"Utf16BigEndian", Utf16(u"[Setting]\r\nCurrentProfile=3\r\n", true), "currentprofile",
                     "3", Utf16(u"[Setting]\r\nCurrentProfile=3\r\nLanguage=1\r\n", true)},
        EncodingCase{"Utf16WithChineseValue", Utf16(u"[Setting]\nWWW=\u7F51\u5740\nLanguage=0\n", false),
                     "WWW", "\xE7\xBD\x91\xE5\x9D\x80",
                     Utf16(u"[Setting]\nWWW=\u7F51\u5740\nLanguage=1\n", false)},
        EncodingCase{"Utf16CarriageReturnsOnly", Utf16(u"[Setting]\rWWW=a\r", false), "WWW", "a",
                     Utf16(u"[Setting]\rWWW=a\rLanguage=1\r", false)}),
    [](const testing::TestParamInfo<EncodingCase>& p) { return p.param.name; });

TEST(IniDocument, TextRoundTripsUntouchedInput) {
  const char* text = "x\r\n[A]\n a = b \r\n\n;c\nlast";
  EXPECT_EQ(IniDocument::Parse(text).Text(), text);
}

}  // namespace
}  // namespace korvane
