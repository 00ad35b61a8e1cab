#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace korvane {

// The texts of following the program in front, in the three languages of the language strings:
// a table of its own beside the 140 rows, which stay as they are. The comment gives the English
// text; %1 and %2 are filled in by the caller.
enum class FollowString : std::uint8_t {
  FollowProgram = 0,    // "Follow the program in front"
  Program = 1,          // "PROGRAM"
  Profile = 2,          // "PROFILE"
  Add = 3,              // "Add"
  Remove = 4,           // "Remove"
  EverythingElse = 5,   // "Everything else: the profile chosen in the window"
  TypeAName = 6,        // "Type a name..."
  NoOtherWindows = 7,   // "No other program has a window now"
  NameTitle = 8,        // "Program name"
  NamePrompt = 9,       // "The program's executable, or its window class:"
  InUseFor = 10,        // "Profile %1: for %2"
  InUseChosen = 11,     // "Profile %1: chosen in the window"
  WaylandSession = 12,  // "Not on Wayland: an X11 program cannot see the program in front there"
  NoDisplay = 13,       // "Not available: there is no X11 display"
  NoBindings = 14,      // "No program has a profile of its own: Add one"
};
// Every row of the tables, in order, for the tests that look at all of them.
constexpr FollowString kFollowStrings[] = {FollowString::FollowProgram,  FollowString::Program,
                                           FollowString::Profile,        FollowString::Add,
                                           FollowString::Remove,         FollowString::EverythingElse,
                                           FollowString::TypeAName,      FollowString::NoOtherWindows,
                                           FollowString::NameTitle,      FollowString::NamePrompt,
                                           FollowString::InUseFor,       FollowString::InUseChosen,
                                           FollowString::WaylandSession, FollowString::NoDisplay,
                                           FollowString::NoBindings};
constexpr std::size_t kFollowStringCount = 15;

// The text in the current string list's language; empty before a list is chosen, as the language
// strings are.
std::u16string GetFollowString(FollowString text);

}  // namespace korvane
