#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace korvane {

// How the simulated receiver behaves, from "--simulate=OPT,OPT,...". Command numbers count the
// commands written to the receiver from 1.
struct SimulationOptions {
  std::chrono::milliseconds latency{1};      // latency=MS: delay of each acknowledgement
  std::optional<unsigned> drop;              // drop=K: never acknowledged
  std::optional<unsigned> wrongEcho;         // wrong-echo=K: answered with another code
  std::optional<unsigned> unplug;            // unplug=K: the receiver is removed when it is written
  std::optional<unsigned> shortWrite;        // short-write=K: the write reports fewer bytes
  std::optional<std::uint8_t> battery;       // battery=R: a battery report with reading R every 2 s
  bool charging = false;                     // charging: charging reports every second
  std::optional<unsigned> fullAfterSeconds;  // full-after=S: the 255 report after S s (implies charging)
  std::optional<std::uint16_t> usagePage;    // usage-page=HEX: a top-level usage page of its own
  bool noInputId = false;                    // no-input-id: report ID 5 only among the output fields
  bool noAccess = false;                     // no-access: a receiver this process may not open
  bool two = false;                          // two: two matching receivers

  friend bool operator==(const SimulationOptions&, const SimulationOptions&) = default;
};

class SimulationOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses the option list (empty: the defaults). Throws SimulationOptionError naming the option
// that is unknown or has a bad value.
SimulationOptions ParseSimulationOptions(std::string_view text);

}  // namespace korvane
