// Building a TSkin from its skin file.
#include "skin/skin.h"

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

std::unique_ptr<TSkinButton> MakeButton(const TButtonLine& line, const std::optional<Bitmap>& normal) {
  auto button = std::make_unique<TSkinButton>();
  button->Name = line.Name;
  button->MainZone = MakeHitZone(line);
  button->TextRect = button->Bounds();
  button->SpinText = button->MainZone;
  button->SpinUp = button->MainZone;
  button->SpinDown = button->MainZone;
  button->Track = button->MainZone;
  button->Thumb = button->MainZone;
  if (normal) {
    button->LineColor = normal->Pixel(line.X + line.Width / 2, line.Y + line.Height / 2);
    button->TextColor = button->LineColor ^ 0xFFFFFF;
  }
  return button;
}

}  // namespace

TSkin::TSkin(std::filesystem::path skinFolder, std::string_view iniFileName, int left, int top,
             SkinHost& host, TSkinButtonEvent event)
    : event_(std::move(event)), host_(host) {
  std::string text;
  if (const auto iniPath = FileInFolder(skinFolder, iniFileName))
    text = ReadFileText(*iniPath).value_or(std::string());
  const TSkinFile file = ReadSkinFile(IniDocument::Parse(text));

  maskPath_ = FileInFolder(skinFolder, file.Mask);
  // The pictures are independent files, each going to a member of its own: the other four load
  // on threads of their own while this one loads the normal picture, and all are in place before
  // anything else happens, so the skin is the same as when they load one after the other.
  const auto loadAside = [&skinFolder](std::string_view name) {
    // Without a thread to be had the load runs at get(), on this thread.
    return std::async(std::launch::async | std::launch::deferred,
                      [&skinFolder, name] { return LoadNamedPicture(skinFolder, name); });
  };
  std::future<std::optional<Bitmap>> over = loadAside(file.Over);
  std::future<std::optional<Bitmap>> down = loadAside(file.Down);
  std::future<std::optional<Bitmap>> disable = loadAside(file.Disable);
  std::future<std::optional<Bitmap>> thumb = loadAside(kThumbPictureFile);
  normal_ = LoadNamedPicture(skinFolder, file.Normal);
  over_ = over.get();
  down_ = down.get();
  disable_ = disable.get();
  thumb_ = thumb.get();
  startPos_ = {file.StartX, file.StartY};
  if (thumb_) thumbTransparent_ = thumb_->Pixel(0, thumb_->Height() / 2);

  buttons_.reserve(file.Buttons.size());
  for (const TButtonLine& line : file.Buttons) buttons_.push_back(MakeButton(line, normal_));

  if (normal_) backBuffer_ = *normal_;
  if (host_.HasImage()) {
    host_.ShowPicture(backBuffer_);
    host_.PlaceImage(left, top);
  }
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
