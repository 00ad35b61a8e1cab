#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvane::painter {

// A ring hit zone of a circular slider: centre, radii and the arc's start and end points.
struct Ring {
  QPoint centre;
  int outer = 0;
  int inner = 0;
  std::optional<QPoint> arcStart;
  std::optional<QPoint> arcEnd;
};

// One control of a window: where the layout puts it and how it is drawn.
struct SkinElement {
  std::string name;
  QRect bounds;
  std::optional<Ring> ring;
  QString style;        // first word of its artwork entry, e.g. "push", "check", "slider"
  QStringList options;  // the remaining words, e.g. an icon name
};

// A decoration of the window background: a card, a divider, the logo.
struct Decoration {
  QString kind;
  QRect rect;
  QStringList options;
};

// Everything the painter reads from one skin file: the picture names of its SCREEN section,
// the controls of BUTTONPOS with their ARTWORK entries, and the WINDOW and PANELS sections.
struct SkinLayout {
  std::string iniName;
  QSize size;
  int corner = 0;    // radius of the rounded window corners; 0 for page skins laid over the frame
  int titleBar = 0;  // height of the title band at the top; 0 for none
  std::string normal, over, down, disable, mask;
  std::vector<SkinElement> elements;
  std::vector<Decoration> decorations;

  const SkinElement* Find(const std::string& name) const;
};

// Reads a skin file. Fails with a message (in `error`) when a control has no artwork entry, a line
// does not parse, or a picture name or the window size is missing: the build stops on it.
std::optional<SkinLayout> ReadSkinLayout(const std::filesystem::path& path, std::string& error);

}  // namespace korvane::painter
