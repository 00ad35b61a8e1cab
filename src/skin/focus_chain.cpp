#include "skin/focus_chain.h"

#include <algorithm>

namespace korvane {

void FocusChain::Clear() {
  stops_.clear();
}

void FocusChain::Add(TSkin& skin, std::vector<std::string> names) {
  stops_.push_back({&skin, std::move(names)});
}

std::vector<FocusChain::Place> FocusChain::Order() const {
  std::vector<Place> order;
  for (const Stop& stop : stops_) {
    if (stop.names.empty()) {
      for (const auto& button : stop.skin->Buttons()) order.push_back({stop.skin, button.get()});
      continue;
    }
    for (const std::string& name : stop.names) {
      if (TSkinButton* button = stop.skin->FindButton(name)) order.push_back({stop.skin, button});
    }
  }
  return order;
}

std::optional<FocusChain::Place> FocusChain::Current() const {
  for (const Stop& stop : stops_) {
    if (TSkinButton* button = stop.skin->Focused()) return Place{stop.skin, button};
  }
  return std::nullopt;
}

std::optional<FocusChain::Place> FocusChain::Move(bool backward, bool wrap) {
  const std::vector<Place> order = Order();
  if (order.empty()) return std::nullopt;
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  std::ptrdiff_t at = backward ? n : -1;
  if (const std::optional<Place> current = Current()) {
    const auto it = std::find_if(order.begin(), order.end(), [&](const Place& place) {
      return place.skin == current->skin && place.button == current->button;
    });
    if (it != order.end()) at = it - order.begin();
  }
  for (std::ptrdiff_t step = 1; step <= n; ++step) {
    const std::ptrdiff_t beyond = at + (backward ? -step : step);
    if (!wrap && (beyond < 0 || beyond >= n)) return std::nullopt;
    const std::ptrdiff_t index = (beyond % n + n) % n;
    const Place& next = order[static_cast<std::size_t>(index)];
    if (!TSkin::Focusable(*next.button)) continue;
    for (const Stop& stop : stops_) {
      if (stop.skin != next.skin) stop.skin->SetFocus(nullptr);
    }
    next.skin->SetFocus(next.button);
    return next;
  }
  return std::nullopt;
}

void FocusChain::ClearFocus() {
  for (const Stop& stop : stops_) stop.skin->SetFocus(nullptr);
}

}  // namespace korvane
