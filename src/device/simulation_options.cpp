/*
 * Turns a comma-separated text into a set of simulation options. The parser cuts off one item at a
 * time, splits it at its first equals sign and hands name and value to Apply, which checks the
 * value and sets the field. A bad item throws SimulationOptionError, so the caller gets a complete
 * set or none. An empty text gives the defaults, and an option with a value given twice keeps the
 * later one.
 */
#include "device/simulation_options.h"

#include <charconv>
#include <string>

namespace korvane {
namespace {

// Upper bound of numbers (milliseconds, seconds, command numbers): a day in milliseconds.
constexpr unsigned long kMaxNumber = 86'400'000;

unsigned long ParseNumber(std::string_view name, std::string_view value, int base, unsigned long min,
                          unsigned long max) {
  // from_chars does not accept a 0x prefix in base 16, so it is taken off first: "0xFF00" and
  // "FF00" both give 65280.
  if (base == 16 && (value.starts_with("0x") || value.starts_with("0X"))) value.remove_prefix(2);
  unsigned long n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n, base);
  // The whole value must be used up: "12ms" stops at the m and is refused, as is a leading sign or
  // blank. Overflow shows in the error code.
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || n < min || n > max)
    throw SimulationOptionError("bad value \"" + std::string(value) + "\" of simulation option " +
                                std::string(name));
  return n;
}

unsigned CommandNumber(std::string_view name, std::string_view value) {
  // The smallest number is 1 because the simulated receiver numbers its first accepted command 1.
  return static_cast<unsigned>(ParseNumber(name, value, 10, 1, kMaxNumber));
}

void Apply(SimulationOptions& options, std::string_view name, std::optional<std::string_view> value) {
  // An equals sign with nothing after it still counts as a value: "drop=" passes here and is
  // refused as a number, while "charging=" is refused by noValue.
  const auto needValue = [&] {
    if (!value) throw SimulationOptionError("simulation option " + std::string(name) + " needs a value");
    return *value;
  };
  const auto noValue = [&] {
    if (value) throw SimulationOptionError("simulation option " + std::string(name) + " takes no value");
  };
  if (name == "latency") {
    options.latency = std::chrono::milliseconds(ParseNumber(name, needValue(), 10, 0, kMaxNumber));
  } else if (name == "drop") {
    options.drop = CommandNumber(name, needValue());
  } else if (name == "wrong-echo") {
    options.wrongEcho = CommandNumber(name, needValue());
  } else if (name == "unplug") {
    options.unplug = CommandNumber(name, needValue());
  } else if (name == "short-write") {
    options.shortWrite = CommandNumber(name, needValue());
  } else if (name == "battery") {
    options.battery = static_cast<std::uint8_t>(ParseNumber(name, needValue(), 10, 0, 255));
  } else if (name == "charging") {
    noValue();
    options.charging = true;
  } else if (name == "full-after") {
    // The shared bound is in milliseconds; divided by 1000 it allows 86400 seconds, which is also
    // a day.
    options.fullAfterSeconds =
        static_cast<unsigned>(ParseNumber(name, needValue(), 10, 0, kMaxNumber / 1000));
    // The receiver starts the full timer only when charging is on, so "full-after=5" alone has to
    // switch charging on too.
    options.charging = true;
  } else if (name == "usage-page") {
    options.usagePage = static_cast<std::uint16_t>(ParseNumber(name, needValue(), 16, 0, 0xFFFF));
  } else if (name == "no-input-id") {
    noValue();
    options.noInputId = true;
  } else if (name == "no-access") {
    noValue();
    options.noAccess = true;
  } else if (name == "two") {
    noValue();
    options.two = true;
  } else {
    throw SimulationOptionError("unknown simulation option \"" + std::string(name) + "\"");
  }
}

}  // namespace

SimulationOptions ParseSimulationOptions(std::string_view text) {
  SimulationOptions options;
  while (!text.empty()) {
    const auto comma = text.find(',');
    const std::string_view item = text.substr(0, comma);
    // Without a further comma the rest becomes empty and the loop ends. A single comma at the end
    // is accepted, so "two," is one item, while ",two" and "two,,charging" hold an empty item and
    // throw.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    if (item.empty()) throw SimulationOptionError("empty simulation option");
    const auto equals = item.find('=');
    if (equals == std::string_view::npos) {
      Apply(options, item, std::nullopt);
    } else {
      Apply(options, item.substr(0, equals), item.substr(equals + 1));
    }
  }
  return options;
}

}  // namespace korvane
