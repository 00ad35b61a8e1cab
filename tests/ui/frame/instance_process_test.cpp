// Two starts of the real program: "Destroy" ends the running instance.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/local_instance.h"
#include "support/instance_ready.h"
#include "support/qt_application.h"
#include "support/temp_dir.h"

namespace korvane::test {
namespace {

class InstanceProcessTest : public testing::Test {
 protected:
  InstanceProcessTest() {
    std::filesystem::create_directories(dir / "run");
    chmod((dir / "run").c_str(), 0700);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString((dir / "run").string()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    first.setProcessEnvironment(env);
    second.setProcessEnvironment(env);
  }
  ~InstanceProcessTest() override {
    for (QProcess* p : {&first, &second}) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished();
      }
    }
  }

  QStringList Args(QStringList more) const {
    return QStringList{"--dir", QString::fromStdString((dir / "user").string())} + more;
  }

  TestApplication application;
  TempDir dir;
  QProcess first;
  QProcess second;
};

TEST_F(InstanceProcessTest, DestroyEndsTheRunningInstance) {
  first.start(KORVANE_BINARY, Args({"--simulate"}));
  ASSERT_TRUE(first.waitForStarted(10000));
  ASSERT_TRUE(WaitUntilInstanceServes(dir / "run" / "korvane.socket"));
  second.start(KORVANE_BINARY, Args({"Destroy"}));
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitCode(), 0);
  ASSERT_TRUE(first.waitForFinished(10000));
  // It ended by itself, not by the kill that follows an unanswered request.
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit) << second.readAllStandardError().toStdString();
  EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(InstanceProcessTest, HeldSilentConnectionsDoNotMakeTheInstanceUnreachable) {
  first.start(KORVANE_BINARY, Args({"--simulate"}));
  ASSERT_TRUE(first.waitForStarted(10000));
  const auto socketPath = dir / "run" / "korvane.socket";
  ASSERT_TRUE(WaitUntilInstanceServes(socketPath));
  // More connections than the instance has descriptors for, none of them saying anything.
  std::vector<int> silent;
  for (int i = 0; i < 1100; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      silent.push_back(fd);
    } else {
      ::close(fd);
    }
  }
  EXPECT_GT(silent.size(), 100u);
  // The end request as a second start sends it, with time for the end itself: a sanitizer build
  // under load takes longer to free its pictures than the 2 s after which a second start kills.
  InstanceAnswer answer;
  EXPECT_EQ(SendInstanceRequest(socketPath, InstanceMessage::Exit,
                                {std::chrono::seconds(20), std::chrono::seconds(60)}, &answer),
            InstanceRequestResult::Ended);
  EXPECT_TRUE(answer.confirmed) << "the instance read the request behind the silent connections";
  ASSERT_TRUE(first.waitForFinished(10000));
  EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(first.exitCode(), 0);
  for (const int fd : silent) ::close(fd);
}

std::vector<std::string> TraceLines(const std::filesystem::path& file) {
  const std::string text = ReadFileText(file).value_or("");
  std::vector<std::string> lines;
  for (std::size_t at = 0, end = 0; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// korvane-cli without --simulate while the configurator runs: the configurator carries out the
// command through its (simulated) receiver; korvane-cli opens none of its own, so the one upload
// is in the configurator's trace.
TEST_F(InstanceProcessTest, ProfileUseOfKorvaneCliIsCarriedOutByTheRunningConfigurator) {
  // What one upload of profile 3 sends, from korvane-cli alone in a folder of its own.
  QProcess alone;
  alone.start(KORVANE_CLI_BINARY,
              {"--dir", QString::fromStdString((dir / "alone").string()), "--simulate", "--trace",
               QString::fromStdString((dir / "alone.trace").string()), "upload", "3"});
  ASSERT_TRUE(alone.waitForFinished(10000));
  ASSERT_EQ(alone.exitCode(), 0);
  const auto upload = TraceLines(dir / "alone.trace");
  ASSERT_FALSE(upload.empty());

  const auto trace = dir / "configurator.trace";
  first.start(KORVANE_BINARY,
              Args({"--simulate", "--trace", QString::fromStdString(trace.string()), "Hide"}));
  ASSERT_TRUE(first.waitForStarted(10000));
  // The arrival's upload of profile 1.
  ASSERT_TRUE(QTest::qWaitFor([&] { return TraceLines(trace).size() == upload.size(); }, 10000));

  second.start(KORVANE_CLI_BINARY, Args({"profile", "use", "3"}));
  ASSERT_TRUE(second.waitForFinished(20000));
  EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  EXPECT_TRUE(second.readAllStandardOutput().contains("profile 3 uploaded\n"));
  const auto lines = TraceLines(trace);
  ASSERT_EQ(lines.size(), 2 * upload.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(upload.size()), lines.end()),
            upload);
  const std::string text = ReadFileText(dir / "user" / "config.ini").value_or("");
  EXPECT_NE(text.find("CurrentProfile=2"), std::string::npos) << text;
}

TEST_F(InstanceProcessTest, DestroyWithoutAnInstanceEndsAtOnce) {
  second.start(KORVANE_BINARY, Args({"Destroy"}));
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "run" / "korvane.socket"));
}

}  // namespace
}  // namespace korvane::test
