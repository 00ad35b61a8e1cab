#include "profile/profile_record.h"

#include <gtest/gtest.h>

#include <set>

#include "profile/factory_defaults.h"
#include "profile/function_records.h"

namespace korvane {
namespace {

TEST(ProfileRecord, AllZeroRecordHasTheStartValueAsChecksum) {
  TProfileRecord r;
  StoreProfileChecksum(r);
  EXPECT_EQ(r.Bytes()[2287], 0x51);
  EXPECT_EQ(r.Bytes()[2288], 0x38);
  EXPECT_TRUE(HasValidChecksum(r));
}

TEST(ProfileRecord, ChecksumWrapsAndIgnoresItsOwnBytes) {
  TProfileRecord r;
  std::fill(r.Bytes().begin(), r.Bytes().begin() + 2287, std::uint8_t{0xFF});
  r.ProfileChecksum.Set(0x1234);
  EXPECT_EQ(ComputeProfileChecksum(r), (14417 + 2287 * 255) % 65536);
}

TEST(ProfileRecord, MultiByteFieldsAreLittleEndianAtTheirOffsets) {
  TProfileRecord r;
  r.PointerSpeed.Set(0x01020304);
  r.DoubleClickTime.Set(-2);
  r.TrailLength.Set(6);
  const auto b = r.Bytes();
  EXPECT_EQ((std::array{b[2268], b[2269], b[2270], b[2271]}), (std::array<std::uint8_t, 4>{4, 3, 2, 1}));
  EXPECT_EQ((std::array{b[2273], b[2274], b[2275], b[2276]}),
            (std::array<std::uint8_t, 4>{0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(b[2282], 6);
  EXPECT_EQ(r.DoubleClickTime.Get(), -2);
}

TEST(ProfileRecord, NameIsCutToTwentyCharactersWithATerminatorWord) {
  TProfileRecord r;
  r.SetName(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  EXPECT_EQ(r.Name(), u"ABCDEFGHIJKLMNOPQRST");
  EXPECT_EQ(r.Bytes()[38], 'T');
  EXPECT_EQ(r.Bytes()[40], 0);
  EXPECT_EQ(r.Bytes()[41], 0);
  // A name field without terminator (from a file) reads as its 21 units, never beyond.
  std::fill(r.Bytes().begin(), r.Bytes().begin() + 42, std::uint8_t{'A'});
  EXPECT_EQ(r.Name().size(), 21u);
}

TEST(ProfileRecord, ParseAcceptsOnlyExactSizeWithMatchingChecksum) {
  const auto good = FactoryProfile(0);
  std::vector<std::uint8_t> bytes(good.Bytes().begin(), good.Bytes().end());
  EXPECT_TRUE(ParseProfileRecord(bytes));
  auto longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(ParseProfileRecord(longer));
  EXPECT_FALSE(ParseProfileRecord(std::span(bytes).first(2288)));
  EXPECT_FALSE(ParseProfileRecord({}));
  bytes[100] ^= 1;
  EXPECT_FALSE(ParseProfileRecord(bytes));
}

TEST(FactoryProfile, ProfileThreeAsDocumented) {
  const auto r = FactoryProfile(2);
  EXPECT_EQ(r.Name(), u"Default3");
  EXPECT_EQ(r.ProfileColor, (Rgb9{0, 9, 9}));
  EXPECT_TRUE(HasValidChecksum(r));
  const auto& b6 = r.ButtonSlots[6];
  EXPECT_EQ(b6.FunctionCategory, 8);
  EXPECT_EQ(b6.FunctionId, 56);  // "Disable"
  EXPECT_EQ(b6.ButtonIndex, 6);
  EXPECT_EQ(b6.EventCount, 1);
  EXPECT_EQ(b6.EventCodes[0], 0);
  EXPECT_FALSE(b6.EventIsDown(0));
  EXPECT_EQ(b6.CheckByte, CheckByteFor(1));
}

TEST(FactoryProfile, FieldsOfEveryProfile) {
  const std::array<Rgb9, 5> colors = {{{9, 9, 0}, {0, 9, 0}, {0, 9, 9}, {9, 0, 9}, {9, 0, 0}}};
  const std::array<std::uint8_t, 13> functionIds = {13, 14, 15, 32, 31, 56, 56, 56, 56, 56, 20, 21, 30};
  for (std::size_t p = 0; p < 5; ++p) {
    SCOPED_TRACE(p);
    const auto r = FactoryProfile(p);
    const auto b = r.Bytes();
    EXPECT_TRUE(std::all_of(b.begin() + 42, b.begin() + 1084, [](std::uint8_t x) { return x == 0; }));
    // Report rate 500 Hz, DPI level 2, key wake-up, battery level 2, breathing at speed 2, brightness 2.
    EXPECT_EQ((std::vector<std::uint8_t>(b.begin() + 2228, b.begin() + 2235)),
              (std::vector<std::uint8_t>{4, 2, 0, 2, 1, 2, 2}));
    EXPECT_EQ(r.ProfileColor, colors[p]);
    EXPECT_EQ(r.DpiLevels[1], (TDpiLevel{1, {9, 4, 0}, 1}));
    EXPECT_EQ(r.DpiLevels[5], (TDpiLevel{1, {0, 9, 9}, 5}));
    for (std::size_t j = 0; j < 13; ++j) {
      EXPECT_EQ(r.ButtonSlots[j].FunctionId, functionIds[j]);
      EXPECT_EQ(r.ButtonSlots[j].ButtonIndex, j);
      const auto slot = r.ButtonSlots[j].Bytes();
      EXPECT_TRUE(std::all_of(slot.begin(), slot.begin() + 37, [](std::uint8_t x) { return x == 0; }));
    }
    EXPECT_EQ(r.PointerSpeed.Get(), 10);
    EXPECT_EQ(r.DoubleClickTime.Get(), 550);
    EXPECT_EQ(r.WheelLines.Get(), 3);
    EXPECT_EQ(r.TrailLength.Get(), 6);
    EXPECT_EQ(r.TrailsOn, 0);
    EXPECT_TRUE(HasValidChecksum(r));
  }
}

TEST(FunctionRecords, TableRowsAsDocumented) {
  struct Row {
    std::size_t number;
    std::uint8_t category, id, singleKey;
    std::vector<std::pair<std::uint8_t, bool>> events;
  };
  const std::vector<Row> rows = {
      {0, 7, 7, 0, {}},
      {4, 0, 13, 135, {}},
      {9, 0, 16, 0, {{135, true}, {135, false}, {135, true}, {135, false}}},
      {18, 5, 36, 0, {{127, true}, {3, true}, {3, false}, {127, false}}},
      {30, 6, 48, 0, {{131, true}, {72, true}, {72, false}, {131, false}}},
      {32, 6, 50, 0, {{131, true}, {57, true}, {57, false}, {131, false}, {24, true}, {24, false}}},
      {34, 6, 52, 0, {{133, true}, {4, true}, {4, false}, {133, false}}},
      {42, 5, 57, 133, {}},
      {46, 8, 4, 0, {}},
      {47, 8, 56, 0, {{0, false}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.number);
    const auto& s = FunctionRecordSlot(row.number);
    EXPECT_EQ(s.FunctionCategory, row.category);
    EXPECT_EQ(s.FunctionId, row.id);
    EXPECT_EQ(s.SingleKeyCode, row.singleKey);
    ASSERT_EQ(s.EventCount, row.events.size());
    EXPECT_EQ(s.CheckByte, CheckByteFor(s.EventCount));
    for (std::size_t i = 0; i < row.events.size(); ++i) {
      EXPECT_EQ(s.EventCodes[i], row.events[i].first);
      EXPECT_EQ(s.EventIsDown(i), row.events[i].second);
    }
  }
}

TEST(FunctionRecords, MenuEntriesAreUniqueAndResolve) {
  std::set<std::string_view> seen;
  for (std::size_t n = 0; n < kFunctionRecordCount; ++n) {
    for (const auto entry : FunctionRecordTable()[n].menuEntries) {
      if (entry.empty()) continue;
      EXPECT_TRUE(seen.insert(entry).second) << entry;
      EXPECT_EQ(FunctionRecordOfMenuEntry(entry), n);
    }
  }
  EXPECT_EQ(seen.size(), 49u);  // 48 records, "Macro" reached from two entries
  EXPECT_EQ(FunctionRecordOfMenuEntry("MacroSelect"), kRecordMacro);
  EXPECT_EQ(FunctionRecordOfMenuEntry("NoSuchEntry"), kFunctionRecordCount);
  EXPECT_EQ(FunctionRecordOfMenuEntry(""), kFunctionRecordCount);
}

TEST(FunctionRecords, ApplyCopiesOnlyTheFunctionRecord) {
  TButtonSlot slot;
  slot.SetName(u"keep");
  slot.RepeatCount = 5;
  slot.SetEvent(39, 99, true);
  ApplyFunctionRecord(slot, 18);  // "Copy"
  EXPECT_EQ(slot.Name(), u"keep");
  EXPECT_EQ(slot.RepeatCount, 5);
  EXPECT_EQ(slot.EventCodes[39], 0);
  EXPECT_EQ(slot.FunctionId, 36);
}

}  // namespace
}  // namespace korvane
