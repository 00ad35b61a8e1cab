// Any text as a "skin render" script on a skin with every kind of button: a step either runs or
// is refused with a script error; nothing reads or writes outside the skin's pictures, the text
// drawer allocates nothing beyond the picture, and the back buffer keeps its size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string_view>

#include "cli/headless_skin_host.h"
#include "cli/skin_script.h"
#include "fuzz_folder.h"
#include "qt/qt_gui_session.h"
#include "qt/qt_text_drawer.h"
#include "skin/bmp_writer.h"
#include "skin/skin.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 100;

korvane::Bitmap Picture(korvane::Rgb color) {
  korvane::Bitmap picture = *korvane::Bitmap::Create(kWidth, kHeight);
  picture.Fill(picture.Bounds(), color);
  picture.Fill({10, 10, 60, 40}, color ^ 0xFFFFFF);
  return picture;
}

// Everything one input runs against; made once, the skin afresh for every input.
struct Fixture {
  Fixture() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    session = std::make_unique<korvane::QtGuiSession>();
    text = std::make_unique<korvane::QtTextDrawer>();
    const auto& dir = folder.Path();
    korvane::SaveBmp24(dir / "normal.bmp", Picture(0x202020));
    korvane::SaveBmp24(dir / "over.bmp", Picture(0x606060));
    korvane::SaveBmp24(dir / "down.bmp", Picture(0xA0A0A0));
    korvane::SaveBmp24(dir / "disable.bmp", Picture(0x404040));
    korvane::Bitmap mask = *korvane::Bitmap::Create(kWidth, kHeight);
    mask.Fill({5, 5, 150, 90}, 0xFFFFFF);
    korvane::SaveBmp24(dir / "mask.bmp", mask);
    korvane::Bitmap thumb = *korvane::Bitmap::Create(8, 16);
    thumb.Fill(thumb.Bounds(), 0xFF00FF);
    korvane::SaveBmp24(dir / "scroll_arrow_down.bmp", thumb);
    std::ofstream(dir / "skin.ini") << "[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\nDown=down.bmp\n"
                                       "Disable=disable.bmp\nMask=mask.bmp\nStartPosi=3,4\n[BUTTONPOS]\n"
                                       "OK=OK,10,10,40,20\nBox=Box,60,10,20,20\nSpin=Spin,100,10,50,20\n"
                                       "Slider=Slider,10,40,120,12\nLevel=Level,10,60,120,14\n"
                                       "Ring=Ring,60,40,60,60,90,70,30,10\n"
                                       "Arc=Arc,60,40,60,60,90,70,30,10,60,70,120,70\n"
                                       "Edge=Edge,150,90,40,40\n";
  }
  korvane::fuzzing::FuzzFolder folder;
  std::unique_ptr<korvane::QtGuiSession> session;
  std::unique_ptr<korvane::QtTextDrawer> text;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  std::ostringstream out;
  korvane::cli::HeadlessSkinHost host(*fixture.text, out);
  korvane::TSkin skin(fixture.folder.Path(), "skin.ini", 0, 0, host, nullptr);
  if (skin.BackBuffer().Width() != kWidth || skin.BackBuffer().Height() != kHeight) __builtin_trap();
  host.SetImageSize(kWidth, kHeight);
  try {
    korvane::cli::SkinScript(skin, host, fixture.folder.Path(), out)
        .Run(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const korvane::cli::ScriptError&) {
  }
  skin.PaintAll();
  if (skin.BackBuffer().Width() != kWidth || skin.BackBuffer().Height() != kHeight) __builtin_trap();
  return 0;
}
