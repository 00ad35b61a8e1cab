// uhid_receiver: the receiver made of kernel devices, for the kernel tests in the test VM.
//
//   uhid_receiver [--simulate=OPTS] [--ids VID:PID] [--tag TAG] [--log FILE] [-- PROGRAM ARGS...]
//
// Creates the receiver's interfaces through /dev/uhid (the options are those of --simulate:
// drop=K, wrong-echo=K, unplug=K, battery=R, charging, usage-page=HEX, no-input-id, two, ...),
// prints "receiver N VENDOR-NODE MOUSE-NODE" for each once its hidraw nodes exist, then "ready".
// With a PROGRAM it runs it while the receiver is present and exits with its status; otherwise
// it takes commands on standard input, one a line: "battery R" (a battery report with reading R),
// "remove N" (receiver N is pulled out), "quit"; the end of the input quits as well. It prints
// "removed N" when the firmware unplugged receiver N. Outside the test VM (KORVANE_KERNEL_VM
// unset) it creates nothing and exits with 77, ctest's skip status here.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "device/simulation_options.h"
#include "kernel/kernel_receiver.h"
#include "platform/poll_event_loop.h"

extern char** environ;

namespace korvane::kernel {
namespace {

constexpr int kExitSkipped = 77;
constexpr std::chrono::milliseconds kNodePoll{10};
constexpr std::chrono::seconds kNodeTimeout{20};
constexpr std::chrono::milliseconds kChildPoll{20};

struct Arguments {
  SimulationOptions options;
  ReceiverIds ids{0x1209, 0x0001};
  std::string tag = "korvane";
  std::optional<std::filesystem::path> log;
  std::vector<std::string> program;
};

std::optional<unsigned> ParseUnsigned(std::string_view text, int base) {
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Arguments ParseArguments(int argc, char** argv) {
  Arguments a;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "--") {
      a.program.assign(argv + i + 1, argv + argc);
      break;
    } else if (arg == "--simulate") {
      a.options = {};
    } else if (arg.starts_with("--simulate=")) {
      a.options = ParseSimulationOptions(std::string_view(arg).substr(11));
    } else if (arg == "--ids") {
      const std::string ids = value();
      const auto colon = ids.find(':');
      const auto vid = ParseUnsigned(std::string_view(ids).substr(0, colon), 16);
      const auto pid = colon == std::string::npos
                           ? std::nullopt
                           : ParseUnsigned(std::string_view(ids).substr(colon + 1), 16);
      if (!vid || !pid || *vid > 0xFFFF || *pid > 0xFFFF) throw std::invalid_argument("--ids needs VID:PID");
      a.ids = {static_cast<std::int32_t>(*vid), static_cast<std::int32_t>(*pid)};
    } else if (arg == "--tag") {
      a.tag = value();
    } else if (arg == "--log") {
      a.log = value();
    } else {
      throw std::invalid_argument("unknown argument " + arg);
    }
  }
  return a;
}

// Waits until every receiver's nodes exist and prints them; false when the kernel made none.
bool AnnounceNodes(PollEventLoop& loop, const KernelReceiver& receiver) {
  const auto deadline = std::chrono::steady_clock::now() + kNodeTimeout;
  std::vector<KernelReceiver::Node> nodes;
  for (;;) {
    nodes.clear();
    for (std::size_t i = 0; i < receiver.Count(); ++i) {
      if (auto n = receiver.Nodes(i)) nodes.push_back(*n);
    }
    if (nodes.size() == receiver.Count()) break;
    if (std::chrono::steady_clock::now() > deadline) return false;
    bool waited = false;
    const auto timer = loop.StartTimer(kNodePoll, false, [&waited] { waited = true; });
    loop.WaitUntil([&waited] { return waited; });
    loop.StopTimer(timer);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i)
    std::cout << "receiver " << i << " " << nodes[i].vendor << " " << nodes[i].mouse << "\n";
  std::cout << "ready" << std::endl;
  return true;
}

// Runs the program while the receiver is there; its exit status.
int RunProgram(PollEventLoop& loop, const std::vector<std::string>& program) {
  std::vector<std::string> args = program;
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::cerr << "uhid_receiver: cannot run " << program[0] << "\n";
    return 1;
  }
  int status = 0;
  bool ended = false;
  const auto timer =
      loop.StartTimer(kChildPoll, true, [&] { ended = ::waitpid(pid, &status, WNOHANG) == pid; });
  loop.WaitUntil([&ended] { return ended; });
  loop.StopTimer(timer);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// One command of standard input; false when it asks to quit.
bool Command(KernelReceiver& receiver, const std::string& line) {
  std::istringstream in(line);
  std::string word;
  unsigned number = 0;
  in >> word;
  if (word == "quit") return false;
  if (word == "battery" && in >> number && number <= 255) {
    receiver.SendBatteryReport(static_cast<std::uint8_t>(number));
  } else if (word == "remove" && in >> number && number < receiver.Count()) {
    receiver.Remove(number);
  } else if (!word.empty()) {
    std::cerr << "uhid_receiver: unknown command: " << line << "\n";
  }
  return true;
}

int TakeCommands(PollEventLoop& loop, KernelReceiver& receiver) {
  bool quit = false;
  std::string pending;
  const auto watch = loop.WatchReadable(STDIN_FILENO, [&] {
    char buffer[256];
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
      quit = true;
      return;
    }
    pending.append(buffer, static_cast<std::size_t>(got));
    for (auto end = pending.find('\n'); end != std::string::npos && !quit; end = pending.find('\n')) {
      quit = !Command(receiver, pending.substr(0, end));
      pending.erase(0, end + 1);
    }
  });
  loop.WaitUntil([&quit] { return quit; });
  loop.Unwatch(watch);
  return 0;
}

int Run(int argc, char** argv) {
  if (std::getenv("KORVANE_KERNEL_VM") == nullptr) {
    std::cout << "uhid_receiver: creates kernel devices only inside the test VM of scripts/kernel-test\n";
    return kExitSkipped;
  }
  Arguments args;
  try {
    args = ParseArguments(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "uhid_receiver: " << e.what() << "\n";
    return 2;
  }
  PollEventLoop loop;
  try {
    KernelReceiver receiver(loop, args.ids, args.options, args.tag, args.log);
    receiver.OnRemoved([](std::size_t i) { std::cout << "removed " << i << std::endl; });
    if (!AnnounceNodes(loop, receiver)) {
      std::cerr << "uhid_receiver: the kernel made no hidraw node for the receiver\n";
      return 1;
    }
    return args.program.empty() ? TakeCommands(loop, receiver) : RunProgram(loop, args.program);
  } catch (const std::system_error& e) {
    std::cerr << "uhid_receiver: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace
}  // namespace korvane::kernel

int main(int argc, char** argv) {
  return korvane::kernel::Run(argc, argv);
}
