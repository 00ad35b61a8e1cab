// The operations windows call on a skin, addressing buttons by name.
#include "skin/button_values.h"
#include "skin/picture_files.h"
#include "skin/picture_loader.h"
#include "skin/picture_scale.h"
#include "skin/scaled_pictures.h"
#include "skin/skin.h"
#include "skin/skin_path.h"
#include "skin/window_shape.h"

namespace korvane {
namespace {}  // namespace

// Looks for the picture at the skin's scale first and falls back to the 1x file. At scale 2, a 40
// by 20 request crops 80 by 40 pixels from the 2x file, or crops 40 by 20 from the 1x file and
// enlarges that, so callers get back buffer pixels either way. Null means that neither file could
// be opened or the crop failed.
OwnPicture TSkin::LoadCropped(const std::filesystem::path& folder, std::string_view name, int width,
                              int height) {
  // Of the skin's set when the folder has the picture at that scale, else the 1x picture
  // enlarged (see LoadScaledPicture).
  int scale = scale_;
  auto path = scale > 1 ? FileInFolder(folder, ScaledPictureName(name, scale)) : std::nullopt;
  std::shared_ptr<const PictureFile> file = path ? PictureFiles::Shared().Open(*path) : nullptr;
  if (file == nullptr) {
    path = FileInFolder(folder, name);
    scale = 1;
    file = path ? PictureFiles::Shared().Open(*path) : nullptr;
  }
  if (file == nullptr) return nullptr;
  // The cropping loader, of which buttons given the same file, unchanged since, share one result.
  const FileIdentity& version = file->Identity();
  // Width and height are the logical ones and the scale is not part of the key. A 1x file enlarged
  // for one scale would therefore match at another, which is why ChangePictureScale clears this
  // map.
  const OwnPictureKey key{path->string(), version.modifiedNs, version.size, width, height};
  if (const auto it = ownPictures_.find(key); it != ownPictures_.end()) {
    // The map holds weak pointers, so a picture lives only as long as some button holds it. An
    // expired entry fails to lock, and the picture is loaded and stored again below.
    if (OwnPicture shared = it->second.lock()) return shared;
  }
  std::optional<Bitmap> picture = LoadPictureCropped(*path, {0, 0, width * scale, height * scale});
  if (!picture) return nullptr;
  // The scales differ only after the fallback to the 1x file.
  if (scale != scale_) picture = Enlarged(*picture, scale_);
  OwnPicture shared = std::make_shared<const Bitmap>(std::move(*picture));
  ownPictures_[key] = shared;
  return shared;
}

void TSkin::Repaint(TSkinButton& button) {
  PaintButton(button);
  Present(false);
}

// A negative group makes a check box that toggles on its own; zero or above makes a radio button,
// see SetButtonChecked. Only the fields are set here, so the change shows when the button is next
// painted.
void TSkin::SetCheckGroup(std::string_view name, int group) {
  if (TSkinButton* button = FindButton(name)) {
    button->Kind = TSkinButtonKind::skCheck;
    button->Group = group;
  }
}

void TSkin::SetCheckGroups(std::span<const std::string_view> names, int group) {
  for (const std::string_view name : names) SetCheckGroup(name, group);
}

void TSkin::SetSwatch(std::string_view name) {
  if (TSkinButton* button = FindButton(name)) button->Kind = TSkinButtonKind::skSwatch;
}

void TSkin::SetSwatchColor(std::string_view name, Rgb color) {
  if (TSkinButton* button = FindButton(name)) {
    button->SwatchColor = color;
    Repaint(*button);
  }
}

// An unchanged caption returns before the repaint, so windows can set the same text repeatedly at
// little cost.
void TSkin::SetCaption(std::string_view name, std::u16string_view text) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr || button->Caption == text) return;
  button->Caption = text;
  Repaint(*button);
}

// Unlike SetCaption this paints nothing; the new style shows when the button is next painted.
void TSkin::SetCaptionStyle(std::string_view name, std::u16string_view text, const CaptionStyle& style) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  button->Caption = text;
  if (style.textRect.Width() >= 1 && style.textRect.Height() >= 1) button->TextRect = style.textRect;
  button->WordWrap = style.wordWrap;
  button->TextAlign = style.align;
  button->FontSize = style.fontSize;
  if (style.color != kNoColor) button->TextColor = style.color;
  if (style.disable) button->Enabled = false;
}

void TSkin::SetColors(std::string_view name, Rgb textColor, Rgb lineColor, bool repaint) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  button->TextColor = textColor;
  button->LineColor = lineColor;
  if (repaint) Repaint(*button);
}

void TSkin::SetEnabled(std::string_view name, bool enabled) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr || button->Enabled == enabled) return;
  button->Enabled = enabled;
  Repaint(*button);
}

void TSkin::SetEnabledList(std::span<const std::string_view> names, bool enabled) {
  for (const std::string_view name : names) SetEnabled(name, enabled);
}

bool TSkin::IsChecked(std::string_view name) {
  const TSkinButton* button = FindButton(name);
  return button != nullptr && button->Checked;
}

// Checked and MainZone.Down are changed together throughout, so the zone's state keeps matching
// the check state. No event is fired from here.
void TSkin::SetButtonChecked(TSkinButton& button, bool checked) {
  if (button.Checked == checked) return;
  if (button.Group < 0) {
    button.Checked = checked;
    button.MainZone.Down = checked;
    Repaint(button);
    return;
  }
  // A radio button is unchecked only by checking another of its group.
  if (!checked) return;
  button.Checked = true;
  button.MainZone.Down = true;
  // The newly checked button and those it unchecks are all painted before the single Present at
  // the end, so the group is never shown with two buttons checked or none.
  PaintButton(button);
  for (const auto& other : buttons_) {
    if (other.get() == &button || other->Group != button.Group || !other->Checked) continue;
    other->Checked = false;
    other->MainZone.Down = false;
    PaintButton(*other);
  }
  Present(false);
}

void TSkin::SetChecked(std::string_view name, bool checked) {
  if (TSkinButton* button = FindButton(name)) SetButtonChecked(*button, checked);
}

void TSkin::SetCheckedList(std::span<const std::string_view> names, bool checked) {
  for (const std::string_view name : names) SetChecked(name, checked);
}

void TSkin::SetupSpin(std::string_view name, int minimum, int maximum, int value, bool showNumber,
                      std::u16string_view text) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  button->Kind = TSkinButtonKind::skSpin;
  button->SpinMin = minimum;
  button->SpinMax = maximum;
  button->ShowNumber = showNumber;
  // Kind and range are in place before the zones are made and the value is stored, since both
  // helpers work on the button as it stands.
  MakeSpinZones(*button);
  StoreSpinValue(*button, value, text);
}

// On a button that is not a spin box the value and text are ignored, but it is still repainted.
void TSkin::SetButtonSpinValue(TSkinButton& button, int value, std::u16string_view text) {
  if (button.Kind == TSkinButtonKind::skSpin) StoreSpinValue(button, value, text);
  Repaint(button);
}

void TSkin::SetSpinValue(std::string_view name, int value, std::u16string_view text) {
  if (TSkinButton* button = FindButton(name)) SetButtonSpinValue(*button, value, text);
}

void TSkin::SetupSlider(std::string_view name, int minimum, int maximum, int value, bool reversed) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  button->Kind = TSkinButtonKind::skSlider;
  button->SliderMin = minimum;
  button->SliderMax = maximum;
  button->Reversed = reversed;
  // The thumb's size is in logical pixels, as the hit zones are: a thumb picture 24 pixels wide at
  // scale 2 counts as 12. Without a thumb picture both values are 0.
  MakeSliderZones(*button, thumbWidth_, thumbHeight_);
  StoreSliderValue(*button, value);
}

void TSkin::SetSliderValue(std::string_view name, int value) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  if (button->IsSlider()) StoreSliderValue(*button, value);
  Repaint(*button);
}

void TSkin::SetupLevel(std::string_view name, int minimum, int maximum, int value, int threshold,
                       bool showText, bool reversed) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  button->Kind = TSkinButtonKind::skLevel;
  button->LevelMin = minimum;
  button->LevelMax = maximum;
  button->LevelThreshold = threshold;
  button->ShowText = showText;
  button->LevelReversed = reversed;
  StoreLevelValue(*button, value);
}

void TSkin::SetLevelValue(std::string_view name, int value) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  if (button->Kind == TSkinButtonKind::skLevel) StoreLevelValue(*button, value);
  Repaint(*button);
}

void TSkin::SetLevelThreshold(std::string_view name, int threshold) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  button->LevelThreshold = threshold;
  Repaint(*button);
}

// ShowPictureFile ignores buttons of any other kind, so this has to be called before it.
void TSkin::MakePicture(std::string_view name) {
  if (TSkinButton* button = FindButton(name)) {
    button->Kind = TSkinButtonKind::skPicture;
    button->Visible = false;
  }
}

// A file that fails to load leaves the area showing what it showed before, and the earlier entry
// in shownPictures_ stays.
void TSkin::ShowPictureFile(std::string_view name, const std::filesystem::path& folder,
                            std::string_view fileName) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr || button->Kind != TSkinButtonKind::skPicture) return;
  EnsurePictures();
  if (!normal_ || backBuffer_.IsEmpty()) return;
  const auto picture = LoadScaledPicture(folder, fileName, scale_);
  if (!picture) return;
  // The picture becomes part of the background until it is replaced.
  Touched();
  const Rect bounds = Scaled(button->Bounds());
  const Rect source{0, 0, bounds.Width(), bounds.Height()};
  // The picture goes into the normal picture as well as the back buffer, because buttons are
  // restored from the normal picture when repainted.
  normal_->WriteBlock(bounds.Left, bounds.Top, *picture, source);
  CopyBlock(backBuffer_, bounds.Left, bounds.Top, *picture, source);
  // ChangePictureScale replays these entries to read the pictures again at the new scale.
  shownPictures_[button] = {folder, std::string(fileName)};
  // The block was copied without going through PaintButton, so showing it is forced.
  Present(true);
}

// The normal, over and down pictures are taken all together or not at all; the mask is optional.
// Nothing is painted here.
void TSkin::SetButtonImages(std::string_view name, const std::filesystem::path& folder,
                            std::string_view normalFile, std::string_view overFile, std::string_view downFile,
                            const Rect& rect, std::string_view maskFile) {
  TSkinButton* button = FindButton(name);
  if (button == nullptr) return;
  const int width = rect.Width();
  const int height = rect.Height();
  button->OwnNormal = LoadCropped(folder, normalFile, width, height);
  button->OwnOver = LoadCropped(folder, overFile, width, height);
  button->OwnDown = LoadCropped(folder, downFile, width, height);
  button->OwnMask.reset();
  if (button->OwnNormal && button->OwnOver && button->OwnDown) {
    button->OwnMask = LoadCropped(folder, maskFile, width, height);
    button->ImageRect = rect;
    // The last value marks the entry as released from the start, since the over and down pictures
    // are dropped just below and RestoreOwnPicture acts only on released entries.
    ownFiles_[button] = {
        folder,
        {std::string(normalFile), std::string(overFile), std::string(downFile), std::string(maskFile)},
        width,
        height,
        button->OwnMask != nullptr,
        true};
    // The over and down pictures are drawn only while the pointer is on the button: they are
    // read again then, so a page of a dozen such buttons holds only the pictures in view.
    button->OwnOver.reset();
    button->OwnDown.reset();
  } else {
    button->OwnNormal.reset();
    button->OwnOver.reset();
    button->OwnDown.reset();
    button->ImageRect = {};
    ownFiles_.erase(button);
  }
}

// The ownFiles_ entries and each ImageRect stay, which is what lets RestoreOwnPicture bring the
// pictures back. The pixels are freed once no other button shares them.
void TSkin::ReleaseOwnPictures() {
  for (auto& [button, files] : ownFiles_) {
    button->OwnNormal.reset();
    button->OwnOver.reset();
    button->OwnDown.reset();
    button->OwnMask.reset();
    files.released = true;
  }
}

void TSkin::RestoreOwnPicture(TSkinButton& button, OwnPicture TSkinButton::*picture) {
  const auto it = ownFiles_.find(&button);
  if (it == ownFiles_.end() || !it->second.released) return;
  OwnFiles& files = it->second;
  // Each picture when it is next drawn, and its mask with it: the others may never be.
  const auto reload = [&](OwnPicture TSkinButton::*field, const std::string& file) {
    // A picture still held is kept, so only missing ones cost a load.
    if (button.*field == nullptr) button.*field = LoadCropped(files.folder, file, files.width, files.height);
  };
  if (picture == &TSkinButton::OwnNormal) reload(&TSkinButton::OwnNormal, files.names[0]);
  if (picture == &TSkinButton::OwnOver) reload(&TSkinButton::OwnOver, files.names[1]);
  if (picture == &TSkinButton::OwnDown) reload(&TSkinButton::OwnDown, files.names[2]);
  if (files.masked) reload(&TSkinButton::OwnMask, files.names[3]);
  // The entry stays released until all three pictures are held at once. After SetButtonImages,
  // drawing the over picture loads it but leaves the flag set, as the down picture is still
  // missing. A failed load also leaves it set, so the next draw tries again.
  files.released = !(button.OwnNormal && button.OwnOver && button.OwnDown);
}

// Only the position is taken from the place; the pictures keep the size they were cropped to.
// Neither button is repainted here.
void TSkin::MoveButtonImages(std::string_view name, std::string_view placeName) {
  TSkinButton* button = FindButton(name);
  TSkinButton* place = FindButton(placeName);
  if (button == nullptr || place == nullptr) return;
  button->ImageRect = place->Bounds();
  place->Visible = false;
}

void TSkin::BringImageToFront() {
  host_.BringImageToFront();
}

void TSkin::ApplyWindowShape(Rgb transparent) {
  if (!host_.HasOwner()) return;
  // Kept so that ChangePictureScale can shape the window again from the new set's mask.
  shapeColor_ = transparent;
  std::optional<std::vector<Rect>> region;
  // The shape read ahead by ReadWindowShape serves only for the same colour; for another one the
  // mask file is read now.
  if (maskShape_ && maskShape_->transparent == transparent)
    region = maskShape_->runs;
  else if (maskPath_)
    region = MaskRegion(*maskPath_, transparent);
  // The runs are in mask pixels, so the host is given the mask's scale, which can be 1 while the
  // skin's is 2. Without a mask the region is absent.
  host_.SetWindowShape(region, maskScale_);
}

}  // namespace korvane
