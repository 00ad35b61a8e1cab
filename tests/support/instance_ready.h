#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/instance_call.h"

namespace korvane::test {

// Waits until the configurator listening on socketPath serves its socket from its event loop:
// it has answered a request (an empty one, which it answers "not understood" and acts on in no
// way). The socket's file alone says less: the instance listens before it builds its window, and
// it reads its socket only once its loop runs, after its start and the receiver's arrival upload.
// A message sent before that is read late, and a Destroy then finds an instance that does not
// end within the 2 s it waits. False when no answer came within `limit`.
inline bool WaitUntilInstanceServes(const std::filesystem::path& socketPath,
                                    std::chrono::milliseconds limit = std::chrono::seconds(120)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds(0)) return false;
    // A socket that is not there yet (or not listening yet) is tried again; one that took the
    // request waits for the answer for the rest of the time.
    const InstanceCall call = CallInstance(socketPath, InstanceRequest{}, left);
    if (call.result == InstanceCall::Result::Answered) return true;
    if (call.result == InstanceCall::Result::TimedOut) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace korvane::test
