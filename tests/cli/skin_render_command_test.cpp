// Runs the built korvane-cli: "skin render" on a skin with a slider, a check box and a spin box.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "skin/bmp_pixels.h"
#include "skin/bmp_writer.h"
#include "skin_fixture.h"

namespace korvane {
namespace {

using test::Solid;
using test::TempDir;

// The output of korvane-cli, with its error output too when asked.
std::string RunCli(const std::string& arguments, int& status, bool withErrors = false) {
  // The path is quoted so that it may hold blanks, while the arguments reach the shell as they
  // are, so callers quote their own paths. With 2>&1 the error output joins the pipe; otherwise it
  // is dropped and cannot disturb an exact comparison.
  const std::string command =
      std::string("\"") + KORVANE_CLI + "\" " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  // When popen fails, status stays as the caller set it. That is why callers start from -1, which
  // differs from 0 and for which WIFEXITED is false.
  if (pipe == nullptr) return output;
  char buffer[512];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // This is the raw wait status, not the exit code: an exit with 6 arrives as 6 * 256 = 1536 on
  // Linux. Comparing with 0 works directly, but a specific code needs WIFEXITED and WEXITSTATUS.
  status = pclose(pipe);
  return output;
}

// The slider "Light" runs over the track (20, 60)-(220, 80): 0..3 in bins of trunc((x - 20) * 0.02)
// (the factor 4 / 200 in single precision), its 10 x 20 thumb placed at 20 + trunc(value * 190 / 3
// + 0.5). "Flag" is a check box, "Count" a spin box 0..2 with its up half at (145, 100)-(160, 110).
constexpr const char* kScript =
    "SetupSlider Light 0 3 0 0\n"
    "SetCheckGroup Flag -1\n"
    "SetupSpin Count 0 2 0 1 \"\"\n"
    "SetCaptionStyle Flag \"Flag\" 0 8 0xFFFFFF 0 0 0,0,0,0\n"
    "PaintAll\n"
    "# a click on the track at 125: bin 2\n"
    "mouse 125 70\n"
    "mouse 125 70 down\n"
    "mouse 125 70\n"
    "# a click at the track's left end: 0\n"
    "mouse 25 70 down\n"
    "mouse 25 70\n"
    "# the thumb dragged to 125 (2) and 219 (3), then released: no more event\n"
    "mouse 25 70 down\n"
    "mouse 125 70 down\n"
    "mouse 126 70 down\n"
    "mouse 219 70 down\n"
    "mouse 219 70\n"
    "# pressed on the track, released outside: nothing\n"
    "mouse 60 70 down\n"
    "mouse 250 140\n"
    "mouse 30 110 down\n"
    "mouse 30 110\n"
    "mouse 150 105 down\n"
    "mouse 150 105\n"
    "mouse 150 105 down\n"
    "mouse 150 105\n"
    "mouse 150 105 down\n"
    "mouse 150 105\n"
    "ApplyWindowShape 0xFFFFFF\n";

TEST(SkinRenderCommandTest, PrintsTheEventsOfTheScriptAndWritesThePicture) {
  TempDir folder;
  WritePicture(folder, "normal.bmp", Solid(300, 150, MakeColor(20, 30, 40)));
  WritePicture(folder, "over.bmp", Solid(300, 150, MakeColor(40, 60, 80)));
  WritePicture(folder, "down.bmp", Solid(300, 150, MakeColor(160, 190, 220)));
  // The skin.ini below does not name this picture; the file name alone ties it to the slider. The
  // first column is green and the rest magenta, so with the thumb at x = 210 the pixel read at 211
  // must be magenta.
  Bitmap thumb = Solid(10, 20, MakeColor(255, 0, 255));
  thumb.Fill({0, 0, 1, 20}, MakeColor(0, 255, 0));
  WritePicture(folder, "scroll_arrow_down.bmp", thumb);
  // The mask is white but for a black band in its top two rows. ApplyWindowShape 0xFFFFFF is
  // expected to report "region 2", which fits one rectangle for each black row.
  Bitmap mask = Solid(300, 150, 0xFFFFFF);
  mask.Fill({10, 0, 290, 2}, 0);
  WritePicture(folder, "mask.bmp", mask);
  // A [BUTTONPOS] entry is name, left, top, width, height: Light,20,60,200,20 gives the track (20,
  // 60)-(220, 80), and Count,100,100,60,20 ends at (160, 120).
  folder.WriteText("skin.ini",
                   "[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\nDown=down.bmp\nMask=mask.bmp\n"
                   "[BUTTONPOS]\n1=Light,20,60,200,20\n2=Flag,20,100,40,20\n3=Count,100,100,60,20\n");
  folder.WriteText("script.txt", kScript);
  const auto out = folder.Path() / "out.bmp";

  int status = -1;
  const std::string output =
      RunCli("skin render \"" + (folder.Path() / "skin.ini").string() + "\" \"" + out.string() +
                 "\" --script \"" + (folder.Path() / "script.txt").string() + "\" --events",
             status);
  EXPECT_EQ(status, 0);
  // The clicks at 125 and 25 give 2 and 0. In the drag, 125 gives trunc(2.1) = 2, 126 stays in bin
  // 2 and adds no line, and 219 gives trunc(3.98) = 3. The spin box is clicked three times but
  // reports twice, since it already stands at its maximum of 2. Fields that do not apply to a
  // control read -1, or 0 for checked.
  EXPECT_EQ(output,
            "event Light checked=0 spin=-1 slider=2\n"
            "event Light checked=0 spin=-1 slider=0\n"
            "event Light checked=0 spin=-1 slider=2\n"
            "event Light checked=0 spin=-1 slider=3\n"
            "event Flag checked=1 spin=-1 slider=-1\n"
            "event Count checked=0 spin=1 slider=-1\n"
            "event Count checked=0 spin=2 slider=-1\n"
            "region 2\n");

  const auto picture = LoadBmpPixels(out);
  ASSERT_TRUE(picture.has_value());
  EXPECT_EQ(picture->Width(), 300);
  EXPECT_EQ(picture->BitsPerPixel(), 24);
  EXPECT_EQ(picture->Color(211, 70), MakeColor(255, 0, 255));    // the thumb snapped to 3 at (210, 60)
  EXPECT_EQ(picture->Color(100, 70), MakeColor(160, 190, 220));  // track filled from Down
  EXPECT_EQ(picture->Color(30, 105), MakeColor(160, 190, 220));  // the checked box
  // The checked box is painted from Down, whose red is 160, and the thumb lies above these rows,
  // so a red over 230 has to come from the caption.
  bool captionDrawn = false;  // the white, anti-aliased text of "Flag" from the font rasteriser
  for (int y = 100; y < 120; ++y)
    for (int x = 20; x < 60; ++x) captionDrawn = captionDrawn || RedOf(picture->Color(x, y)) > 230;
  EXPECT_TRUE(captionDrawn);
}

TEST(SkinRenderCommandTest, FailuresAreReported) {
  TempDir folder;
  int status = -1;
  RunCli("skin render \"" + (folder.Path() / "none.ini").string() + "\" out.bmp", status);
  EXPECT_NE(status, 0);
  folder.WriteText("empty.ini", "[SCREEN]\n");
  RunCli("skin render \"" + (folder.Path() / "empty.ini").string() + "\" out.bmp", status);
  EXPECT_NE(status, 0);
  RunCli("skin frobnicate", status);
  EXPECT_NE(status, 0);
}

// Without a Normal picture nothing can be rendered; the message says what is wrong with it.
TEST(SkinRenderCommandTest, SaysWhyTheNormalPictureDoesNotLoad) {
  TempDir folder;
  // A 4 x 4 picture at 24 bits has rows of 12 bytes, so the full file takes 14 + 40 + 4 * 12 = 102
  // bytes. Cutting it to 60 keeps both headers and 6 pixel bytes, so the fault is short pixel data
  // and not a bad header.
  Bitmap picture = *Bitmap::Create(4, 4);
  ASSERT_TRUE(SaveBmp24(folder.Path() / "cut.bmp", picture));
  std::filesystem::resize_file(folder.Path() / "cut.bmp", 60);
  const struct {
    const char* normal;
    const char* message;
  } cases[] = {
      {"cut.bmp", "Normal picture \"cut.bmp\" is truncated: it has 60 bytes, its pixels need 102"},
      {"..\\cut.bmp", "Normal picture \"..\\cut.bmp\" is not a name inside the skin folder"},
      {"gone.bmp", "Normal picture \"gone.bmp\" is missing"},
      {"", "no Normal picture named in [SCREEN]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.normal);
    folder.WriteText("skin.ini", std::string("[SCREEN]\nNormal=") + c.normal + "\n");
    int status = -1;
    const std::string output =
        RunCli("skin render \"" + (folder.Path() / "skin.ini").string() + "\" out.bmp", status, true);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
}

TEST(SkinCheckCommandTest, ACompleteFolderIsQuietUnlessVerbose) {
  int status = -1;
  EXPECT_EQ(RunCli("skin check", status, true), "");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string verbose = RunCli("skin check --verbose", status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(verbose.find(": complete\n"), std::string::npos) << verbose;
}

TEST(SkinCheckCommandTest, IncompleteFolderExitsWithSix) {
  TempDir folder;
  int status = -1;
  // The error output is dropped here, so the problem line has to come on the standard output.
  const std::string output = RunCli("skin check \"" + folder.Path().string() + "\"", status);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 6);
  EXPECT_NE(output.find("problem: skin_config.ini: skin file missing"), std::string::npos);
}

}  // namespace
}  // namespace korvane
