#pragma once

#include <optional>
#include <vector>

#include "platform/pointer_system.h"

namespace korvane {

// Pointer settings held in memory, for the tests and the simulated receiver. Each value can be
// made unreadable; every set is recorded.
class MemoryPointerSystem final : public PointerSystem {
 public:
  enum class Setting { Mouse, MouseSpeed, WheelScrollLines, MouseTrails };
  struct SetCall {
    Setting setting;
    MouseParameters value;  // the mouse parameters, or the integer value in Acceleration
    friend bool operator==(const SetCall&, const SetCall&) = default;
  };

  std::optional<MouseParameters> mouse = MouseParameters{6, 10, 1};
  std::optional<int> mouseSpeed = kMiddlePointerSpeed;
  std::optional<int> wheelScrollLines = 3;
  std::optional<int> mouseTrails = 0;
  std::vector<SetCall> setCalls;

  std::optional<MouseParameters> GetMouse() override { return mouse; }
  bool SetMouse(const MouseParameters& parameters) override;
  std::optional<int> GetMouseSpeed() override { return mouseSpeed; }
  bool SetMouseSpeed(int speed) override { return SetInt(Setting::MouseSpeed, mouseSpeed, speed); }
  std::optional<int> GetWheelScrollLines() override { return wheelScrollLines; }
  bool SetWheelScrollLines(int lines) override {
    return SetInt(Setting::WheelScrollLines, wheelScrollLines, lines);
  }
  std::optional<int> GetMouseTrails() override { return mouseTrails; }
  bool SetMouseTrails(int count) override { return SetInt(Setting::MouseTrails, mouseTrails, count); }

 private:
  bool SetInt(Setting setting, std::optional<int>& target, int value);
};

}  // namespace korvane
