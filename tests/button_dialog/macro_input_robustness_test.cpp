// Macro files with arbitrary record contents (valid checksum, so they are accepted) go through
// every reader of the table and of slots; under the sanitizers this shows that nothing reads
// outside a record whatever its event count, name or flags say.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "button_dialog/slot_text.h"
#include "macro/key_names.h"
#include "macro/macro_record.h"
#include "macro/macro_table.h"
#include "macro/slot_readers.h"
#include "platform/file_io.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

class MacroInputRobustnessTest : public testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir_ / "config"); }

  test::TempDir dir_;
};

TEST_F(MacroInputRobustnessTest, RandomRecordsAreReadWithinTheirBounds) {
  std::mt19937 random(20261220);  // fixed seed: the same files on every run
  std::uniform_int_distribution<unsigned> byte(0, 255);
  const StringList english(LanguageList::English);
  for (int round = 0; round < 50; ++round) {
    MacroFile image;
    for (auto& b : image.Bytes()) b = static_cast<std::uint8_t>(byte(random));
    image.Count.Set(static_cast<std::uint16_t>(byte(random) % (kMaxMacros + 1)));
    image.Checksum.Set(ComputeMacroChecksum(image));
    ASSERT_TRUE(WriteFileAtomically(dir_ / "config" / "macro.qvd", image.Bytes()));

    MacroTable table(dir_ / "config");
    ASSERT_EQ(table.LoadMacroFile().state, MacroFileState::Loaded);
    ASSERT_EQ(table.Count(), image.Count.Get());
    for (std::size_t i = 0; i < table.Count(); ++i) {
      const TMacroRecord& record = table.Macro(i);
      EXPECT_LE(table.MacroName(i).size(), kMacroNameChars);
      for (auto kind :
           {ButtonDialogKind::ComboKey, ButtonDialogKind::MouseFireKey, ButtonDialogKind::KeyboardFireKey,
            ButtonDialogKind::MacroManager, ButtonDialogKind::MacroSelect})
        (void)SlotText(record, kind, english);
      (void)ButtonFunctionText(record, english);
      for (std::size_t e = 0; e < record.UsableEventCount(); ++e) (void)EventCodeName(record.EventCodes[e]);
      // The first macro of that name is this one or an earlier one.
      const int found = table.FindMacroByName(table.MacroName(i));
      EXPECT_GE(found, 0);
      EXPECT_LE(found, static_cast<int>(i));
      TMacroRecord working = record;
      AppendEvent(working, 1, true);
      EXPECT_LE(working.UsableEventCount(), kMaxSlotEvents);
    }
    table.SetSelection(static_cast<int>(table.Count()) - 1);
    while (table.Count() > 0) table.DeleteMacro(table.Selection() < 0 ? 0 : table.Selection());
    EXPECT_EQ(table.Selection(), -1);
  }
}

}  // namespace
}  // namespace korvane
