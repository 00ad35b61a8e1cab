#pragma once

#include <chrono>
#include <filesystem>

#include "platform/instance_request.h"

namespace korvane {

// korvane-cli's side of a request to the running configurator.
struct InstanceCall {
  enum class Result {
    NoInstance,  // nobody of this user listens on the socket
    NoAnswer,    // the instance closed the connection without a reply: it does not take requests
    TimedOut,    // sent, but no reply within the wait: whether it was carried out is not known
    Answered,
  };
  Result result = Result::NoInstance;
  InstanceReply reply;  // when Answered
};

// Sends the request to the instance listening on socketPath (only a process of this user counts)
// and waits up to `wait` for its reply.
InstanceCall CallInstance(const std::filesystem::path& socketPath, const InstanceRequest& request,
                          std::chrono::milliseconds wait);

}  // namespace korvane
