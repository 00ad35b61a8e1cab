// korvane-skin-painter: draws the skin set at build time.
//
//   korvane-skin-painter SKIN_SOURCES PROGRAM_DIR [--png PREVIEW_DIR] [--icon-theme THEME_DIR NAME]
//
// Reads every skin_*.ini of SKIN_SOURCES, copies it into PROGRAM_DIR/skins and draws its state
// pictures and mask there, together with the pictures every skin shares (slider thumb, battery,
// mouse pictures), each twice from the same shapes: NAME as the skin names it, and NAME@2x of
// twice the size for screens above a device pixel ratio of 1; the two tray icons go into
// PROGRAM_DIR itself. With --png, PNG copies of every
// window picture go to PREVIEW_DIR for looking at them. With --icon-theme, the program's icon goes
// into THEME_DIR/hicolor as NAME: PNG pictures of the usual sizes and a scalable SVG.
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "battery_art.h"
#include "fixed_pictures.h"
#include "picture_files.h"
#include "platform/file_io.h"
#include "program_icon.h"
#include "skin/picture_scale.h"
#include "skin_layout.h"
#include "window_art.h"

namespace fs = std::filesystem;
using namespace korvane::painter;
using korvane::ScaledPictureName;

namespace {

bool Fail(const std::string& message) {
  std::fprintf(stderr, "korvane-skin-painter: %s\n", message.c_str());
  return false;
}

bool Write(bool ok, const fs::path& path) {
  return ok || Fail("cannot write " + path.string());
}

std::vector<fs::path> SkinFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("skin_") && name.ends_with(".ini")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

struct Outputs {
  fs::path skins;
  fs::path program;
  fs::path preview;    // empty: no previews
  fs::path iconTheme;  // empty: no icon theme
  std::string iconName;
};

// The program's icon in the hicolor theme, where menus, docks and software centres look for it.
bool WriteIconTheme(const Outputs& out) {
  const std::vector<IconShape> shapes = ProgramIconShapes(true);
  const fs::path hicolor = out.iconTheme / "hicolor";
  for (const int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
    const fs::path folder = hicolor / QString("%1x%1").arg(side).toStdString() / "apps";
    fs::create_directories(folder);
    const fs::path path = folder / (out.iconName + ".png");
    if (!Write(WritePng(path, PaintIcon(shapes, side)), path)) return false;
  }
  const fs::path scalable = hicolor / "scalable" / "apps";
  fs::create_directories(scalable);
  const fs::path svg = scalable / (out.iconName + ".svg");
  return Write(korvane::WriteFileAtomically(svg, IconSvg(shapes)), svg);
}

// The pictures are drawn at both scales; previews show the 1x set.
constexpr int kScales[] = {1, 2};

bool WriteSkin(const fs::path& source, const Outputs& out, const SkinLayout& layout,
               const SkinPictures& pictures, int scale) {
  if (scale == 1) {
    const auto text = korvane::ReadFileText(source);
    if (!text) return Fail("cannot read " + source.string());
    const fs::path ini = out.skins / source.filename();
    if (!Write(korvane::WriteFileAtomically(ini, *text), ini)) return false;
  }
  const std::pair<const std::string&, const QImage&> states[] = {{layout.normal, pictures.normal},
                                                                 {layout.over, pictures.over},
                                                                 {layout.down, pictures.down},
                                                                 {layout.disable, pictures.disable},
                                                                 {layout.mask, pictures.mask}};
  for (const auto& [name, picture] : states) {
    const fs::path path = out.skins / ScaledPictureName(name, scale);
    const bool ok = name.ends_with(".jpg") ? WriteJpeg(path, picture) : WriteBmp(path, picture);
    if (!Write(ok, path)) return false;
    if (!out.preview.empty() && scale == 1) {
      const fs::path png = out.preview / fs::path(name).replace_extension(".png");
      if (!Write(WritePng(png, picture), png)) return false;
    }
  }
  return true;
}

bool WriteMousePictures(const Outputs& out, const std::vector<QImage>& pictures, int scale) {
  const fs::path folder = out.skins / "MouseImage";
  fs::create_directories(folder);
  for (std::size_t n = 0; n < pictures.size(); ++n) {
    const std::string name = "MouseImage" + std::to_string(n);
    const fs::path path = folder / ScaledPictureName(name + ".jpg", scale);
    if (!Write(WriteJpeg(path, pictures[n]), path)) return false;
    if (!out.preview.empty() && scale == 1 &&
        !Write(WritePng(out.preview / (name + ".png"), pictures[n]), out.preview))
      return false;
  }
  return true;
}

bool WriteScaledPictures(const Outputs& out, QSize batterySize, int scale) {
  const fs::path thumb = out.skins / ScaledPictureName("scroll_arrow_down.bmp", scale);
  if (!Write(WriteBmp(thumb, ThumbPicture(scale)), thumb)) return false;
  for (int index = 0; index < kBatteryPictures; ++index) {
    const QImage picture = BatteryPicture(index, batterySize, scale);
    const fs::path path = out.skins / ScaledPictureName(BatteryPictureName(index), scale);
    if (!Write(WriteBmp(path, picture), path)) return false;
    if (!out.preview.empty() && scale == 1) {
      const fs::path png = out.preview / fs::path(BatteryPictureName(index)).replace_extension(".png");
      if (!Write(WritePng(png, picture), png)) return false;
    }
  }
  return true;
}

bool WriteSharedPictures(const Outputs& out, QSize batterySize) {
  for (const int scale : kScales) {
    if (!WriteScaledPictures(out, batterySize, scale)) return false;
  }
  for (const bool connected : {true, false}) {
    std::vector<QImage> sizes;
    for (const int side : {16, 24, 32, 48, 64}) sizes.push_back(TrayIconPicture(side, connected));
    const fs::path path = out.program / (connected ? "Icon.ico" : "IconUnplug.ico");
    if (!Write(WriteIco(path, sizes), path)) return false;
    if (!out.preview.empty()) {
      const fs::path png = out.preview / (connected ? "Icon.png" : "IconUnplug.png");
      if (!Write(WritePng(png, sizes.back()), png)) return false;
    }
  }
  return true;
}

bool Run(const fs::path& sources, const Outputs& out) {
  std::error_code ec;
  fs::create_directories(out.skins, ec);
  if (!out.preview.empty()) fs::create_directories(out.preview, ec);
  const std::vector<fs::path> files = SkinFiles(sources);
  if (files.empty()) return Fail("no skin_*.ini in " + sources.string());
  std::vector<QImage> mousePictures[std::size(kScales)];
  QSize batterySize;
  for (const fs::path& file : files) {
    std::string error;
    const auto layout = ReadSkinLayout(file, error);
    if (!layout) return Fail(error);
    for (std::size_t s = 0; s < std::size(kScales); ++s) {
      const auto pictures = PaintSkin(*layout, kScales[s], error);
      if (!pictures) return Fail(error);
      if (!WriteSkin(file, out, *layout, *pictures, kScales[s])) return false;
      if (!pictures->mousePictures.empty()) mousePictures[s] = pictures->mousePictures;
    }
    for (const SkinElement& e : layout->elements) {
      if (e.style == "battery") batterySize = e.bounds.size();
    }
  }
  if (mousePictures[0].empty()) return Fail("no skin has the mouse picture area");
  if (batterySize.isEmpty()) return Fail("no skin has the battery picture");
  for (std::size_t s = 0; s < std::size(kScales); ++s) {
    if (!WriteMousePictures(out, mousePictures[s], kScales[s])) return false;
  }
  return WriteSharedPictures(out, batterySize) && (out.iconTheme.empty() || WriteIconTheme(out));
}

}  // namespace

int main(int argc, char** argv) {
  // The image writers are plugins found through the application, and painted labels need its
  // fonts; no window is ever shown, so no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  const auto usage = [] {
    std::fprintf(stderr,
                 "usage: korvane-skin-painter SKIN_SOURCES PROGRAM_DIR [--png PREVIEW_DIR] "
                 "[--icon-theme THEME_DIR NAME]\n");
    return 2;
  };
  if (args.size() < 3) return usage();
  const fs::path program = args[2].toStdString();
  Outputs out{program / "skins", program, {}, {}, {}};
  for (qsizetype i = 3; i < args.size(); ++i) {
    if (args[i] == "--png" && i + 1 < args.size()) {
      out.preview = args[++i].toStdString();
    } else if (args[i] == "--icon-theme" && i + 2 < args.size()) {
      out.iconTheme = args[++i].toStdString();
      out.iconName = args[++i].toStdString();
    } else {
      return usage();
    }
  }
  return Run(args[1].toStdString(), out) ? 0 : 1;
}
