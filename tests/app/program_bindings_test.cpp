/*
 * Checks how programs are tied to profiles: the bindings file, the names it accepts, the match
 * between a window and a binding, and whether the session can show the program in front at all.
 * The file tests work on a real file in a temporary folder and compare both the parsed bindings
 * and the raw text. The other three groups are tables of cases that each call one function.
 */
#include "app/program_bindings.h"

#include <gtest/gtest.h>

#include "app/follow_availability.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

class ProgramBindingsTest : public testing::Test {
 protected:
  // Expects no error reason, so a missing file has to read as "no bindings" and not as a failure.
  // After a real failure the test goes on with an empty list.
  ProgramBindings Read() {
    std::error_code reason;
    auto bindings = ReadBindings(file_, reason);
    EXPECT_FALSE(reason) << reason.message();
    return bindings.value_or(ProgramBindings{});
  }
  std::string Text() { return ReadFileText(file_).value_or("<missing>"); }

  test::TempDir dir_;
  // Built from dir_, which therefore has to be declared first. The same folder serves as both user
  // and data folder.
  std::filesystem::path file_ = BindingsFile(ProgramFolder{dir_.Path(), dir_.Path()});
};

TEST_F(ProgramBindingsTest, AFileBesideTheSettingsThatIsMissingHasNoBindings) {
  EXPECT_EQ(file_, dir_.Path() / "bindings.ini");
  EXPECT_TRUE(Read().empty());
}

TEST_F(ProgramBindingsTest, BindingsKeepTheirOrderAndAChangeKeepsItsPlace) {
  ASSERT_TRUE(BindProgram(file_, "steam", 2));
  ASSERT_TRUE(BindProgram(file_, "firefox-esr", 0));
  ASSERT_TRUE(BindProgram(file_, "Steam", 4));  // the same program: its profile changes in place
  // The profile index in memory counts from 0 and the number in the file from 1, so index 4 is
  // written as "steam=5" and index 0 as "firefox-esr=1".
  EXPECT_EQ(Read(), (ProgramBindings{{"steam", 4}, {"firefox-esr", 0}}));
  EXPECT_EQ(Text(), "[Programs]\nsteam=5\nfirefox-esr=1\n") << "profiles are numbered 1 to 5 in the file";
  bool removed = false;
  ASSERT_TRUE(UnbindProgram(file_, "STEAM", &removed));
  EXPECT_TRUE(removed);
  // Removing a binding that is not there is still a success. The flag alone tells the caller that
  // nothing was removed.
  ASSERT_TRUE(UnbindProgram(file_, "steam", &removed));
  EXPECT_FALSE(removed);
  EXPECT_EQ(Read(), (ProgramBindings{{"firefox-esr", 0}}));
}

TEST_F(ProgramBindingsTest, LinesItDoesNotUnderstandAreKeptAndSkipped) {
  ASSERT_TRUE(WriteFileAtomically(file_, std::string_view("; mine\r\n[Programs]\r\nold=9\r\ngimp=2\r\n"
                                                          "gimp=3\r\n[Later]\r\nx=1\r\n")));
  // Of the three lines, "old=9" is outside 1 to 5, "gimp=2" becomes index 1, and the second "gimp"
  // loses to the first.
  EXPECT_EQ(Read(), (ProgramBindings{{"gimp", 1}})) << "a number out of range is no binding; the first wins";
  ASSERT_TRUE(BindProgram(file_, "blender", 3));
  // The new line goes to the end of its own section, before "[Later]", and takes over the file's
  // CR LF line ends.
  EXPECT_EQ(Text(), "; mine\r\n[Programs]\r\nold=9\r\ngimp=2\r\ngimp=3\r\nblender=4\r\n[Later]\r\nx=1\r\n");
}

TEST_F(ProgramBindingsTest, AFileThatCannotBeReadIsNotWrittenOver) {
  std::filesystem::create_directory(file_);  // a folder in its place cannot be read as a file
  std::error_code reason;
  EXPECT_FALSE(ReadBindings(file_, reason));
  EXPECT_TRUE(reason);
  const WriteResult written = BindProgram(file_, "steam", 1);
  ASSERT_FALSE(written);
  // The write fails at its reading step: the existing content has to be read before it can be
  // changed, and an unreadable file must not be mistaken for an empty one.
  EXPECT_TRUE(written.Error().reading);
  EXPECT_TRUE(std::filesystem::is_directory(file_));
}

struct NameCase {
  const char* name;
  const char* program;
  bool valid;
};
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << c.name;
}
class ProgramNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(ProgramNameTest, NamesTheFileCanHold) {
  // An empty problem text means the name is valid.
  EXPECT_EQ(ProgramNameProblem(GetParam().program).empty(), GetParam().valid);
}

// A name is stored to the left of "=" on a line of its own. A name with "=" or a line break, or
// one that starts with ";" or "[", would be read back as something else.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramNameTest,
                         testing::Values(NameCase{"Executable", "steam", true},
                                         NameCase{"WithBlanksAndDots", "Google Chrome.bin", true},
                                         NameCase{"Empty", "", false}, NameCase{"Blanks", "  ", false},
                                         NameCase{"EqualsSign", "a=b", false},
                                         NameCase{"LineBreak", "a\nb", false},
                                         NameCase{"CommentMark", ";x", false},
                                         NameCase{"SectionMark", "[x", false}),
                         [](const testing::TestParamInfo<NameCase>& p) { return p.param.name; });

// The expected match is a position in the list of bindings, and no value means that none applies.
struct MatchCase {
  const char* name;
  WindowProgram window;
  std::optional<std::size_t> match;
};
void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << c.name;
}
class MatchBindingTest : public testing::TestWithParam<MatchCase> {};

TEST_P(MatchBindingTest, TheFirstBindingOfTheWindowsProgramWithoutCase) {
  // "steam" appears twice in different case, at 0 and 2, so a result of 0 shows that the first one
  // wins.
  const ProgramBindings bindings{{"steam", 2}, {"Navigator", 1}, {"STEAM", 4}, {"xterm", 0}};
  EXPECT_EQ(MatchBinding(bindings, GetParam().window), GetParam().match);
}

// The class counts only when the executable is not known: "firefox-esr" has no binding, and its
// class "Navigator" is not tried although it is bound. Two empty names match nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchBindingTest,
    testing::Values(MatchCase{"ByExecutableFirstWins", {"steam", "Steam"}, 0},
                    MatchCase{"ByExecutableWithoutCase", {"StEaM", ""}, 0},
                    MatchCase{"ByClassWhenTheExecutableIsNotKnown", {"", "navigator"}, 1},
                    MatchCase{
                        "TheExecutableNamesTheProgramWhenKnown", {"firefox-esr", "Navigator"}, std::nullopt},
                    MatchCase{"Unbound", {"gimp", "Gimp"}, std::nullopt},
                    MatchCase{"Nameless", {"", ""}, std::nullopt}),
    [](const testing::TestParamInfo<MatchCase>& p) { return p.param.name; });

struct SessionCase {
  const char* name;
  SessionEnvironment session;
  FollowAvailability availability;
};
void PrintTo(const SessionCase& c, std::ostream* os) {
  *os << c.name;
}
class FollowAvailabilityTest : public testing::TestWithParam<SessionCase> {};

TEST_P(FollowAvailabilityTest, OnlyAnX11SessionShowsTheProgramInFront) {
  EXPECT_EQ(FollowAvailabilityOf(GetParam().session), GetParam().availability);
}

// A sign of Wayland decides even when an X display such as ":0" is set as well, as it is under
// XWayland. A missing session type does no harm as long as there is an X display.
INSTANTIATE_TEST_SUITE_P(
    Cases, FollowAvailabilityTest,
    testing::Values(
        SessionCase{"X11", {std::nullopt, "x11", ":0"}, FollowAvailability::Available},
        SessionCase{
            "X11WithoutSessionType", {std::nullopt, std::nullopt, ":1"}, FollowAvailability::Available},
        SessionCase{
            "WaylandWithXWayland", {"wayland-0", "wayland", ":0"}, FollowAvailability::WaylandSession},
        SessionCase{
            "WaylandDisplayAlone", {"wayland-1", std::nullopt, ":0"}, FollowAvailability::WaylandSession},
        SessionCase{"WaylandSessionType",
                    {std::nullopt, "wayland", std::nullopt},
                    FollowAvailability::WaylandSession},
        SessionCase{"NoDisplay", {std::nullopt, "tty", std::nullopt}, FollowAvailability::NoDisplay}),
    [](const testing::TestParamInfo<SessionCase>& p) { return p.param.name; });

}  // namespace
}  // namespace korvane
