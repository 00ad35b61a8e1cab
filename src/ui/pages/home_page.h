#pragma once

#include <QMenu>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "app/program_following.h"
#include "platform/file_io.h"
#include "skin/skin.h"
#include "ui/pages/main_window_page.h"

namespace korvane {

// The Home page: the mouse, and the programs whose profile the mouse takes while they are in
// front. Each row is a binding (program, profile) with a profile choice of its own; a last row says
// that every other program gets the profile chosen in the window. Add offers the programs that
// have a window now, or a typed name; Remove takes the chosen row away; the switch turns
// following on and off, and says why it cannot be had where the session hides the program in
// front (Wayland). Every change is written to the bindings file at once.
class HomePage final : public MainWindowPage {
 public:
  static constexpr std::size_t kRows = 6;

  struct Environment {
    // Nothing before the window's start-up went through.
    std::function<ProgramFollowing*()> following;
    // The profile chosen in the window (CurrentProfile): every program without a binding.
    std::function<int()> windowProfile;
    // The profile a newly added program gets: the one shown for editing.
    std::function<int()> editedProfile;
    // Opens the menu below the button; the item chosen, or nothing.
    std::function<QAction*(QMenu&, const TSkinButton&)> chooseBelow;
    // Asks for a program's name; nothing when the user cancelled.
    std::function<std::optional<std::string>()> askProgramName;
    std::function<void(const FileErrors&)> reportUnsaved;
  };

  explicit HomePage(Environment environment);

  void Setup(TSkin& skin) override;
  // The rows from the bindings, the switch from the setting.
  void Refresh() override;
  void ApplyCaptions(TSkin& skin) override;
  void HandleEvent(TSkin& skin, TSkinButton& button) override;

  // The binding chosen for Remove, as its place in the bindings.
  std::optional<std::size_t> Selected() const { return selected_; }
  std::size_t FirstShown() const { return first_; }

 private:
  const ProgramBindings& Bindings() const;
  void Bind(const std::string& program, int profile);
  void AddBinding(const TSkinButton& button);
  void ChooseProfile(std::size_t binding, const TSkinButton& button);
  void RemoveSelected();
  void Scroll(int rows);
  void Report(const WriteResult& written);

  Environment env_;
  std::size_t first_ = 0;
  std::optional<std::size_t> selected_;
};

}  // namespace korvane
