/*
 * Checks a skin folder by reading each window's INI file and loading the pictures it names,
 * collecting its findings as lines of text. CheckSkinFolder runs one SkinChecker over the entries
 * of WindowSkins() and then over the shared slider thumb; the checker appends to a report that its
 * caller owns. Each message starts with the name held in file_, so that name is set before a check
 * begins. Pictures are loaded only to learn whether they load and how large they are.
 */
#include "skin/skin_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>

#include "platform/file_io.h"
#include "platform/ini_document.h"
#include "platform/message_quote.h"
#include "skin/bmp_pixels.h"
#include "skin/picture_loader.h"
#include "skin/skin_file.h"
#include "skin/skin_path.h"
#include "skin/window_button_names.h"

namespace korvane {
namespace {

constexpr std::string_view kThumbPicture = "scroll_arrow_down.bmp";
// Battery pictures the frame shows in "BatteryImage", unknown level first.
constexpr std::array<std::string_view, 8> kBatteryPictures = {
    "BatteryStateNone.bmp", "BatteryState0.bmp", "BatteryState1.bmp", "BatteryState2.bmp",
    "BatteryState3.bmp",    "BatteryState4.bmp", "BatteryState5.bmp", "BatteryState6.bmp"};
// Mouse pictures of the Button page, in the folder "MouseImage": MouseImage0.jpg (no entry
// pointed at) and MouseImage1.jpg to MouseImage13.jpg (entry n pointed at or pressed).
constexpr std::string_view kMouseImageButton = "MouseImage";
constexpr int kMousePictureCount = 14;

std::string Quoted(std::string_view text) {
  return QuoteForMessage(text);
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

class SkinChecker {
 public:
  // Keeps references to both arguments, so the folder path and the report must outlive the
  // checker.
  SkinChecker(const std::filesystem::path& folder, SkinCheckReport& report)
      : folder_(folder), report_(report) {}

  void CheckWindow(const WindowSkin& window) {
    file_ = window.skinFile;
    const auto iniPath = FileInFolder(folder_, window.skinFile);
    // A name that FileInFolder does not resolve and a file that cannot be read both leave text
    // empty and share one message.
    const auto text = iniPath ? ReadFileText(*iniPath) : std::nullopt;
    if (!text) {
      Problem("skin file missing or unreadable (" + std::string(window.windowName) + ")");
      return;
    }
    // ReadSkinFile has already dropped lines that make no button, so CheckNames sees their names
    // as undefined: "Ok,10,10,0,20" has width 0 and does not count as an Ok button.
    const SkinFile skin = ReadSkinFile(IniDocument::Parse(*text));
    CheckPictures(skin);
    CheckNames(window, skin);
    if (window.skinFile == "skin_config.ini") CheckBatteryPictures();
    if (window.skinFile == "skin_button_control.ini") CheckMousePictures(skin);
  }

  // The thumb belongs to no single window, so its message carries the picture's own name instead
  // of the last skin file's.
  void CheckThumbPicture() {
    file_ = kThumbPicture;
    if (!LoadNamed(kThumbPicture)) PictureProblem("thumb", kThumbPicture, ": sliders have no thumb");
  }

 private:
  void Problem(const std::string& text) { report_.problems.push_back(std::string(file_) + ": " + text); }
  void Note(const std::string& text) { report_.notes.push_back(std::string(file_) + ": " + text); }

  // Empty both for a name with no path in the folder and for a picture that does not load;
  // PictureProblem looks the name up again to tell which.
  std::optional<Bitmap> LoadNamed(std::string_view name) const {
    const auto path = FileInFolder(folder_, name);
    return path ? LoadPicture(*path) : std::nullopt;
  }
  // "<what> picture "<name>" <why it does not load>"
  void PictureProblem(std::string_view what, std::string_view name, std::string_view suffix = {}) {
    Problem(std::string(what) + " picture " + Quoted(name) + " " + SkinPictureProblem(folder_, name) +
            std::string(suffix));
  }

  // Normal sets the size the other pictures are measured against. Without it the check ends after
  // one problem, as sizes, mask and button places would have nothing to compare with.
  void CheckPictures(const SkinFile& skin) {
    if (skin.Normal.empty()) {
      Problem("no Normal picture named in [SCREEN]");
      return;
    }
    const auto normal = LoadNamed(skin.Normal);
    if (!normal) {
      PictureProblem("Normal", skin.Normal);
      return;
    }
    const struct {
      std::string_view key;
      const std::string& name;
      bool required;
    } states[] = {{"Over", skin.Over, true}, {"Down", skin.Down, true}, {"Disable", skin.Disable, false}};
    for (const auto& state : states) {
      if (state.name.empty()) {
        if (state.required)
          Problem("no " + std::string(state.key) + " picture named in [SCREEN]");
        else
          Note("no " + std::string(state.key) + " picture (Normal stands in)");
        continue;
      }
      // `required` matters only for a name left empty: a Disable picture that is named but does
      // not load is a problem too.
      const auto picture = LoadNamed(state.name);
      if (!picture)
        PictureProblem(state.key, state.name);
      else
        CheckSize(state.key, state.name, picture->Width(), picture->Height(), *normal);
    }
    CheckMask(skin, *normal);
    CheckButtonPlaces(skin, *normal);
  }

  // A button reaching outside the picture is drawn and hit only in the part inside it.
  void CheckButtonPlaces(const SkinFile& skin, const Bitmap& normal) {
    for (const ButtonLine& line : skin.Buttons) {
      // In a picture 200 pixels wide, a button 40 wide passes at x 160 (160 + 40 = 200) and is
      // noted at x 161. The sums cannot overflow, because the parser clamps each number to 1 <<
      // 24.
      if (line.X >= 0 && line.Y >= 0 && line.X + line.Width <= normal.Width() &&
          line.Y + line.Height <= normal.Height())
        continue;
      Note("button " + Quoted(line.Name) + " at " + std::to_string(line.X) + "," + std::to_string(line.Y) +
           " " + SizeText(line.Width, line.Height) + " reaches outside the " +
           SizeText(normal.Width(), normal.Height()) + " Normal picture");
    }
  }

  void CheckSize(std::string_view key, std::string_view name, int width, int height, const Bitmap& normal) {
    if (width == normal.Width() && height == normal.Height()) return;
    Problem(std::string(key) + " picture " + Quoted(name) + " is " + SizeText(width, height) +
            ", Normal is " + SizeText(normal.Width(), normal.Height()));
  }

  void CheckMask(const SkinFile& skin, const Bitmap& normal) {
    if (skin.Mask.empty()) {
      Note("no Mask picture (the window keeps its full rectangle)");
      return;
    }
    const auto path = FileInFolder(folder_, skin.Mask);
    // The mask goes through the bitmap reader, not LoadNamed; the `true` passed below asks for the
    // reason from the bitmap side as well.
    const auto mask = path ? LoadBmpPixels(*path) : std::nullopt;
    if (!mask) {
      Problem("Mask picture " + Quoted(skin.Mask) + " " + SkinPictureProblem(folder_, skin.Mask, true));
      return;
    }
    const int depth = mask->BitsPerPixel();
    if (depth != 8 && depth != 16 && depth != 24 && depth != 32)
      Problem("Mask picture " + Quoted(skin.Mask) + " has " + std::to_string(depth) +
              " bits per pixel; only 8, 16, 24 and 32 give a window shape");
    CheckSize("Mask", skin.Mask, mask->Width(), mask->Height(), normal);
  }

  void CheckNames(const WindowSkin& window, const SkinFile& skin) {
    // A missing name that several groups list is reported once, and the first of those groups
    // decides whether it is a problem or a note. AnyOf groups neither read nor fill this set.
    std::set<std::string_view> reported;
    auto defined = [&skin](std::string_view name) {
      return std::any_of(skin.Buttons.begin(), skin.Buttons.end(),
                         [name](const ButtonLine& line) { return line.Name == name; });
    };
    for (const NameGroup& group : window.groups) {
      if (group.need == NameNeed::AnyOf) {
        if (std::none_of(group.names.begin(), group.names.end(), defined)) {
          std::string names;
          for (const std::string_view name : group.names) names += (names.empty() ? "" : ", ") + Quoted(name);
          Problem("missing button: one of " + names);
        }
        continue;
      }
      for (const std::string_view name : group.names) {
        if (defined(name) || !reported.insert(name).second) continue;
        if (group.need == NameNeed::Required)
          Problem("missing button " + Quoted(name));
        else
          Note("optional button " + Quoted(name) + " not defined");
      }
    }
  }

  void CheckBatteryPictures() {
    for (const std::string_view name : kBatteryPictures) {
      if (!LoadNamed(name)) PictureProblem("battery", name);
    }
  }

  void CheckMousePictures(const SkinFile& skin) {
    const bool hasMouseImage =
        std::any_of(skin.Buttons.begin(), skin.Buttons.end(),
                    [](const ButtonLine& line) { return line.Name == kMouseImageButton; });
    // Without a MouseImage button the mouse pictures are not checked; whether the button itself
    // must exist is left to CheckNames.
    if (!hasMouseImage) return;
    for (int n = 0; n < kMousePictureCount; ++n) {
      const std::string name = "MouseImage/MouseImage" + std::to_string(n) + ".jpg";
      if (!LoadNamed(name)) PictureProblem("mouse", name);
    }
  }

  const std::filesystem::path& folder_;
  SkinCheckReport& report_;
  std::string_view file_;
};

}  // namespace

std::string SkinPictureProblem(const std::filesystem::path& folder, std::string_view name, bool mask) {
  // The lookup's own reason comes first, since a name without a path has no file to examine. Only
  // a file that was found is asked why it does not read.
  const SkinFileLookup file = LookUpSkinFile(folder, name);
  if (!file.path) return file.problem;
  return mask ? BitmapFileProblem(*file.path) : korvane::PictureProblem(*file.path);
}

SkinCheckReport CheckSkinFolder(const std::filesystem::path& folder) {
  SkinCheckReport report;
  SkinChecker checker(folder, report);
  // One checker serves all windows in turn, so the messages follow the order of WindowSkins(),
  // with the thumb's last.
  for (const WindowSkin& window : WindowSkins()) checker.CheckWindow(window);
  checker.CheckThumbPicture();
  return report;
}

}  // namespace korvane
