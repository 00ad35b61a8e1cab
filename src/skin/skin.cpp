// Building a TSkin from its skin file.
#include "skin/skin.h"

#include <algorithm>
#include <future>

#include "platform/file_io.h"
#include "platform/ini_document.h"
#include "skin/picture_loader.h"
#include "skin/skin_file.h"
#include "skin/skin_path.h"

namespace korvane {
namespace {

constexpr std::string_view kThumbPictureFile = "scroll_arrow_down.bmp";

std::optional<Bitmap> LoadNamedPicture(const std::filesystem::path& folder, std::string_view name) {
  const auto path = FileInFolder(folder, name);
  if (!path) return std::nullopt;
  return LoadPicture(*path);
}

std::optional<ZonedPicture> LoadNamedZones(const std::filesystem::path& folder, std::string_view name,
                                           std::span<const TRect> zones) {
  const auto path = FileInFolder(folder, name);
  if (!path) return std::nullopt;
  return LoadPictureZones(*path, zones);
}

std::unique_ptr<TSkinButton> MakeButton(const TButtonLine& line) {
  auto button = std::make_unique<TSkinButton>();
  button->Name = line.Name;
  button->MainZone = MakeHitZone(line);
  button->TextRect = button->Bounds();
  button->SpinText = button->MainZone;
  button->SpinUp = button->MainZone;
  button->SpinDown = button->MainZone;
  button->Track = button->MainZone;
  button->Thumb = button->MainZone;
  return button;
}

}  // namespace

std::vector<TRect> CopiedZones(const std::vector<std::unique_ptr<TSkinButton>>& buttons) {
  std::vector<TRect> zones;
  zones.reserve(buttons.size());
  for (const auto& button : buttons) {
    TRect zone = button->Bounds();
    const THitZone& main = button->MainZone;
    if (main.Arc) {
      zone.Left = std::min(zone.Left, main.CenterX);
      zone.Top = std::min(zone.Top, main.CenterY);
      zone.Right = std::max(zone.Right, main.CenterX + 1);
      zone.Bottom = std::max(zone.Bottom, main.CenterY + 1);
    }
    zones.push_back(zone);
  }
  return zones;
}

TSkin::TSkin(std::filesystem::path skinFolder, std::string_view iniFileName, int left, int top,
             SkinHost& host, TSkinButtonEvent event)
    : event_(std::move(event)), host_(host) {
  std::string text;
  if (const auto iniPath = FileInFolder(skinFolder, iniFileName))
    text = ReadFileText(*iniPath).value_or(std::string());
  const TSkinFile file = ReadSkinFile(IniDocument::Parse(text));

  maskPath_ = FileInFolder(skinFolder, file.Mask);
  buttons_.reserve(file.Buttons.size());
  for (const TButtonLine& line : file.Buttons) buttons_.push_back(MakeButton(line));
  const std::vector<TRect> zones = CopiedZones(buttons_);

  // The pictures are independent files, each going to a member of its own: the state pictures
  // load their zones on threads of their own while this one loads the normal picture into the
  // back buffer, and all are in place before anything else happens, so the skin is the same as
  // when they load one after the other. A skin without buttons never copies from them.
  const auto loadAside = [&skinFolder, &zones](std::string_view name) {
    // Without a thread to be had the load runs at get(), on this thread.
    return std::async(std::launch::async | std::launch::deferred, [&skinFolder, &zones, name] {
      return zones.empty() ? std::nullopt : LoadNamedZones(skinFolder, name, zones);
    });
  };
  std::future<std::optional<ZonedPicture>> over = loadAside(file.Over);
  std::future<std::optional<ZonedPicture>> down = loadAside(file.Down);
  std::future<std::optional<ZonedPicture>> disable = loadAside(file.Disable);
  std::future<std::optional<Bitmap>> thumb =
      std::async(std::launch::async | std::launch::deferred,
                 [&skinFolder] { return LoadNamedPicture(skinFolder, kThumbPictureFile); });
  // The back buffer starts as the normal picture itself; of the normal picture only the zones are
  // kept beside it, to restore what the buttons paint over.
  if (std::optional<Bitmap> whole = LoadNamedPicture(skinFolder, file.Normal)) {
    normal_ = ZonedPicture::Crop(*whole, zones);
    for (const auto& button : buttons_) {
      const TRect& b = button->Bounds();
      button->LineColor = whole->Pixel(b.Left + b.Width() / 2, b.Top + b.Height() / 2);
      button->TextColor = button->LineColor ^ 0xFFFFFF;
    }
    backBuffer_ = std::move(*whole);
  }
  over_ = over.get();
  down_ = down.get();
  disable_ = disable.get();
  thumb_ = thumb.get();
  startPos_ = {file.StartX, file.StartY};
  if (thumb_) thumbTransparent_ = thumb_->Pixel(0, thumb_->Height() / 2);

  if (host_.HasImage()) {
    host_.ShowPicture(backBuffer_);
    host_.PlaceImage(left, top);
  }
}

std::size_t TSkin::StatePictureBytes() const {
  std::size_t bytes = 0;
  for (const auto* picture : {&normal_, &over_, &down_, &disable_}) {
    if (*picture) bytes += (*picture)->PixelBytes();
  }
  return bytes;
}

TSkin::~TSkin() {
  if (timerId_ != 0) host_.StopTimer(timerId_);
}

TSkinButton* TSkin::FindButton(std::string_view name) {
  for (const auto& button : buttons_) {
    if (button->Name == name) return button.get();
  }
  return nullptr;
}

}  // namespace korvane
