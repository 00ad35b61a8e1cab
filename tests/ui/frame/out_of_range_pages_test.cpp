// What a page shows is what is sent: a profile of 0xFF bytes (its checksum valid), loaded and
// applied, is read back from the pages' controls, and the upload those values make is the one
// the receiver got.
#include <fstream>

#include "button_dialog/slot_text.h"
#include "localization/localization.h"
#include "platform/utf.h"
#include "profile/factory_defaults.h"
#include "profile/value_scales.h"
#include "skin/window_button_names.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

class OutOfRangePagesTest : public PageTest {
 protected:
  const TSkinButton& On(TSkin* skin, std::string_view name) {
    const TSkinButton* b = skin->FindButton(name);
    EXPECT_NE(b, nullptr) << name;
    static const TSkinButton kNone;
    return b ? *b : kNone;
  }
  // The position of the checked one of the names, or -1.
  template <typename Names>
  int CheckedOf(TSkin* skin, const Names& names) {
    for (std::size_t i = 0; i < std::size(names); ++i) {
      if (skin->IsChecked(names[i])) return static_cast<int>(i);
    }
    return -1;
  }
};

TEST_F(OutOfRangePagesTest, AllFFProfileShowsOnEveryPageWhatIsSent) {
  MainWindow& f = StartConnected();
  TProfileRecord file;
  for (auto& b : file.Bytes()) b = 0xFF;
  StoreProfileChecksum(file);
  const auto path = dir / "ff.pro";
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.Bytes().data()),
             static_cast<std::streamsize>(file.Bytes().size()));
  f.SetProfileFileChooser([&](ProfileFileDialog) -> std::optional<std::filesystem::path> { return path; });
  ClickFrame("Load");
  ClickFrame("BUTTON_APPLY");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Transferring() && Commands() >= 72; }, 10000));
  const std::vector<std::string> all = TraceLines();
  ASSERT_EQ(all.size(), 72u);
  const std::vector<std::string> sent(all.begin() + 36, all.end());
  // The record keeps its bytes until the user edits a field.
  EXPECT_EQ(f.Table().Edited().ReportRate, 0xFF);
  EXPECT_EQ(f.Table().Edited().DpiLevels[0].LevelColor.Red, 0xFF);

  // The profile as the pages show it, field by field from their controls.
  TProfileRecord shown = FactoryProfile(0);
  ClickFrame("DPI Page");
  TSkin* dpi = Dpi();
  const int active = CheckedOf(dpi, button_names::kDpiModes);
  ASSERT_GE(active, 0);
  shown.ActiveDpiLevel = static_cast<std::uint8_t>(active);
  for (std::size_t j = 0; j < kDpiLevelCount; ++j) {
    const auto& spin = On(dpi, button_names::kDpiSpins[j]);
    shown.DpiLevels[j].DpiIndex = static_cast<std::uint8_t>(spin.SpinValue);
    EXPECT_EQ(spin.Caption,
              Utf8ToUtf16(std::to_string(kDpiValueTable[static_cast<std::size_t>(spin.SpinValue)])));
    shown.DpiLevels[j].LevelEnabled = dpi->IsChecked(button_names::kDpiChecks[j]) ? 1 : 0;
  }
  // Profile colour mode: the sixth swatch is the edited profile's colour.
  shown.ProfileColor = StoredColorOf(On(dpi, button_names::kDpiColors[kProfileCount]).SwatchColor);
  EXPECT_EQ(On(dpi, "BreathLightColor").SwatchColor, DisplayColorOf(shown.ProfileColor));
  shown.BreathingMode = dpi->IsChecked("Breath Mode") ? 1 : 0;
  shown.Brightness = static_cast<std::uint8_t>(On(dpi, "Light").SliderValue);
  EXPECT_TRUE(dpi->IsChecked("LightLv" + std::to_string(shown.Brightness)));
  shown.BreathingSpeed = static_cast<std::uint8_t>(On(dpi, "Breath Speed").SliderValue);
  EXPECT_TRUE(dpi->IsChecked("BreathSpeed" + std::to_string(shown.BreathingSpeed)));

  ClickFrame("ADV Page");
  const int rate = CheckedOf(Adv(), std::array<std::string_view, 4>{"125Hz", "250Hz", "500Hz", "1000Hz"});
  ASSERT_GE(rate, 0);
  shown.ReportRate = *ReportRateOfOption(rate);

  ClickFrame("Button Page");
  TSkin* buttons = f.Buttons().Skin();
  const StringList strings = CurrentStringList();
  for (std::size_t j = 0; j < kButtonCount; ++j) {
    // 0xFF is no key code: each button shows (and sends) its factory function.
    EXPECT_EQ(On(buttons, button_names::kButtonEntries[j]).Caption,
              ButtonFunctionText(FactoryProfile(0).ButtonSlots[j], strings))
        << "button " << j + 1;
  }
  // No page shows the wake-up: the mouse gets "on motion" for any value but 0.
  shown.MotionWakeup = 1;

  EXPECT_EQ(UploadLines(shown, false), sent);
  EXPECT_EQ(sent[6], "31 04 0c 40 00 00");  // 500 Hz; breathing, speed 3, motion wake-up
  EXPECT_EQ(sent[0], "b2 00 09 09 09 03");  // colour 9, 9, 9; DPI index 5
}

}  // namespace
}  // namespace korvane::test
