// The part of an image that its fill amount shows, as triangles in the unit square (x to the right, y up).
#pragma once

#include <vector>

#include "engine/Math.h"

namespace platform {

struct FillShape {
  bool whole = false;  // the full rectangle shows: draw it as a plain quad
  std::vector<engine::Vec2>
      triangles;  // three corners per triangle; empty (and not whole) when nothing shows
};

// `fillMethod` as in engine::Image::FillMethod. Amounts are clamped to 0..1 and NaN shows nothing. Radial
// fills sweep clockwise from the top around the centre and reach the rectangle's edges, so a full sweep is
// the whole rectangle. Unknown methods draw as simple images.
FillShape ShapeForFill(int fillMethod, float fillAmount);

}  // namespace platform
