#pragma once

namespace korvane {

// Asks the X server Qt is connected to for detectable auto-repeat (XKB): a held key then repeats
// as presses without releases, for every window of the program. True when the server grants it;
// false on another platform, without XKB, or when Qt has no Xlib display.
bool RequestDetectableAutoRepeat();

}  // namespace korvane
