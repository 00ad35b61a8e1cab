#pragma once

#include <cstdint>
#include <vector>

#include "device/hid_backend.h"

namespace korvane::kernel {

// The report descriptor of the receiver's vendor interface as `info` describes it: one top-level
// collection on info's usage page and usage, input and output fields of 8-bit values filling
// info's report lengths, with report ID 5 where info lists it (the input fields of a receiver
// without report ID 5 among them carry ID 6, so only its output has ID 5).
std::vector<std::uint8_t> VendorInterfaceDescriptor(const HidDeviceInfo& info);

// The receiver's other interface: a boot-protocol mouse (three buttons, X, Y, wheel), no report
// IDs, no output.
std::vector<std::uint8_t> BootMouseDescriptor();

}  // namespace korvane::kernel
