#pragma once

#include <optional>

#include "keystroke/key_stroke.h"

namespace korvane {

// Lets a held key through as one press: a keystroke equal to the last one seen (same key, same
// extended flag, same direction) is dropped, so a press followed by a release of the same key
// always passes. Clear() forgets the last keystroke, for when capturing is switched.
class KeyRepeatFilter {
 public:
  bool Pass(const CapturedKey& key);
  void Clear() { last_.reset(); }

 private:
  std::optional<CapturedKey> last_;
};

}  // namespace korvane
