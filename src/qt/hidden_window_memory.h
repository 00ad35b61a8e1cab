#pragma once

#include <QObject>
#include <QWidget>
#include <vector>

namespace korvane {

class QtSkinHost;

// While a skinned window is hidden it gives back what showing it rebuilds in a few milliseconds:
// the pictures of its skins (TSkin::ReleasePictures) and the window's backing store, and the heap
// hands what that freed back to the system; once every window is hidden, so do the mapped pages
// of the picture files (PictureFiles), which stay open. Showing the window brings the pictures back before it
// paints. A window painted while hidden (a battery reading, the refresh before it is shown) gets
// its pictures back for that and gives them back again once the event that painted is through.
// One per top-level window, made by the first skin host on it; the hosts register themselves.
class HiddenWindowMemory final : public QObject {
 public:
  static HiddenWindowMemory& Of(QWidget& window);

  void Add(QtSkinHost* host);
  void Remove(QtSkinHost* host);
  // A skin of the window showed a new picture.
  void Painted();
  // Gives back now what the window holds if it is hidden (also a window never shown yet).
  void ReleaseIfHidden();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit HiddenWindowMemory(QWidget& window);
  void ScheduleRelease();

  QWidget& window_;
  std::vector<QtSkinHost*> hosts_;
  // The window gave its memory back since it was last shown: what it paints while hidden is
  // given back again.
  bool released_ = false;
  bool releasePending_ = false;
};

}  // namespace korvane
