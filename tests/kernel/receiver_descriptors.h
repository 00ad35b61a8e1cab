#pragma once

#include <cstdint>
#include <vector>

#include "device/hid_backend.h"

namespace korvane::kernel {

// The report descriptor of the receiver's vendor interface as `info` describes it: the tests'
// receiver table on info's usage page and usage, its input fields under report ID 5 where info
// lists it, else under ID 6 (only the output has ID 5). Reports of other lengths than the table's
// (6 bytes in, 7 out) are refused with std::invalid_argument.
std::vector<std::uint8_t> VendorInterfaceDescriptor(const HidDeviceInfo& info);

// The receiver's other interface: the tests' boot-protocol mouse (three buttons, X, Y), no report
// IDs, no output.
std::vector<std::uint8_t> BootMouseDescriptor();

}  // namespace korvane::kernel
