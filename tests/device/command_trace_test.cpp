/*
 * Checks a backend that wraps another one and writes each command to a text file before or after
 * handing it on, whatever the outcome. Enumerate and Open pass through to the inner backend, and a
 * device opened this way adds one line per output report. A file that can't be used is reported
 * through Good and Reason.
 */
#include "device/command_trace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/file_io.h"
#include "support/fake_hid_backend.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using korvane::test::FakeHidBackend;
using korvane::test::ReceiverInfo;
using korvane::test::TempDir;

TEST(CommandTraceLine, SixBytesInLowerCaseHexAfterTheReportId) {
  const std::vector<std::uint8_t> report = {0x05, 0xB2, 0x00, 0x09, 0x09, 0x00, 0x05};
  // The first byte, the report id, is left out, and each remaining byte takes two digits, so 0x0C
  // becomes 0c.
  EXPECT_EQ(CommandTraceLine(report), "b2 00 09 09 00 05");
  const std::vector<std::uint8_t> all = {0x05, 0x51, 0x0C, 0xAB, 0xCD, 0xEF, 0xFF};
  EXPECT_EQ(CommandTraceLine(all), "51 0c ab cd ef ff");
}

TEST(TracingHidBackend, AppendsEveryCommandWrittenAndPassesItOn) {
  TempDir dir;
  const auto file = dir.Path() / "trace.txt";
  // An existing line shows that the trace appends and does not truncate the file.
  ASSERT_TRUE(WriteFileAtomically(file, std::string_view("earlier line\n")));
  FakeHidBackend inner;
  inner.devices = {ReceiverInfo("/dev/hidraw0", {0x1209, 1})};
  // The trace has what was tried.
  inner.onWrite = [](const FakeHidBackend::Write&) { return ReportWrite::Failed("I/O error"); };
  TracingHidBackend trace(inner, file);
  ASSERT_TRUE(trace.Good());
  EXPECT_EQ(trace.Enumerate(), inner.devices);
  auto device = trace.Open("/dev/hidraw0");
  ASSERT_TRUE(device);
  EXPECT_EQ(device->Info().path, "/dev/hidraw0");
  const std::vector<std::uint8_t> first = {0x05, 0xB2, 0x00, 0x09, 0x09, 0x00, 0x05};
  const std::vector<std::uint8_t> second = {0x05, 0x52, 0x80, 0x00, 0x00, 0x00, 0x00};
  const ReportWrite failed = device->WriteOutputReport(first);
  EXPECT_EQ(failed.written, std::nullopt);
  EXPECT_EQ(failed.error, "I/O error") << "the inner backend's reason comes through";
  device->WriteOutputReport(second);
  // The file is read while the trace and the device are still alive, so each line must reach it
  // without waiting for a close.
  EXPECT_EQ(ReadFileText(file), "earlier line\nb2 00 09 09 00 05\n52 80 00 00 00 00\n");
  ASSERT_EQ(inner.writes.size(), 2u);
  EXPECT_EQ(inner.writes[1].report, second);
  EXPECT_FALSE(trace.Open("/dev/hidraw9"));
}

TEST(TracingHidBackend, FileThatCannotBeOpenedIsNotGood) {
  TempDir dir;
  FakeHidBackend inner;
  TracingHidBackend trace(inner, dir.Path() / "missing" / "trace.txt");
  EXPECT_FALSE(trace.Good());
  // The parent folder is missing, and the trace does not create it.
  EXPECT_EQ(trace.Reason(), std::errc::no_such_file_or_directory);
}

TEST(TracingHidBackend, NamedPipeIsRefusedWithoutBlocking) {
  TempDir dir;
  const auto fifo = dir.Path() / "fifo";
  // Opening a pipe for writing normally blocks until a reader appears. None does here, so a
  // blocking open would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FakeHidBackend inner;
  TracingHidBackend trace(inner, fifo);
  EXPECT_FALSE(trace.Good());
  EXPECT_EQ(trace.Reason(), NotARegularFile());
}

}  // namespace
}  // namespace korvane
