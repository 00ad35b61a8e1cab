/*
 * Offers a command to a running instance before korvane-cli does the work itself. An empty result
 * tells the caller to carry on alone, while a status means the command is finished and must not be
 * run again. Replies are printed through PrintReport.
 */
#include "cli/instance_forwarding.h"

#include <ostream>

#include "app/instance_start.h"
#include "platform/instance_call.h"
#include "platform/instance_lock.h"
#include "platform/local_instance.h"

namespace korvane::cli {
namespace {

// An upload waits for the mouse, and the instance may finish another one first.
constexpr std::chrono::seconds kReplyWait{60};

// A report made for korvane-cli exits with korvane-cli's statuses.
static_assert(kReportOk == kExitOk && kReportFailure == kExitFailure &&
              kReportNoReceiver == kExitNoReceiver && kReportUploadStopped == kExitUploadStopped);

}  // namespace

std::optional<int> CarriedOutByInstance(CliContext& ctx, std::string_view command,
                                        std::vector<std::string> words) {
  if (ctx.simulate || ctx.trace) return std::nullopt;
  const RuntimeDirChoice runtime = ChooseRuntimeDir(CurrentRuntimeDirInputs());
  if (!runtime.dir) return std::nullopt;
  InstanceRequest request;
  // The instance gets the user folder, the command's name, then the request: for example the
  // folder, "profile use", "use", "2".
  request.words = {ctx.folder.userDir.string(), std::string(command)};
  request.words.insert(request.words.end(), words.begin(), words.end());
  const InstanceCall call = CallInstance(InstanceSocketPath(*runtime.dir), request, kReplyWait);
  switch (call.result) {
    case InstanceCall::Result::NoInstance:
    case InstanceCall::Result::NoAnswer:
      return std::nullopt;
    case InstanceCall::Result::TimedOut:
      ctx.err << CommandPrefix(command)
              << "the running configurator took the request but did not answer within " << kReplyWait.count()
              << " s; whether it was carried out is not known\n";
      // The request may still be carried out, so this returns a failure status instead of nothing:
      // working alone now could do the change twice.
      return kExitFailure;
    case InstanceCall::Result::Answered:
      break;
  }
  // An answer alone is not enough: with any other outcome the caller does the work, and the
  // reply's texts are not printed.
  if (call.reply.outcome != InstanceOutcome::CarriedOut) return std::nullopt;
  return PrintReport(ctx, {call.reply.status, call.reply.out, call.reply.err});
}

int PrintReport(CliContext& ctx, const CommandReport& report) {
  ctx.out << report.out;
  ctx.err << report.err;
  return report.status;
}

}  // namespace korvane::cli
