#include "skin_layout.h"

#include "platform/file_io.h"
#include "platform/ini_document.h"

namespace korvane::painter {
namespace {

// Splits "a, b ,c" into trimmed words.
QStringList Words(const std::string& value) {
  QStringList words = QString::fromStdString(value).split(',');
  for (QString& word : words) word = word.trimmed();
  return words;
}

std::optional<std::vector<int>> Numbers(const QStringList& words, qsizetype from) {
  std::vector<int> numbers;
  for (qsizetype i = from; i < words.size(); ++i) {
    bool ok = false;
    numbers.push_back(words[i].toInt(&ok));
    if (!ok) return std::nullopt;
  }
  return numbers;
}

std::optional<QRect> RectFrom(const std::vector<int>& n, std::size_t from = 0) {
  if (n.size() < from + 4 || n[from + 2] <= 0 || n[from + 3] <= 0) return std::nullopt;
  return QRect(n[from], n[from + 1], n[from + 2], n[from + 3]);
}

// A BUTTONPOS value: name, x, y, width, height and optionally the eight ring numbers.
std::optional<SkinElement> ParseButtonLine(const std::string& value) {
  const QStringList words = Words(value);
  if (words.size() != 5 && words.size() != 9 && words.size() != 13) return std::nullopt;
  const auto numbers = Numbers(words, 1);
  if (!numbers || words[0].isEmpty()) return std::nullopt;
  const auto bounds = RectFrom(*numbers);
  if (!bounds) return std::nullopt;
  SkinElement element{words[0].toStdString(), *bounds, std::nullopt, {}, {}};
  const std::vector<int>& n = *numbers;
  if (n.size() >= 8) {
    Ring ring{QPoint(n[4], n[5]), n[6], n[7], std::nullopt, std::nullopt};
    if (n.size() == 12) {
      ring.arcStart = QPoint(n[8], n[9]);
      ring.arcEnd = QPoint(n[10], n[11]);
    }
    element.ring = ring;
  }
  return element;
}

}  // namespace

const SkinElement* SkinLayout::Find(const std::string& name) const {
  for (const SkinElement& element : elements) {
    if (element.name == name) return &element;
  }
  return nullptr;
}

std::optional<SkinLayout> ReadSkinLayout(const std::filesystem::path& path, std::string& error) {
  const auto text = ReadFileText(path);
  if (!text) {
    error = "cannot read " + path.string();
    return std::nullopt;
  }
  const IniDocument ini = IniDocument::Parse(*text);
  SkinLayout layout;
  layout.iniName = path.filename().string();
  const auto fail = [&](const std::string& what) {
    error = layout.iniName + ": " + what;
    return std::nullopt;
  };

  layout.normal = ini.Get("SCREEN", "Normal").value_or("");
  layout.over = ini.Get("SCREEN", "Over").value_or("");
  layout.down = ini.Get("SCREEN", "Down").value_or("");
  layout.disable = ini.Get("SCREEN", "Disable").value_or("");
  layout.mask = ini.Get("SCREEN", "Mask").value_or("");
  if (layout.normal.empty() || layout.over.empty() || layout.down.empty() || layout.disable.empty() ||
      layout.mask.empty()) {
    return fail("SCREEN must name the Normal, Over, Down, Disable and Mask pictures");
  }

  const auto size = Numbers(Words(ini.Get("WINDOW", "Size").value_or("")), 0);
  if (!size || size->size() != 2 || (*size)[0] <= 0 || (*size)[1] <= 0) return fail("WINDOW Size missing");
  layout.size = QSize((*size)[0], (*size)[1]);
  layout.corner = QString::fromStdString(ini.Get("WINDOW", "Corner").value_or("0")).toInt();
  layout.titleBar = QString::fromStdString(ini.Get("WINDOW", "TitleBar").value_or("0")).toInt();

  for (const std::string& key : ini.Keys("BUTTONPOS")) {
    const std::string value = ini.Get("BUTTONPOS", key).value_or("");
    auto element = ParseButtonLine(value);
    if (!element) return fail("BUTTONPOS line " + key + " does not parse: " + value);
    // A line's own key in ARTWORK draws it apart from other buttons of its name (a second face of a
    // command); otherwise the name decides.
    auto artwork = ini.Get("ARTWORK", key);
    if (!artwork) artwork = ini.Get("ARTWORK", element->name);
    if (!artwork) return fail("no ARTWORK entry for " + element->name);
    QStringList words = Words(*artwork);
    element->style = words.takeFirst();
    element->options = words;
    if (!QRect(QPoint(0, 0), layout.size).contains(element->bounds)) {
      return fail(element->name + " lies outside the window");
    }
    layout.elements.push_back(std::move(*element));
  }

  for (const std::string& key : ini.Keys("PANELS")) {
    QStringList words = Words(ini.Get("PANELS", key).value_or(""));
    const QString kind = words.isEmpty() ? QString() : words.takeFirst();
    const auto numbers = Numbers(words.mid(0, 4), 0);
    const auto rect = numbers ? RectFrom(*numbers) : std::nullopt;
    if (kind.isEmpty() || !rect) return fail("PANELS line " + key + " does not parse");
    layout.decorations.push_back({kind, *rect, words.mid(4)});
  }
  return layout;
}

}  // namespace korvane::painter
