// korvane-cli status, battery and upload against the simulated receiver, run as a program.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using korvane::test::TempDir;

// Runs the built korvane-cli through the shell and checks what a user would see: exit status, both
// output streams, the trace and the files left behind. Cli() sends the streams to files in the
// test's folder and reads them back into a CliRun, while Trace() supplies the option whose result
// TraceLines() reads. The parameterized suites derive from the same fixture and so get a new
// folder for each case. The statuses expected here are 0 for success, 1 for a file or receiver
// that cannot be opened, 2 for a wrong command line, 3 for no receiver and 5 for an upload that
// stopped part way.
struct CliRun {
  int status = -1;
  std::string out;
  std::string err;
};

class DeviceCliTest : public ::testing::Test {
 protected:
  // Runs korvane-cli with --dir of the test's own folder; the arguments are plain words.
  // `prefix` goes before the program (such as "timeout 10 ").
  CliRun Cli(const std::string& args, const std::string& prefix = "") {
    const auto out = dir.Path() / "stdout";
    const auto err = dir.Path() / "stderr";
    // The shell splits this line and nothing in it is quoted, so a space in an argument or in the
    // folder's path would make two words. The fixture's --dir comes first; tests that pass another
    // in `args` count on the later one taking effect.
    const std::string command = prefix + std::string(KORVANE_CLI) + " --dir " + dir.Path().string() + " " +
                                args + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    CliRun run;
    // std::system returns a wait status, not the exit code, so the code has to be taken out with
    // WEXITSTATUS. -1 lies outside 0..255: a shell that did not exit normally matches no status a
    // test expects.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFileText(out).value_or("");
    run.err = ReadFileText(err).value_or("");
    return run;
  }

  std::vector<std::string> TraceLines() {
    std::vector<std::string> lines;
    // A trace that was never created reads like an empty one, as no lines. Tests that expect an
    // empty list therefore accept both.
    std::istringstream in(ReadFileText(trace).value_or(""));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::string Trace() const { return "--trace " + trace.string(); }

  TempDir dir;
  // Initialized from dir, so it must stay declared after it.
  std::filesystem::path trace = dir.Path() / "trace.txt";
};

TEST_F(DeviceCliTest, UploadOfTheFactoryProfileIsAcknowledgedAndTraced) {
  const CliRun run = Cli("--simulate " + Trace() + " upload 1");
  EXPECT_EQ(run.status, 0) << run.err;
  const auto lines = TraceLines();
  // An ASSERT, because the indexes below would read past the end of a shorter list.
  ASSERT_EQ(lines.size(), 36u);
  // The second byte counts the DPI levels from 0, so commands 1 to 6 carry 00 to 05 there and
  // lines[6] is the first command of another kind.
  EXPECT_EQ(lines.front(), "b2 00 09 09 00 05");
  EXPECT_EQ(lines[6], "31 04 04 20 00 00");
  EXPECT_EQ(lines[12], "51 00 05 01 a4 00");
  // The upload ends by sending the active level once more. The factory's active level is the
  // third, index 2, so these are the same bytes as the third command.
  EXPECT_EQ(lines.back(), "b2 02 09 09 00 00");
  // Uploading profile 1 writes the files of all five profiles, not just its own.
  for (int n = 1; n <= 5; ++n)
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "config" / ("Default" + std::to_string(n) + ".pro")));
}

TEST_F(DeviceCliTest, UploadSaysWhatBecameOfEachPointerSetting) {
  // The simulated desktop accelerates, has speed 10, 3 lines and no trails; the factory profile
  // wants no acceleration, and "trails off" is always written again.
  const CliRun run = Cli("--simulate upload 1");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("pointer settings applied (simulated desktop): enhanced pointer precision, pointer "
                         "trails\n"),
            std::string::npos)
      << run.out;
  // Speed 10 and 3 lines are what the factory profile wants too, so these two settings are
  // reported as left alone.
  EXPECT_NE(
      run.out.find("pointer settings already in place (simulated desktop): pointer speed, wheel lines\n"),
      std::string::npos);
  EXPECT_NE(run.out.find("pointer settings the desktop has no place for (simulated desktop; kept in the "
                         "profile): double-click time, one page per wheel notch\n"),
            std::string::npos);
}

TEST_F(DeviceCliTest, UnplugStopsAtTheTenthCommand) {
  // The simulator counts commands from 1. The tenth is index 9 of the trace: six levels, the 31
  // command, then 53 00, 53 01 and 53 02, which is the one stderr has to name.
  const CliRun run = Cli("--simulate=unplug=10 " + Trace() + " upload 1");
  EXPECT_EQ(run.status, 5);
  // The failing command is in the trace too, so ten lines and not nine.
  EXPECT_EQ(TraceLines().size(), 10u);
  EXPECT_NE(run.err.find("53 02 ff a5 b7 00"), std::string::npos) << run.err;
}

struct StoppedUploadCase {
  const char* options;
  const char* said;  // what stderr says of the failed command
};
// GoogleTest finds this by argument-dependent lookup and prints the options when a case fails,
// instead of the raw bytes of the struct.
void PrintTo(const StoppedUploadCase& c, std::ostream* os) {
  *os << c.options;
}

class StoppedUploadTest : public DeviceCliTest, public ::testing::WithParamInterface<StoppedUploadCase> {};

TEST_P(StoppedUploadTest, SaysWhichCommandFailedAndWhat) {
  const CliRun run = Cli(std::string("--simulate=") + GetParam().options + " upload 1");
  EXPECT_EQ(run.status, 5);
  EXPECT_NE(
      run.err.find(std::string("korvane-cli upload: the upload stopped at the command ") + GetParam().said),
      std::string::npos)
      << run.err;
}

// Each number picks the command that fails, counted from 1: drop=3 hits level index 2,
// short-write=2 index 1 and unplug=1 index 0. A command is written as 7 bytes although messages
// and trace show six, hence "6 of its 7".
INSTANTIATE_TEST_SUITE_P(
    Faults, StoppedUploadTest,
    ::testing::Values(
        StoppedUploadCase{"drop=3", "b2 02 09 09 00 00: the mouse did not acknowledge it;"},
        StoppedUploadCase{"short-write=2", "b2 01 09 09 00 04: only 6 of its 7 bytes reached the receiver;"},
        StoppedUploadCase{"unplug=1", "b2 00 09 09 00 05: the receiver was removed while it waited"}),
    [](const ::testing::TestParamInfo<StoppedUploadCase>& p) { return test::ParamName(p.param.options); });

TEST_F(DeviceCliTest, UploadMakesTheProfileCurrentEvenWhenTheWireFails) {
  // The very first command fails, so whatever is found in config.ini afterwards was not held back
  // until the transfer succeeded.
  const CliRun run = Cli("--simulate=short-write=1 upload 4");
  EXPECT_EQ(run.status, 5);
  // PROFILE 4 of the window is index 3 of the settings file.
  EXPECT_NE(ReadFileText(dir.Path() / "config.ini").value_or("").find("CurrentProfile=3"), std::string::npos);
  EXPECT_NE(run.err.find("profile 4 was saved and made current"), std::string::npos) << run.err;
}

TEST_F(DeviceCliTest, TraceIsAppended) {
  ASSERT_TRUE(WriteFileAtomically(trace, std::string_view("before\n")));
  // unplug=2 ends the upload after two commands, which keeps the trace short enough to compare as
  // a whole.
  Cli("--simulate=unplug=2 " + Trace() + " upload");
  EXPECT_EQ(TraceLines(), (std::vector<std::string>{"before", "b2 00 09 09 00 05", "b2 01 09 09 00 04"}));
}

struct StatusCase {
  // Appended directly to "--simulate", so a non-empty value brings its own "=".
  const char* options;
  int status;
  const char* out;
};
void PrintTo(const StatusCase& c, std::ostream* os) {
  *os << c.options;
}

class StatusTest : public DeviceCliTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(StatusTest, TellsWhetherAReceiverIsPresent) {
  const CliRun run = Cli(std::string("--simulate") + GetParam().options + " status");
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_EQ(run.out, GetParam().out);
}

// The options spoil sim:0, and "two" adds a good sim:1. The program must pass over a first
// receiver that does not match or cannot be opened and take the second. With two good ones it
// names just the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusTest,
    ::testing::Values(StatusCase{"", 0, "receiver sim:0 (1209:0001)\n"},
                      StatusCase{"=usage-page=FF00", 3, "no receiver\n"},
                      StatusCase{"=no-input-id", 3, "no receiver\n"},
                      StatusCase{"=two", 0, "receiver sim:0 (1209:0001)\n"},
                      StatusCase{"=no-access,two", 0, "receiver sim:1 (1209:0001)\n"},
                      StatusCase{"=usage-page=FF00,two", 0, "receiver sim:1 (1209:0001)\n"}),
    [](const ::testing::TestParamInfo<StatusCase>& p) { return test::ParamName(p.param.options, "plain"); });

TEST_F(DeviceCliTest, AReceiverThatCannotBeOpenedIsNamedWithTheReasonAndTheRule) {
  for (const char* command : {"status", "battery --wait 0", "upload 1"}) {
    const CliRun run = Cli(std::string("--simulate=no-access ") + command);
    // Status 1 and not 3: a receiver that is present but closed to the user must not be mistaken
    // for a missing one, by status or by text.
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.out.find("no receiver"), std::string::npos) << command << ": " << run.out;
    EXPECT_NE(
        run.err.find("the receiver sim:0 (1209:0001) is present but cannot be opened: Permission denied"),
        std::string::npos)
        << command << ": " << run.err;
    EXPECT_NE(run.err.find("the udev rule 70-korvane.rules"), std::string::npos)
        << command << ": " << run.err;
  }
}

TEST_F(DeviceCliTest, BatteryWithoutReportsIsUnknown) {
  const CliRun run = Cli("--simulate battery --wait 0");
  // No report within the wait is still an answer, so the command succeeds. --wait 0 keeps the test
  // from spending time on it.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "charge: unknown (no battery report in 0 s)\ncharging: no\n");
}

TEST_F(DeviceCliTest, BatteryReportsAreToldInWords) {
  // Here --wait=3 is one word, while the other tests pass the number as a word of its own; both
  // forms have to work. The percentage itself is left open and just the text around it is checked.
  const CliRun run = Cli("--simulate=battery=230 battery --wait=3");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("charge: ")) << run.out;
  EXPECT_NE(run.out.find(" % (reading 230; empty "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\ncharging: no\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(".bmp"), std::string::npos) << "no file names of the skin: " << run.out;
}

TEST_F(DeviceCliTest, BatteryWithoutReceiver) {
  const CliRun run = Cli("--simulate=usage-page=FF00 battery --wait 0");
  EXPECT_EQ(run.err, "korvane-cli battery: no receiver found\n");
}

TEST_F(DeviceCliTest, BatteryWithoutReceiverExitsThree) {
  EXPECT_EQ(Cli("--simulate=usage-page=FF00 battery --wait 0").status, 3);
}

// Covers an unknown simulator option, profile numbers on both sides of 1..5, --wait with no value
// or with one that is not a number, and an argument too many.
TEST_F(DeviceCliTest, WrongCommandLinesAreUsageErrors) {
  EXPECT_EQ(Cli("--simulate=bogus status").status, 2);
  EXPECT_EQ(Cli("--simulate upload 6").status, 2);
  EXPECT_EQ(Cli("--simulate upload 0").status, 2);
  EXPECT_EQ(Cli("--simulate battery --wait").status, 2);
  EXPECT_EQ(Cli("--simulate battery --wait x").status, 2);
  EXPECT_EQ(Cli("--simulate status extra").status, 2);
}

// Without a receiver the upload did not happen: nothing is made current, applied or saved.
TEST_F(DeviceCliTest, UploadWithoutReceiverChangesNothing) {
  // A folder that does not exist yet, apart from dir, where Cli() itself writes stdout and stderr.
  // That it is still absent at the end shows that not even the folder was created.
  const auto home = dir.Path() / "home";
  const CliRun run = Cli("--dir " + home.string() + " --simulate=usage-page=FF00 upload 2");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "korvane-cli upload: no receiver found; nothing was changed\n");
  EXPECT_FALSE(std::filesystem::exists(home));
}

// An upload reads everything it needs first: when a file is there but cannot be read, or the
// program folder is not a folder, nothing is sent, applied or saved (defaults would go out in
// their place).
struct UnreadableCase {
  // Also becomes the test's name, so it must be unique and made of letters and digits.
  const char* name;
  const char* make;  // shell command run in the test folder
  const char* dir;   // --dir, relative to the test folder
  const char* told;  // the file and the reason, relative to the test folder
};
void PrintTo(const UnreadableCase& c, std::ostream* os) {
  *os << c.name;
}

class UnreadableUploadTest : public DeviceCliTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableUploadTest, SendsNothing) {
  const UnreadableCase& c = GetParam();
  ASSERT_EQ(std::system(("cd " + dir.Path().string() + " && " + c.make).c_str()), 0);
  const auto folder = dir.Path() / c.dir;
  // Opening a named pipe that has no writer would wait for ever. timeout ends such a run with
  // status 124, so the test fails on the status instead of hanging. The trace lies outside the
  // folder under test.
  const CliRun run = Cli("--dir " + folder.string() + " --simulate " + Trace() + " upload 1", "timeout 10 ");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(TraceLines(), std::vector<std::string>{});
  EXPECT_NE(run.err.find("cannot read " + (dir.Path() / c.told).string() + "\n"), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("korvane-cli upload: nothing was sent, applied, saved or made current\n"),
            std::string::npos)
      << run.err;
}

// The named pipe stands in for profile 3 although profile 1 is uploaded: one unreadable profile
// file is enough to stop the upload.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreadableUploadTest,
    ::testing::Values(UnreadableCase{"SettingsFileIsAFolder", "mkdir -p h/config.ini", "h",
                                     "h/config.ini: Not a regular file"},
                      UnreadableCase{"ProgramFolderIsAFile", "touch h", "h", "h: Not a directory"},
                      UnreadableCase{"ProfileIsANamedPipe",
                                     "mkdir -p h/config && mkfifo h/config/Default3.pro", "h",
                                     "h/config/Default3.pro: Not a regular file"},
                      UnreadableCase{"CurrentDpiIsAFolder", "mkdir -p h/currentDpi.ini", "h",
                                     "h/currentDpi.ini: Not a regular file"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& p) { return std::string(p.param.name); });

TEST_F(DeviceCliTest, AnEmptyProgramFolderNameIsAWrongCommandLine) {
  // The quotes are for the shell, which would otherwise drop the empty word and take --simulate as
  // the folder.
  const CliRun run = Cli("--dir '' --simulate status");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err,
            "korvane-cli: option --dir needs a folder, not an empty name\n(see korvane-cli --help)\n");
}

// A trace file that is not a regular file is refused before anything is sent, with the reason,
// and never blocks: a named pipe without a reader would hold an open for writing for ever.
struct TraceFileCase {
  const char* name;
  const char* make;  // shell command run in the test folder to make "t"
  const char* path;  // the --trace argument, relative to the test folder
  const char* reason;
};
void PrintTo(const TraceFileCase& c, std::ostream* os) {
  *os << c.name;
}

class TraceFileTest : public DeviceCliTest, public ::testing::WithParamInterface<TraceFileCase> {};

TEST_P(TraceFileTest, IsRefusedWithTheReasonWithoutBlocking) {
  const TraceFileCase& c = GetParam();
  ASSERT_EQ(std::system(("cd " + dir.Path().string() + " && " + c.make).c_str()), 0);
  const auto path = dir.Path() / c.path;
  // The simulated receiver is present, so status 1 can come from the trace file alone. The empty
  // stdout below shows that the refusal comes before status prints its line.
  const CliRun run = Cli("--simulate --trace " + path.string() + " status", "timeout 10 ");
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "korvane-cli status: cannot open the trace file " + path.string() + ": " + c.reason + "\n");
}

// The link case shows that the target of a link counts, not the link. "true" creates nothing, so
// the folder "no" is missing when the trace is opened.
INSTANTIATE_TEST_SUITE_P(
    Cases, TraceFileTest,
    ::testing::Values(TraceFileCase{"NamedPipe", "mkfifo t", "t", "Not a regular file"},
                      TraceFileCase{"Folder", "mkdir t", "t", "Not a regular file"},
                      TraceFileCase{"LinkToANamedPipe", "mkfifo p && ln -s p t", "t", "Not a regular file"},
                      TraceFileCase{"MissingFolder", "true", "no/t", "No such file or directory"},
                      TraceFileCase{"UnderAFile", "touch f", "f/t", "Not a directory"}),
    [](const ::testing::TestParamInfo<TraceFileCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvane
