#include "cli/skin_script.h"

#include <array>
#include <charconv>
#include <ostream>

#include "platform/utf.h"
#include "skin/skin_file.h"

namespace korvane::cli {
namespace {

constexpr int kHoverTimerId = 1;

// A script's caption alignment: 0 centred, 1 right, anything else (-1) left.
Alignment AlignmentOfNumber(int number) {
  if (number == 0) return Alignment::Center;
  if (number == 1) return Alignment::Right;
  return Alignment::Left;
}

// The arguments of one step, read by position.
class Args {
 public:
  Args(const std::vector<std::string>& tokens) : tokens_(tokens) {}

  const std::string& Text(std::size_t i) const { return tokens_[i + 1]; }
  std::u16string WideText(std::size_t i) const { return Utf8ToUtf16(Text(i)); }

  long long Number(std::size_t i) const {
    std::string_view text = Text(i);
    const bool negative = text.starts_with('-');
    if (negative) text.remove_prefix(1);
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
      base = 16;
      text.remove_prefix(2);
    }
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
      throw ScriptError{"not a number: \"" + Text(i) + "\""};
    return negative ? -value : value;
  }

  int Int(std::size_t i) const {
    const long long value = Number(i);
    if (value < -kMaxSkinCoordinate || value > kMaxSkinCoordinate)
      throw ScriptError{"number out of range: \"" + Text(i) + "\""};
    return static_cast<int>(value);
  }

  bool Bool(std::size_t i) const {
    if (Text(i) == "0") return false;
    if (Text(i) == "1") return true;
    throw ScriptError{"not a boolean (0 or 1): \"" + Text(i) + "\""};
  }

  Rgb Color(std::size_t i) const {
    const long long value = Number(i);
    if (value < 0 || value > 0xFFFFFFFFLL) throw ScriptError{"not a colour: \"" + Text(i) + "\""};
    return static_cast<Rgb>(value);
  }

  // A list "A,B,C" at i and the count of its names to use at i + 1.
  std::vector<std::string_view> Names(std::size_t i) const {
    std::vector<std::string_view> names;
    std::string_view list = Text(i);
    while (!list.empty()) {
      const auto comma = list.find(',');
      names.push_back(list.substr(0, comma));
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
    const int count = Int(i + 1);
    if (count < 0 || static_cast<std::size_t>(count) > names.size())
      throw ScriptError{"count " + Text(i + 1) + " does not fit the list \"" + Text(i) + "\""};
    names.resize(static_cast<std::size_t>(count));
    return names;
  }

  Rect Rectangle(std::size_t i) const {
    std::array<int, 4> v{};
    std::string_view text = Text(i);
    for (std::size_t k = 0; k < v.size(); ++k) {
      const auto comma = text.find(',');
      const std::string_view part = text.substr(0, comma);
      const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v[k]);
      if (part.empty() || ec != std::errc() || end != part.data() + part.size() ||
          (k < 3) == (comma == std::string_view::npos))
        throw ScriptError{"not a rectangle (left,top,right,bottom): \"" + Text(i) + "\""};
      // Within the coordinate range, as every other number: the engine takes widths and heights
      // of the rectangle, which must not overflow.
      if (v[k] < -kMaxSkinCoordinate || v[k] > kMaxSkinCoordinate)
        throw ScriptError{"number out of range: \"" + Text(i) + "\""};
      text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return {v[0], v[1], v[2], v[3]};
  }

 private:
  const std::vector<std::string>& tokens_;
};

struct Context {
  TSkin& skin;
  const std::filesystem::path& folder;
  std::ostream& out;
};

struct Operation {
  std::string_view name;
  std::size_t arguments;
  void (*run)(Context& c, const Args& a);
};

// The access operations of TSkin, each with its arguments in their documented order.
constexpr Operation kOperations[] = {
    {"FindButton", 1,
     [](Context& c, const Args& a) {
       c.out << "found " << (c.skin.FindButton(a.Text(0)) != nullptr) << "\n";
     }},
    {"SetCheckGroup", 2, [](Context& c, const Args& a) { c.skin.SetCheckGroup(a.Text(0), a.Int(1)); }},
    {"SetCheckGroups", 3, [](Context& c, const Args& a) { c.skin.SetCheckGroups(a.Names(0), a.Int(2)); }},
    {"SetSwatch", 1, [](Context& c, const Args& a) { c.skin.SetSwatch(a.Text(0)); }},
    {"SetSwatchColor", 2, [](Context& c, const Args& a) { c.skin.SetSwatchColor(a.Text(0), a.Color(1)); }},
    {"SetCaption", 2, [](Context& c, const Args& a) { c.skin.SetCaption(a.Text(0), a.WideText(1)); }},
    {"SetCaptionStyle", 8,
     [](Context& c, const Args& a) {
       c.skin.SetCaptionStyle(a.Text(0), a.WideText(1),
                              {.align = AlignmentOfNumber(a.Int(2)),
                               .fontSize = a.Int(3),
                               .color = a.Number(4) < 0 ? kNoColor : static_cast<Rgb>(a.Number(4)),
                               .disable = a.Bool(5),
                               .wordWrap = a.Bool(6),
                               .textRect = a.Rectangle(7)});
     }},
    {"SetColors", 4,
     [](Context& c, const Args& a) { c.skin.SetColors(a.Text(0), a.Color(1), a.Color(2), a.Bool(3)); }},
    {"SetEnabled", 2, [](Context& c, const Args& a) { c.skin.SetEnabled(a.Text(0), a.Bool(1)); }},
    {"SetEnabledList", 3, [](Context& c, const Args& a) { c.skin.SetEnabledList(a.Names(0), a.Bool(2)); }},
    {"IsChecked", 1,
     [](Context& c, const Args& a) { c.out << "checked " << c.skin.IsChecked(a.Text(0)) << "\n"; }},
    {"SetChecked", 2, [](Context& c, const Args& a) { c.skin.SetChecked(a.Text(0), a.Bool(1)); }},
    {"SetCheckedList", 3, [](Context& c, const Args& a) { c.skin.SetCheckedList(a.Names(0), a.Bool(2)); }},
    {"SetupSpin", 6,
     [](Context& c, const Args& a) {
       c.skin.SetupSpin(a.Text(0), a.Int(1), a.Int(2), a.Int(3), a.Bool(4), a.WideText(5));
     }},
    {"SetSpinValue", 3,
     [](Context& c, const Args& a) { c.skin.SetSpinValue(a.Text(0), a.Int(1), a.WideText(2)); }},
    {"SetupSlider", 5,
     [](Context& c, const Args& a) {
       c.skin.SetupSlider(a.Text(0), a.Int(1), a.Int(2), a.Int(3), a.Bool(4));
     }},
    {"SetSliderValue", 2, [](Context& c, const Args& a) { c.skin.SetSliderValue(a.Text(0), a.Int(1)); }},
    {"SetupLevel", 7,
     [](Context& c, const Args& a) {
       c.skin.SetupLevel(a.Text(0), a.Int(1), a.Int(2), a.Int(3), a.Int(4), a.Bool(5), a.Bool(6));
     }},
    {"SetLevelValue", 2, [](Context& c, const Args& a) { c.skin.SetLevelValue(a.Text(0), a.Int(1)); }},
    {"SetLevelThreshold", 2,
     [](Context& c, const Args& a) { c.skin.SetLevelThreshold(a.Text(0), a.Int(1)); }},
    {"MakePicture", 1, [](Context& c, const Args& a) { c.skin.MakePicture(a.Text(0)); }},
    {"ShowPictureFile", 3,
     [](Context& c, const Args& a) { c.skin.ShowPictureFile(a.Text(0), c.folder / a.Text(1), a.Text(2)); }},
    {"SetButtonImages", 7,
     [](Context& c, const Args& a) {
       c.skin.SetButtonImages(a.Text(0), c.folder / a.Text(1), a.Text(2), a.Text(3), a.Text(4),
                              a.Rectangle(5), a.Text(6));
     }},
    {"MoveButtonImages", 2, [](Context& c, const Args& a) { c.skin.MoveButtonImages(a.Text(0), a.Text(1)); }},
    {"BringImageToFront", 0, [](Context& c, const Args&) { c.skin.BringImageToFront(); }},
    {"ApplyWindowShape", 1, [](Context& c, const Args& a) { c.skin.ApplyWindowShape(a.Color(0)); }},
    {"PaintButton", 1,
     [](Context& c, const Args& a) {
       if (TSkinButton* button = c.skin.FindButton(a.Text(0))) c.skin.PaintButton(*button);
     }},
    {"Present", 1, [](Context& c, const Args& a) { c.skin.Present(a.Bool(0)); }},
    {"PaintAll", 0, [](Context& c, const Args&) { c.skin.PaintAll(); }},
    {"ReleaseMouse", 0, [](Context& c, const Args&) { c.skin.ReleaseMouse(); }},
};

void ExpectArguments(const std::vector<std::string>& tokens, std::size_t minimum, std::size_t maximum) {
  const std::size_t count = tokens.size() - 1;
  if (count < minimum || count > maximum)
    throw ScriptError{tokens[0] + " takes " +
                      (minimum == maximum ? std::to_string(minimum)
                                          : std::to_string(minimum) + " to " + std::to_string(maximum)) +
                      " arguments, not " + std::to_string(count)};
}

}  // namespace

std::vector<std::string> SplitScriptLine(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t i = 0;
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (true) {
    while (i < line.size() && blank(line[i])) ++i;
    if (i == line.size() || (tokens.empty() && line[i] == '#')) break;
    if (line[i] == '"') {
      const auto close = line.find('"', i + 1);
      if (close == std::string_view::npos) throw ScriptError{"unterminated quote"};
      tokens.emplace_back(line.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      const std::size_t start = i;
      while (i < line.size() && !blank(line[i])) ++i;
      tokens.emplace_back(line.substr(start, i - start));
    }
  }
  return tokens;
}

void SkinScript::RunStep(const std::vector<std::string>& tokens) {
  if (tokens.empty()) return;
  const std::string& step = tokens[0];
  const Args args(tokens);
  if (step == "mouse") {
    ExpectArguments(tokens, 2, 4);
    bool down = false;
    bool foreground = true;
    for (std::size_t i = 2; i + 1 < tokens.size(); ++i) {
      if (args.Text(i) == "down" && !down)
        down = true;
      else if (args.Text(i) == "background" && foreground)
        foreground = false;
      else
        throw ScriptError{"mouse X Y [down] [background]: unexpected \"" + args.Text(i) + "\""};
    }
    const int x = args.Int(0);
    const int y = args.Int(1);
    host_.SetPointer(x, y, down, foreground);
    skin_.ProcessMouse(x, y, foreground, down);
    return;
  }
  if (step == "release") {
    ExpectArguments(tokens, 0, 0);
    skin_.ReleaseMouse();
    return;
  }
  if (step == "timer") {
    ExpectArguments(tokens, 0, 0);
    if (host_.TimerRunning()) skin_.TimerTick(kHoverTimerId);
    return;
  }
  for (const Operation& operation : kOperations) {
    if (operation.name != step) continue;
    ExpectArguments(tokens, operation.arguments, operation.arguments);
    Context context{skin_, skinFolder_, out_};
    operation.run(context, args);
    return;
  }
  throw ScriptError{"unknown step \"" + step + "\""};
}

void SkinScript::Run(std::string_view script) {
  int lineNumber = 0;
  while (!script.empty()) {
    ++lineNumber;
    const auto newline = script.find('\n');
    const std::string_view line = script.substr(0, newline);
    script = newline == std::string_view::npos ? std::string_view() : script.substr(newline + 1);
    try {
      RunStep(SplitScriptLine(line));
    } catch (const ScriptError& e) {
      throw ScriptError{"line " + std::to_string(lineNumber) + ": " + e.message};
    }
  }
}

}  // namespace korvane::cli
