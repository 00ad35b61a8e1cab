#pragma once

#include "skin/bitmap.h"

namespace korvane {

struct ButtonLine;

// A clickable area of a button: a rectangle, optionally narrowed to a ring around a centre, and
// the ring optionally to a clockwise arc from a start to an end direction. Angles are degrees
// clockwise on screen from the positive x axis (0 = right of the centre, 90 = below it).
struct HitZone {
  Rect Bounds;
  bool Ring = false;
  bool Arc = false;
  int Outer = -1;
  int Inner = -1;
  int CenterX = -1;
  int CenterY = -1;
  int StartX = -1;
  int StartY = -1;
  int EndX = -1;
  int EndY = -1;
  double Sweep = 360.0;
  double StartAngle = 0.0;
  int MidRadius = 0;
  // State flags: pointer inside with the primary button held; pointer inside; the button went
  // down inside and is still held; released inside while pressed (consumed by the event pass).
  bool Down = false;
  bool Hover = false;
  bool Pressed = false;
  bool Clicked = false;
};

// The main hit zone a skin line describes (its numbers within +-kMaxSkinCoordinate): Bounds (x, y, x + width,
// y + height), ring and arc.
HitZone MakeHitZone(const ButtonLine& line);

// Direction of (dx, dy) in degrees in [0, 360), clockwise from the positive x axis; 0 for (0, 0).
double DirectionDegrees(double dx, double dy);

// Angle of (x, y) around the zone's centre, measured clockwise from its start direction, [0, 360).
double AngleFromStart(const HitZone& zone, int x, int y);

// Inside the rectangle, both ends included.
bool InsideInclusive(const Rect& rect, int x, int y);

// Rectangle and ring part of the hit test; for an arc also the sweep. thumb is the rectangle that
// still counts as a hit outside the sweep (a slider's thumb), or null.
bool HitTest(const HitZone& zone, int x, int y, const Rect* thumb);

}  // namespace korvane
