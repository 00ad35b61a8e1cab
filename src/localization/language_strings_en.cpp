// The English string list.
#include <iterator>

#include "localization/language_tables.h"

namespace korvane {
namespace {

// A row's number is its identity: LanguageString values and row numbers from data both index this
// array, so rows may be reworded but not moved, inserted or removed. Repeated texts are separate
// rows on purpose of that numbering: "New" is 38 and 72, "Delete" is 73 and 128, "CPI" is 9 and
// 93, and merging a pair would shift every later row. Spaces at the edges count too: row 0 plus
// row 3 gives "LB Click", and row 117 ends in a space to part it from the version. Rows 65 and 139
// state different ranges, 0 to 255 and 0 to 20, so they are not interchangeable.
constexpr std::u16string_view kStrings[] = {
    u"LB",                                                      // 0
    u"RB",                                                      // 1
    u"MB",                                                      // 2
    u" Click",                                                  // 3: appended to 0..2
    u"Fire Key",                                                // 4
    u"Control panel",                                           // 5
    u"Exit",                                                    // 6
    u"Macro",                                                   // 7
    u"Multimedia",                                              // 8
    u"CPI",                                                     // 9
    u"Report rate",                                             // 10
    u"Edit",                                                    // 11
    u"Windows",                                                 // 12
    u"Click",                                                   // 13
    u"Right Click",                                             // 14
    u"Middle Button",                                           // 15
    u"Double Click",                                            // 16
    u"Keyboard keys",                                           // 17
    u"Mouse click",                                             // 18
    u"Combo Key",                                               // 19
    u"Backward",                                                // 20
    u"Forward",                                                 // 21
    u"Media player",                                            // 22
    u"Prev Track",                                              // 23
    u"Next Track",                                              // 24
    u"Play / Pause",                                            // 25
    u"Stop",                                                    // 26
    u"Mute",                                                    // 27
    u"Volume +",                                                // 28
    u"Volume -",                                                // 29
    u"CPI cycle",                                               // 30
    u"CPI +",                                                   // 31
    u"CPI -",                                                   // 32
    u"Report rate cycle",                                       // 33
    u"Report rate+",                                            // 34
    u"Report rate-",                                            // 35
    u"Copy",                                                    // 36
    u"Cut",                                                     // 37
    u"New",                                                     // 38
    u"Open",                                                    // 39
    u"Paste",                                                   // 40
    u"Print",                                                   // 41
    u"Redo",                                                    // 42
    u"Save",                                                    // 43
    u"Select All",                                              // 44
    u"Undo",                                                    // 45
    u"My computer",                                             // 46
    u"HOME",                                                    // 47
    u"Close windows",                                           // 48
    u"Search",                                                  // 49
    u"Maximized",                                               // 50
    u"Minimized",                                               // 51
    u"Show Desktop",                                            // 52
    u"Run",                                                     // 53
    u"Macro Manager",                                           // 54
    u"Select",                                                  // 55
    u"Disable",                                                 // 56
    u"WIN",                                                     // 57
    u"Mail",                                                    // 58
    u"WWW Search",                                              // 59
    u"File",                                                    // 60
    u"Warning!",                                                // 61
    u"CTRL",                                                    // 62
    u"ALT",                                                     // 63
    u"SHIFT",                                                   // 64
    u"The number of times (0~255,0 said button release end)",   // 65
    u"Repeated a specified number of times",                    // 66
    u"Repeat until the button is pressed again",                // 67
    u"Repeat until the button release",                         // 68
    u"Start Recording",                                         // 69
    u"Stop Recording",                                          // 70
    u"The delay time between the recording button",             // 71
    u"New",                                                     // 72
    u"Delete",                                                  // 73
    u"Repeat Delay Time",                                       // 74
    u"Delete Macro?",                                           // 75
    u"Rename",                                                  // 76
    u"English",                                                 // 77: the list's own language
    u"GENERAL",                                                 // 78
    u"CPI / LIGHT",                                             // 79
    u"PROFILE",                                                 // 80
    u"Save Profile",                                            // 81
    u"Load Profile",                                            // 82
    u"Reset",                                                   // 83
    u"Restore All",                                             // 84
    u"OK",                                                      // 85
    u"Cancel",                                                  // 86
    u"Apply",                                                   // 87
    u"Mouse Double Click Speed",                                // 88
    u"WINDOWS: POINTER SPEED",                                  // 89
    u"VERTICAL SCROLL SPEED (MOUSE WHEEL)",                     // 90
    u"Enabled Mouse Acceleration / Enhance Pointer Precision",  // 91
    u"POLLING RATE",                                            // 92
    u"CPI",                                                     // 93
    u"PROFILE COLOR",                                           // 94
    u"CPI COLOR",                                               // 95
    u"BRIGHTNESS",                                              // 96
    u"BREATHING",                                               // 97
    u"CPI indicator",                                           // 98
    u"At least one key must be \"click.\"",                     // 99
    u"Reset current profile to factory settings",               // 100
    u"Are you sure you want to reset the current profile to the factory settings?",  // 101
    u"Reset All profile to factory settings",                                        // 102
    u"Are you sure you want to reset all modes to the factory settings?",            // 103
    u"We recommend saving before resetting your profile!",                           // 104
    u"Before you start recording, please select the macro!",                         // 105
    u"Sure to delete the selected macro?",                                           // 106
    u"(Single key)",                                                                 // 107
    u"Macro definitions",                                                            // 108
    u"Key sequence",                                                                 // 109
    u"Lower Power",                                                                  // 110
    u"Moderate Power",                                                               // 111
    u"High Power",                                                                   // 112
    u"Home Base",                                                                    // 113
    u"Button Setting",                                                               // 114
    u"ADV. Setting",                                                                 // 115
    u"Macro Setting",                                                                // 116
    u"VERSION: ",                                                        // 117: the version follows
    u"DRIVER RESET",                                                     // 118
    u"RESET TO FACTORY DEFAULT",                                         // 119
    u"1 PAGE (SCROLL A FULL PAGE)",                                      // 120
    u"WINDOWS: POINTER VISIBILITY",                                      // 121
    u"DISPLAY POINTER TRAILS",                                           // 122
    u"Start Record before",                                              // 123
    u"Start Record after",                                               // 124
    u"Insert Delay",                                                     // 125
    u"Insert Mouse Event",                                               // 126
    u"Edit Delay",                                                       // 127
    u"Delete",                                                           // 128
    u"Left",                                                             // 129
    u"Right",                                                            // 130
    u"Middle",                                                           // 131
    u"Forward",                                                          // 132
    u"Backward",                                                         // 133
    u"Down",                                                             // 134
    u"Up",                                                               // 135
    u"Click",                                                            // 136
    u"Button",                                                           // 137
    u"Repeat",                                                           // 138
    u"Number of times (range 0 to 20, 0 represents a simple keypress)",  // 139
};
// The array takes its size from its initializer, so this compares the real number of rows, 0 to
// 139, with the 140 that the index checks rely on. It catches an added or dropped row, and also a
// forgotten comma: two neighboring literals would join into one text and leave 139 rows. It can't
// catch two rows that changed places, since the count stays the same; the numbers beside the rows
// are the guide for that. A new row therefore needs a higher kLanguageStringCount, a matching row
// in the other lists and a new last LanguageString, which localization.h checks.
static_assert(std::size(kStrings) == kLanguageStringCount);

}  // namespace

// Returns a view of the table, not a copy: the array has static storage, so the span and the texts
// it refers to stay valid for the whole run. Indexing a span is not a checked lookup, so a caller
// must keep the index within 0 to 139 itself, as StringList::At does before it reads a row.
// StringsOf returns this list for English and also as its fallback.
LanguageTable EnglishStrings() {
  // The row count is part of the span's type, so this conversion compiles only for an array of
  // exactly kLanguageStringCount entries. kStrings is local to this file, which makes this
  // function the way for other code to reach the rows.
  return LanguageTable(kStrings);
}

}  // namespace korvane
