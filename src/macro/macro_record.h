#pragma once

#include <cstdint>

#include "profile/button_slot.h"

namespace korvane {

// A macro as it starts: the macro function record (category 7, id 7, no events), loop count 1,
// delay switch on, "repeated a specified number of times"; no name.
TMacroRecord NewMacroRecord();

// Clears bytes 40..87 (ButtonIndex, EventCount, CheckByte and the events).
void ClearEvents(TButtonSlot& slot);

// Adds (code, press) after the last event; does nothing when the slot already holds 40 events
// (or claims to hold more).
void AppendEvent(TButtonSlot& slot, std::uint8_t code, bool press);

}  // namespace korvane
