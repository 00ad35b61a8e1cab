/*
 * Remembers one keystroke, so a repeat after another key's event passes.
 */
#include "keystroke/key_repeat_filter.h"

namespace korvane {

bool KeyRepeatFilter::Pass(const CapturedKey& key) {
  if (last_ == key) return false;
  last_ = key;
  return true;
}

}  // namespace korvane
