// The profile's fields by name: each assignment changes what its page would change, the record
// decodes (size and checksum), the field reads back as it was given, and nothing else moves.
#include "app/profile_fields.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "macro/key_codes.h"
#include "macro/macro_record.h"
#include "profile/factory_defaults.h"
#include "profile/function_records.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

struct FieldCase {
  std::string assignment;  // FIELD=VALUE
  std::string shownAs;     // what the field reads back as; empty: the value itself
  std::function<void(const TProfileRecord&)> check;
};

// GoogleTest finds this by argument-dependent lookup and prints the assignment as the parameter,
// in place of a dump of the struct's bytes.
void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.assignment;
}

// Called twice: to instantiate the suite and to check coverage. The fixed cases come first, then
// loops add those repeated for each DPI level and button. Their lambdas capture the index by value
// because they run long after the loop has ended.
std::vector<FieldCase> FieldCases() {
  std::vector<FieldCase> cases = {
      {"rate=1000", "", [](const TProfileRecord& r) { EXPECT_EQ(r.ReportRate, 8); }},
      {"rate=125", "", [](const TProfileRecord& r) { EXPECT_EQ(r.ReportRate, 1); }},
      {"activeLevel=5", "", [](const TProfileRecord& r) { EXPECT_EQ(r.ActiveDpiLevel, 4); }},
      {"color=1,2,3", "",
       [](const TProfileRecord& r) {
         // The inner parentheses keep the commas of the braced list from being taken as separators
         // of macro arguments.
         EXPECT_EQ(r.ProfileColor, (Rgb9{1, 2, 3}));
       }},
      {"lighting=steady", "", [](const TProfileRecord& r) { EXPECT_EQ(r.BreathingMode, 0); }},
      {"lighting=Breathing", "breathing", [](const TProfileRecord& r) { EXPECT_EQ(r.BreathingMode, 1); }},
      {"brightness=3", "", [](const TProfileRecord& r) { EXPECT_EQ(r.Brightness, 3); }},
      {"breathingSpeed=0", "", [](const TProfileRecord& r) { EXPECT_EQ(r.BreathingSpeed, 0); }},
      {"pointerSpeed=20", "", [](const TProfileRecord& r) { EXPECT_EQ(r.PointerSpeed.Get(), 20); }},
      {"enhancePrecision=true", "", [](const TProfileRecord& r) { EXPECT_EQ(r.EnhancePrecision, 1); }},
      {"doubleClickTime=900", "", [](const TProfileRecord& r) { EXPECT_EQ(r.DoubleClickTime.Get(), 900); }},
      {"wheelLines=10", "", [](const TProfileRecord& r) { EXPECT_EQ(r.WheelLines.Get(), 10); }},
      {"wheelOnePage=on", "true", [](const TProfileRecord& r) { EXPECT_EQ(r.WheelOnePage, 1); }},
      {"trails=true", "", [](const TProfileRecord& r) { EXPECT_EQ(r.TrailsOn, 1); }},
      {"trailLength=1", "", [](const TProfileRecord& r) { EXPECT_EQ(r.TrailLength.Get(), 1); }},
      {"batteryLowLevel=5", "", [](const TProfileRecord& r) { EXPECT_EQ(r.BatteryLowLevel, 5); }},
      {"motionWakeup=true", "", [](const TProfileRecord& r) { EXPECT_EQ(r.MotionWakeup, 1); }},
      // Buttons: the function records of the menu, and what each dialog stores.
      {"button.4=Forward", "",
       [](const TProfileRecord& r) {
         // Names count from 1 and slots from 0, so "button.4" is stored in ButtonSlots[3].
         EXPECT_EQ(r.ButtonSlots[3].FunctionId, 21);
         EXPECT_EQ(r.ButtonSlots[3].SingleKeyCode, kKeyCodeMouseForward);
       }},
      {"button.2=forward", "Forward",
       [](const TProfileRecord& r) { EXPECT_EQ(r.ButtonSlots[1].FunctionId, 21); }},
      {"button.2=Play / Pause", "",
       [](const TProfileRecord& r) { EXPECT_EQ(r.ButtonSlots[1].SingleKeyCode, 120); }},
      {"button.3=key:F", "",
       [](const TProfileRecord& r) {
         const TButtonSlot& s = r.ButtonSlots[2];
         EXPECT_EQ(s.Category(), 3);
         EXPECT_EQ(s.SingleKeyCode, 6);  // F
         EXPECT_EQ(s.RepeatCount, 0);
       }},
      {"button.6=fire:F*20", "",
       [](const TProfileRecord& r) {
         // A keyboard key with a count is stored as explicit events, so SingleKeyCode stays 0.
         // Twenty presses and twenty releases fill entries 0 to 39.
         const TButtonSlot& s = r.ButtonSlots[5];
         EXPECT_EQ(s.Category(), 3);
         EXPECT_EQ(s.SingleKeyCode, 0);
         EXPECT_EQ(s.RepeatCount, 20);
         EXPECT_EQ(s.EventCount, 40);  // 20 presses and releases
         EXPECT_EQ(s.EventCodes[39], 6);
         // The last event has to be a release, or the key would be left held down.
         EXPECT_FALSE(s.EventIsDown(39));
       }},
      {"button.7=fire:RB*0", "",
       [](const TProfileRecord& r) {
         const TButtonSlot& s = r.ButtonSlots[6];
         // A mouse button fired with count 0 lands in another category than "fire:F*20", and its
         // code is kept in SingleKeyCode.
         EXPECT_EQ(s.Category(), 9);
         EXPECT_EQ(s.SingleKeyCode, kKeyCodeMouseRight);
       }},
      {"button.8=fire:mb*3", "fire:MB*3",
       [](const TProfileRecord& r) {
         EXPECT_EQ(r.ButtonSlots[7].EventCount, 6);
         EXPECT_EQ(r.ButtonSlots[7].EventCodes[0], kKeyCodeMouseMiddle);
       }},
      {"button.9=combo:Ctrl+Shift+K", "",
       [](const TProfileRecord& r) {
         const TButtonSlot& s = r.ButtonSlots[8];
         EXPECT_EQ(s.Category(), 2);
         // The two modifiers set flags 1 and 2, and flags 0 and 3 have to stay clear.
         EXPECT_TRUE(s.ComboFlag(1) && s.ComboFlag(2) && !s.ComboFlag(3) && !s.ComboFlag(0));
         // Ctrl, Shift, K pressed; K, Shift, Ctrl released.
         const std::uint8_t codes[] = {127, 129, 11, 11, 129, 127};
         // Stops here when the count is wrong, since the loop below compares exactly six entries.
         ASSERT_EQ(s.EventCount, 6);
         for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(s.EventCodes[i], codes[i]) << i;
       }},
      {"button.10=combo:NPAD +", "",
       [](const TProfileRecord& r) { EXPECT_EQ(r.ButtonSlots[9].EventCount, 2); }},
      {"button.11=macro:Greeting", "",
       [](const TProfileRecord& r) {
         // "Greeting" is the macro that SetUp creates. Without it the assignment would be refused,
         // as the "macro:Nothing" case further down shows.
         EXPECT_EQ(r.ButtonSlots[10].Category(), 7);
         EXPECT_EQ(r.ButtonSlots[10].Name(), u"Greeting");
       }},
  };
  // Adds a value, a color and an on/off case for each level. With l = 0 these are "dpi.1=500",
  // "dpi.1.color=0,0,1" and "dpi.1.on=false".
  for (std::size_t l = 0; l < kDpiLevelCount; ++l) {
    const std::string n = std::to_string(l + 1);
    // The record holds a position in the list of allowed values, not the value: of 500, 1000,
    // 2000, 3000, 4000 and 7200, the first has index 0 and the last index 5.
    cases.push_back({"dpi." + n + "=" + (l == 2 ? "7200" : "500"), "",
                     [l](const TProfileRecord& r) { EXPECT_EQ(r.DpiLevels[l].DpiIndex, l == 2 ? 5 : 0); }});
    // Blue carries the level's number, so a color written to the wrong level shows up: level 4
    // expects blue 4.
    cases.push_back({"dpi." + n + ".color=0,0," + n, "",
                     [l](const TProfileRecord& r) { EXPECT_EQ(r.DpiLevels[l].LevelColor.Blue, l + 1); }});
    // The level in use (the factory's third) cannot be switched off; the others can.
    if (l == 2)
      cases.push_back(
          {"dpi.3.on=true", "", [](const TProfileRecord& r) { EXPECT_EQ(r.DpiLevels[2].LevelEnabled, 1); }});
    if (l != 2)
      cases.push_back({"dpi." + n + ".on=false", "",
                       [l](const TProfileRecord& r) { EXPECT_EQ(r.DpiLevels[l].LevelEnabled, 0); }});
  }
  for (std::size_t j = 0; j < kButtonCount; ++j) {
    const std::string n = std::to_string(j + 1);
    // Button 1 is left out because it holds the left click, which some button has to keep. It gets
    // its own case after the loop.
    if (j != 0)
      cases.push_back({"button." + n + "=Middle Button", "",
                       [j](const TProfileRecord& r) { EXPECT_EQ(r.ButtonSlots[j].FunctionId, 15); }});
  }
  // This is accepted only because the test body first gives "Click" to the slot at index 12. The
  // same assignment on an unchanged factory profile is among the refused cases.
  cases.push_back(
      {"button.1=Disable", "", [](const TProfileRecord& r) { EXPECT_EQ(r.ButtonSlots[0].FunctionId, 56); }});
  return cases;
}

class ProfileFieldsTest : public testing::TestWithParam<FieldCase> {
 protected:
  // A failed assertion in SetUp keeps the test body from running, so no case goes on without the
  // macro.
  void SetUp() override {
    // One macro for "macro:NAME".
    macros_.NewMacro();
    ASSERT_TRUE(macros_.RenameMacro(0, u"Greeting"));
  }

  // Declared before macros_, which is built from its path. Members are destroyed in reverse order,
  // so the folder also outlives the table.
  test::TempDir dir_;
  MacroTable macros_{dir_.Path()};
};

// Keys the shown texts by field name, so that one field can be taken out and the rest compared in
// a single step. The 2 is the profile's number counted from 1 and goes with FactoryProfile(1). It
// is the same for both snapshots, so it cannot cause a difference between them.
std::map<std::string, std::string> ValuesByName(const TProfileRecord& r) {
  std::map<std::string, std::string> values;
  for (const auto& v : ProfileFieldValues(2, r)) values[v.name] = FieldValueText(v.value);
  return values;
}

// Parses the assignment, applies it, and decodes the resulting bytes again before anything is
// checked. The checks therefore see what a reader of the stored record would see, not just the
// object in memory.
TEST_P(ProfileFieldsTest, ChangesItsFieldOnly) {
  const FieldCase& c = GetParam();
  TProfileRecord factory = FactoryProfile(1);
  // A slot of "button.1=Disable" needs another button with the left click.
  if (c.assignment.starts_with("button.1=")) ApplyFunctionRecord(factory.ButtonSlots[12], kRecordClick);
  // Brings the checksum up to date after the direct edit of a slot above, so that the starting
  // record is consistent.
  StoreProfileChecksum(factory);
  const auto assignment = ParseFieldAssignment(c.assignment);
  ASSERT_TRUE(assignment);
  // The function takes a span of assignments. This one covers the single element held inside the
  // optional, which has to stay alive during the call.
  const auto result = ApplyProfileFields(factory, std::span(&*assignment, 1), macros_);
  // The streamed part is evaluated only when the assertion fails. On success std::get<FieldError>
  // would throw, because the variant then holds a record.
  ASSERT_TRUE(std::holds_alternative<TProfileRecord>(result)) << std::get<FieldError>(result).message;
  const TProfileRecord& changed = std::get<TProfileRecord>(result);

  const auto decoded = ParseProfileRecord(changed.Bytes());
  ASSERT_TRUE(decoded) << "the record does not decode";
  c.check(*decoded);

  // Taken after the possible change to slot 12, so that preparation does not count as a
  // difference.
  auto before = ValuesByName(factory);
  auto after = ValuesByName(*decoded);
  // For "wheelOnePage=on" the expected text is "true" from shownAs. For "rate=1000" shownAs is
  // empty, so the assigned "1000" itself is expected.
  EXPECT_EQ(after.at(assignment->name), c.shownAs.empty() ? assignment->value : c.shownAs);
  // With the assigned field removed from both maps, any difference left is a side effect on
  // another field.
  before.erase(assignment->name);
  after.erase(assignment->name);
  EXPECT_EQ(after, before);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, while assignments
// contain "=", "." and more, hence the conversion.
INSTANTIATE_TEST_SUITE_P(EveryField, ProfileFieldsTest, testing::ValuesIn(FieldCases()),
                         [](const auto& param) { return test::ParamName(param.param.assignment); });

// Fails when a settable field is added without a case above. Several cases for one field collapse
// into one entry of the set.
TEST(ProfileFieldsCoverageTest, EverySettableFieldHasACase) {
  std::set<std::string> named;
  for (const FieldCase& c : FieldCases()) named.insert(ParseFieldAssignment(c.assignment)->name);
  for (const auto& v : ProfileFieldValues(1, FactoryProfile(0))) {
    // Fields that are shown but cannot be set, such as "name", need no case.
    if (v.settable) {
      EXPECT_TRUE(named.contains(v.name)) << v.name;
    }
  }
}

// What shows prints is what set takes: every field given its own value back changes nothing.
TEST(ProfileFieldsRoundTripTest, ShownValuesSetBackChangeNothing) {
  test::TempDir dir;
  const MacroTable macros(dir.Path());
  TProfileRecord record = FactoryProfile(3);
  // The settable fields go into one call, so rules that span fields, such as the level in use
  // being switched on, are checked against the complete set.
  std::vector<FieldAssignment> all;
  for (const auto& v : ProfileFieldValues(4, record))
    if (v.settable) all.push_back({v.name, FieldValueText(v.value)});
  const auto result = ApplyProfileFields(record, all, macros);
  ASSERT_TRUE(std::holds_alternative<TProfileRecord>(result)) << std::get<FieldError>(result).message;
  // Compares the records themselves rather than the shown texts.
  EXPECT_EQ(std::get<TProfileRecord>(result), record);
}

// The assignments of a case are applied together in one call. The expected text is just a
// fragment, so the wording around it may change freely.
struct RefusedCase {
  std::vector<std::string> assignments;
  std::string_view said;  // part of the message
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  for (const auto& a : c.assignments) *os << a << " ";
}

class ProfileFieldsRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(ProfileFieldsRefusedTest, SaysWhatIsAllowed) {
  test::TempDir dir;
  // The table stays empty, so any macro name is unknown here.
  const MacroTable macros(dir.Path());
  std::vector<FieldAssignment> assignments;
  // Each assignment has to parse. The refusal under test comes from applying it, not from its
  // syntax.
  for (const auto& a : GetParam().assignments) assignments.push_back(*ParseFieldAssignment(a));
  const auto result = ApplyProfileFields(FactoryProfile(0), assignments, macros);
  ASSERT_TRUE(std::holds_alternative<FieldError>(result));
  EXPECT_NE(std::get<FieldError>(result).message.find(GetParam().said), std::string::npos)
      << std::get<FieldError>(result).message;
}

// Two cases hold a pair. A valid "rate=1000" does not rescue the unknown "dpi.7" after it.
// Switching level 1 off is allowed by itself, but not together with making it the active level.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileFieldsRefusedTest,
    testing::Values(RefusedCase{{"dpi.3=4001"}, "500|1000|2000|3000|4000|7200"},
                    RefusedCase{{"rate=1000", "dpi.7=500"}, "no field is named \"dpi.7\""},
                    RefusedCase{{"brightness=4"}, "brightness takes 0..3"},
                    RefusedCase{{"color=10,0,0"}, "R,G,B (each 0..9)"}, RefusedCase{{"color=1,2"}, "R,G,B"},
                    RefusedCase{{"pointerSpeed=0"}, "1..20"},
                    RefusedCase{{"doubleClickTime=nine"}, "200..900"},
                    RefusedCase{{"trails=maybe"}, "true|false"}, RefusedCase{{"name=Mine"}, "shown, not set"},
                    RefusedCase{{"button.4=Combo Key"}, "combo:"},
                    RefusedCase{{"button.4=key:NoSuchKey"}, "no key is named \"NoSuchKey\""},
                    RefusedCase{{"button.4=fire:F*21"}, "0 to 20"},
                    RefusedCase{{"button.4=fire:LB"}, "fire:KEY*TIMES"},
                    RefusedCase{{"button.4=macro:Nothing"}, "no macro named \"Nothing\""},
                    RefusedCase{{"button.4=CPI +"}, "only be given to button 5"},
                    RefusedCase{{"button.1=Disable"}, "must keep \"Click\""},
                    RefusedCase{{"dpi.3.on=false"}, "must be switched on"},
                    RefusedCase{{"dpi.1.on=false", "activeLevel=1"}, "must be switched on"}),
    [](const auto& param) {
      // Joins the assignments of the case, so a pair gets a name of its own and not that of its
      // first half.
      std::string text;
      for (const auto& a : param.param.assignments) text += a + " ";
      return test::ParamName(text);
    });

}  // namespace
}  // namespace korvane
