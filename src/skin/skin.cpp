// Building a TSkin from its skin file.
#include "skin/skin.h"

#include <algorithm>

#include "platform/file_io.h"
#include "platform/ini_document.h"
#include "skin/bmp_direct_load.h"
#include "skin/picture_files.h"
#include "skin/picture_loader.h"
#include "skin/picture_scale.h"
#include "skin/pixel_changes.h"
#include "skin/scaled_pictures.h"
#include "skin/skin_file.h"
#include "skin/skin_path.h"
#include "skin/window_shape.h"

namespace korvane {
namespace {

constexpr std::string_view kThumbPictureFile = "scroll_arrow_down.bmp";

std::optional<Bitmap> LoadNamedPicture(const std::filesystem::path& folder, std::string_view name) {
  const auto path = FileInFolder(folder, name);
  if (!path) return std::nullopt;
  return LoadPicture(*path);
}

std::optional<ZonedPicture> LoadNamedZones(const std::filesystem::path& folder, std::string_view name,
                                           std::span<const Rect> zones) {
  const auto path = FileInFolder(folder, name);
  if (!path) return std::nullopt;
  return LoadPictureZones(*path, zones);
}

std::unique_ptr<TSkinButton> MakeButton(const ButtonLine& line) {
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

std::vector<Rect> CopiedZones(const std::vector<std::unique_ptr<TSkinButton>>& buttons) {
  std::vector<Rect> zones;
  zones.reserve(buttons.size());
  for (const auto& button : buttons) {
    Rect zone = button->Bounds();
    const HitZone& main = button->MainZone;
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

namespace {

struct StatePictures {
  std::optional<ZonedPicture> normal;
  Bitmap backBuffer;
  std::optional<ZonedPicture> over;
  std::optional<ZonedPicture> down;
  std::optional<ZonedPicture> disable;
};

// The state pictures of the set of `scale`, zones in that set's pixels; an absent normal picture
// of a 2x set, or one of an odd size, leaves all of them absent.
StatePictures LoadStatePictures(const std::filesystem::path& folder, const std::array<std::string, 4>& names,
                                const std::vector<Rect>& zones, int scale) {
  StatePictures pictures;
  // The back buffer starts as the normal picture itself; of the normal picture only the zones are
  // kept beside it, to restore what the buttons paint over.
  std::optional<Bitmap> whole = LoadNamedPicture(folder, ScaledPictureName(names[0], scale));
  if (whole && (whole->Width() % scale != 0 || whole->Height() % scale != 0)) whole.reset();
  if (!whole) return pictures;
  pictures.normal = ZonedPicture::Crop(*whole, zones);
  pictures.backBuffer = std::move(*whole);
  // Opening these reads their headers only (their pieces are read when drawn from); a skin
  // without buttons never copies from them.
  if (!zones.empty()) {
    pictures.over = LoadNamedZones(folder, ScaledPictureName(names[1], scale), zones);
    pictures.down = LoadNamedZones(folder, ScaledPictureName(names[2], scale), zones);
    pictures.disable = LoadNamedZones(folder, ScaledPictureName(names[3], scale), zones);
  }
  return pictures;
}

// The mask of the set of `scale` with its scale: NAME@2x beside the mask when the folder has it
// (a skin may lack it and keep the 1x mask), else the mask itself.
std::pair<std::optional<std::filesystem::path>, int> MaskOfSet(const std::filesystem::path& folder,
                                                               const std::string& name, int scale) {
  if (!name.empty() && scale > 1) {
    std::error_code ec;
    auto scaled = FileInFolder(folder, ScaledPictureName(name, scale));
    if (scaled && std::filesystem::is_regular_file(*scaled, ec)) return {std::move(scaled), scale};
  }
  return {FileInFolder(folder, name), 1};
}

}  // namespace

SkinFiles ReadSkinFiles(std::filesystem::path folder, std::string_view iniFileName, int scale) {
  SkinFiles files;
  std::string text;
  if (const auto iniPath = FileInFolder(folder, iniFileName))
    text = ReadFileText(*iniPath).value_or(std::string());
  const SkinFile file = ReadSkinFile(IniDocument::Parse(text));

  files.maskName = file.Mask;
  files.pictureNames = {file.Normal, file.Over, file.Down, file.Disable};
  files.startPos = {file.StartX, file.StartY};
  files.buttons.reserve(file.Buttons.size());
  for (const ButtonLine& line : file.Buttons) files.buttons.push_back(MakeButton(line));
  const std::vector<Rect> zones = CopiedZones(files.buttons);

  // Skins without a 2x set show their 1x set.
  StatePictures pictures;
  files.scale = 1;
  if (scale > 1) {
    pictures = LoadStatePictures(folder, files.pictureNames, ScaledRects(zones, scale), scale);
    if (pictures.normal) files.scale = scale;
  }
  if (files.scale == 1) pictures = LoadStatePictures(folder, files.pictureNames, zones, 1);
  files.zones = ScaledRects(zones, files.scale);
  std::tie(files.maskPath, files.maskScale) = MaskOfSet(folder, file.Mask, files.scale);
  // The back buffer is still the normal picture as its file holds it.
  for (const auto& button : files.buttons) {
    if (!pictures.normal) break;
    const Rect& b = button->Bounds();
    button->LineColor = pictures.backBuffer.Pixel((b.Left + b.Width() / 2) * files.scale,
                                                  (b.Top + b.Height() / 2) * files.scale);
    button->TextColor = button->LineColor ^ kWhite;
  }
  files.normal = std::move(pictures.normal);
  files.backBuffer = std::move(pictures.backBuffer);
  files.over = std::move(pictures.over);
  files.down = std::move(pictures.down);
  files.disable = std::move(pictures.disable);
  files.thumb = LoadScaledPicture(folder, kThumbPictureFile, files.scale);
  files.folder = std::move(folder);
  return files;
}

void ReadWindowShape(SkinFiles& files, Rgb transparent) {
  files.shape = SkinFiles::MaskShape{transparent, std::nullopt};
  if (files.maskPath) files.shape->runs = MaskRegion(*files.maskPath, transparent);
}

TSkin::TSkin(std::filesystem::path skinFolder, std::string_view iniFileName, int left, int top,
             SkinHost& host, TSkinButtonEvent event)
    : TSkin(ReadSkinFiles(std::move(skinFolder), iniFileName, host.PictureScale()), left, top, host,
            std::move(event)) {}

TSkin::TSkin(SkinFiles files, int left, int top, SkinHost& host, TSkinButtonEvent event)
    : skinFolder_(std::move(files.folder)),
      scale_(files.scale),
      pictureFiles_(std::move(files.pictureNames)),
      zones_(std::move(files.zones)),
      normal_(std::move(files.normal)),
      over_(std::move(files.over)),
      down_(std::move(files.down)),
      disable_(std::move(files.disable)),
      event_(std::move(event)),
      thumb_(std::move(files.thumb)),
      host_(host),
      buttons_(std::move(files.buttons)),
      maskName_(std::move(files.maskName)),
      maskPath_(std::move(files.maskPath)),
      maskScale_(files.maskScale),
      maskShape_(std::move(files.shape)),
      backBuffer_(std::move(files.backBuffer)),
      startPos_(files.startPos) {
  if (thumb_) {
    thumbTransparent_ = thumb_->Pixel(0, thumb_->Height() / 2);
    thumbWidth_ = thumb_->Width() / scale_;
    thumbHeight_ = thumb_->Height() / scale_;
  }
  if (host_.HasImage()) {
    host_.ShowPicture(backBuffer_, scale_);
    host_.PlaceImage(left, top);
  }
}

void TSkin::LoadPictures() {
  Touched();
  StatePictures pictures = LoadStatePictures(skinFolder_, pictureFiles_, zones_, scale_);
  normal_ = std::move(pictures.normal);
  backBuffer_ = std::move(pictures.backBuffer);
  over_ = std::move(pictures.over);
  down_ = std::move(pictures.down);
  disable_ = std::move(pictures.disable);
}

void TSkin::ChangePictureScale(int scale) {
  if (scale < 1 || scale == scale_) return;
  Touched();
  std::vector<Rect> logical;
  logical.reserve(zones_.size());
  for (const Rect& z : zones_)
    logical.push_back({z.Left / scale_, z.Top / scale_, z.Right / scale_, z.Bottom / scale_});
  std::vector<Rect> zones = ScaledRects(logical, scale);
  StatePictures pictures = LoadStatePictures(skinFolder_, pictureFiles_, zones, scale);
  // No such set (a skin without 2x pictures): the one shown stays.
  if (!pictures.normal) return;
  scale_ = scale;
  zones_ = std::move(zones);
  normal_ = std::move(pictures.normal);
  backBuffer_ = std::move(pictures.backBuffer);
  over_ = std::move(pictures.over);
  down_ = std::move(pictures.down);
  disable_ = std::move(pictures.disable);
  // What was painted while the pictures were released is painted anew below.
  released_.reset();
  thumb_ = LoadScaledPicture(skinFolder_, kThumbPictureFile, scale_);
  if (thumb_) thumbTransparent_ = thumb_->Pixel(0, thumb_->Height() / 2);
  std::tie(maskPath_, maskScale_) = MaskOfSet(skinFolder_, maskName_, scale_);
  maskShape_.reset();
  // The buttons' own pictures are read at the new scale when next drawn.
  ReleaseOwnPictures();
  ownPictures_.clear();
  // The focus mark is drawn again with the focused button; what lay under it is gone with the
  // old back buffer.
  markPlace_ = {};
  underMark_ = Bitmap();
  // The pictures shown in picture areas are part of the background: shown again from their files.
  const auto shown = shownPictures_;
  for (const auto& [button, file] : shown) ShowPictureFile(button->Name, file.first, file.second);
  PaintAll();
  if (shapeColor_) ApplyWindowShape(*shapeColor_);
}

bool TSkin::TakeChanges(const PictureFile& file, const std::filesystem::path& path,
                        Released& released) const {
  // The differences are taken against the file's bytes where they lie; only a picture that is no
  // plain 24-bit bitmap is decoded for it.
  if (const std::optional<Bmp24Rows> rows = Bmp24Rows::Of(file.Bytes())) {
    if (rows->Width() != backBuffer_.Width() || rows->Height() != backBuffer_.Height()) return false;
    released.backBuffer = PixelChanges::Between(*rows, backBuffer_);
    released.normal = PixelChanges::Between(*rows, *normal_);
    return true;
  }
  const std::optional<Bitmap> decoded = LoadPicture(path);
  if (!decoded || decoded->Width() != backBuffer_.Width() || decoded->Height() != backBuffer_.Height())
    return false;
  released.backBuffer = PixelChanges::Between(*decoded, backBuffer_);
  released.normal = PixelChanges::Between(ZonedPicture::Crop(*decoded, zones_), *normal_);
  return true;
}

void TSkin::ReleasePictures() {
  if (released_ || !normal_ || backBuffer_.IsEmpty()) return;
  const auto path = FileInFolder(skinFolder_, ScaledPictureName(pictureFiles_[0], scale_));
  std::shared_ptr<const PictureFile> file = path ? PictureFiles::Shared().Open(*path) : nullptr;
  if (file == nullptr) return;
  Released released;
  if (unpainted_ && unpainted_->normalFile == file) {
    // Nothing was painted since the pictures came back: the differences are those applied then.
    released = std::move(*unpainted_);
  } else if (!TakeChanges(*file, *path, released)) {
    return;
  }
  unpainted_.reset();
  released.normalFile = std::move(file);
  released.width = backBuffer_.Width();
  released.height = backBuffer_.Height();
  released_ = std::move(released);
  // The normal picture stays present, only without pixels, so the skin keeps counting as built.
  normal_ = ZonedPicture(released_->width, released_->height, {});
  backBuffer_ = Bitmap();
  over_.reset();
  down_.reset();
  disable_.reset();
  ReleaseOwnPictures();
}

void TSkin::RestorePictures() {
  if (!released_) return;
  Released released = std::move(*released_);
  released_.reset();
  backBuffer_ = Bitmap();
  normal_.reset();
  // The files are still open: nothing is read from the disk unless a file changed meanwhile.
  LoadPictures();
  const auto path = FileInFolder(skinFolder_, ScaledPictureName(pictureFiles_[0], scale_));
  if (normal_ && !backBuffer_.IsEmpty() && path &&
      PictureFiles::Shared().Open(*path) == released.normalFile) {
    released.backBuffer.ApplyTo(backBuffer_);
    released.normal.ApplyTo(*normal_);
    unpainted_ = std::move(released);
    return;
  }
  // The normal picture's file changed or went away meanwhile: what was painted is drawn anew on
  // what there is now.
  if (backBuffer_.IsEmpty()) backBuffer_ = Bitmap::Create(released.width, released.height).value_or(Bitmap());
  if (!normal_) normal_ = ZonedPicture(released.width, released.height, {});
  PaintAll();
}

std::size_t TSkin::OwnPictureBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, picture] : ownPictures_) {
    if (const OwnPicture held = picture.lock()) bytes += held->Bytes().size();
  }
  return bytes;
}

std::size_t TSkin::ReleasedBytes() const {
  return released_ ? released_->backBuffer.Bytes() + released_->normal.Bytes() : 0;
}

std::size_t TSkin::StatePictureBytes() const {
  std::size_t bytes = 0;
  for (const auto* picture : {&normal_, &over_, &down_, &disable_}) {
    if (*picture) bytes += (*picture)->PixelBytes();
  }
  return bytes;
}

Rect TSkin::Scaled(const Rect& rect) const {
  return ScaledRect(rect, scale_);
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
