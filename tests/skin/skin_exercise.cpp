/*
 * Builds skins with position-dependent pictures and drives them through a fixed script of input
 * and setter calls. WriteGradientSkin makes the skin folder, and WriteWholePictureSkin derives a
 * second folder from it that differs by one extra button. ExerciseSkin then records a fingerprint
 * of the back buffer after each step. Two traces can be compared entry by entry, because the extra
 * button is left out of the script and so changes neither its length nor its order.
 */
#include "skin_exercise.h"

#include <fstream>
#include <sstream>

#include "platform/file_io.h"
#include "skin/bmp_writer.h"

namespace korvane::test {
namespace {

// Halves are rounded down, so for a rectangle that is not empty the point lies inside it: a width
// of 1 gives Left itself.
Point Center(const Rect& r) {
  return {r.Left + r.Width() / 2, r.Top + r.Height() / 2};
}

}  // namespace

// The casts wrap at 256: x = 230 in state 1 gives 270 - 256 = 14 as the first colour value.
// Create's result is used directly, so width and height must be a size that Create accepts.
Bitmap GradientPicture(int width, int height, int state) {
  Bitmap picture = *Bitmap::Create(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      picture.SetPixel(x, y,
                       MakeColor(static_cast<std::uint8_t>(x + 40 * state), static_cast<std::uint8_t>(y * 2),
                                 static_cast<std::uint8_t>(x ^ y)));
  }
  return picture;
}

void WriteGradientSkin(const std::filesystem::path& folder, int width, int height, const Bitmap& thumb,
                       const std::vector<std::string>& buttonLines) {
  // The position in this list is also the state number given to GradientPicture, so Normal is
  // drawn with state 0 and Disable with state 3.
  static constexpr const char* kStates[] = {"Normal", "Over", "Down", "Disable"};
  std::string ini = "[SCREEN]\n";
  for (int i = 0; i < 4; ++i) {
    const std::string file = std::string(kStates[i]) + ".bmp";
    SaveBmp24(folder / file, GradientPicture(width, height, i));
    ini += std::string(kStates[i]) + "=" + file + "\n";
  }
  SaveBmp24(folder / "scroll_arrow_down.bmp", thumb);
  ini += "[BUTTONPOS]\n";
  for (std::size_t i = 0; i < buttonLines.size(); ++i)
    ini.append("b").append(std::to_string(i)).append("=").append(buttonLines[i]).append("\n");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // can be read as soon as the function returns.
  std::ofstream(folder / "skin.ini") << ini;
}

void WriteWholePictureSkin(const std::filesystem::path& folder, const std::string& iniFile,
                           const std::filesystem::path& target, int width, int height) {
  // Hard links (copies where the folders are on different file systems): a skin follows no
  // symbolic link out of its folder.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The skin file must not be linked: a hard link shares its contents with the source, so
    // opening the target for writing below would empty the original too.
    if (entry.path().filename() == iniFile) continue;
    const auto to = target / entry.path().filename();
    std::error_code ec;
    std::filesystem::copy(
        entry.path(), to,
        std::filesystem::copy_options::create_hard_links | std::filesystem::copy_options::recursive, ec);
    if (ec) std::filesystem::copy(entry.path(), to, std::filesystem::copy_options::recursive);
  }
  std::istringstream in(ReadFileText(folder / iniFile).value_or(""));
  std::ofstream out(target / iniFile);
  for (std::string line; std::getline(in, line);) {
    out << line << "\n";
    // The added line becomes the first entry of the section. The match is on the start of the line
    // and is case-sensitive, so a carriage return left at the end by getline does no harm.
    if (line.starts_with("[BUTTONPOS]"))
      out << "kept_whole=" << kWholePictureButton << ",0,0," << width << "," << height << "\n";
  }
}

std::vector<std::uint64_t> ExerciseSkin(TSkin& skin) {
  std::vector<std::uint64_t> trace;
  // Hashes the whole back buffer, so a change painted outside the button being driven shows as
  // well.
  const auto step = [&] { trace.push_back(Fingerprint(skin.BackBuffer())); };
  // As a picture the button takes no mouse input, so although it covers everything it cannot
  // capture the presses meant for the buttons beneath it.
  skin.MakePicture(kWholePictureButton);
  skin.PaintAll();
  step();

  std::vector<std::string> names;
  std::vector<Rect> bounds;
  std::vector<bool> arcs;
  for (const auto& button : skin.Buttons()) {
    // Leaving out the extra button gives the others the same index with or without it, and the
    // index picks the kind tested below.
    if (button->Name == kWholePictureButton) continue;
    names.push_back(button->Name);
    bounds.push_back(button->Bounds());
    arcs.push_back(button->MainZone.Arc);
  }

  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const Point c = Center(bounds[i]);
    skin.ProcessMouse(c.X, c.Y, true, false);  // hover
    step();
    skin.ProcessMouse(c.X, c.Y, true, true);  // down
    step();
    skin.ProcessMouse(c.X, c.Y, true, false);  // released inside
    step();
    skin.ReleaseMouse();
    step();
    skin.SetEnabled(name, false);
    step();
    skin.SetEnabled(name, true);
    step();

    // An arc button is tested only as a slider: 21 values from 0 to 100 in each direction, so 42
    // steps. It still uses up an index, which shifts the kinds of the buttons after it.
    if (arcs[i]) {
      for (const bool reversed : {false, true}) {
        skin.SetupSlider(name, 0, 100, 0, reversed);
        for (int value = 0; value <= 100; value += 5) {
          skin.SetSliderValue(name, value);
          step();
        }
      }
      continue;
    }
    // The index decides the kind, so a skin needs buttons at all five remainders to cover every
    // case; three plain buttons reach only check box, spin and level.
    switch (i % 5) {
      case 0:
        skin.SetCheckGroup(name, -1);
        skin.SetChecked(name, true);
        step();
        skin.SetEnabled(name, false);  // checked and disabled: the dimmed checked face
        step();
        skin.SetEnabled(name, true);
        step();
        skin.SetChecked(name, false);
        step();
        break;
      case 1: {
        skin.SetupSpin(name, 0, 5, 2, true, u"");
        // Looked up after SetupSpin, because the click needs the bounds of the up half that belong
        // to the spin box just set up.
        const TSkinButton* spin = skin.FindButton(name);
        const Point up = Center(spin->SpinUp.Bounds);
        skin.ProcessMouse(up.X, up.Y, true, false);
        step();
        skin.ProcessMouse(up.X, up.Y, true, true);
        step();
        skin.ProcessMouse(up.X, up.Y, true, false);
        step();
        break;
      }
      case 2:
        for (const bool reversed : {false, true}) {
          skin.SetupLevel(name, 0, 100, 0, 50, true, reversed);
          // The values lie on and next to 0, 50 and 100, the numbers passed to SetupLevel, where
          // an error of one would show.
          for (const int value : {-1, 0, 1, 30, 50, 51, 99, 100}) {
            skin.SetLevelValue(name, value);
            step();
          }
        }
        break;
      case 3:
        skin.SetupSlider(name, 0, 20, 0, false);
        for (int value = 0; value <= 20; value += 4) {
          skin.SetSliderValue(name, value);
          step();
        }
        // Dragging from the left edge to the right one.
        for (int x = bounds[i].Left; x <= bounds[i].Right; x += std::max(1, bounds[i].Width() / 7)) {
          skin.ProcessMouse(x, c.Y, true, true);
          step();
        }
        skin.ProcessMouse(bounds[i].Right, c.Y, true, false);
        step();
        break;
      default:
        skin.SetSwatch(name);
        skin.SetSwatchColor(name, MakeColor(12, 200, 34));
        step();
        break;
    }
    // Drops any hover or press left by the case above, so the next button starts from idle.
    skin.ReleaseMouse();
    step();
  }

  // Each button's own pictures moved to the next button's place stand in from the skin's
  // pictures there, in every state.
  for (std::size_t i = 0; i + 1 < names.size(); ++i) {
    skin.MoveButtonImages(names[i], names[i + 1]);
    const Point c = Center(bounds[i]);
    skin.ProcessMouse(c.X, c.Y, true, false);
    step();
    skin.ProcessMouse(c.X, c.Y, true, true);
    step();
    skin.ReleaseMouse();
    step();
  }
  // Ends with a repaint of everything, so the last fingerprint shows the state that all the
  // changes above add up to.
  skin.PaintAll();
  step();
  return trace;
}

}  // namespace korvane::test
