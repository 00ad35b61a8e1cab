// The udev rule must name the receiver the configurator looks for by default, or the user who
// installed it still has no access to that receiver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/file_io.h"

namespace korvane {
namespace {

using ::testing::HasSubstr;

std::vector<std::string> RuleLines() {
  const auto text = ReadFileText(KORVANE_UDEV_RULE_FILE);
  if (!text) return {};
  std::vector<std::string> lines;
  std::istringstream in(*text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// As the kernel names a HID device: four upper-case hexadecimal digits.
std::string FourHexDigits(std::int32_t id) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(id));
  return digits;
}

TEST(UdevRule, GivesTheSeatUserTheDefaultReceiver) {
  const std::vector<std::string> lines = RuleLines();
  ASSERT_EQ(lines.size(), 1u);
  const std::string& rule = lines[0];
  EXPECT_THAT(rule, HasSubstr("SUBSYSTEM==\"hidraw\""));
  // The HID device's name, USB bus and ids: "0003:1209:0001.N".
  EXPECT_THAT(rule, HasSubstr("KERNELS==\"0003:" + FourHexDigits(kDefaultVendorId) + ":" +
                              FourHexDigits(kDefaultProductId) + ".*\""));
  EXPECT_THAT(rule, HasSubstr("TAG+=\"uaccess\""));
}

}  // namespace
}  // namespace korvane
