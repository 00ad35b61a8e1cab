#include "app/instance_start.h"

namespace korvane {
namespace {

std::string Process(pid_t pid) {
  return pid > 0 ? "process " + std::to_string(pid) : "an unknown process";
}

// " (not passed on: --dir /x, Hide)": the request carries nothing but "show".
std::string NotPassedOn(const CommandLine& commandLine) {
  if (commandLine.startOptions.empty()) return {};
  std::string list;
  for (const std::string& option : commandLine.startOptions) {
    if (!list.empty()) list += ", ";
    list += option;
  }
  return " (not passed on: " + list + ")";
}

InstanceStart HandOver(const std::filesystem::path& runtimeDir, const CommandLine& commandLine,
                       const InstanceRequestWaits& waits) {
  const bool destroy = commandLine.request == StartRequest::Destroy;
  InstanceAnswer answer;
  const InstanceRequestResult result =
      SendInstanceRequest(InstanceSocketPath(runtimeDir),
                          destroy ? InstanceMessage::Exit : InstanceMessage::Show, waits, &answer);
  const std::string who = "the running instance, " + Process(answer.pid);
  const bool stopped = answer.stopped;
  switch (result) {
    case InstanceRequestResult::NotReached:
      return {nullptr, 1,
              "another instance holds " + InstanceLockPath(runtimeDir).string() + " but does not answer on " +
                  InstanceSocketPath(runtimeDir).string()};
    case InstanceRequestResult::Delivered:
      if (stopped)
        return {nullptr, 1,
                who + ", is stopped and cannot show its window; continue it with kill -CONT " +
                    std::to_string(answer.pid)};
      if (!answer.confirmed)
        return {nullptr, 0,
                "asked " + who + ", to show its window; it has not answered yet" + NotPassedOn(commandLine)};
      return {nullptr, 0,
              "already running as " + Process(answer.pid) + "; its window was asked to show" +
                  NotPassedOn(commandLine)};
    case InstanceRequestResult::Ended:
      return {nullptr, 0, {}};
    case InstanceRequestResult::Killed:
      return {nullptr, 0,
              who +
                  (stopped ? ", was stopped"
                           : ", did not end within " + std::to_string(waits.exit.count()) + " ms") +
                  " and was killed"};
    case InstanceRequestResult::KillFailed:
      return {nullptr, 1, who + ", did not end and could not be killed"};
  }
  return {nullptr, 1, "the running instance could not be reached"};
}

}  // namespace

std::filesystem::path InstanceLockPath(const std::filesystem::path& runtimeDir) {
  return runtimeDir / "korvane.lock";
}

std::filesystem::path InstanceSocketPath(const std::filesystem::path& runtimeDir) {
  return runtimeDir / "korvane.socket";
}

InstanceStart StartInstance(const std::filesystem::path& runtimeDir, const CommandLine& commandLine,
                            const InstanceRequestWaits& waits) {
  const auto lockFile = InstanceLockPath(runtimeDir);
  InstanceLock::Attempt attempt = InstanceLock::Acquire(lockFile);
  if (attempt.outcome == InstanceLock::Outcome::Unusable)
    throw InstanceSetupError("cannot use " + lockFile.string() +
                             " as the instance lock: " + attempt.reason.message());
  if (attempt.outcome == InstanceLock::Outcome::HeldByAnother)
    return HandOver(runtimeDir, commandLine, waits);
  if (commandLine.request == StartRequest::Destroy)
    return {nullptr, 0, "no instance is running; nothing to end"};
  return {std::move(attempt.lock), 0, {}};
}

}  // namespace korvane
