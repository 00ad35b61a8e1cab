#pragma once

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "skin/bitmap.h"

namespace korvane::test {

// The bounding shape of a window as the X server of DISPLAY holds it (device pixels), read on a
// connection of the test's own; nothing when the server cannot be reached. A window without a
// shape reports its own rectangle.
inline std::optional<std::vector<Rect>> ServerShape(xcb_window_t window) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    return std::nullopt;
  }
  std::optional<std::vector<Rect>> shape;
  xcb_shape_get_rectangles_reply_t* reply = xcb_shape_get_rectangles_reply(
      connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING), nullptr);
  if (reply != nullptr) {
    shape.emplace();
    const xcb_rectangle_t* rectangles = xcb_shape_get_rectangles_rectangles(reply);
    for (int n = 0; n < xcb_shape_get_rectangles_rectangles_length(reply); ++n) {
      const xcb_rectangle_t& r = rectangles[n];
      shape->push_back({r.x, r.y, r.x + r.width, r.y + r.height});
    }
    std::free(reply);
  }
  xcb_disconnect(connection);
  return shape;
}

}  // namespace korvane::test
