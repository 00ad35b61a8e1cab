#include "platform/peer_process.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace korvane {
namespace {

TEST(PeerCredentials, NameThisProcessAcrossASocketPair) {
  int fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
  const auto peer = PeerCredentialsOf(fds[0]);
  ASSERT_TRUE(peer.has_value());
  EXPECT_EQ(peer->pid, getpid());
  EXPECT_EQ(peer->uid, getuid());
  close(fds[0]);
  close(fds[1]);
  EXPECT_FALSE(PeerCredentialsOf(-1).has_value());
}

TEST(ProcessHandle, WaitsThenKillsAProcessThatDoesNotEnd) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pause();
    _exit(0);
  }
  auto handle = ProcessHandle::Open(child);
  ASSERT_TRUE(handle.has_value());
  EXPECT_EQ(handle->WaitForEnd(std::chrono::milliseconds(0)), ProcessHandle::WaitResult::TimedOut);
  EXPECT_TRUE(handle->Kill());
  EXPECT_EQ(handle->WaitForEnd(std::chrono::milliseconds(10000)), ProcessHandle::WaitResult::Ended);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
}

TEST(ProcessStopped, TellsAStoppedProcessFromARunningOne) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    for (;;) pause();
  }
  EXPECT_FALSE(ProcessStopped(child));
  ASSERT_EQ(kill(child, SIGSTOP), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  EXPECT_TRUE(WIFSTOPPED(status));
  EXPECT_TRUE(ProcessStopped(child));
  ASSERT_EQ(kill(child, SIGCONT), 0);
  ASSERT_EQ(waitpid(child, &status, WCONTINUED), child);
  EXPECT_FALSE(ProcessStopped(child));
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  EXPECT_FALSE(ProcessStopped(0));
  EXPECT_FALSE(ProcessStopped(getpid()));
}

TEST(ProcessHandle, NoHandleOnAnInvalidId) {
  EXPECT_FALSE(ProcessHandle::Open(0).has_value());
  EXPECT_FALSE(ProcessHandle::Open(-5).has_value());
}

}  // namespace
}  // namespace korvane
