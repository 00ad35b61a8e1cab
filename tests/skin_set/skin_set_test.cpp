#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/ini_document.h"
#include "skin/picture_loader.h"
#include "skin/skin_check.h"
#include "skin_exercise.h"
#include "skin_fixture.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

const fs::path kProgramFolder = KORVANE_PROGRAM_DIR;
const fs::path kSkinFolder = kProgramFolder / "skins";
const fs::path kSkinSources = KORVANE_SKIN_SOURCES;

constexpr Rgb kWhite = 0xFFFFFF;
constexpr Rgb kBlack = 0x000000;

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

IniDocument ReadSkin(const std::string& file) {
  return IniDocument::Parse(ReadFileText(kSkinSources / file).value_or(""));
}

// A control of a skin file as the painter sees it: its rectangle and its ring numbers, if any.
struct Control {
  std::string name;
  std::vector<int> numbers;  // x, y, width, height [, cx, cy, outer, inner, sx, sy, ex, ey]
  std::string style;
};

std::vector<Control> Controls(const IniDocument& ini) {
  std::vector<Control> controls;
  for (const std::string& key : ini.Keys("BUTTONPOS")) {
    const std::string value = ini.Get("BUTTONPOS", key).value_or("");
    Control control;
    std::size_t start = 0;
    for (std::size_t comma = value.find(','); start <= value.size(); comma = value.find(',', start)) {
      const std::string word =
          value.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (control.name.empty()) {
        control.name = word;
      } else {
        control.numbers.push_back(std::stoi(word));
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    const std::string artwork = ini.Get("ARTWORK", control.name).value_or("");
    control.style = artwork.substr(0, artwork.find(','));
    controls.push_back(control);
  }
  return controls;
}

std::vector<std::string> ShippedSkinFiles() {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(kSkinSources)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("skin_") && name.ends_with(".ini")) files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(SkinSetTest, EveryWindowFindsEverythingItLooksUp) {
  const SkinCheckReport report = CheckSkinFolder(kSkinFolder);
  EXPECT_TRUE(report.Ok()) << Joined(report.problems);
}

TEST(SkinSetTest, EveryLayoutIsCopiedUnchanged) {
  for (const std::string& file : ShippedSkinFiles()) {
    EXPECT_EQ(ReadFileText(kSkinFolder / file), ReadFileText(kSkinSources / file)) << file;
  }
}

// Windows that call ApplyWindowShape are cut to rounded corners; the pages lie inside the frame.
struct MaskCase {
  const char* skinFile;
  bool rounded;
};

class SkinMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SkinMaskTest, CornersAreCutOnlyFromWindows) {
  const IniDocument ini = ReadSkin(GetParam().skinFile);
  const auto mask = LoadPicture(kSkinFolder / ini.Get("SCREEN", "Mask").value_or(""));
  ASSERT_TRUE(mask.has_value());
  const int right = mask->Width() - 1, bottom = mask->Height() - 1;
  const Rgb corner = GetParam().rounded ? kWhite : kBlack;
  EXPECT_EQ(mask->Pixel(0, 0), corner);
  EXPECT_EQ(mask->Pixel(right, 0), corner);
  EXPECT_EQ(mask->Pixel(0, bottom), corner);
  EXPECT_EQ(mask->Pixel(right, bottom), corner);
  EXPECT_EQ(mask->Pixel(mask->Width() / 2, 0), kBlack);
  EXPECT_EQ(mask->Pixel(mask->Width() / 2, mask->Height() / 2), kBlack);
}

INSTANTIATE_TEST_SUITE_P(
    AllSkins, SkinMaskTest,
    ::testing::Values(MaskCase{"skin_config.ini", true}, MaskCase{"skin_home_control.ini", false},
                      MaskCase{"skin_button_control.ini", false}, MaskCase{"skin_adv_control.ini", false},
                      MaskCase{"skin_dpi_control.ini", false}, MaskCase{"skin_message.ini", true},
                      MaskCase{"skin_message_hint.ini", true}, MaskCase{"skin_combo.ini", true},
                      MaskCase{"skin_fire_button.ini", true}, MaskCase{"skin_keyboard.ini", true},
                      MaskCase{"skin_select_macro.ini", true}, MaskCase{"skin_macro_manager.ini", true}),
    [](const ::testing::TestParamInfo<MaskCase>& p) { return test::ParamName(p.param.skinFile); });

TEST(SkinSetTest, ThumbHasAKeyColourAndFitsEverySlider) {
  const auto thumb = LoadPicture(kSkinFolder / "scroll_arrow_down.bmp");
  ASSERT_TRUE(thumb.has_value());
  const Rgb key = thumb->Pixel(0, thumb->Height() / 2);
  EXPECT_NE(thumb->Pixel(thumb->Width() / 2, thumb->Height() / 2), key);
  for (const std::string& file : ShippedSkinFiles()) {
    for (const Control& control : Controls(ReadSkin(file))) {
      if (control.style == "slider") {
        // The engine puts the thumb at the track's top; a track as high as the thumb centres it.
        EXPECT_EQ(control.numbers.at(3), thumb->Height()) << file << " " << control.name;
        EXPECT_GT(control.numbers.at(2), thumb->Width()) << file << " " << control.name;
      }
    }
  }
}

TEST(SkinSetTest, CircularSlidersAreArcsCentredInTheirRectangles) {
  for (const std::string& file : ShippedSkinFiles()) {
    for (const Control& control : Controls(ReadSkin(file))) {
      if (control.style != "knob") continue;
      const std::vector<int>& n = control.numbers;
      ASSERT_EQ(n.size(), 12u) << control.name;
      // The needle takes the colour of the Normal pixel at the rectangle's centre: the ring's centre.
      EXPECT_EQ(n[4], n[0] + n[2] / 2) << control.name;
      EXPECT_EQ(n[5], n[1] + n[3] / 2) << control.name;
      EXPECT_GT(n[7], 0) << control.name;
      EXPECT_LT(n[7], n[6]) << control.name;
      EXPECT_LE(n[6], n[2] / 2) << control.name;
    }
  }
}

TEST(SkinSetTest, EachMousePictureLightsItsOwnButton) {
  const auto none = LoadPicture(kSkinFolder / "MouseImage" / "MouseImage0.jpg");
  ASSERT_TRUE(none.has_value());
  std::vector<std::vector<std::uint8_t>> seen;
  for (int n = 1; n <= 13; ++n) {
    const auto lit = LoadPicture(kSkinFolder / "MouseImage" / ("MouseImage" + std::to_string(n) + ".jpg"));
    ASSERT_TRUE(lit.has_value()) << n;
    ASSERT_EQ(lit->Width(), none->Width());
    ASSERT_EQ(lit->Height(), none->Height());
    int changed = 0;
    for (int y = 0; y < lit->Height(); y += 2) {
      for (int x = 0; x < lit->Width(); x += 2) changed += lit->Pixel(x, y) != none->Pixel(x, y) ? 1 : 0;
    }
    EXPECT_GT(changed, 40) << "MouseImage" << n << " looks like MouseImage0";
  }
}

TEST(SkinSetTest, TrayIconsAreIconFilesBesideThePrograms) {
  for (const char* name : {"Icon.ico", "IconUnplug.ico"}) {
    const auto bytes = ReadFileBytes(kProgramFolder / name);
    ASSERT_TRUE(bytes.has_value()) << name;
    ASSERT_GE(bytes->size(), 6u + 5 * 16);
    // Reserved 0, type 1 (icon), five images.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 6),
              (std::vector<std::uint8_t>{0, 0, 1, 0, 5, 0}))
        << name;
    EXPECT_FALSE(fs::exists(kSkinFolder / name));
  }
}

class ShippedSkinTest : public ::testing::TestWithParam<std::string> {};

// Every window's skin paints, through all the states and values its buttons can take, exactly as
// it would with its state pictures kept whole, and keeps less than whole pictures.
TEST_P(ShippedSkinTest, PaintsAsWithWholePictures) {
  test::FakeHost zonedHost;
  TSkin zoned(kSkinFolder, GetParam(), 0, 0, zonedHost, nullptr);
  ASSERT_TRUE(zoned.NormalPicture().has_value());
  const int width = zoned.NormalPicture()->Width();
  const int height = zoned.NormalPicture()->Height();
  test::TempDir folder;
  test::WriteWholePictureSkin(kSkinFolder, GetParam(), folder.Path(), width, height);
  test::FakeHost wholeHost;
  TSkin whole(folder.Path(), GetParam(), 0, 0, wholeHost, nullptr);
  EXPECT_LT(zoned.StatePictureBytes(), whole.StatePictureBytes());

  const std::vector<std::uint64_t> zonedTrace = test::ExerciseSkin(zoned);
  const std::vector<std::uint64_t> wholeTrace = test::ExerciseSkin(whole);
  ASSERT_EQ(zonedTrace.size(), wholeTrace.size());
  for (std::size_t i = 0; i < zonedTrace.size(); ++i) ASSERT_EQ(zonedTrace[i], wholeTrace[i]) << "step " << i;
}

INSTANTIATE_TEST_SUITE_P(Windows, ShippedSkinTest, ::testing::ValuesIn(ShippedSkinFiles()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param.substr(5, param.param.size() - 9);
                         });

}  // namespace
}  // namespace korvane
