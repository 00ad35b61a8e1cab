#include "platform/memory_pointer_system.h"

namespace korvane {

bool MemoryPointerSystem::SetMouse(const MouseParameters& parameters) {
  setCalls.push_back({Setting::Mouse, parameters});
  mouse = parameters;
  return true;
}

bool MemoryPointerSystem::SetInt(Setting setting, std::optional<int>& target, int value) {
  setCalls.push_back({setting, MouseParameters{0, 0, value}});
  target = value;
  return true;
}

}  // namespace korvane
