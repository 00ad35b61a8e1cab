#include "keystroke/held_key_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvane {
namespace {

// A key event of the window as the cases write it: "+A@5" is a press of A at 5 ms, "-A@9" its
// release; the passed keystrokes are written without the time ("+A").
struct Event {
  char key;
  bool pressed;
  std::uint64_t time;
};

CapturedKey KeyOf(char key, bool pressed) {
  return {{static_cast<unsigned>(key), false}, pressed};
}

std::string Text(const CapturedKey& key) {
  return std::string(key.pressed ? "+" : "-") + static_cast<char>(key.stroke.virtualKey);
}

struct FilterCase {
  const char* name;
  RepeatForm form;
  std::vector<Event> events;
  std::vector<std::string> passed;  // after the events, and the held release let go
};

class HeldKeyFilterTest : public testing::TestWithParam<FilterCase> {};

TEST_P(HeldKeyFilterTest, AHeldKeyPassesAsOnePressAndOneRelease) {
  const FilterCase& c = GetParam();
  HeldKeyFilter filter(c.form);
  std::vector<std::string> passed;
  for (const Event& e : c.events) {
    for (const CapturedKey& key : filter.Take(KeyOf(e.key, e.pressed), e.time)) passed.push_back(Text(key));
  }
  if (auto release = filter.ReleaseHeld()) passed.push_back(Text(*release));
  EXPECT_EQ(passed, c.passed);
}

constexpr RepeatForm kPresses = RepeatForm::RepeatedPresses;
constexpr RepeatForm kPairs = RepeatForm::ReleasePressPairs;

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldKeyFilterTest,
    testing::Values(
        // Detectable auto-repeat: the repeats are presses of a key that is down.
        FilterCase{"RepeatedPressesAreDropped",
                   kPresses,
                   {{'A', true, 1}, {'A', true, 500}, {'A', true, 530}, {'A', false, 700}},
                   {"+A", "-A"}},
        FilterCase{"TypingTwiceGivesTwoPresses",
                   kPresses,
                   {{'A', true, 1}, {'A', false, 2}, {'A', true, 3}, {'A', false, 4}},
                   {"+A", "-A", "+A", "-A"}},
        FilterCase{"AnotherKeyDuringAHeldOne",
                   kPresses,
                   {{'S', true, 1}, {'S', true, 500}, {'A', true, 510}, {'A', false, 520}, {'S', false, 600}},
                   {"+S", "+A", "-A", "-S"}},
        FilterCase{"AReleaseOfAKeyNotDownPasses", kPresses, {{'R', false, 1}}, {"-R"}},
        // Plain X11: each repeat is a release and a press at the same time stamp, marked or not.
        FilterCase{"PairsAtOneTimeAreDropped",
                   kPairs,
                   {{'D', true, 1},
                    {'D', false, 500},
                    {'D', true, 500},
                    {'D', false, 530},
                    {'D', true, 530},
                    {'D', false, 900}},
                   {"+D", "-D"}},
        FilterCase{"AReleaseAndALaterPressAreTwoStrokes",
                   kPairs,
                   {{'D', true, 1}, {'D', false, 40}, {'D', true, 90}, {'D', false, 120}},
                   {"+D", "-D", "+D", "-D"}},
        FilterCase{"AHeldReleaseGoesBeforeTheNextKey",
                   kPairs,
                   {{'D', true, 1}, {'D', false, 40}, {'E', true, 40}, {'E', false, 60}},
                   {"+D", "-D", "+E", "-E"}},
        FilterCase{"TheLastReleaseIsLetGo", kPairs, {{'D', true, 1}, {'D', false, 40}}, {"+D", "-D"}},
        FilterCase{"KeysWithoutAVirtualKeyPassAsTheyCome",
                   kPairs,
                   {{0, true, 1}, {0, true, 2}, {0, false, 3}},
                   {std::string("+") + '\0', std::string("+") + '\0', std::string("-") + '\0'}}),
    [](const testing::TestParamInfo<FilterCase>& p) { return p.param.name; });

TEST(HeldKeyFilterForgetTest, AfterTheWindowLostTheKeyboardAPressCountsAgain) {
  HeldKeyFilter filter(RepeatForm::RepeatedPresses);
  EXPECT_EQ(filter.Take(KeyOf('A', true), 1).size(), 1u);
  filter.Forget();
  EXPECT_FALSE(filter.IsDown({'A', false}));
  EXPECT_EQ(filter.Take(KeyOf('A', true), 900).size(), 1u) << "its release went to another window";
}

}  // namespace
}  // namespace korvane
