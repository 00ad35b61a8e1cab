#pragma once

#include <memory>
#include <string_view>

#include "localization/language_string.h"
#include "qt/qt_skin_host.h"
#include "skin/skin.h"

namespace korvane {

class SkinImageWidget;

// A skin of the main window with the host that shows it.
struct SkinSlot {
  std::unique_ptr<QtSkinHost> host;
  std::unique_ptr<TSkin> skin;

  SkinImageWidget* Image() const { return host ? host->Image() : nullptr; }
  // The skin before its host: the skin stops its timer through the host.
  void Free() {
    skin.reset();
    host.reset();
  }
};

// Where a page stands in the main window: its skin file, the frame's tab that shows it and the
// tab's caption.
struct PagePlace {
  std::string_view skinFile;
  std::string_view tab;
  LanguageString tabCaption;
};

// One page of the main window, shown in the frame's page place while its tab is checked. The
// window builds the page's skin from its skin file and keeps it here, sets the page up once the
// skin is built, refreshes it whenever the edited profile changes, and offers each of its button
// events to the common commands (profile bar, OK, Apply, ...) before HandleEvent.
class MainWindowPage {
 public:
  explicit MainWindowPage(PagePlace place) : place_(place) {}
  virtual ~MainWindowPage() = default;
  MainWindowPage(const MainWindowPage&) = delete;
  MainWindowPage& operator=(const MainWindowPage&) = delete;

  // Turns the page's buttons into their kinds, once, after its skin is built.
  virtual void Setup(TSkin& skin) = 0;
  // Brings the page in line with the edited profile; a page not built yet is brought in line when
  // it is built.
  virtual void Refresh() = 0;
  // The page's captions from the current string list; the window repaints the skin afterwards.
  virtual void ApplyCaptions(TSkin& skin) = 0;
  // The page's own buttons; the window has offered the common commands first.
  virtual void HandleEvent(TSkin& skin, TSkinButton& button) = 0;

  const PagePlace& Place() const { return place_; }
  // The page's skin; nothing before it is built or when its files are missing.
  TSkin* Skin() const { return slot_.skin.get(); }
  SkinImageWidget* Image() const { return slot_.Image(); }
  SkinSlot& Slot() { return slot_; }

 private:
  PagePlace place_;
  SkinSlot slot_;
};

}  // namespace korvane
