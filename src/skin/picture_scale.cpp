#include "skin/picture_scale.h"

namespace korvane {

int PictureScaleFor(double devicePixelRatio) {
  return devicePixelRatio > 1.0 ? 2 : 1;
}

std::string ScaledPictureName(std::string_view name, int scale) {
  if (scale <= 1 || name.empty()) return std::string(name);
  // The extension is that of the file's own name, not a point in a folder's name before it.
  const std::size_t slash = name.find_last_of("/\\");
  const std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot < fileStart) dot = name.size();
  std::string scaled(name.substr(0, dot));
  scaled += '@';
  scaled += std::to_string(scale);
  scaled += 'x';
  scaled += name.substr(dot);
  return scaled;
}

}  // namespace korvane
