// Every caption of the frame, the Home page, the DPI page and the ADV page fits its rectangle in each
// language, measured with the program's own text output.
#include <sstream>

#include "localization/localization.h"
#include "qt/qt_text_drawer.h"
#include "ui/page_test_support.h"

namespace korvane::test {
namespace {

struct LanguageCase {
  int language;
  const char* name;
};

void PrintTo(const LanguageCase& c, std::ostream* os) {
  *os << c.name;
}

class CaptionFitTest : public PageTest, public testing::WithParamInterface<LanguageCase> {
 protected:
  // Captions of skin that do not fit; one line each.
  std::string Misfits(std::string_view skinName, TSkin* skin) {
    std::ostringstream out;
    if (skin == nullptr) return "no skin " + std::string(skinName) + "\n";
    for (const auto& button : skin->Buttons()) {
      if (!button->Visible || button->Caption.empty() || button->Kind == TSkinButtonKind::skLevel) continue;
      const Rect rect = CaptionRect(*button);
      TextFormat format;
      format.singleLine = !button->WordWrap;
      const Rect needed = text.Measure(button->Caption, rect, {0, button->FontSize, false}, format);
      ++measured;
      if (needed.Width() <= rect.Width() && needed.Height() <= rect.Height()) continue;
      out << skinName << " \"" << button->Name << "\" "
          << QString::fromStdU16String(button->Caption).toStdString() << ": needs " << needed.Width() << "x"
          << needed.Height() << ", has " << rect.Width() << "x" << rect.Height() << "\n";
    }
    return out.str();
  }

  std::string AllMisfits() {
    return Misfits("frame", window->FrameSkin()) + Misfits("ADV page", Adv()) + Misfits("DPI page", Dpi()) +
           Misfits("Home page", window->Home().Skin());
  }

  QtTextDrawer text;
  int measured = 0;
};

TEST_P(CaptionFitTest, EveryCaptionFitsItsRectangle) {
  MainWindow& w = StartConnected();
  w.SetLanguage(GetParam().language);
  EXPECT_EQ(CurrentStringList().List(), static_cast<LanguageList>(GetParam().language));
  // Both texts of the DPI colour captions: profile colours, then level colours.
  EXPECT_EQ(AllMisfits(), "");
  // The Home page's other note, and its rows with bindings.
  session = {"wayland-0", "wayland", ":0"};
  std::filesystem::create_directories(UserDir());
  ASSERT_TRUE(WriteFileAtomically(UserDir() / "bindings.ini",
                                  std::string_view("[Programs]\nsteam=3\nfirefox-esr=2\nblender=5\n")));
  window.reset();
  MainWindow& again = StartConnected();
  again.SetLanguage(GetParam().language);
  EXPECT_EQ(Misfits("Home page", again.Home().Skin()), "");
  ClickFrame("DPI Page");
  ClickPage(window->Dpi(), "BreathLightFunc");
  ASSERT_EQ(window->CurrentSettings().DpiIndicator, 1);
  EXPECT_EQ(Misfits("DPI page", Dpi()), "");
  // The captions of the three skins were looked at (about ninety, the DPI page's twice).
  EXPECT_GE(measured, 80);
}

TEST_F(CaptionFitTest, ACaptionWiderThanItsRectangleIsReported) {
  StartConnected();
  Dpi()->SetCaption("DPIModeCaption", u"A caption far too long for the little place it has");
  const std::string misfits = Misfits("DPI page", Dpi());
  EXPECT_NE(misfits.find("DPI page \"DPIModeCaption\""), std::string::npos) << misfits;
  EXPECT_NE(misfits.find(", has 120x32"), std::string::npos) << misfits;
}

INSTANTIATE_TEST_SUITE_P(Languages, CaptionFitTest,
                         testing::Values(LanguageCase{0, "English"}, LanguageCase{1, "SimplifiedChinese"},
                                         LanguageCase{2, "TraditionalChinese"}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
}  // namespace korvane::test
