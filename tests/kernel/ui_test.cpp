// The configurator on a private X server in the VM, against the receiver through the kernel:
// its window opens at the receiver's arrival once the profile is uploaded, battery reports
// through the kernel move its gauge, and it hides at the receiver's removal.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <random>
#include <thread>

#include "kernel/expected_upload.h"
#include "kernel/receiver_process.h"
#include "support/temp_dir.h"

// Last: Xlib's macros (None, Bool) would clash with names of the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace korvane::kernel {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using Clock = std::chrono::steady_clock;

constexpr const char* kWindowTitle = "KORVANE Wireless Gaming Mouse";
// The battery gauge of the frame skin (skin_config.ini: Battery).
constexpr int kGaugeX = 600;
constexpr int kGaugeY = 21;
constexpr int kGaugeWidth = 92;
constexpr int kGaugeHeight = 14;
constexpr milliseconds kPoll{20};
constexpr seconds kTimeout{60};

// Polls until done() or the timeout; done()'s last answer.
bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

// A child process with its own environment; killed at the end.
class Child {
 public:
  Child(const std::vector<std::string>& args, const std::vector<std::string>& environment,
        posix_spawn_file_actions_t* actions = nullptr) {
    std::vector<std::string> a = args;
    std::vector<std::string> e = environment;
    std::vector<char*> argv;
    std::vector<char*> envp;
    for (auto& s : a) argv.push_back(s.data());
    for (auto& s : e) envp.push_back(s.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) pid_ = 0;
  }
  ~Child() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  bool Started() const { return pid_ > 0; }
  bool Running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = 0;
};

// A private X server on a display number it picks itself.
class PrivateXServer {
 public:
  PrivateXServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    server_ =
        std::make_unique<Child>(std::vector<std::string>{"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0",
                                                         "1280x1024x24", "-nolisten", "tcp", "-noreset"},
                                std::vector<std::string>{"PATH=/usr/bin:/bin"}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char number[16] = {};
    std::size_t got = 0;
    while (got < sizeof number - 1) {
      const ssize_t n = ::read(fds[0], number + got, sizeof number - 1 - got);
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
      if (number[got - 1] == '\n') break;
    }
    ::close(fds[0]);
    if (got > 1) display_ = ":" + std::string(number, got - 1);
  }
  const std::string& Display() const { return display_; }

 private:
  std::unique_ptr<Child> server_;
  std::string display_;
};

struct DisplayCloser {
  void operator()(::Display* d) const { XCloseDisplay(d); }
};

// The top-level window with the configurator's title, if one is there.
std::optional<Window> FindWindow(::Display* display) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
    return std::nullopt;
  std::optional<Window> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
      if (std::string(name) == kWindowTitle) found = children[i];
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool Viewable(::Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// The gauge's pixels as the X server holds them.
std::vector<unsigned long> GaugePixels(::Display* display, Window window) {
  XImage* image = XGetImage(display, window, kGaugeX, kGaugeY, kGaugeWidth, kGaugeHeight, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  std::vector<unsigned long> pixels;
  for (int y = 0; y < kGaugeHeight; ++y) {
    for (int x = 0; x < kGaugeWidth; ++x) pixels.push_back(XGetPixel(image, x, y));
  }
  XDestroyImage(image);
  return pixels;
}

class KernelConfiguratorTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!InKernelVm()) GTEST_SKIP() << "kernel tests run in the VM of scripts/kernel-test";
    std::filesystem::create_directories(folder / "home" / "config");
    std::filesystem::create_directories(folder / "run");
    ::chmod((folder / "run").c_str(), 0700);
  }

  test::TempDir folder;
};

TEST_F(KernelConfiguratorTest, OpensAtTheArrivalAfterTheUploadShowsTheBatteryAndHidesAtTheRemoval) {
  std::mt19937 random = ProfileRandom();
  const TProfileRecord profile = RandomProfile(random);
  std::ofstream(folder / "home" / "config" / "Default1.pro", std::ios::binary)
      .write(reinterpret_cast<const char*>(profile.Bytes().data()),
             static_cast<std::streamsize>(kProfileRecordSize));
  const std::vector<std::string> trace = ExpectedTrace(ExpectedUpload(profile, false));

  PrivateXServer server;
  ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
  std::unique_ptr<::Display, DisplayCloser> display;
  ASSERT_TRUE(PollUntil(
      [&] {
        display.reset(XOpenDisplay(server.Display().c_str()));
        return display != nullptr;
      },
      kTimeout));

  const auto tracePath = folder / "upload.trace";
  Child configurator({KORVANE_BINARY, "--dir", (folder / "home").string(), "--trace", tracePath.string()},
                     {"DISPLAY=" + server.Display(), "QT_QPA_PLATFORM=xcb", "HOME=" + folder.Path().string(),
                      "XDG_RUNTIME_DIR=" + (folder / "run").string(), "PATH=/usr/bin:/bin", "LANG=C.UTF-8"});
  ASSERT_TRUE(configurator.Started());
  // Started and waiting for the receiver: its instance socket is there, its window is not.
  ASSERT_TRUE(
      PollUntil([&] { return std::filesystem::exists(folder / "run" / "korvane.socket"); }, kTimeout));
  EXPECT_FALSE(FindWindow(display.get()) && Viewable(display.get(), *FindWindow(display.get())));

  auto receiver = std::make_unique<ReceiverProcess>(std::vector<std::string>{"--tag", "configurator"});
  ASSERT_EQ(receiver->WaitReady().size(), 1u);
  std::optional<Window> window;
  ASSERT_TRUE(PollUntil(
      [&] {
        window = FindWindow(display.get());
        return window && Viewable(display.get(), *window);
      },
      kTimeout))
      << "the window did not open at the arrival";
  // It opened once the whole profile had gone to the receiver.
  EXPECT_EQ(ReadLines(tracePath), trace);

  // Battery readings through the kernel: the gauge leaves "unknown", then follows the average.
  std::vector<unsigned long> before;
  ASSERT_TRUE(PollUntil([&] { return !(before = GaugePixels(display.get(), *window)).empty(); }, kTimeout));
  receiver->Send("battery 240");
  std::vector<unsigned long> high;
  EXPECT_TRUE(PollUntil([&] { return (high = GaugePixels(display.get(), *window)) != before; }, kTimeout))
      << "a battery report did not change the gauge";
  receiver->Send("battery 212");
  EXPECT_TRUE(PollUntil([&] { return GaugePixels(display.get(), *window) != high; }, kTimeout))
      << "a lower reading did not change the gauge";

  receiver.reset();
  EXPECT_TRUE(PollUntil([&] { return !Viewable(display.get(), *window); }, kTimeout))
      << "the window did not hide at the removal";
  EXPECT_TRUE(configurator.Running()) << "the configurator stays in the tray";
}

}  // namespace
}  // namespace korvane::kernel
