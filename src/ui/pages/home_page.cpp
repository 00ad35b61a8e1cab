/*
 * Lists program-to-profile bindings in a window of six rows and turns clicks on them into changes
 * of the shared ProgramFollowing object. The page keeps just two pieces of state, the scroll
 * position and the chosen binding, both as places in the binding list; the bindings themselves are
 * read afresh through Bindings(). HandleEvent sorts a click into a row, a row's profile menu or a
 * command, the handler changes the bindings or the state, and Refresh then redraws the controls
 * from them. Results of writes go through Report, which passes on failures and nothing else.
 */
#include "ui/pages/home_page.h"

#include <algorithm>

#include "localization/follow_strings.h"
#include "localization/localization.h"
#include "platform/utf.h"
#include "profile/profile_record.h"
#include "skin/index_of_name.h"
#include "skin/window_button_names.h"
#include "ui/pages/language_captions.h"
#include "ui/widgets/control_tooltips.h"

namespace korvane {
namespace {

using button_names::HomeCommand;

// The row's icon stands at its left; the name begins after it.
constexpr int kRowTextIndent = 34;
// The drop-down's arrow stands at its right.
constexpr int kMenuArrowWidth = 26;

// Profiles count from 0 in the code and from 1 on screen, so profile 0 ends in "1" and profile 4
// in "5". The number is a single character, so this holds for profiles 0 to 8.
std::u16string ProfileName(int profile) {
  return GetLanguageString(LanguageString::Profile) + u' ' + static_cast<char16_t>(u'1' + profile);
}

QString ToQString(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

// A caption drawn in part of its button, the rest left to the artwork.
CaptionStyle InsetCaption(TSkin& skin, std::string_view name, Alignment align, int left, int right) {
  CaptionStyle style{.align = align, .fontSize = 8, .color = kWhite};
  // Without the button the style keeps its default text rectangle. Otherwise the insets shrink the
  // button's bounds: a button from 100 to 300 with insets 30 and 4 gets its text between 130 and
  // 296.
  if (const TSkinButton* button = skin.FindButton(name)) {
    style.textRect = button->Bounds();
    style.textRect.Left += left;
    style.textRect.Right -= right;
  }
  return style;
}

}  // namespace

HomePage::HomePage(Environment environment)
    : MainWindowPage({.skinFile = button_names::kHomePageSkinFile,
                      .tab = button_names::kHomePageTab,
                      .tabCaption = LanguageString::HomeBase}),
      env_(std::move(environment)) {}

// Gives callers a list to read even while there is no following object. The empty list is static
// because the method returns a reference, which must outlive the call.
const ProgramBindings& HomePage::Bindings() const {
  static const ProgramBindings kNone;
  const ProgramFollowing* following = env_.following();
  return following != nullptr ? following->Bindings() : kNone;
}

void HomePage::Setup(TSkin& skin) {
  // The switch stands outside the radio groups, so a click on a row or on another button does not
  // clear it.
  skin.SetCheckGroup(button_names::kHomeCommands[static_cast<std::size_t>(HomeCommand::Follow)], -1);
  StylePageCaption(skin, button_names::kFollowCaption, Alignment::Left);
  skin.SetCaptionStyle(button_names::kFollowNote, u"",
                       {.align = Alignment::Left, .fontSize = 7, .color = 0xB4B4B4, .disable = true});
  StylePageCaption(skin, button_names::kProgramHeader, Alignment::Left);
  StylePageCaption(skin, button_names::kProfileHeader, Alignment::Left);
  for (std::size_t row = 0; row < kRows; ++row) {
    // Rows are check boxes of their own: the page keeps one of them chosen, or none.
    skin.SetCheckGroup(button_names::kBindingRows[row], -1);
    skin.SetCaptionStyle(
        button_names::kBindingRows[row], u"",
        InsetCaption(skin, button_names::kBindingRows[row], Alignment::Left, kRowTextIndent - 4, 4));
    skin.SetCaptionStyle(
        button_names::kBindingProfiles[row], u"",
        InsetCaption(skin, button_names::kBindingProfiles[row], Alignment::Left, 6, kMenuArrowWidth));
  }
  CaptionStyle everythingElse =
      InsetCaption(skin, button_names::kEverythingElse, Alignment::Left, kRowTextIndent - 4, 4);
  // The last row is information only: it stands for no binding and can be neither chosen nor
  // removed.
  everythingElse.disable = true;
  // The longest text of the page: two lines where one does not hold it.
  everythingElse.wordWrap = true;
  skin.SetCaptionStyle(button_names::kEverythingElse, u"", everythingElse);
  skin.SetCaptionStyle(button_names::kEverythingElseProfile, u"",
                       {.align = Alignment::Left, .fontSize = 8, .color = kWhite, .disable = true});
  for (const HomeCommand command : {HomeCommand::Add, HomeCommand::Remove})
    skin.SetCaptionStyle(button_names::kHomeCommands[static_cast<std::size_t>(command)], u"",
                         {.align = Alignment::Center, .fontSize = 8, .color = kWhite});
  // What the controls do where their captions do not say it.
  if (SkinImageWidget* image = Image()) DescribePageControls(*image, skin);
}

void HomePage::ApplyCaptions(TSkin& skin) {
  skin.SetCaption(button_names::kFollowCaption, GetFollowString(FollowString::FollowProgram));
  skin.SetCaption(button_names::kProgramHeader, GetFollowString(FollowString::Program));
  skin.SetCaption(button_names::kProfileHeader, GetFollowString(FollowString::Profile));
  skin.SetCaption(button_names::kEverythingElse, GetFollowString(FollowString::EverythingElse));
  skin.SetCaption(button_names::kHomeCommands[static_cast<std::size_t>(HomeCommand::Add)],
                  GetFollowString(FollowString::Add));
  skin.SetCaption(button_names::kHomeCommands[static_cast<std::size_t>(HomeCommand::Remove)],
                  GetFollowString(FollowString::Remove));
  // The row texts, the note and the profile names also come from the string list, but depend on
  // the bindings, so Refresh has to set them again after a change of language.
  Refresh();
}

// Repairs the page's own state first, since the bindings may have shrunk since the last call, and
// then sets the controls from it. Without a skin it returns before touching either.
void HomePage::Refresh() {
  TSkin* skin = Skin();
  if (skin == nullptr) return;
  const ProgramFollowing* following = env_.following();
  const ProgramBindings& bindings = Bindings();
  // The selection is a place, not a program, so it is dropped once it lies past the end of the
  // list.
  if (selected_ && *selected_ >= bindings.size()) selected_.reset();
  // Keeps the last page full: with 8 bindings the first row can be at most 2, and after one is
  // removed at most 1. The size is compared before subtracting because the difference is unsigned
  // and would wrap for a list shorter than the page.
  first_ = std::min(first_, bindings.size() > kRows ? bindings.size() - kRows : 0);

  const FollowAvailability availability =
      following != nullptr ? following->Availability() : FollowAvailability::NoDisplay;
  const std::string_view follow = button_names::kHomeCommands[static_cast<std::size_t>(HomeCommand::Follow)];
  skin->SetEnabled(follow, availability == FollowAvailability::Available);
  // The box is shown unchecked while following is unavailable, even if it is wanted; the setting
  // itself is left as it is.
  skin->SetChecked(
      follow, following != nullptr && following->Wanted() && availability == FollowAvailability::Available);
  skin->SetCaption(button_names::kFollowNote, availability == FollowAvailability::WaylandSession
                                                  ? GetFollowString(FollowString::WaylandSession)
                                              : availability == FollowAvailability::NoDisplay
                                                  ? GetFollowString(FollowString::NoDisplay)
                                                  : std::u16string());

  // Each row shows the binding at its own number plus the scroll position. Rows past the end are
  // emptied and disabled so that nothing remains of a longer list, except that the first row
  // carries the hint when there are no bindings at all.
  for (std::size_t row = 0; row < kRows; ++row) {
    const std::size_t binding = first_ + row;
    const bool shown = binding < bindings.size();
    const std::string_view name = button_names::kBindingRows[row];
    const std::string_view profile = button_names::kBindingProfiles[row];
    std::u16string caption;
    if (shown) {
      caption = Utf8ToUtf16(bindings[binding].program);
    } else if (row == 0 && bindings.empty()) {
      caption = GetFollowString(FollowString::NoBindings);
    }
    skin->SetCaption(name, caption);
    skin->SetEnabled(name, shown);
    // An empty selection equals no place, so all rows are then unchecked.
    skin->SetChecked(name, shown && selected_ == binding);
    skin->SetCaption(profile, shown ? ProfileName(bindings[binding].profile) : std::u16string());
    skin->SetEnabled(profile, shown);
  }
  skin->SetCaption(button_names::kEverythingElseProfile, ProfileName(env_.windowProfile()));
  const auto command = [](HomeCommand c) { return button_names::kHomeCommands[static_cast<std::size_t>(c)]; };
  skin->SetEnabled(command(HomeCommand::Add), following != nullptr);
  skin->SetEnabled(command(HomeCommand::Remove), selected_.has_value());
  skin->SetEnabled(command(HomeCommand::Up), first_ > 0);
  skin->SetEnabled(command(HomeCommand::Down), first_ + kRows < bindings.size());
}

void HomePage::HandleEvent(TSkin& skin, TSkinButton& button) {
  if (const int row = IndexOfName(button.Name, button_names::kBindingRows); row >= 0) {
    const std::size_t binding = first_ + static_cast<std::size_t>(row);
    // Clicking the chosen row again unchecks it and leaves nothing chosen. The Refresh that
    // follows unchecks the row chosen before, since the rows are not a radio group.
    selected_ = button.Checked && binding < Bindings().size() ? std::optional(binding) : std::nullopt;
    Refresh();
    return;
  }
  if (const int row = IndexOfName(button.Name, button_names::kBindingProfiles); row >= 0) {
    ChooseProfile(first_ + static_cast<std::size_t>(row), button);
    return;
  }
  const auto command = button_names::CommandOf<HomeCommand>(button.Name, button_names::kHomeCommands);
  if (!command) return;
  ProgramFollowing* following = env_.following();
  switch (*command) {
    case HomeCommand::Follow:
      if (following != nullptr) Report(following->SetWanted(skin.IsChecked(button.Name)));
      // Sets the box from the following object again, so it shows the state that was really taken
      // over.
      Refresh();
      break;
    case HomeCommand::Add:
      AddBinding(button);
      break;
    case HomeCommand::Remove:
      RemoveSelected();
      break;
    case HomeCommand::Up:
      Scroll(-1);
      break;
    case HomeCommand::Down:
      Scroll(1);
      break;
  }
}

void HomePage::Bind(const std::string& program, int profile) {
  if (ProgramFollowing* following = env_.following()) Report(following->Bind(program, profile));
  Refresh();
}

// Offers the programs with a window that have no binding yet, then the entry for typing a name.
// Both ways lead to the same trimming and checking of the name before it is bound.
void HomePage::AddBinding(const TSkinButton& button) {
  ProgramFollowing* following = env_.following();
  if (following == nullptr) return;
  QMenu menu;
  const ProgramBindings& bindings = Bindings();
  for (const WindowProgram& program : following->ProgramsWithWindows()) {
    const bool bound = std::any_of(bindings.begin(), bindings.end(), [&](const ProgramBinding& b) {
      return SameProgram(b.program, program.Name());
    });
    if (!bound)
      menu.addAction(QString::fromStdString(program.Name()))->setData(QString::fromStdString(program.Name()));
  }
  // Must come before the separator and the typing entry are added, as the menu is no longer empty
  // after that. This entry carries no data, so it could not yield a program.
  if (menu.isEmpty())
    menu.addAction(ToQString(GetFollowString(FollowString::NoOtherWindows)))->setEnabled(false);
  menu.addSeparator();
  QAction* typed = menu.addAction(ToQString(GetFollowString(FollowString::TypeAName)));
  QAction* chosen = env_.chooseBelow(menu, button);
  if (chosen == nullptr) return;
  std::optional<std::string> program;
  // The typing entry has no data either, so it is recognised by its pointer before the data is
  // looked at.
  if (chosen == typed) {
    program = env_.askProgramName();
  } else if (chosen->data().isValid()) {
    program = chosen->data().toString().toStdString();
  }
  if (!program) return;
  const std::string name = TrimmedProgramName(*program);
  // A name the file cannot hold (empty, "=", a line break) is not taken: nothing is written.
  if (!ProgramNameProblem(name).empty()) return;
  Bind(name, env_.editedProfile());
  const ProgramBindings& after = Bindings();
  // Looks the program up by name, as its place is decided by the bindings. If it lies below the
  // visible rows, the page scrolls just far enough to show it last: place 8 gives a first row of
  // 3, showing 3 to 8.
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (SameProgram(after[i].program, name)) {
      selected_ = i;
      if (i >= first_ + kRows) first_ = i + 1 - kRows;
    }
  }
  Refresh();
}

void HomePage::ChooseProfile(std::size_t binding, const TSkinButton& button) {
  if (binding >= Bindings().size()) return;
  // A copy, because the menu runs in between and Bind then changes the list this entry came from.
  const ProgramBinding current = Bindings()[binding];
  QMenu menu;
  for (int profile = 0; profile < static_cast<int>(kProfileCount); ++profile) {
    QAction* item = menu.addAction(ToQString(ProfileName(profile)));
    item->setData(profile);
    item->setCheckable(true);
    item->setChecked(profile == current.profile);
  }
  if (QAction* chosen = env_.chooseBelow(menu, button)) Bind(current.program, chosen->data().toInt());
}

void HomePage::RemoveSelected() {
  ProgramFollowing* following = env_.following();
  if (following == nullptr || !selected_ || *selected_ >= Bindings().size()) return;
  // The name is copied before Unbind changes the list that holds it.
  const std::string program = Bindings()[*selected_].program;
  // After the removal the same place would mean the next program, and a second click on Remove
  // would take that one away.
  selected_.reset();
  Report(following->Unbind(program));
  Refresh();
}

void HomePage::Scroll(int rows) {
  // Signed numbers let a step up from row 0 become -1 and be clamped to 0, where an unsigned one
  // would wrap to a huge value. With 8 bindings the position stays within 0 to 2.
  const auto count = static_cast<long>(Bindings().size());
  const long last = std::max(0L, count - static_cast<long>(kRows));
  first_ = static_cast<std::size_t>(std::clamp(static_cast<long>(first_) + rows, 0L, last));
  Refresh();
}

void HomePage::Report(const WriteResult& written) {
  if (!written) env_.reportUnsaved({written.Error()});
}

}  // namespace korvane
