/*
 * Checks the parser of simulation option text from both sides. Accepted text is compared with a
 * whole options struct, made by applying the case's change to the defaults, so an option that also
 * disturbs another field fails its case. Refused text must raise the parser's own error type. Both
 * lists feed parameterized tests whose names are derived from the text.
 */
#include "device/simulation_options.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/param_name.h"

namespace korvane {
namespace {

using std::chrono::milliseconds;

struct ParseCase {
  const char* text;
  std::function<void(SimulationOptions&)> expected;  // applied to the defaults
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ParseCase; without it a failure shows the parameter as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class ParseSimulationOptionsTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSimulationOptionsTest, Parses) {
  SimulationOptions expected;
  GetParam().expected(expected);
  EXPECT_EQ(ParseSimulationOptions(GetParam().text), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseSimulationOptionsTest,
    ::testing::Values(ParseCase{"", [](SimulationOptions&) {}},
                      ParseCase{"latency=0", [](SimulationOptions& o) { o.latency = milliseconds(0); }},
                      ParseCase{"latency=25,drop=3",
                                [](SimulationOptions& o) {
                                  o.latency = milliseconds(25);
                                  o.drop = 3;
                                }},
                      ParseCase{"wrong-echo=2", [](SimulationOptions& o) { o.wrongEcho = 2; }},
                      ParseCase{"unplug=10", [](SimulationOptions& o) { o.unplug = 10; }},
                      ParseCase{"short-write=1", [](SimulationOptions& o) { o.shortWrite = 1; }},
                      ParseCase{"battery=230", [](SimulationOptions& o) { o.battery = 230; }},
                      ParseCase{"charging", [](SimulationOptions& o) { o.charging = true; }},
                      ParseCase{"full-after=5",
                                [](SimulationOptions& o) {
                                  // The text has no "charging" entry: full-after switches charging
                                  // on by itself.
                                  o.charging = true;
                                  o.fullAfterSeconds = 5;
                                }},
                      ParseCase{"usage-page=FF00", [](SimulationOptions& o) { o.usagePage = 0xFF00; }},
                      ParseCase{"usage-page=0xff00", [](SimulationOptions& o) { o.usagePage = 0xFF00; }},
                      ParseCase{"no-access", [](SimulationOptions& o) { o.noAccess = true; }},
                      ParseCase{"no-input-id,two",
                                [](SimulationOptions& o) {
                                  o.noInputId = true;
                                  o.two = true;
                                }}),
    [](const ::testing::TestParamInfo<ParseCase>& p) { return test::ParamName(p.param.text, "defaults"); });

class BadSimulationOptionsTest : public ::testing::TestWithParam<const char*> {};

TEST_P(BadSimulationOptionsTest, Throws) {
  // Another exception type fails too, so a plain out-of-range error for the twenty-digit latency
  // would not pass.
  EXPECT_THROW(ParseSimulationOptions(GetParam()), SimulationOptionError);
}

// Several cases sit just past an accepted range: drop counts from 1, battery=256 exceeds a byte,
// and usage-page=10000 is hexadecimal, one above FFFF. An empty entry beside a comma is refused,
// though wholly empty text means the defaults.
INSTANTIATE_TEST_SUITE_P(Cases, BadSimulationOptionsTest,
                         ::testing::Values("fast", "drop", "drop=0", "drop=x", "drop=-1",
                                           "latency=", "battery=256", "usage-page=10000", "usage-page=FG",
                                           "two=1", "charging=yes", "no-access=1", ",two", "drop=3,,two",
                                           "latency=99999999999999999999"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           // Raw text such as "drop=-1" cannot serve as a test name, which takes
                           // only letters, digits and underscores.
                           return test::ParamName(p.param);
                         });

}  // namespace
}  // namespace korvane
