#include "platform/x11_pointer_system.h"

#include <X11/Xlib.h>

namespace korvane {
namespace {

// The factor set when acceleration is switched on: the X server's own default (2/1).
constexpr int kOnNumerator = 2;
constexpr int kOnDenominator = 1;

Display* AsDisplay(void* display) {
  return static_cast<Display*>(display);
}

}  // namespace

void X11PointerSystem::DisplayCloser::operator()(void* display) const {
  XCloseDisplay(AsDisplay(display));
}

X11PointerSystem::X11PointerSystem(const char* displayName) : display_(XOpenDisplay(displayName)) {}

X11PointerSystem::~X11PointerSystem() = default;

std::optional<X11PointerSystem::Control> X11PointerSystem::GetControl() {
  if (!display_) return std::nullopt;
  Control control;
  XGetPointerControl(AsDisplay(display_.get()), &control.numerator, &control.denominator, &control.threshold);
  if (control.denominator <= 0) return std::nullopt;
  return control;
}

std::optional<MouseParameters> X11PointerSystem::GetMouse() {
  const auto control = GetControl();
  if (!control) return std::nullopt;
  const bool accelerated = control->numerator > control->denominator;
  return MouseParameters{control->threshold, control->threshold, accelerated ? 1 : 0};
}

bool X11PointerSystem::SetMouse(const MouseParameters& parameters) {
  if (!display_) return false;
  const bool on = parameters.acceleration != 0;
  // -1 is the server's default threshold; other negative values would be a protocol error.
  const int threshold = parameters.threshold1 >= 0 ? parameters.threshold1 : -1;
  XChangePointerControl(AsDisplay(display_.get()), True, True, on ? kOnNumerator : 1, on ? kOnDenominator : 1,
                        threshold);
  // Wait for the server to have processed the request, so that a following get sees it.
  XSync(AsDisplay(display_.get()), False);
  const auto now = GetMouse();
  return now && (now->acceleration != 0) == on;
}

}  // namespace korvane
