/*
 * Exercises the macro table against a real file in a temporary folder, through loading, editing,
 * saving and loading again. The helpers build file images by hand or with the record types, so
 * that the size, the count, the checksum and the name layout are checked from outside the table. A
 * load that finds a missing or damaged file must leave an empty table and try to write an empty
 * file in its place. Later tests cover the limits on macros, names and events, how the selection
 * follows a deletion, and the order in which an observer hears of changes.
 */
#include "macro/macro_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "macro/macro_record.h"
#include "platform/file_io.h"
#include "profile/function_records.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

// Each test has its own program folder; the table works on its config/ subfolder.
class MacroTableTest : public testing::Test {
 protected:
  void SetUp() override {}

  fs::path ConfigDir() const { return dir_ / "config"; }
  fs::path MacroFilePath() const { return ConfigDir() / "macro.qvd"; }

  // The folder has to exist before the file can be written into it. A failed assertion here ends
  // the helper but not the test that called it.
  void WriteMacroFile(std::span<const std::uint8_t> bytes) {
    fs::create_directories(ConfigDir());
    ASSERT_TRUE(WriteFileAtomically(MacroFilePath(), bytes));
  }
  // A file that cannot be read gives an empty vector, which equals no image of the full size, so
  // the comparison in the test fails.
  std::vector<std::uint8_t> FileBytes() const {
    return ReadFileBytes(MacroFilePath()).value_or(std::vector<std::uint8_t>{});
  }

  // A valid image with `count` macros named "m0", "m1", ...
  static MacroFile ImageWith(std::size_t count) {
    MacroFile image;
    for (std::size_t i = 0; i < count; ++i) {
      image.Records[i] = NewMacroRecord();
      // The digit wraps after ten macros, so names repeat from index 10 on.
      image.Records[i].SetName(std::u16string{u'm', static_cast<char16_t>(u'0' + i % 10)});
    }
    image.Count.Set(static_cast<std::uint16_t>(count));
    // The checksum comes last because it covers the count and the records set above.
    image.Checksum.Set(ComputeMacroChecksum(image));
    return image;
  }

  // With everything else zero, the sum stays at its start value 0x3851, stored low byte first at
  // offset 8802.
  static std::vector<std::uint8_t> EmptyFileBytes() {
    std::vector<std::uint8_t> bytes(kMacroFileSize, 0);
    bytes[8802] = 0x51;
    bytes[8803] = 0x38;
    return bytes;
  }

  test::TempDir dir_;
};

TEST_F(MacroTableTest, AnEmptyTableIsWrittenAs8804BytesWithTheStartChecksum) {
  MacroTable table(ConfigDir());
  ASSERT_TRUE(table.SaveMacroFile());
  EXPECT_EQ(FileBytes(), EmptyFileBytes());
}

TEST_F(MacroTableTest, TheChecksumOfOneMacroIsTheStartPlusCountPlusItsBytes) {
  MacroTable table(ConfigDir());
  table.LoadMacroFile();
  ASSERT_EQ(table.NewMacro(), 0);
  ASSERT_TRUE(table.RenameMacro(0, u"Reload"));
  ASSERT_TRUE(table.SaveMacroFile());
  const auto record = table.Macro(0).Bytes();
  // Adds up the count of 1 and the bytes of the one record; the unused records are zero and add
  // nothing. The mask keeps the low 16 bits, as the file has two bytes for the sum.
  const unsigned expected = (0x3851u + 1u + std::accumulate(record.begin(), record.end(), 0u)) & 0xFFFF;
  const auto bytes = FileBytes();
  ASSERT_EQ(bytes.size(), kMacroFileSize);
  EXPECT_EQ(bytes[8802] | (bytes[8803] << 8), static_cast<int>(expected));
  EXPECT_EQ(bytes[0], 1);  // count, little-endian
  EXPECT_EQ(bytes[1], 0);
}

struct BadFileCase {
  const char* what;
  std::vector<std::uint8_t> bytes;
};

void PrintTo(const BadFileCase& c, std::ostream* os) {
  *os << c.what;
}

// Builds an image from raw bytes, without the record types, so it can have a wrong size or an
// impossible count. With count 101 the first byte is 0x65, the sum 0x3851 + 0x65 = 0x38B6, and the
// last two bytes become 0xB6 and 0x38.
std::vector<std::uint8_t> ValidBytesWith(std::size_t size, std::uint16_t count, bool fixChecksum) {
  std::vector<std::uint8_t> bytes(size, 0);
  if (size >= 2) {
    bytes[0] = static_cast<std::uint8_t>(count & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(count >> 8);
  }
  // A shorter image has no room for both checksum bytes.
  if (fixChecksum && size >= kMacroFileSize) {
    unsigned sum = 0x3851;
    for (std::size_t i = 0; i < 8802; ++i) sum += bytes[i];
    bytes[8802] = static_cast<std::uint8_t>(sum & 0xFF);
    bytes[8803] = static_cast<std::uint8_t>((sum >> 8) & 0xFF);
  }
  return bytes;
}

// Takes the folder and helpers from the fixture and the damaged bytes from the parameter
// interface.
class DamagedMacroFileTest : public MacroTableTest, public testing::WithParamInterface<BadFileCase> {};

// The reported state, the table and the file on disk are checked together, since a load must bring
// all three to the empty state.
TEST_P(DamagedMacroFileTest, IsReplacedByTheEmptyFile) {
  WriteMacroFile(GetParam().bytes);
  MacroTable table(ConfigDir());
  const auto load = table.LoadMacroFile();
  EXPECT_EQ(load.state, MacroFileState::ReplacedInvalid);
  EXPECT_TRUE(static_cast<bool>(load.replacement));
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_EQ(FileBytes(), EmptyFileBytes());
}

// Where it can, a case breaks one rule and keeps the others. The counts 101 and 65535 carry a
// matching sum, so the limit of 100 macros has to catch them, not the checksum.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedMacroFileTest,
    testing::Values(
        BadFileCase{"empty file", {}}, BadFileCase{"one byte", {7}},
        BadFileCase{"8803 bytes", ValidBytesWith(8803, 0, false)},
        BadFileCase{"8805 bytes",
                    [] {
                      // Complete and valid up to the extra byte, so the size alone gives it away.
                      auto b = ValidBytesWith(kMacroFileSize, 0, true);
                      b.push_back(0);
                      return b;
                    }()},
        BadFileCase{"one megabyte", std::vector<std::uint8_t>(1u << 20, 0xFF)},
        BadFileCase{"count 101 with a matching checksum", ValidBytesWith(kMacroFileSize, 101, true)},
        BadFileCase{"count 65535 with a matching checksum", ValidBytesWith(kMacroFileSize, 65535, true)},
        BadFileCase{"checksum off by one",
                    [] {
                      auto b = ValidBytesWith(kMacroFileSize, 3, true);
                      // For count 3 the sum is 0x3854, so the low byte goes from 0x54 to 0x55 and
                      // no longer matches.
                      ++b[8802];
                      return b;
                    }()},
        BadFileCase{"all bytes 0xFF", std::vector<std::uint8_t>(kMacroFileSize, 0xFF)}),
    [](const testing::TestParamInfo<BadFileCase>& p) { return test::ParamName(p.param.what); });

// Nothing has made the config folder yet, so the load has to create it as well as the file.
TEST_F(MacroTableTest, AMissingFileIsCreatedEmptyWithItsFolder) {
  MacroTable table(ConfigDir());
  const auto load = table.LoadMacroFile();
  EXPECT_EQ(load.state, MacroFileState::ReplacedMissing);
  EXPECT_TRUE(static_cast<bool>(load.replacement));
  EXPECT_EQ(FileBytes(), EmptyFileBytes());
}

TEST_F(MacroTableTest, AFileThatCannotBeReplacedIsReportedAndTheTableIsEmpty) {
  fs::create_directories(MacroFilePath());  // a folder where the file should be
  MacroTable table(ConfigDir());
  const auto load = table.LoadMacroFile();
  // The state tells what was wrong with the file found; whether the new one could be written is
  // told by the replacement alone.
  EXPECT_EQ(load.state, MacroFileState::ReplacedInvalid);
  EXPECT_FALSE(static_cast<bool>(load.replacement));
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_FALSE(table.SaveMacroFile());
}

// Opening a pipe for reading normally blocks until a writer turns up, and there is none here, so a
// load that simply opened it would hang the test.
TEST_F(MacroTableTest, ANamedPipeIsNotWaitedForNorReplaced) {
  fs::create_directories(ConfigDir());
  ASSERT_EQ(::mkfifo(MacroFilePath().c_str(), 0600), 0);
  MacroTable table(ConfigDir());
  const auto load = table.LoadMacroFile();
  EXPECT_EQ(load.state, MacroFileState::ReplacedInvalid);
  ASSERT_FALSE(load.replacement);
  EXPECT_EQ(load.replacement.Error().reason, NotARegularFile());
  // The refusal must leave the pipe itself in place, not swap a regular file in under its name.
  EXPECT_TRUE(fs::is_fifo(MacroFilePath()));
}

TEST_F(MacroTableTest, AValidFileIsLoadedAndWrittenBackAsItWas) {
  MacroFile image = ImageWith(3);
  image.Records[7].SetName(u"stale");  // beyond the count: kept as it is
  // ImageWith had already set the checksum, and the changed record makes that one stale.
  image.Checksum.Set(ComputeMacroChecksum(image));
  WriteMacroFile(image.Bytes());
  MacroTable table(ConfigDir());
  EXPECT_EQ(table.LoadMacroFile().state, MacroFileState::Loaded);
  ASSERT_EQ(table.Count(), 3u);
  EXPECT_EQ(table.MacroName(2), u"m2");
  ASSERT_TRUE(table.SaveMacroFile());
  // Compares the entire file, so the stale name in the unused record 7 must survive the load and
  // the save.
  EXPECT_EQ(FileBytes(), std::vector<std::uint8_t>(image.Bytes().begin(), image.Bytes().end()));
}

TEST_F(MacroTableTest, ANameWithoutTerminatorIsCutAtTheLastCharacterPosition) {
  MacroFile image = ImageWith(1);
  auto& raw = image.Records[0].MacroName.Raw();
  // Writes the low bytes of 16 UTF-16 characters, A to P, which fill the 32-byte name and leave no
  // room for a terminator. After loading, the last position is zero, P is gone and 15 letters
  // remain.
  for (std::size_t i = 0; i < 16; ++i) raw[2 * i] = static_cast<std::uint8_t>('A' + i);
  image.Checksum.Set(ComputeMacroChecksum(image));
  WriteMacroFile(image.Bytes());
  MacroTable table(ConfigDir());
  ASSERT_EQ(table.LoadMacroFile().state, MacroFileState::Loaded);
  EXPECT_EQ(table.MacroName(0), u"ABCDEFGHIJKLMNO");
  EXPECT_EQ(table.Macro(0).Bytes()[30], 0);
  EXPECT_EQ(table.Macro(0).Bytes()[31], 0);
  EXPECT_EQ(table.FindMacroByName(u"ABCDEFGHIJKLMNO"), 0);
}

TEST_F(MacroTableTest, AnEventCountAbove40IsNeverReadBeyondTheRecord) {
  MacroFile image = ImageWith(1);
  // The file is valid apart from this count, and loading accepts it. The limit is applied where
  // the events are used.
  image.Records[0].EventCount = 255;
  image.Checksum.Set(ComputeMacroChecksum(image));
  WriteMacroFile(image.Bytes());
  MacroTable table(ConfigDir());
  ASSERT_EQ(table.LoadMacroFile().state, MacroFileState::Loaded);
  EXPECT_EQ(table.Macro(0).UsableEventCount(), kMaxSlotEvents);
  TMacroRecord working = table.Macro(0);
  const TMacroRecord before = working;
  // A record whose count is already past the limit is treated as full: the append must change
  // nothing, not even the count.
  AppendEvent(working, 5, true);
  EXPECT_EQ(working, before);
}

TEST_F(MacroTableTest, ANewMacroStartsAsTheMacroFunctionRecord) {
  MacroTable table(ConfigDir());
  table.LoadMacroFile();
  ASSERT_EQ(table.NewMacro(), 0);
  // Fields not set here keep the values of a fresh record, so the comparison also catches a field
  // that NewMacro sets beyond these.
  TMacroRecord expected;
  expected.RepeatCount = 1;
  expected.DelayOn = 1;
  expected.RepeatMode1 = 1;
  expected.FunctionCategory = 7;
  expected.FunctionId = 7;
  expected.CheckByte = FunctionRecordSlot(kRecordMacro).CheckByte;
  EXPECT_EQ(table.Macro(0), expected);
  EXPECT_EQ(NewMacroRecord(), expected);
  EXPECT_EQ(table.MacroName(0), u"");
}

TEST_F(MacroTableTest, TheTableRefusesAHundredAndFirstMacro) {
  MacroTable table(ConfigDir());
  table.LoadMacroFile();
  // NewMacro returns the index of the macro it added, and -1 once the table is full.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(table.NewMacro(), i);
  EXPECT_EQ(table.NewMacro(), -1);
  EXPECT_EQ(table.Count(), 100u);
  ASSERT_TRUE(table.SaveMacroFile());
  // A second table reads the file back, which shows that a count of exactly 100 is still valid.
  MacroTable reloaded(ConfigDir());
  EXPECT_EQ(reloaded.LoadMacroFile().state, MacroFileState::Loaded);
  EXPECT_EQ(reloaded.Count(), 100u);
}

struct RenameCase {
  int index;
  std::u16string name;
  bool result;
  // Stays empty when the rename is refused, because the test's only macro starts without a name.
  std::u16string stored;  // name of macro 0 afterwards
};

void PrintTo(const RenameCase& c, std::ostream* os) {
  *os << "index " << c.index << ", " << c.name.size() << " chars";
}

class RenameMacroTest : public MacroTableTest, public testing::WithParamInterface<RenameCase> {};

TEST_P(RenameMacroTest, StoresAtMost15Characters) {
  MacroTable table(ConfigDir());
  table.LoadMacroFile();
  table.NewMacro();
  EXPECT_EQ(table.RenameMacro(GetParam().index, GetParam().name), GetParam().result);
  EXPECT_EQ(table.MacroName(0), GetParam().stored);
}

// The 20 letters A to T are cut after O, and the call still reports success. An empty name and an
// index that is not in use are refused.
INSTANTIATE_TEST_SUITE_P(Names, RenameMacroTest,
                         testing::Values(RenameCase{0, u"Reload", true, u"Reload"},
                                         RenameCase{0, u"ABCDEFGHIJKLMNOPQRST", true, u"ABCDEFGHIJKLMNO"},
                                         RenameCase{0, u"连发宏", true, u"连发宏"},
                                         RenameCase{0, u"", false, u""}, RenameCase{1, u"Other", false, u""},
                                         RenameCase{-1, u"Other", false, u""}),
                         [](const testing::TestParamInfo<RenameCase>& p) {
                           // A minus sign is not allowed in a test name, so the index goes through
                           // a helper.
                           return "macro" + test::NumberName(p.param.index) + "_" +
                                  test::ParamName(p.param.name, "empty");
                         });

TEST_F(MacroTableTest, FindMacroByNameIsExactAndCaseSensitive) {
  MacroTable table(ConfigDir());
  table.LoadMacroFile();
  // Two macros may share a name; the search then returns the first of them.
  for (const char16_t* name : {u"Alpha", u"beta", u"Alpha"}) {
    const int index = table.NewMacro();
    ASSERT_TRUE(table.RenameMacro(index, name));
  }
  EXPECT_EQ(table.FindMacroByName(u"Alpha"), 0);
  EXPECT_EQ(table.FindMacroByName(u"beta"), 1);
  EXPECT_EQ(table.FindMacroByName(u"Beta"), -1);
  EXPECT_EQ(table.FindMacroByName(u"alpha"), -1);
  EXPECT_EQ(table.FindMacroByName(u"Alph"), -1);
  EXPECT_EQ(table.FindMacroByName(u""), -1);
}

// Index 1 is the first free place and 100 lies past the last one; both are refused, as storing
// does not add a macro.
TEST_F(MacroTableTest, StoreMacroAcceptsOnlyMacrosInUse) {
  MacroTable table(ConfigDir());
  table.LoadMacroFile();
  table.NewMacro();
  TMacroRecord record = NewMacroRecord();
  AppendEvent(record, 1, true);
  EXPECT_TRUE(table.StoreMacro(0, record));
  EXPECT_EQ(table.Macro(0).EventCount, 1);
  EXPECT_FALSE(table.StoreMacro(1, record));
  EXPECT_FALSE(table.StoreMacro(-1, record));
  EXPECT_FALSE(table.StoreMacro(100, record));
}

// A table of `macros` entries with one selected and one deleted; -1 stands for no selection.
struct DeleteCase {
  const char* what;
  int macros;
  int selected;
  int deleted;
  int selectionAfter;
  std::vector<std::u16string> namesAfter;
};

void PrintTo(const DeleteCase& c, std::ostream* os) {
  *os << c.what;
}

class DeleteMacroTest : public MacroTableTest, public testing::WithParamInterface<DeleteCase> {};

// Starts from a loaded file, so the names m0, m1 and so on show which macro went and that the rest
// kept their order.
TEST_P(DeleteMacroTest, MovesTheLaterMacrosUpAndSelectsAgain) {
  WriteMacroFile(ImageWith(static_cast<std::size_t>(GetParam().macros)).Bytes());
  MacroTable table(ConfigDir());
  ASSERT_EQ(table.LoadMacroFile().state, MacroFileState::Loaded);
  table.SetSelection(GetParam().selected);
  table.DeleteMacro(GetParam().deleted);
  EXPECT_EQ(table.Selection(), GetParam().selectionAfter);
  std::vector<std::u16string> names;
  for (std::size_t i = 0; i < table.Count(); ++i) names.push_back(table.MacroName(i));
  EXPECT_EQ(names, GetParam().namesAfter);
}

// A selected macro that is deleted hands the selection to the one that moves into its place. If it
// was the last, the selection steps back, from 2 to 1 with three macros, and to -1 when none is
// left. An index not in use changes neither names nor selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteMacroTest,
    testing::Values(DeleteCase{"the last of three while selected", 3, 2, 2, 1, {u"m0", u"m1"}},
                    DeleteCase{"the first of three while selected", 3, 0, 0, 0, {u"m1", u"m2"}},
                    DeleteCase{"the middle of three while selected", 3, 1, 1, 1, {u"m0", u"m2"}},
                    DeleteCase{"the only macro", 1, 0, 0, -1, {}},
                    DeleteCase{"with nothing selected", 2, -1, 0, -1, {u"m1"}},
                    DeleteCase{"an index past the end", 2, 1, 2, 1, {u"m0", u"m1"}},
                    DeleteCase{"a negative index", 2, 1, -1, 1, {u"m0", u"m1"}}),
    [](const testing::TestParamInfo<DeleteCase>& p) { return test::ParamName(p.param.what); });

TEST_F(MacroTableTest, AppendEventStopsAt40Events) {
  TMacroRecord record = NewMacroRecord();
  // Event i gets code i + 1 and is a press when i is even, so the fortieth event holds code 40.
  for (std::uint8_t i = 0; i < 40; ++i) AppendEvent(record, static_cast<std::uint8_t>(i + 1), i % 2 == 0);
  const TMacroRecord full = record;
  EXPECT_EQ(full.EventCount, 40);
  EXPECT_EQ(full.EventCodes[39], 40);
  // Event 0 is the lowest bit: 0x01 + 0x04 + 0x10 + 0x40 = 0x55.
  EXPECT_EQ(full.EventDownBits[0], 0x55);  // events 0, 2, 4, 6 are presses
  AppendEvent(record, 41, true);
  EXPECT_EQ(record, full);
}

TEST_F(MacroTableTest, ClearEventsClearsBytes40To87Only) {
  TMacroRecord record;
  // A view of the record, not a copy: the fill below reaches the record, and what ClearEvents does
  // can be read here.
  auto bytes = record.Bytes();
  // A pattern other than zero makes both a byte left uncleared and one cleared by mistake visible.
  std::fill(bytes.begin(), bytes.end(), std::uint8_t{0xAB});
  ClearEvents(record);
  for (std::size_t i = 0; i < 88; ++i) EXPECT_EQ(bytes[i], i < 40 ? 0xAB : 0) << "byte " << i;
}

// Records what the table tells its observer, with the count the observer sees at that moment.
class RecordingObserver : public MacroTableObserver {
 public:
  explicit RecordingObserver(const MacroTable& table) : table_(table) {}
  void MacrosAboutToBeReset() override { Log("about to reset"); }
  void MacrosReset() override { Log("reset"); }
  void MacroAboutToBeInserted(std::size_t i) override { Log("about to insert " + std::to_string(i)); }
  void MacroInserted(std::size_t i) override { Log("inserted " + std::to_string(i)); }
  void MacroAboutToBeRemoved(std::size_t i) override { Log("about to remove " + std::to_string(i)); }
  void MacroRemoved(std::size_t i) override { Log("removed " + std::to_string(i)); }
  void MacroChanged(std::size_t i) override { Log("changed " + std::to_string(i)); }
  void SelectionChanged(int i) override { Log("selected " + std::to_string(i)); }

  std::vector<std::string> log;

 private:
  // The count is read at the moment of the call, which tells a notice sent before a change from
  // one sent after it.
  void Log(const std::string& what) {
    log.push_back(what + " (count " + std::to_string(table_.Count()) + ")");
  }
  // A reference, so the table has to outlive the observer.
  const MacroTable& table_;
};

TEST_F(MacroTableTest, AnObserverSeesEveryChangeBeforeAndAfter) {
  WriteMacroFile(ImageWith(2).Bytes());
  MacroTable table(ConfigDir());
  RecordingObserver observer(table);
  // Added before the first load, so that its reset is in the log too.
  table.AddObserver(&observer);
  table.LoadMacroFile();
  table.SetSelection(1);
  // The file holds two macros, so the new one gets index 2; adding it does not move the selection.
  const int added = table.NewMacro();
  table.RenameMacro(added, u"new");
  table.SetSelection(5);  // not a macro: clears the selection
  table.SetSelection(2);
  // The selected macro is also the last, so after the removal the selection falls back to 1, and
  // that notice follows the removal.
  table.DeleteMacro(2);
  table.LoadMacroFile();  // the file still holds the two macros; the selection goes
  table.RemoveObserver(&observer);
  // The observer is gone by now, so this macro must leave no line in the log.
  table.NewMacro();
  EXPECT_EQ(observer.log, (std::vector<std::string>{
                              "about to reset (count 0)", "reset (count 2)", "selected 1 (count 2)",
                              "about to insert 2 (count 2)", "inserted 2 (count 3)", "changed 2 (count 3)",
                              "selected -1 (count 3)", "selected 2 (count 3)", "about to remove 2 (count 3)",
                              "removed 2 (count 2)", "selected 1 (count 2)", "about to reset (count 2)",
                              "reset (count 2)", "selected -1 (count 2)"}));
}

}  // namespace
}  // namespace korvane
