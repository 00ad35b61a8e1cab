#include "qt/hidden_window_memory.h"

#include <QApplication>
#include <QBackingStore>
#include <QEvent>
#include <QTimer>
#include <algorithm>

#include "platform/freed_memory.h"
#include "qt/qt_skin_host.h"
#include "skin/picture_files.h"
#include "skin/skin.h"

namespace korvane {

HiddenWindowMemory::HiddenWindowMemory(QWidget& window) : QObject(&window), window_(window) {
  window.installEventFilter(this);
}

HiddenWindowMemory& HiddenWindowMemory::Of(QWidget& window) {
  // The class has no meta-object of its own, so qobject_cast (and findChild) cannot tell it apart.
  for (QObject* child : window.children()) {
    if (auto* memory = dynamic_cast<HiddenWindowMemory*>(child)) return *memory;
  }
  return *new HiddenWindowMemory(window);
}

void HiddenWindowMemory::Add(QtSkinHost* host) {
  hosts_.push_back(host);
}

void HiddenWindowMemory::Remove(QtSkinHost* host) {
  hosts_.erase(std::remove(hosts_.begin(), hosts_.end(), host), hosts_.end());
}

void HiddenWindowMemory::Painted() {
  if (released_ && !window_.isVisible()) ScheduleRelease();
}

bool HiddenWindowMemory::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    if (event->type() == QEvent::Hide) {
      ScheduleRelease();
    } else if (event->type() == QEvent::Show) {
      // Before the first paint: the image widgets paint straight from the back buffers.
      released_ = false;
      for (QtSkinHost* host : hosts_) {
        if (TSkin* skin = host->Skin()) skin->RestorePictures();
      }
    }
  }
  return QObject::eventFilter(watched, event);
}

void HiddenWindowMemory::ScheduleRelease() {
  if (releasePending_) return;
  releasePending_ = true;
  // Once the event at hand is through: whatever it still paints comes first.
  QTimer::singleShot(0, this, [this] {
    releasePending_ = false;
    ReleaseIfHidden();
  });
}

void HiddenWindowMemory::ReleaseIfHidden() {
  if (window_.isVisible()) return;
  for (QtSkinHost* host : hosts_) {
    if (TSkin* skin = host->Skin()) skin->ReleasePictures();
  }
  // The backing store shrunk to a pixel lets go of its window-sized buffer (shared memory with
  // the X server); the next paint after showing sizes it to the window again.
  if (QBackingStore* store = window_.backingStore(); store != nullptr && store->size().width() > 1) {
    const QRegion pixel(0, 0, 1, 1);
    store->resize(QSize(1, 1));
    store->beginPaint(pixel);
    store->endPaint();
  }
  // With every window of the program hidden, the picture files' mapped pages go too: they are
  // the files' own (clean), read again from the system's cache by the next show.
  const QWidgetList windows = QApplication::topLevelWidgets();
  if (std::none_of(windows.begin(), windows.end(), [](const QWidget* w) { return w->isVisible(); }))
    PictureFiles::Shared().DropResidentPages();
  ReturnFreedMemory();
  released_ = true;
}

}  // namespace korvane
