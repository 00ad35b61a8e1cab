#include "platform/x11_pointer_system.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <algorithm>
#include <cstring>

#include "platform/libinput_pointer_mapping.h"

namespace korvane {
namespace {

// The factor set when acceleration is switched on: the X server's own default (2/1).
constexpr int kOnNumerator = 2;
constexpr int kOnDenominator = 1;

constexpr const char* kAccelSpeed = "libinput Accel Speed";
constexpr const char* kAccelProfile = "libinput Accel Profile Enabled";
constexpr const char* kTapping = "libinput Tapping Enabled";

Display* AsDisplay(void* display) {
  return static_cast<Display*>(display);
}

// Xlib ends the program on a protocol error unless a handler says otherwise; a device that goes
// away or refuses a value between two calls must only make that call fail.
class ErrorTrap {
 public:
  explicit ErrorTrap(Display* display) : display_(display) {
    XSync(display_, False);
    failed_ = false;
    previous_ = XSetErrorHandler(&ErrorTrap::Handle);
  }
  ~ErrorTrap() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  bool Failed() {
    XSync(display_, False);
    return failed_;
  }

 private:
  static int Handle(Display*, XErrorEvent*) {
    failed_ = true;
    return 0;
  }
  static inline bool failed_ = false;
  Display* display_;
  int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

// One device property as read: its type, format (8, 16 or 32 bits) and items.
struct Property {
  Atom type = None;
  int format = 0;
  std::vector<std::uint8_t> bytes;  // items * format / 8 bytes
  std::size_t items = 0;
};

std::optional<Property> ReadProperty(Display* display, int device, Atom name) {
  ErrorTrap trap(display);
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const Status status = XIGetProperty(display, device, name, 0, 16, False, AnyPropertyType, &type, &format,
                                      &items, &after, &data);
  std::optional<Property> result;
  if (status == Success && !trap.Failed() && type != None && (format == 8 || format == 16 || format == 32)) {
    Property p{type, format, {}, items};
    // XInput 2 hands 32-bit items over as 32 bits each (unlike the core property calls' longs).
    p.bytes.assign(data, data + items * static_cast<unsigned long>(format / 8));
    result = std::move(p);
  }
  if (data != nullptr) XFree(data);
  return result;
}

bool WriteProperty(Display* display, int device, Atom name, const Property& p) {
  ErrorTrap trap(display);
  XIChangeProperty(display, device, name, p.type, p.format, XIPropModeReplace,
                   const_cast<unsigned char*>(p.bytes.data()), static_cast<int>(p.items));
  return !trap.Failed();
}

bool HasProperty(Display* display, int device, Atom name) {
  int count = 0;
  Atom* atoms = XIListProperties(display, device, &count);
  const bool found = atoms != nullptr && std::find(atoms, atoms + count, name) != atoms + count;
  if (atoms != nullptr) XFree(atoms);
  return found;
}

std::optional<float> ReadFloat(Display* display, int device, Atom name, Atom floatType) {
  const auto p = ReadProperty(display, device, name);
  if (!p || p->type != floatType || p->format != 32 || p->items < 1) return std::nullopt;
  float value = 0;
  std::memcpy(&value, p->bytes.data(), sizeof value);
  return value;
}

}  // namespace

void X11PointerSystem::DisplayCloser::operator()(void* display) const {
  XCloseDisplay(AsDisplay(display));
}

X11PointerSystem::X11PointerSystem(const char* displayName) : display_(XOpenDisplay(displayName)) {
  if (!display_) return;
  int opcode = 0;
  int event = 0;
  int error = 0;
  if (!XQueryExtension(AsDisplay(display_.get()), "XInputExtension", &opcode, &event, &error)) return;
  int major = 2;
  int minor = 0;
  xinput2_ = XIQueryVersion(AsDisplay(display_.get()), &major, &minor) == Success && major >= 2;
}

X11PointerSystem::~X11PointerSystem() = default;

std::vector<int> X11PointerSystem::LibinputPointers() {
  std::vector<int> devices;
  if (!display_ || !xinput2_) return devices;
  Display* display = AsDisplay(display_.get());
  const Atom speed = XInternAtom(display, kAccelSpeed, True);
  if (speed == None) return devices;  // no device ever had it: no libinput on this server
  const Atom tapping = XInternAtom(display, kTapping, True);
  int count = 0;
  XIDeviceInfo* info = XIQueryDevice(display, XIAllDevices, &count);
  for (int i = 0; i < count; ++i) {
    const XIDeviceInfo& d = info[i];
    if (d.use != XISlavePointer || !d.enabled) continue;
    if (!HasProperty(display, d.deviceid, speed)) continue;
    if (tapping != None && HasProperty(display, d.deviceid, tapping)) continue;
    devices.push_back(d.deviceid);
  }
  if (info != nullptr) XIFreeDeviceInfo(info);
  return devices;
}

std::optional<X11PointerSystem::Control> X11PointerSystem::GetControl() {
  if (!display_) return std::nullopt;
  Control control;
  XGetPointerControl(AsDisplay(display_.get()), &control.numerator, &control.denominator, &control.threshold);
  if (control.denominator <= 0) return std::nullopt;
  return control;
}

std::optional<MouseParameters> X11PointerSystem::GetCoreMouse() {
  const auto control = GetControl();
  if (!control) return std::nullopt;
  const bool accelerated = control->numerator > control->denominator;
  return MouseParameters{control->threshold, control->threshold, accelerated ? 1 : 0};
}

bool X11PointerSystem::SetCoreMouse(const MouseParameters& parameters) {
  const bool on = parameters.acceleration != 0;
  // -1 is the server's default threshold; other negative values would be a protocol error.
  const int threshold = parameters.threshold1 >= 0 ? parameters.threshold1 : -1;
  XChangePointerControl(AsDisplay(display_.get()), True, True, on ? kOnNumerator : 1, on ? kOnDenominator : 1,
                        threshold);
  // Wait for the server to have processed the request, so that a following get sees it.
  XSync(AsDisplay(display_.get()), False);
  const auto now = GetCoreMouse();
  return now && (now->acceleration != 0) == on;
}

std::optional<MouseParameters> X11PointerSystem::GetMouse() {
  if (!display_) return std::nullopt;
  const std::vector<int> devices = LibinputPointers();
  if (devices.empty()) return GetCoreMouse();
  Display* display = AsDisplay(display_.get());
  const Atom profile = XInternAtom(display, kAccelProfile, True);
  if (profile == None) return std::nullopt;
  // The first device speaks for all: they are all set alike.
  const auto flags = ReadProperty(display, devices.front(), profile);
  if (!flags || flags->format != 8) return std::nullopt;
  MouseParameters parameters = GetCoreMouse().value_or(MouseParameters{});
  parameters.acceleration = AccelerationOfProfileFlags(flags->bytes) ? 1 : 0;
  return parameters;
}

bool X11PointerSystem::SetMouse(const MouseParameters& parameters) {
  if (!display_) return false;
  const std::vector<int> devices = LibinputPointers();
  if (devices.empty()) return SetCoreMouse(parameters);
  Display* display = AsDisplay(display_.get());
  const Atom profile = XInternAtom(display, kAccelProfile, True);
  if (profile == None) return false;
  const bool accelerated = parameters.acceleration != 0;
  bool all = true;
  for (const int device : devices) {
    auto flags = ReadProperty(display, device, profile);
    if (!flags || flags->format != 8) {
      all = false;
      continue;
    }
    flags->bytes = ProfileFlagsOfAcceleration(accelerated, flags->items);
    const auto now = flags->bytes.empty() || !WriteProperty(display, device, profile, *flags)
                         ? std::nullopt
                         : ReadProperty(display, device, profile);
    all = all && now && AccelerationOfProfileFlags(now->bytes) == accelerated;
  }
  return all;
}

std::optional<int> X11PointerSystem::GetMouseSpeed() {
  const std::vector<int> devices = LibinputPointers();
  if (devices.empty()) return std::nullopt;
  Display* display = AsDisplay(display_.get());
  const Atom speed = XInternAtom(display, kAccelSpeed, True);
  const Atom floatType = XInternAtom(display, "FLOAT", True);
  if (speed == None || floatType == None) return std::nullopt;
  const auto value = ReadFloat(display, devices.front(), speed, floatType);
  if (!value) return std::nullopt;
  return PointerSpeedOfAccelSpeed(*value);
}

bool X11PointerSystem::SetMouseSpeed(int speed) {
  const std::vector<int> devices = LibinputPointers();
  if (devices.empty()) return false;
  Display* display = AsDisplay(display_.get());
  const Atom name = XInternAtom(display, kAccelSpeed, True);
  const Atom floatType = XInternAtom(display, "FLOAT", False);
  const auto value = static_cast<float>(AccelSpeedOfPointerSpeed(speed));
  Property p{floatType, 32, std::vector<std::uint8_t>(sizeof value), 1};
  std::memcpy(p.bytes.data(), &value, sizeof value);
  bool all = true;
  for (const int device : devices) {
    const bool written = WriteProperty(display, device, name, p);
    const auto now = written ? ReadFloat(display, device, name, floatType) : std::nullopt;
    all = all && now && PointerSpeedOfAccelSpeed(*now) == PointerSpeedOfAccelSpeed(value);
  }
  return all;
}

}  // namespace korvane
