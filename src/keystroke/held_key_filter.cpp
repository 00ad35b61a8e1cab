/*
 * Tracks the keys that are down and at most one held release. Each new event first settles that
 * release, either cancelling it as half of a repeat or letting it out ahead, and is then judged
 * against the keys down.
 */
#include "keystroke/held_key_filter.h"

#include <algorithm>

namespace korvane {

bool HeldKeyFilter::IsDown(const KeyStroke& stroke) const {
  return std::find(down_.begin(), down_.end(), stroke) != down_.end();
}

void HeldKeyFilter::SetUp(const KeyStroke& stroke) {
  std::erase(down_, stroke);
}

std::vector<CapturedKey> HeldKeyFilter::Take(const CapturedKey& key, std::uint64_t time) {
  std::vector<CapturedKey> passed;
  if (held_) {
    // X sends the two halves of one repeat together, with the time of the repeat.
    if (key.pressed && key.stroke == held_->key.stroke && time == held_->time) {
      held_.reset();
      return passed;
    }
    // Must precede the IsDown test: it marks the key up, so a press of it with a later time passes
    // as new.
    if (auto release = ReleaseHeld()) passed.push_back(*release);
  }
  if (key.stroke.virtualKey == 0) {
    passed.push_back(key);
  } else if (key.pressed) {
    if (!IsDown(key.stroke)) {
      down_.push_back(key.stroke);
      passed.push_back(key);
    }
  } else if (form_ == RepeatForm::ReleasePressPairs && IsDown(key.stroke)) {
    // The key stays in down_ until ReleaseHeld takes it out.
    held_ = HeldRelease{key, time};
  } else {
    SetUp(key.stroke);
    passed.push_back(key);
  }
  return passed;
}

std::optional<CapturedKey> HeldKeyFilter::ReleaseHeld() {
  if (!held_) return std::nullopt;
  const CapturedKey release = held_->key;
  held_.reset();
  SetUp(release.stroke);
  return release;
}

void HeldKeyFilter::Forget() {
  down_.clear();
  held_.reset();
}

}  // namespace korvane
