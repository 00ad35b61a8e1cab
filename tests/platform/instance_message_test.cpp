#include "platform/instance_message.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/param_name.h"

namespace korvane {
namespace {

TEST(InstanceMessage, EncodesNumberAndFixedPairLittleEndian) {
  // 1137 = 0x471, then "KRVN" as 0x4B52564E, then 0x0A11CE5E.
  const std::array<std::uint8_t, 12> expected = {0x71, 0x04, 0x00, 0x00, 0x4E, 0x56,
                                                 0x52, 0x4B, 0x5E, 0xCE, 0x11, 0x0A};
  EXPECT_EQ(EncodeInstanceMessage(InstanceMessage::Show), expected);
  EXPECT_EQ(EncodeInstanceMessage(InstanceMessage::Exit)[0], 0x6F);  // 1135 = 0x46F
}

TEST(InstanceMessage, RoundTrips) {
  for (const InstanceMessage m : {InstanceMessage::Exit, InstanceMessage::Show})
    EXPECT_EQ(DecodeInstanceMessage(EncodeInstanceMessage(m)), m);
}

struct Tamper {
  const char* what;
  std::size_t offset;
  std::uint8_t value;
};

class InstanceMessageRejects : public testing::TestWithParam<Tamper> {};

TEST_P(InstanceMessageRejects, AnyOtherPairOrNumber) {
  auto bytes = EncodeInstanceMessage(InstanceMessage::Exit);
  bytes[GetParam().offset] = GetParam().value;
  EXPECT_FALSE(DecodeInstanceMessage(bytes).has_value()) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Cases, InstanceMessageRejects,
                         testing::Values(Tamper{"number 1136", 0, 0x70}, Tamper{"number high byte", 3, 1},
                                         Tamper{"wParam", 4, 0}, Tamper{"wParam high byte", 7, 0},
                                         Tamper{"lParam", 8, 0}, Tamper{"lParam high byte", 11, 0}),
                         [](const testing::TestParamInfo<Tamper>& p) {
                           return test::ParamName(p.param.what);
                         });

TEST(InstanceMessage, RejectsOtherLengths) {
  const auto bytes = EncodeInstanceMessage(InstanceMessage::Show);
  const std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
  std::vector<std::uint8_t> extra = longer;
  extra.push_back(0);
  EXPECT_FALSE(DecodeInstanceMessage(std::span(longer).first(11)).has_value());
  EXPECT_FALSE(DecodeInstanceMessage(extra).has_value());
  EXPECT_FALSE(DecodeInstanceMessage({}).has_value());
}

}  // namespace
}  // namespace korvane
