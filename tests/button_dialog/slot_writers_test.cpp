/*
 * Checks what the dialog's writers put into a slot and what they refuse to store. A typical test
 * prepares a slot from a function record, calls StoreComboKey or StoreFireKey, and reads the
 * events back through EventsOf as code and press pairs. Several combo tests then pass the slot to
 * SlotText, so writer and reader are held to the same event layout. The remaining tests cover the
 * helpers that turn field text and list choices into the numbers for such a write.
 */
#include "button_dialog/slot_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "button_dialog/slot_text.h"
#include "profile/function_records.h"

namespace korvane {
namespace {

using Events = std::vector<std::pair<int, bool>>;  // (key code, press)

Events EventsOf(const TButtonSlot& slot) {
  Events events;
  // The bound is UsableEventCount(), not the raw EventCount field. Codes are widened to int, so a
  // failed comparison prints them as plain numbers.
  for (std::size_t i = 0; i < slot.UsableEventCount(); ++i)
    events.emplace_back(slot.EventCodes[i], slot.EventIsDown(i));
  return events;
}

TButtonSlot ComboSlot() {
  TButtonSlot slot{};
  ApplyFunctionRecord(slot, kRecordComboKey);
  return slot;
}

constexpr std::uint8_t kA = 1;
constexpr std::uint8_t kF = 6;

TEST(StoreComboKey, CtrlShiftAStoresSixEventsAndTheFlags) {
  TButtonSlot slot = ComboSlot();
  // The arguments are the key code, the None box and the boxes for Ctrl, Shift, Alt and Win.
  ASSERT_TRUE(StoreComboKey(slot, {kA, false, {true, true, false, false}}));
  EXPECT_EQ(EventsOf(slot),
            (Events{{127, true}, {129, true}, {1, true}, {1, false}, {129, false}, {127, false}}));
  // Flag box 0 belongs to None, so modifier m of the argument lands in box m + 1: Ctrl and Shift,
  // at 0 and 1, set boxes 1 and 2.
  for (std::size_t box = 0; box < 5; ++box) EXPECT_EQ(slot.ComboFlag(box), box == 1 || box == 2) << box;
  EXPECT_EQ(slot.ButtonIndex, 0);
  EXPECT_EQ(slot.CheckByte, 0);
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::ComboKey), u"Ctrl+Shift+A");
}

// The modifiers enclose the key: they go down before it and come up after it, last pressed first.
// Four modifiers and a key make 2 * (4 + 1) = 10 events.
TEST(StoreComboKey, AllFourModifiersAreReleasedInReverseOrder) {
  TButtonSlot slot = ComboSlot();
  ASSERT_TRUE(StoreComboKey(slot, {kA, false, {true, true, true, true}}));
  EXPECT_EQ(EventsOf(slot), (Events{{127, true},
                                    {129, true},
                                    {131, true},
                                    {133, true},
                                    {1, true},
                                    {1, false},
                                    {133, false},
                                    {131, false},
                                    {129, false},
                                    {127, false}}));
}

TEST(StoreComboKey, OnlyAltAndNoKeyStoresTwoEvents) {
  TButtonSlot slot = ComboSlot();
  // Key code 0 means no key. A modifier alone is enough to store, and no event with code 0 is put
  // between its press and release.
  ASSERT_TRUE(StoreComboKey(slot, {0, false, {false, false, true, false}}));
  EXPECT_EQ(EventsOf(slot), (Events{{131, true}, {131, false}}));
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::ComboKey), u"Alt");
}

TEST(StoreComboKey, NoneIgnoresTheModifierBoxesAndKeepsTheirFlags) {
  TButtonSlot slot = ComboSlot();
  slot.SetComboFlag(0, true);
  slot.SetComboFlag(1, true);
  // The Ctrl box is ticked here as well, yet just the key's two events are stored. Ctrl's flag
  // survives in the slot, so a reader has to look at None before the modifier flags.
  ASSERT_TRUE(StoreComboKey(slot, {kA, true, {true, false, false, false}}));
  EXPECT_EQ(EventsOf(slot), (Events{{1, true}, {1, false}}));
  EXPECT_TRUE(slot.ComboFlag(1));
  EXPECT_EQ(SlotText(slot, ButtonDialogKind::ComboKey), u"A");
}

TEST(StoreComboKey, NeitherKeyNorModifierIsRefusedAndChangesNothing) {
  TButtonSlot slot = ComboSlot();
  // The slot gets an event first, so that a refusal which had already cleared or rewritten
  // something would show in the comparison.
  slot.SetEvent(0, 5, true);
  slot.EventCount = 1;
  const TButtonSlot before = slot;
  EXPECT_FALSE(StoreComboKey(slot, {0, false, {}}));
  // With None set the modifiers do not count, so four ticked boxes without a key are still nothing
  // to store.
  EXPECT_FALSE(StoreComboKey(slot, {0, true, {true, true, true, true}}));
  EXPECT_EQ(slot, before);
}

TEST(StoreFireKey, TimesThreeStoresSixEventsAndNoSingleKey) {
  TButtonSlot slot{};
  ApplyFunctionRecord(slot, kRecordKeyboardFire);
  ASSERT_TRUE(StoreFireKey(slot, kF, FireKeyTimes(u"3")));
  EXPECT_EQ(slot.RepeatCount, 3);
  EXPECT_EQ(slot.SingleKeyCode, 0);
  EXPECT_EQ(EventsOf(slot), (Events{{6, true}, {6, false}, {6, true}, {6, false}, {6, true}, {6, false}}));
}

TEST(StoreFireKey, TimesZeroStoresTheSingleKeyAndLeavesTheEvents) {
  TButtonSlot slot{};
  ApplyFunctionRecord(slot, kRecordKeyboardFire);
  // This older event must survive. With times 0 the key goes to SingleKeyCode and the events are
  // not touched, so a slot with a single key may still carry earlier events.
  slot.SetEvent(0, 9, true);
  slot.EventCount = 1;
  ASSERT_TRUE(StoreFireKey(slot, kF, FireKeyTimes(u"0")));
  EXPECT_EQ(slot.SingleKeyCode, 6);
  EXPECT_EQ(slot.RepeatCount, 0);
  EXPECT_EQ(EventsOf(slot), (Events{{9, true}}));
}

TEST(StoreFireKey, NoKeyIsRefused) {
  TButtonSlot slot{};
  const TButtonSlot before = slot;
  // A missing key is refused even when the times are valid.
  EXPECT_FALSE(StoreFireKey(slot, 0, 3));
  EXPECT_EQ(slot, before);
}

// Zero is a meaningful result, since StoreFireKey takes it as a request for a single key. The last
// number does not fit 32 bits and must end at the limit of 20, not wrap around.
TEST(FireKeyTimes, IsAtMostTwentyAndZeroForNoNumber) {
  EXPECT_EQ(FireKeyTimes(u"25"), 20);
  EXPECT_EQ(FireKeyTimes(u"20"), 20);
  EXPECT_EQ(FireKeyTimes(u"7"), 7);
  EXPECT_EQ(FireKeyTimes(u""), 0);
  EXPECT_EQ(FireKeyTimes(u"x1"), 0);
  EXPECT_EQ(FireKeyTimes(u"99999999999999"), 20);
}

TEST(MouseFireButtonOfChoice, RightAndMiddleElseLeft) {
  EXPECT_EQ(MouseFireButtonOfChoice(0), 135);
  EXPECT_EQ(MouseFireButtonOfChoice(1), 136);
  EXPECT_EQ(MouseFireButtonOfChoice(2), 137);
  // A choice outside the list, above or below, falls back to the left button and is not reported
  // as an error.
  EXPECT_EQ(MouseFireButtonOfChoice(7), 135);
  EXPECT_EQ(MouseFireButtonOfChoice(-1), 135);
}

struct LimitCase {
  const char* name;
  std::u16string text;
  NumberRange range;
  // No value means the field may stay as typed; a value is the text to put in its place. With
  // kSpeedRange "300" gives "255", while "100" gives nothing.
  std::optional<std::u16string> shown;
};

class LimitedNumberTextTest : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitedNumberTextTest, KeepsTheFieldInItsRange) {
  EXPECT_EQ(LimitedNumberText(GetParam().text, GetParam().range), GetParam().shown);
}

// Empty text is left alone although it is not a number; putting the minimum there would refill a
// field as soon as it is cleared. Other text that is no number, such as "a", becomes the minimum.
INSTANTIATE_TEST_SUITE_P(Fields, LimitedNumberTextTest,
                         testing::Values(LimitCase{"SpeedZeroBecomesTwo", u"0", kSpeedRange, u"2"},
                                         LimitCase{"SpeedInRangeStays", u"100", kSpeedRange, std::nullopt},
                                         LimitCase{"SpeedAboveBecomes255", u"300", kSpeedRange, u"255"},
                                         LimitCase{"TimesAboveBecomes20", u"25", kFireTimesRange, u"20"},
                                         LimitCase{"TimesZeroStays", u"0", kFireTimesRange, std::nullopt},
                                         LimitCase{"MacroTimesZeroBecomesOne", u"0", kMacroTimesRange, u"1"},
                                         LimitCase{"NotANumberBecomesTheMinimum", u"a", kSpeedRange, u"2"},
                                         LimitCase{"EmptyStaysEmpty", u"", kSpeedRange, std::nullopt}),
                         [](const testing::TestParamInfo<LimitCase>& p) {
                           // The name goes to GoogleTest unchanged, so it may hold just letters,
                           // digits and underscores and must be unique.
                           return std::string(p.param.name);
                         });

}  // namespace
}  // namespace korvane
