#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "skin/bitmap.h"
#include "skin/picture_files.h"
#include "skin/pixel_changes.h"
#include "skin/skin_button.h"
#include "skin/skin_host.h"
#include "skin/zoned_picture.h"

namespace korvane {

// A skinned window surface: the state pictures of a skin file, its buttons, the back buffer they
// are painted into, and the mouse handling that turns the image control's events into button
// states and events. Windows address buttons by Name; an operation on a name the skin file does
// not define does nothing, and of several buttons with one name the first in file order counts.
// Every place the engine ever copies from a state picture for these buttons, whatever their kinds,
// states and values become: each button's Bounds (its main zone, spin halves, slider track, level
// gauge, and the stand-in for its own pictures lie inside some button's Bounds), grown for an arc
// slider to take in the ring's centre, from which the track fill's quadrant pieces reach out to
// the track's edges.
std::vector<Rect> CopiedZones(const std::vector<std::unique_ptr<TSkinButton>>& buttons);

// How SetCaptionStyle shows a caption: alignment and size always; kNoColor keeps TextColor, a rectangle
// narrower or lower than one pixel keeps TextRect, disable false leaves Enabled as it is.
struct CaptionStyle {
  Alignment align = Alignment::Left;
  int fontSize = 8;
  Rgb color = kNoColor;
  bool disable = false;
  bool wordWrap = false;
  Rect textRect{};
};

// What building a skin reads from its files, without its window: the skin file's buttons and
// values, the normal picture (the back buffer to be) with the zones kept of it, the other state
// pictures opened, and the thumb picture. Reading touches no host, so the skins of a window can
// be read side by side on other threads and then built on the GUI thread.
// The pictures are those of one set (see picture_scale.h): at scale 2 every picture, the back
// buffer and the zones kept have twice the skin's logical width and height; buttons, hit zones and
// every other geometry stay in logical pixels.
struct SkinFiles {
  std::filesystem::path folder;
  int scale = 1;
  std::array<std::string, 4> pictureNames;  // Normal, Over, Down, Disable
  std::string maskName;                     // as the skin file names it
  std::optional<std::filesystem::path> maskPath;
  int maskScale = 1;  // the mask's pixels per logical pixel
  Point startPos{-1, -1};
  std::vector<std::unique_ptr<TSkinButton>> buttons;
  std::vector<Rect> zones;  // CopiedZones of the buttons
  std::optional<ZonedPicture> normal;
  Bitmap backBuffer;
  std::optional<ZonedPicture> over;
  std::optional<ZonedPicture> down;
  std::optional<ZonedPicture> disable;
  std::optional<Bitmap> thumb;
  // The window shape of the mask for one transparent colour, when it was read with the files
  // (ReadWindowShape): ApplyWindowShape with that colour takes it instead of reading the mask.
  struct MaskShape {
    Rgb transparent = 0;
    std::optional<std::vector<Rect>> runs;
  };
  std::optional<MaskShape> shape;
};

// Reads folder/iniFileName and what it names. A missing or unreadable INI file gives no pictures
// and no buttons. With scale 2 the pictures of the 2x set are read when the skin has its normal
// picture at twice an even size; otherwise the 1x set (SkinFiles::scale says which).
SkinFiles ReadSkinFiles(std::filesystem::path folder, std::string_view iniFileName, int scale = 1);
// Reads the window shape of the files' mask for the transparent colour into files.shape.
void ReadWindowShape(SkinFiles& files, Rgb transparent);

class TSkin {
 public:
  // Builds the skin of skinFolder/iniFileName and shows it in the host's image control at (left,
  // top), with the picture set of the host's device pixel ratio. A missing or unreadable INI file
  // gives a skin without pictures and buttons.
  TSkin(std::filesystem::path skinFolder, std::string_view iniFileName, int left, int top, SkinHost& host,
        TSkinButtonEvent event);
  // The same from what ReadSkinFiles read.
  TSkin(SkinFiles files, int left, int top, SkinHost& host, TSkinButtonEvent event);
  ~TSkin();
  TSkin(const TSkin&) = delete;
  TSkin& operator=(const TSkin&) = delete;

  // --- input --------------------------------------------------------------------------------
  // Mouse down, move and up on the image control, all alike: (x, y) in skin coordinates; the
  // primary button's physical state and the foreground test come from the host.
  void ImageMouseEvent(int x, int y);
  // One pass of the mouse processing.
  void ProcessMouse(int x, int y, bool foreground, bool buttonDown);
  // Every zone loses hover, down and pressed; no click results.
  void ReleaseMouse();
  // A tick of the host's timer with this id.
  void TimerTick(int id);

  // --- keyboard -----------------------------------------------------------------------------
  // The keyboard focus of a window lies on at most one button of one of its skins; the skin
  // draws a mark around it in the skin set's accent colour. Without a focused button the skin
  // looks exactly as it would without a keyboard.
  // Whether the button can take the focus: shown, enabled, and a control (a level gauge or a
  // picture area is none).
  static bool Focusable(const TSkinButton& button);
  // The focus moves to the button (one of this skin's, or null: none); both are repainted.
  void SetFocus(TSkinButton* button);
  TSkinButton* Focused() const { return focused_; }
  // Space or Enter on the focused button, as a click on it would: a push button or a swatch
  // fires, a check box toggles, a radio button is checked (firing only when it was not). False
  // when there is nothing to press (no focus, or a spin box or slider, which take steps).
  bool PressFocused();
  // An arrow key on the focused button: a spin box or slider steps its value by `step` within its
  // range and fires when the value changed. False when the focused button takes no steps.
  bool StepFocused(int step);
  // The same on any button of the skin, focused or not (a screen reader's actions).
  bool Press(TSkinButton& button);
  bool Step(TSkinButton& button, int step);

  // --- rendering ----------------------------------------------------------------------------
  void PaintButton(TSkinButton& button);
  // Shows the back buffer when forced or when anything was painted since the last call.
  void Present(bool force = false);
  void PaintAll();

  // --- access operations --------------------------------------------------------------------
  TSkinButton* FindButton(std::string_view name);
  void SetCheckGroup(std::string_view name, int group);
  void SetCheckGroups(std::span<const std::string_view> names, int group);
  void SetSwatch(std::string_view name);
  void SetSwatchColor(std::string_view name, Rgb color);
  void SetCaption(std::string_view name, std::u16string_view text);
  void SetCaptionStyle(std::string_view name, std::u16string_view text, const CaptionStyle& style);
  void SetColors(std::string_view name, Rgb textColor, Rgb lineColor, bool repaint);
  void SetEnabled(std::string_view name, bool enabled);
  void SetEnabledList(std::span<const std::string_view> names, bool enabled);
  bool IsChecked(std::string_view name);
  void SetChecked(std::string_view name, bool checked);
  void SetCheckedList(std::span<const std::string_view> names, bool checked);
  void SetupSpin(std::string_view name, int minimum, int maximum, int value, bool showNumber,
                 std::u16string_view text);
  void SetSpinValue(std::string_view name, int value, std::u16string_view text);
  void SetupSlider(std::string_view name, int minimum, int maximum, int value, bool reversed);
  void SetSliderValue(std::string_view name, int value);
  void SetupLevel(std::string_view name, int minimum, int maximum, int value, int threshold, bool showText,
                  bool reversed);
  void SetLevelValue(std::string_view name, int value);
  void SetLevelThreshold(std::string_view name, int threshold);
  void MakePicture(std::string_view name);
  void ShowPictureFile(std::string_view name, const std::filesystem::path& folder, std::string_view fileName);
  void SetButtonImages(std::string_view name, const std::filesystem::path& folder,
                       std::string_view normalFile, std::string_view overFile, std::string_view downFile,
                       const Rect& rect, std::string_view maskFile);
  void MoveButtonImages(std::string_view name, std::string_view placeName);
  void BringImageToFront();
  // Shapes the owner window from the Mask picture: pixels of the transparent colour are cut out.
  void ApplyWindowShape(Rgb transparent);

  // --- the screen's device pixel ratio ------------------------------------------------------
  // Shows the picture set of another scale (see picture_scale.h), the window having moved to a
  // screen of another ratio: the state pictures, the thumb, the mask and the buttons' own
  // pictures are those of that set from now on, the pictures shown in picture areas are read
  // again, every button is painted anew as it stands (captions at the new scale, the focus mark)
  // and a window shaped before is shaped again. Nothing changes when the skin has no such set.
  void ChangePictureScale(int scale);

  // --- memory while the window is hidden ----------------------------------------------------
  // Gives back the pictures, keeping only how the back buffer and the normal picture differ from
  // the normal picture's file; whatever paints or shows the skin next brings them back first, as
  // they were. Nothing happens when that file does not read back at the back buffer's size.
  void ReleasePictures();
  // Brings released pictures back (a no-op otherwise). Should the normal picture's file have
  // changed meanwhile, the buttons are painted anew on what it holds now.
  void RestorePictures();
  bool PicturesReleased() const { return released_.has_value(); }
  // Bytes kept for the released pictures.
  std::size_t ReleasedBytes() const;

  // --- what windows and tools read ----------------------------------------------------------
  const std::vector<std::unique_ptr<TSkinButton>>& Buttons() const { return buttons_; }
  // Empty while the pictures are released. At PictureScale() pixels per logical pixel.
  const Bitmap& BackBuffer() const { return backBuffer_; }
  // 1, or 2 when the skin shows its 2x picture set.
  int PictureScale() const { return scale_; }
  // The zones of the Normal picture (present when its file loaded).
  const std::optional<ZonedPicture>& NormalPicture() const { return normal_; }
  // What the state pictures hold: their bytes of pixels.
  std::size_t StatePictureBytes() const;
  // What the buttons' own pictures hold (each shared picture once).
  std::size_t OwnPictureBytes() const;
  Point StartPos() const { return startPos_; }
  bool TimerRunning() const { return timerId_ != 0; }

 private:
  bool UpdateZone(TSkinButton& button, HitZone& zone, int x, int y, bool buttonDown, bool foreground);
  bool UpdateButton(TSkinButton& button, int x, int y, bool buttonDown, bool foreground);
  void RunEventPass(int x, int y, bool foreground, bool buttonDown);
  void Repaint(TSkinButton& button);
  void SetButtonChecked(TSkinButton& button, bool checked);
  void SetButtonSpinValue(TSkinButton& button, int value, std::u16string_view text);

  void LoadPictures();
  OwnPicture LoadCropped(const std::filesystem::path& folder, std::string_view name, int width, int height);
  void ReleaseOwnPictures();
  // Reads the button's own picture in that field again if it was released.
  void RestoreOwnPicture(TSkinButton& button, OwnPicture TSkinButton::*picture);
  void EnsurePictures() {
    if (released_) RestorePictures();
  }
  const ZonedPicture* StatePicture(const TSkinButton& button, const HitZone& zone) const;
  void CopyFromPicture(const ZonedPicture* picture, const Rect& rect);
  // The zone's state picture at rect, dimmed for a checked control that is disabled.
  void CopyStateZone(const TSkinButton& button, const HitZone& zone, const Rect& rect);
  void PaintTrackFill(const TSkinButton& button);
  void PaintThumb(const TSkinButton& button);
  void PaintNeedle(const TSkinButton& button);
  void PaintLevel(const TSkinButton& button);
  void PaintCaption(const TSkinButton& button);
  void PaintSwatch(const TSkinButton& button);
  void PaintOwnPictures(TSkinButton& button);
  // The focus mark around the focused button, what lay beneath it kept to take it off again.
  void PaintFocusMark(const TSkinButton& button);
  void RemoveFocusMark();
  void FireEvent(TSkinButton& button);

  // Rect in the back buffer's pixels.
  Rect Scaled(const Rect& rect) const;

  std::filesystem::path skinFolder_;
  int scale_ = 1;
  std::array<std::string, 4> pictureFiles_;  // Normal, Over, Down, Disable
  std::vector<Rect> zones_;                  // CopiedZones of the buttons, in the pictures' pixels
  // The state pictures keep only the zones.
  std::optional<ZonedPicture> normal_;
  std::optional<ZonedPicture> over_;
  std::optional<ZonedPicture> down_;
  std::optional<ZonedPicture> disable_;
  TSkinButtonEvent event_;
  std::optional<Bitmap> thumb_;
  Rgb thumbTransparent_ = 0;
  int thumbWidth_ = 0;  // logical
  int thumbHeight_ = 0;
  SkinHost& host_;
  int timerId_ = 0;
  std::vector<std::unique_ptr<TSkinButton>> buttons_;
  TSkinButton* captured_ = nullptr;
  TSkinButton* focused_ = nullptr;
  // The back buffer's pixels under the focus mark, and where.
  Rect markPlace_{};
  Bitmap underMark_;
  Point dragCursor_;
  bool dragging_ = false;
  bool changed_ = false;
  std::string maskName_;
  std::optional<std::filesystem::path> maskPath_;
  int maskScale_ = 1;
  // The transparent colour of the last ApplyWindowShape, if any.
  std::optional<Rgb> shapeColor_;
  // The mask's shape read with the skin's files, while the mask is the one they were read for.
  std::optional<SkinFiles::MaskShape> maskShape_;
  // The file each picture area shows (ShowPictureFile), to read it again at another scale.
  std::map<const TSkinButton*, std::pair<std::filesystem::path, std::string>> shownPictures_;
  Bitmap backBuffer_;
  Point startPos_{-1, -1};
  struct Released {
    PixelChanges backBuffer;
    PixelChanges normal;
    // The normal picture's file the changes were taken against; it stays open meanwhile.
    std::shared_ptr<const PictureFile> normalFile;
    int width = 0;
    int height = 0;
  };
  std::optional<Released> released_;
  // Fills released with how the back buffer and the normal picture differ from the normal
  // picture's file; false when the file does not have the back buffer's size.
  bool TakeChanges(const PictureFile& file, const std::filesystem::path& path, Released& released) const;
  // What the last RestorePictures applied, while the back buffer and the normal picture are still
  // exactly what it made of them: the next release takes it as it is instead of comparing them
  // with the file again.
  std::optional<Released> unpainted_;
  // Anything that writes into the back buffer or the normal picture calls this first.
  void Touched() { unpainted_.reset(); }
  // Own pictures handed out, by file (path, time written, size) and size.
  using OwnPictureKey = std::tuple<std::string, long long, std::uintmax_t, int, int>;
  std::map<OwnPictureKey, std::weak_ptr<const Bitmap>> ownPictures_;
  // The files of each button's own pictures, to read them again after they were released.
  struct OwnFiles {
    std::filesystem::path folder;
    std::array<std::string, 4> names;  // normal, over, down, mask
    int width = 0;
    int height = 0;
    bool masked = false;    // the mask loaded
    bool released = false;  // some of the pictures are still to be read again
  };
  std::map<TSkinButton*, OwnFiles> ownFiles_;
};

// Where a button's caption is laid out: the spin box's text zone, a slider's text rectangle, else
// the text rectangle less the inset on the side the caption is aligned to.
Rect CaptionRect(const TSkinButton& button);

}  // namespace korvane
