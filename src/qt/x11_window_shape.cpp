/*
 * Sets or removes the bounding shape of a window by sending X shape requests over Qt's own xcb
 * connection. The request goes out only once the window has a native handle and the server is
 * known to have the extension.
 */
#include "qt/x11_window_shape.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace korvane {
namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The native window of a top-level widget, once Qt made it (0 before).
xcb_window_t NativeWindow(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  // The platform handle is tested before winId() is called, because winId() would create the
  // native window as a side effect.
  if (handle == nullptr || handle->handle() == nullptr) return XCB_NONE;
  return static_cast<xcb_window_t>(handle->winId());
}

// X rectangles carry 16-bit positions. Clamping turns 40000 into 32767, where a bare cast would
// wrap it to -25536.
std::int16_t Coordinate(int v) {
  return static_cast<std::int16_t>(
      std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

std::uint16_t Extent(int v) {
  return static_cast<std::uint16_t>(std::clamp<int>(v, 0, std::numeric_limits<std::uint16_t>::max()));
}

}  // namespace

bool X11WindowShapeAvailable() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return false;
  // xcb asks the server once per connection and keeps the answer.
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  return shape != nullptr && shape->present != 0;
}

bool SetX11WindowShape(const QWidget& window, const std::vector<Rect>& deviceRectangles) {
  const xcb_window_t native = NativeWindow(window);
  if (native == XCB_NONE || !X11WindowShapeAvailable()) return false;
  xcb_connection_t* connection = Connection();
  if (deviceRectangles.empty()) {
    // A mask of none removes the shape, which makes the window a full rectangle again; an empty
    // rectangle list would instead leave nothing of it visible.
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, native, 0, 0, XCB_NONE);
  } else {
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(deviceRectangles.size());
    for (const Rect& r : deviceRectangles)
      rectangles.push_back({Coordinate(r.Left), Coordinate(r.Top), Extent(r.Width()), Extent(r.Height())});
    // The ordering is a promise to the server, which may reject the request when the rectangles
    // are not sorted in bands by Y and then X.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_YX_BANDED,
                         native, 0, 0, static_cast<std::uint32_t>(rectangles.size()), rectangles.data());
  }
  // xcb buffers requests, so without the flush the new shape could wait until something else is
  // sent.
  xcb_flush(connection);
  return true;
}

}  // namespace korvane
