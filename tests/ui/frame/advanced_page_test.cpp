// The ADV page driven with clicks on its skin, against the simulated receiver.
#include "localization/localization.h"
#include "platform/file_io.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

// Drives the page from both ends: clicks go in through the skin, and results are read back from
// the controls with Find and from the profile record with Edited. Open has to come first, because
// it connects the simulated receiver and then switches the frame to this page. Find dereferences
// the lookup unchecked, so it is only for names the skin has. Edited asks the table at each call
// and so follows a change of profile; a value written through it reaches the controls only after
// RefreshPages.
class AdvPageTest : public PageTest {
 protected:
  MainWindow& Open() {
    MainWindow& f = StartConnected();
    ClickFrame("ADV Page");
    return f;
  }
  const TSkinButton& Find(std::string_view name) { return *Adv()->FindButton(name); }
  TProfileRecord& Edited() { return window->Table().Edited(); }
};

TEST_F(AdvPageTest, FactoryProfileIsShown) {
  Open();
  EXPECT_TRUE(Adv()->IsChecked("500Hz"));
  EXPECT_FALSE(Adv()->IsChecked("Enhance pointer precision"));
  EXPECT_EQ(Find("Spin Pointer Speed").SpinValue, 0);
  EXPECT_EQ(Find("Spin Pointer Speed").Caption, u"0");
  EXPECT_EQ(Find("Slider Pointer Speed").SliderValue, 0);
  // Step 5 is the middle of the scale; the spin and slider test goes on from here to 620 ms at
  // step 6 and 900 ms at step 10, which is 70 ms a step.
  EXPECT_EQ(Find("Spin Double Click Speed").SpinValue, 5);  // 550 ms
  EXPECT_EQ(Find("Slider Double Click Speed").SliderValue, 5);
  EXPECT_EQ(Find("Spin scroll speed").Caption, u"3");
  EXPECT_EQ(Find("Scroll speed").SliderValue, 3);
  EXPECT_TRUE(Adv()->IsChecked("Radio scrollspeed_ON_OFF"));
  EXPECT_FALSE(Adv()->IsChecked("Display Pointer Trails"));
  EXPECT_EQ(Find("Slider Pointer Visibility").SliderValue, 6);
  // The profile bar of the page shows the edited profile.
  EXPECT_TRUE(Adv()->IsChecked("Profile1"));
}

TEST_F(AdvPageTest, TheArrowAfterResetToFactoryDefaultAsksTheRestoreAllQuestion) {
  Open();
  // The arrow is the page's second button named "Reset All"; the profile bar's comes first.
  const TSkinButton* arrow = nullptr;
  // There is no break, so the last button of that name wins. The second assertion below fails if
  // the skin has just one, since the lookup by name would then give the same button.
  for (const auto& button : Adv()->Buttons()) {
    if (button->Name == "Reset All") arrow = button.get();
  }
  ASSERT_NE(arrow, nullptr);
  ASSERT_NE(arrow, Adv()->FindButton("Reset All"));
  const Rect& b = arrow->Bounds();
  const QPoint centre((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  // The answer has to be set up before the click that brings the question up. Cancel declines the
  // restore, and the title and message compared below are the ones recorded while answering.
  AnswerNextMessageBox("BUTTON_CANCEL");
  // The mouse events are sent to the arrow's centre by hand, because a click by name would land on
  // the first "Reset All".
  QTest::mouseMove(window->Advanced().Image(), centre);
  QTest::mousePress(window->Advanced().Image(), Qt::LeftButton, {}, centre);
  QTest::mouseRelease(window->Advanced().Image(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(answeredTitle, GetLanguageString(LanguageString::ResetAllTitle));
  EXPECT_EQ(answeredMessage, GetLanguageString(LanguageString::ResetAllQuestion));
}

// What the page shows is what is sent: 500 Hz, the factory rate; the record keeps 3 until an
// option is picked.
TEST_F(AdvPageTest, AnUnknownReportRateShowsAndSends500HzUntilChanged) {
  MainWindow& f = Open();
  // 3 is none of the four codes 1, 2, 4 and 8. Index 1 is Profile2, and the value is written
  // before the switch to it, so the switch itself has to cope with the unknown code.
  f.Table().Profile(1).ReportRate = 3;
  ClickPage(window->Advanced(), "Profile2");
  EXPECT_TRUE(Adv()->IsChecked("500Hz"));
  ClickPage(window->Advanced(), "BUTTON_APPLY");
  // An upload takes 36 trace lines here, with the report rate at offset 6. One block of 36 comes
  // before this Apply, so its rate is at 42 and that of the next Apply at 78. Only the first two
  // bytes are compared, and at() throws if the trace is too short.
  EXPECT_EQ(TraceLines().at(36 + 6).substr(0, 5), "31 04");
  EXPECT_EQ(f.Table().Edited().ReportRate, 3);
  ClickPage(window->Advanced(), "1000Hz");
  EXPECT_EQ(f.Table().Edited().ReportRate, 8);
  ClickPage(window->Advanced(), "BUTTON_APPLY");
  EXPECT_EQ(TraceLines().at(72 + 6).substr(0, 5), "31 08");
  // Apply also writes the profile to its file, so the picked rate is checked there as well as in
  // the trace.
  const auto bytes = ReadFileBytes(UserDir() / "config" / "Default2.pro");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(ParseProfileRecord(*bytes)->ReportRate, 8);
}

TEST_F(AdvPageTest, ReportRateOptionsStoreTheirCodes) {
  Open();
  // 500Hz comes last because the factory profile already has it: clicked first, it would pass even
  // if the click stored nothing.
  const std::array<std::pair<std::string_view, int>, 4> options = {
      {{"125Hz", 1}, {"250Hz", 2}, {"1000Hz", 8}, {"500Hz", 4}}};
  for (const auto& [name, code] : options) {
    ClickPage(window->Advanced(), name);
    EXPECT_EQ(Edited().ReportRate, code) << name;
  }
}

TEST_F(AdvPageTest, PointerSpeedSliderEndsAndMiddle) {
  Open();
  struct Case {
    // Position along the slider, from 0.0 at its left end to 1.0 at its right end.
    double at;
    int step;
    int stored;
  };
  // The stored speed moves by 2 a step around 10, so step 5 gives 20. Step -5 would give 0 by that
  // count but stores 1, the lowest value.
  for (const Case c : {Case{0.0, -5, 1}, Case{1.0, 5, 20}, Case{0.5, 0, 10}}) {
    ClickSlider(window->Advanced(), "Slider Pointer Speed", c.at);
    EXPECT_EQ(Find("Slider Pointer Speed").SliderValue, c.step) << c.at;
    EXPECT_EQ(Find("Spin Pointer Speed").SpinValue, c.step) << c.at;
    EXPECT_EQ(Edited().PointerSpeed.Get(), c.stored) << c.at;
  }
}

TEST_F(AdvPageTest, SpinAndSliderPairsAgreeBothWays) {
  MainWindow& f = Open();
  // Pointer speed: a stored 11 shows as step 0 and becomes 12 with one step up.
  Edited().PointerSpeed.Set(11);
  // The record was changed behind the page's back; without the refresh the spin would go on from
  // the step it showed before.
  f.RefreshPages();
  EXPECT_EQ(Find("Spin Pointer Speed").SpinValue, 0);
  // The step up starts from the step shown, not from the stored number: 11 shows as 0, one up is
  // step 1, and step 1 stores 12 rather than 13.
  ClickSpin(window->Advanced(), "Spin Pointer Speed", true);
  EXPECT_EQ(Edited().PointerSpeed.Get(), 12);
  EXPECT_EQ(Find("Slider Pointer Speed").SliderValue, 1);
  // Double-click speed, spin then slider.
  ClickSpin(window->Advanced(), "Spin Double Click Speed", true);
  EXPECT_EQ(Edited().DoubleClickTime.Get(), 620);
  EXPECT_EQ(Find("Slider Double Click Speed").SliderValue, 6);
  ClickSlider(window->Advanced(), "Slider Double Click Speed", 0.0);  // reversed: the left end is the slowest
  EXPECT_EQ(Find("Slider Double Click Speed").SliderValue, 10);
  EXPECT_EQ(Find("Spin Double Click Speed").SpinValue, 10);
  EXPECT_EQ(Edited().DoubleClickTime.Get(), 900);
  // Wheel lines, slider then spin.
  ClickSlider(window->Advanced(), "Scroll speed", 1.0);
  EXPECT_EQ(Edited().WheelLines.Get(), 10);
  EXPECT_EQ(Find("Spin scroll speed").SpinValue, 10);
  ClickSpin(window->Advanced(), "Spin scroll speed", false);
  EXPECT_EQ(Edited().WheelLines.Get(), 9);
  EXPECT_EQ(Find("Scroll speed").SliderValue, 9);
}

// Each half starts one line short of its limit, so the first click proves that the button works
// and the second that it stops: 9, 10, 10 going up and 2, 1, 1 going down.
TEST_F(AdvPageTest, ScrollUpAndDownStopAtTenAndOne) {
  MainWindow& f = Open();
  Edited().WheelLines.Set(9);
  f.RefreshPages();
  ClickPage(window->Advanced(), "Scroll Speed Up");
  EXPECT_EQ(Edited().WheelLines.Get(), 10);
  ClickPage(window->Advanced(), "Scroll Speed Up");
  EXPECT_EQ(Edited().WheelLines.Get(), 10);
  EXPECT_EQ(Find("Spin scroll speed").SpinValue, 10);
  Edited().WheelLines.Set(2);
  f.RefreshPages();
  ClickPage(window->Advanced(), "Scroll Speed Down");
  ClickPage(window->Advanced(), "Scroll Speed Down");
  EXPECT_EQ(Edited().WheelLines.Get(), 1);
  EXPECT_EQ(Find("Scroll speed").SliderValue, 1);
}

TEST_F(AdvPageTest, SwitchesAndTrails) {
  Open();
  ClickPage(window->Advanced(), "Enhance pointer precision");
  EXPECT_EQ(Edited().EnhancePrecision, 1);
  // The two radios are the two sides of one field: this one sets WheelOnePage to 1, and the lines
  // radio sets it back to 0.
  ClickPage(window->Advanced(), "Radio one page");
  EXPECT_EQ(Edited().WheelOnePage, 1);
  ClickPage(window->Advanced(), "Radio scrollspeed_ON_OFF");
  EXPECT_EQ(Edited().WheelOnePage, 0);
  ClickPage(window->Advanced(), "Display Pointer Trails");
  EXPECT_EQ(Edited().TrailsOn, 1);
  // The left end stores a length of 1, not 0; whether trails are shown at all is kept apart in
  // TrailsOn.
  ClickSlider(window->Advanced(), "Slider Pointer Visibility", 0.0);
  EXPECT_EQ(Edited().TrailLength.Get(), 1);
}

TEST_F(AdvPageTest, ApplyHandsThePointerSettingsToTheDesktop) {
  MainWindow& f = Open();
  ClickSlider(window->Advanced(), "Slider Pointer Speed", 1.0);
  ClickPage(window->Advanced(), "Display Pointer Trails");
  // This is the Apply button of the frame, not the page's own, and it too must save the edited
  // profile. The file is read back, so the values checked are those on disk and not just those in
  // memory.
  ClickFrame("BUTTON_APPLY");
  const auto bytes = ReadFileBytes(UserDir() / "config" / "Default1.pro");
  ASSERT_TRUE(bytes.has_value());
  const auto saved = ParseProfileRecord(*bytes);
  EXPECT_EQ(saved->PointerSpeed.Get(), 20);
  EXPECT_EQ(saved->TrailsOn, 1);
  EXPECT_EQ(f.Table().Edited().PointerSpeed.Get(), 20);
}

}  // namespace
}  // namespace korvane::test
