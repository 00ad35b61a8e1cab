#pragma once

#include <cstdlib>
// Fixtures of the tests against a real X server: its pointer control put back afterwards, and an
// XTEST pointer lent the libinput properties. Include this header last: Xlib's macros (None, Bool,
// Status) would break the test framework's headers.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/x11_pointer_system.h"

// clang-format off
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
// clang-format on

namespace korvane {

// Only on a private X server, never the user's: these tests change the pointer acceleration of
// the server they reach, and a desktop's would be changed under its user (and by two tests at
// once). ctest runs them under xvfb-run with KORVANE_PRIVATE_DISPLAY set, one server at a time.
inline bool OnPrivateXServer() {
  return std::getenv("KORVANE_PRIVATE_DISPLAY") != nullptr;
}

// Runs against the private X server and puts its pointer control back afterwards.
class X11PointerSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPrivateXServer()) GTEST_SKIP() << "only on the test's private X server";
    if (!system.Connected()) GTEST_SKIP() << "no X display";
    original = system.GetMouse();
    ASSERT_TRUE(original);
  }
  void TearDown() override {
    if (original) system.SetMouse(*original);
  }

  X11PointerSystem system;
  std::optional<MouseParameters> original;
};

// A private X server has no libinput devices; this one lends its XTEST pointer the two libinput
// properties, as the libinput driver would give a mouse, and takes them away afterwards. A server
// that has seen libinput (a desktop) is left alone.
class X11LibinputPointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPrivateXServer()) GTEST_SKIP() << "only on the test's private X server";
    display = XOpenDisplay(nullptr);
    if (display == nullptr) GTEST_SKIP() << "no X display";
    int major = 2;
    int minor = 0;
    if (XIQueryVersion(display, &major, &minor) != Success) GTEST_SKIP() << "no XInput 2";
    if (!X11PointerSystem().LibinputPointers().empty()) GTEST_SKIP() << "a server with libinput devices";
    int count = 0;
    XIDeviceInfo* info = XIQueryDevice(display, XIAllDevices, &count);
    for (int i = 0; i < count && device == 0; ++i)
      if (info[i].use == XISlavePointer) device = info[i].deviceid;
    XIFreeDeviceInfo(info);
    if (device == 0) GTEST_SKIP() << "no pointer device";
    speedAtom = XInternAtom(display, "libinput Accel Speed", False);
    profileAtom = XInternAtom(display, "libinput Accel Profile Enabled", False);
    floatAtom = XInternAtom(display, "FLOAT", False);
    WriteSpeed(0.0f);
    WriteProfile({1, 0});
  }
  void TearDown() override {
    if (display == nullptr) return;
    if (device != 0) {
      XIDeleteProperty(display, device, speedAtom);
      XIDeleteProperty(display, device, profileAtom);
    }
    XCloseDisplay(display);
  }

  void WriteSpeed(float value) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    XIChangeProperty(display, device, speedAtom, floatAtom, 32, XIPropModeReplace,
                     reinterpret_cast<unsigned char*>(&raw), 1);
    XSync(display, False);
  }
  void WriteProfile(std::vector<unsigned char> flags) {
    XIChangeProperty(display, device, profileAtom, XA_INTEGER, 8, XIPropModeReplace, flags.data(),
                     static_cast<int>(flags.size()));
    XSync(display, False);
  }
  std::vector<unsigned char> Read(Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    XIGetProperty(display, device, property, 0, 16, False, AnyPropertyType, &type, &format, &items, &after,
                  &data);
    std::vector<unsigned char> bytes(data, data + items * static_cast<unsigned long>(format / 8));
    XFree(data);
    return bytes;
  }
  float ReadSpeed() {
    const auto bytes = Read(speedAtom);
    float value = -9;
    if (bytes.size() == sizeof value) std::memcpy(&value, bytes.data(), sizeof value);
    return value;
  }

  Display* display = nullptr;
  int device = 0;
  Atom speedAtom = None;
  Atom profileAtom = None;
  Atom floatAtom = None;
};

}  // namespace korvane
