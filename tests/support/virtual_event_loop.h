#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/virtual_clock_loop.h"

namespace korvane::test {

// The virtual-clock loop of the tests: a wait that could never end fails the test.
class VirtualEventLoop final : public VirtualClockLoop {
 protected:
  void Fault(const std::string& what) override { ADD_FAILURE() << what; }
};

}  // namespace korvane::test
