#pragma once

namespace korvane::test {

// Sets the auto-repeat of the X server Qt is connected to (the test's private server): the
// delay before a held key repeats and the time between repeats. False without an Xlib display.
bool SetX11RepeatRate(unsigned delayMs, unsigned intervalMs);

}  // namespace korvane::test
