#pragma once

#include <QImage>
#include <QPointF>
#include <QPolygonF>
#include <QSize>
#include <vector>

namespace korvane::painter {

// The mouse has 13 buttons, numbered as the Button page's entries: 1 left, 2 right, 3 wheel,
// 4 CPI -, 5 CPI +, 6 and 7 on the right flank, 8 and 9 on the left flank, 10 the fire button
// beside the left button, 11 back and 12 forward under the thumb, 13 the CPI cycle button.
constexpr int kMouseButtons = 13;

// A line from a button entry of the page to its button on the mouse, in picture coordinates.
struct Leader {
  int button = 0;
  QPolygonF path;
};

// Where the line to button n (1 to 13) ends, in the coordinates of a picture of the given size.
QPointF MouseButtonAnchor(int button, QSize size);

// A top view of the mouse filling a picture of the given size on the page ground, with the
// leaders drawn in; `highlight` 1 to 13 lights that button and its leader, 0 none.
// Pictures are painted at `scale` pixels per logical pixel.
QImage MousePicture(QSize size, int highlight, const std::vector<Leader>& leaders = {}, int scale = 1);

// The hero view of the Home page: the mouse lit in the accent colour, without leaders.
QImage MouseHeroPicture(QSize size, int scale = 1);

}  // namespace korvane::painter
