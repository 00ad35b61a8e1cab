#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "skin/skin.h"

namespace korvane {

// The order in which Tab and Shift+Tab move the keyboard focus through the controls of a window
// made of several skins (a frame and the page shown in it, say): a list of stops, each a skin
// with the names of its buttons in their order, or with no names for every button of that skin
// in skin file order. Buttons that cannot take the focus at the moment (hidden, disabled, see
// TSkin::Focusable) are passed over; the order wraps around at either end.
class FocusChain {
 public:
  void Clear();
  void Add(TSkin& skin, std::vector<std::string> names = {});

  struct Place {
    TSkin* skin = nullptr;
    TSkinButton* button = nullptr;
  };
  // Moves the focus one control on (or back), from where it is, or to the first (last) control
  // when none of the chain's skins has it. Nothing when no control can take it. Without `wrap`
  // the chain ends at its last (first) control: a move past it gives nothing and leaves the focus
  // where it was, so that a window can go on to focus stops of its own.
  std::optional<Place> Move(bool backward, bool wrap = true);
  // Where the focus is, if on a control of the chain.
  std::optional<Place> Current() const;
  // The focus leaves every skin of the chain.
  void ClearFocus();

 private:
  struct Stop {
    TSkin* skin;
    std::vector<std::string> names;
  };
  std::vector<Place> Order() const;

  std::vector<Stop> stops_;
};

}  // namespace korvane
