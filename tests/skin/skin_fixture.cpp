/*
 * Supplies the pictures, text output and ready-built skin that the skin tests share. SkinBuilder
 * writes solid pictures and the INI text to its temporary folder and only then constructs the
 * TSkin on its fake host, because the skin is built from those files. From there on, the callback
 * turns each event into a string that tests compare with a list.
 */
#include "skin_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>

#include "skin/bmp_writer.h"

namespace korvane::test {

// Creates missing parent folders, so a name may contain a subfolder. A failed ASSERT returns from
// this function only; the caller carries on.
void WritePicture(const TempDir& folder, const std::string& name, const Bitmap& picture) {
  std::filesystem::create_directories((folder / name).parent_path());
  ASSERT_TRUE(SaveBmp24(folder / name, picture));
}

Bitmap Solid(int width, int height, Rgb color) {
  auto bitmap = Bitmap::Create(width, height);
  bitmap->Fill(bitmap->Bounds(), color);
  return *bitmap;
}

Rect RecordingTextDrawer::Measure(std::u16string_view text, const Rect& rect, const TextStyle&,
                                  const TextFormat& format) {
  const int width = 6 * static_cast<int>(text.size());
  if (format.singleLine) return {rect.Left, rect.Top, rect.Left + width, rect.Top + 10};
  // The lower limit of 6 keeps the division valid for an empty rectangle. Twenty characters are
  // 120 pixels, which in a width of 50 make (120 + 49) / 50 = 3 lines, 30 pixels high; an empty
  // text still counts as one line.
  const int available = std::max(rect.Width(), 6);
  const int lines = std::max(1, (width + available - 1) / available);
  return {rect.Left, rect.Top, rect.Right, rect.Top + 10 * lines};
}

void RecordingTextDrawer::Draw(Bitmap& target, std::u16string_view text, const Rect& rect,
                               const TextStyle& style, const TextFormat& format) {
  // The text is copied into a string of its own, because the view need not outlive the call.
  drawn.push_back({std::u16string(text), rect, style, format});
  target.SetPixel(rect.Left, rect.Top, style.color);
}

SkinBuilder::SkinBuilder(const SkinLayout& layout) {
  WritePicture(folder, "normal.bmp", Solid(layout.width, layout.height, kNormalColor));
  WritePicture(folder, "over.bmp", Solid(layout.width, layout.height, kOverColor));
  WritePicture(folder, "down.bmp", Solid(layout.width, layout.height, kDownColor));
  std::string ini = "[SCREEN]\nNormal=normal.bmp\nOver=over.bmp\nDown=down.bmp\n";
  if (layout.disablePicture) {
    WritePicture(folder, "disable.bmp", Solid(layout.width, layout.height, kDisableColor));
    ini += "Disable=disable.bmp\n";
  }
  // Goes in before the BUTTONPOS header so that it belongs to SCREEN; the extra text has to bring
  // its own line ends.
  ini += layout.extraScreen;
  if (layout.thumb) WritePicture(folder, "scroll_arrow_down.bmp", *layout.thumb);
  ini += "[BUTTONPOS]\n";
  for (std::size_t i = 0; i < layout.lines.size(); ++i)
    ini.append("b").append(std::to_string(i)).append("=").append(layout.lines[i]).append("\n");
  folder.WriteText("skin.ini", ini);
  // The callback keeps this, so the builder must stay where it was constructed. skin_ is the last
  // member and is destroyed first, while the host and folder are still alive.
  skin_ = std::make_unique<TSkin>(folder.Path(), "skin.ini", 0, 0, host, [this](TSkin&, TSkinButton& button) {
    events.push_back(button.Name + " " + std::to_string(button.Checked) + " " +
                     std::to_string(button.SpinValue) + " " + std::to_string(button.SliderValue));
  });
}

}  // namespace korvane::test
