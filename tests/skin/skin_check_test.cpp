/*
 * Runs CheckSkinFolder on temporary skin folders and pins the name tables that skins are matched
 * against. Apart from the empty-folder case, each folder test first writes a complete set and then
 * overwrites, adds or deletes a few files, so a reported line can be traced back to one change.
 * The report's problems and notes are searched by substring rather than compared whole. The
 * remaining tests hold the name lists and their order steady, because a name's position in its
 * list is also its command number.
 */
#include "skin/skin_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "picture_fixtures.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "skin_fixture.h"

namespace korvane {
namespace {

using test::Solid;
using test::TempDir;

// A complete skin set: every window's skin file with 10 x 10 pictures and every name its window
// looks up (optional ones too), plus the thumb, battery and mouse pictures.
void WriteCompleteSkinSet(const TempDir& folder) {
  const Bitmap picture = Solid(10, 10, 0x808080);
  for (const char* name : {"n.bmp", "o.bmp", "d.bmp", "x.bmp", "m.bmp", "scroll_arrow_down.bmp"})
    WritePicture(folder, name, picture);
  for (const char* name :
       {"BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState1.bmp", "BatteryState2.bmp",
        "BatteryState3.bmp", "BatteryState4.bmp", "BatteryState5.bmp", "BatteryState6.bmp"})
    WritePicture(folder, name, picture);
  // The JPEG is encoded once in memory and the same bytes are written under each mouse picture
  // name below.
  const auto jpeg =
      test::MakeJpeg(10, 10, test::JpegKind::kColor, 90, false, [](int, int) { return 0x808080u; });
  const std::string jpegText(jpeg.begin(), jpeg.end());
  for (int n = 0; n < 14; ++n)
    folder.WriteText("MouseImage/MouseImage" + std::to_string(n) + ".jpg", jpegText);
  for (const WindowSkin& window : WindowSkins()) {
    std::string ini =
        "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\nDisable=x.bmp\nMask=m.bmp\n[BUTTONPOS]\n";
    // The counter runs on across all groups of a window, so each entry has its own key; restarting
    // it per group would repeat key 0.
    int key = 0;
    // Alternatives and optional names are written as well. Each button is 2 x 2 at 0,0 and so lies
    // inside the 10 x 10 picture, which keeps the notes empty too.
    for (const NameGroup& group : window.groups)
      for (const std::string_view name : group.names)
        ini += std::to_string(key++) + "=" + std::string(name) + ",0,0,2,2\n";
    folder.WriteText(std::string(window.skinFile), ini);
  }
}

// Matches text anywhere within a line, so a caller may leave out the file name prefix. A false
// result means that no line at all contains the text.
bool Mentions(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(SkinCheckTest, CompleteSetPasses) {
  TempDir folder;
  WriteCompleteSkinSet(folder);
  const SkinCheckReport report = CheckSkinFolder(folder.Path());
  // The first problem is added to the failure message; the empty() test is needed because front()
  // on an empty vector is undefined.
  EXPECT_TRUE(report.Ok()) << (report.problems.empty() ? "" : report.problems.front());
  EXPECT_TRUE(report.notes.empty());
}

TEST(SkinCheckTest, ListsWhatIsMissing) {
  TempDir folder;
  WriteCompleteSkinSet(folder);
  // Replaces the complete file with one that lacks Mode2, the optional Profile1 and the Mask and
  // Disable keys. Mode3 starts at x = 8 and is 4 wide, so it ends at 12 in a picture 10 wide,
  // while its bottom edge, 8 + 2 = 10, still fits.
  folder.WriteText(
      "skin_dpi_control.ini",
      "[SCREEN]\nNormal=n.bmp\nOver=o.bmp\nDown=d.bmp\n[BUTTONPOS]\n1=Mode1,0,0,2,2\n2=Mode3,8,8,4,2\n");
  folder.WriteText("skin_message_hint.ini",
                   "[SCREEN]\nNormal=n.bmp\nOver=big.bmp\nDown=d.bmp\nMask=m.bmp\n[BUTTONPOS]\n"
                   "1=Caption Title,0,0,2,2\n2=Caption Message,0,0,2,2\n");
  WritePicture(folder, "big.bmp", Solid(12, 10, 0));
  std::filesystem::remove(folder.Path() / "skin_combo.ini");
  std::filesystem::remove(folder.Path() / "BatteryState3.bmp");
  const SkinCheckReport report = CheckSkinFolder(folder.Path());
  EXPECT_FALSE(report.Ok());
  EXPECT_TRUE(Mentions(report.problems, "skin_dpi_control.ini: missing button \"Mode2\""));
  // Mode1 is defined, so it must not turn up among the problems; the quotes keep the search to the
  // exact name.
  EXPECT_FALSE(Mentions(report.problems, "\"Mode1\""));
  EXPECT_TRUE(Mentions(report.notes, "skin_dpi_control.ini: optional button \"Profile1\" not defined"));
  EXPECT_TRUE(Mentions(report.notes, "skin_dpi_control.ini: no Mask picture"));
  EXPECT_TRUE(Mentions(report.notes, "button \"Mode3\" at 8,8 4x2 reaches outside the 10x10 Normal picture"));
  // Two names can serve for this button, so leaving out both gives one line that lists the
  // alternatives.
  EXPECT_TRUE(Mentions(report.problems,
                       "skin_message_hint.ini: missing button: one of \"BUTTON_OK1\", \"BUTTON_OK\""));
  EXPECT_TRUE(
      Mentions(report.problems, "skin_message_hint.ini: Over picture \"big.bmp\" is 12x10, Normal is 10x10"));
  EXPECT_TRUE(Mentions(report.problems, "skin_combo.ini: skin file missing"));
  EXPECT_TRUE(Mentions(report.problems, "battery picture \"BatteryState3.bmp\" is missing"));
}

// Each picture that does not load is named with what is wrong with it.
TEST(SkinCheckTest, SaysWhatIsWrongWithEachPicture) {
  TempDir folder;
  WriteCompleteSkinSet(folder);
  TempDir outside;
  // This picture is well formed and has the right size, so only its place outside the skin folder
  // can make the check refuse it.
  WritePicture(outside, "o.bmp", Solid(10, 10, 0));
  std::filesystem::create_symlink(outside.Path() / "o.bmp", folder.Path() / "link.bmp");
  WritePicture(folder, "cut.bmp", Solid(10, 10, 0));
  // A 10 x 10 picture at 24 bits has 30 bytes per row, padded to 32. With 54 header bytes, nine
  // padded rows and the last row's 30 bytes, that makes 54 + 288 + 30 = 372, the number expected
  // below; the padding after the last row is not counted.
  std::filesystem::resize_file(folder.Path() / "cut.bmp", 100);
  folder.WriteText("skin_dpi_control.ini",
                   "[SCREEN]\nNormal=n.bmp\nOver=..\\o.bmp\nDown=cut.bmp\nDisable=link.bmp\nMask=n.jpg\n"
                   "[BUTTONPOS]\n1=Mode1,0,0,2,2\n");
  const SkinCheckReport report = CheckSkinFolder(folder.Path());
  EXPECT_TRUE(
      Mentions(report.problems,
               "skin_dpi_control.ini: Over picture \"..\\o.bmp\" is not a name inside the skin folder"));
  EXPECT_TRUE(Mentions(report.problems,
                       "skin_dpi_control.ini: Down picture \"cut.bmp\" is truncated: it has 100 "
                       "bytes, its pixels need 372"));
  EXPECT_TRUE(Mentions(report.problems,
                       "skin_dpi_control.ini: Disable picture \"link.bmp\" leads outside the skin folder"));
  EXPECT_TRUE(Mentions(report.problems, "skin_dpi_control.ini: Mask picture \"n.jpg\" is missing"));
}

TEST(SkinCheckTest, EmptyFolderFailsForEveryWindow) {
  TempDir folder;
  const SkinCheckReport report = CheckSkinFolder(folder.Path());
  // The exact count means that a window without its skin file adds one line, not one per button,
  // and leaves no room for separate lines about battery or mouse pictures.
  EXPECT_EQ(report.problems.size(), WindowSkins().size() + 1);  // and the thumb picture
}

// IndexOfName returns the first match, so the position of a repeated name could never be returned.
// Uniqueness is checked within each group, not across the groups of a window.
TEST(WindowButtonNamesTest, NoListRepeatsAName) {
  for (const WindowSkin& window : WindowSkins()) {
    for (const NameGroup& group : window.groups) {
      const std::set<std::string_view> unique(group.names.begin(), group.names.end());
      EXPECT_EQ(unique.size(), group.names.size()) << window.skinFile;
      for (const std::string_view name : group.names) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find(','), std::string_view::npos) << name;  // a skin line ends its name at a comma
      }
    }
  }
}

// Inserting or reordering names shifts the numbers, so some positions are fixed here as literals.
// CommandOf turns the same position into the enum value and gives nullopt for an unknown name,
// including one that differs only in case.
TEST(WindowButtonNamesTest, CommandNumbersOfTheFrame) {
  using namespace button_names;
  EXPECT_EQ(IndexOfName("BUTTON_MIN", kFrameCommands), 0);
  EXPECT_EQ(IndexOfName("Reset All", kFrameCommands), 12);
  EXPECT_EQ(IndexOfName("BatteryImage", kFrameCommands), 16);
  EXPECT_EQ(IndexOfName("BUTTON_EXIT", kMessageBoxButtons), 3);
  EXPECT_EQ(CommandOf<FrameCommand>("Reset All", kFrameCommands), FrameCommand::ResetAll);
  EXPECT_EQ(CommandOf<FrameCommand>("Page position", kFrameCommands), FrameCommand::PagePosition);
  EXPECT_EQ(CommandOf<FrameCommand>("reset all", kFrameCommands), std::nullopt);
  EXPECT_EQ(CommandOf<MessageBoxButton>("BUTTON_OK1", kMessageBoxButtons), MessageBoxButton::Ok1);
}

TEST(IndexOfNameTest, ExactCaseSensitiveFirstMatch) {
  // BUTTON_OK stands at 1 and again at 3 to show that the first one wins, and BUTTON_OK1 comes
  // before both to show that a longer name sharing the prefix is no match.
  const std::string_view names[] = {"BUTTON_OK1", "BUTTON_OK", "BUTTON_CANCEL", "BUTTON_OK"};
  EXPECT_EQ(IndexOfName("BUTTON_OK", names), 1);
  EXPECT_EQ(IndexOfName("button_ok", names), -1);
  EXPECT_EQ(IndexOfName("BUTTON_OK ", names), -1);
  EXPECT_EQ(IndexOfName("", names), -1);
  EXPECT_EQ(IndexOfName("X", {}), -1);
}

}  // namespace
}  // namespace korvane
