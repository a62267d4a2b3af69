/*
 * Settles the cases without geometry first: unfilled methods and full amounts are whole, zero and
 * NaN stay empty. The helpers therefore see only amounts strictly between 0 and 1, and they append
 * corners in groups of three.
 */
#include "platform/sdl/FillShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Image.h"

namespace platform {

namespace {

using engine::Vec2;

void AddQuad(std::vector<Vec2>& out, float width, float height) {
  out.insert(out.end(), {{0, 0}, {width, 0}, {width, height}, {0, 0}, {width, height}, {0, height}});
}

// Where a ray from the centre, `degrees` clockwise from straight up, leaves the unit square.
Vec2 EdgePoint(float degrees) {
  // Stretches the direction until its larger component is 0.5, which puts the point on the
  // square's edge. At 45 degrees both components are about 0.707, as is the reach, giving the
  // corner (1, 1).
  float radians = degrees * std::numbers::pi_v<float> / 180;
  float dx = std::sin(radians), dy = std::cos(radians);
  float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
  return {0.5f + dx * reach, 0.5f + dy * reach};
}

void AddRadial(std::vector<Vec2>& out, float amount) {
  float end = amount * 360;
  // The square's corners are the only bends of its edge, so a fan through them is exact.
  std::vector<float> angles{0};
  // Half an image ends at 180 degrees, so the angles are 0, 45, 135 and 180 and make three
  // triangles. The strict comparison keeps a corner equal to the end from being listed twice.
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f})
    if (corner < end) angles.push_back(corner);
  angles.push_back(end);
  const Vec2 centre{0.5f, 0.5f};
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    if (angles[i + 1] <= angles[i]) continue;
    out.insert(out.end(), {centre, EdgePoint(angles[i]), EdgePoint(angles[i + 1])});
  }
}

}  // namespace

FillShape ShapeForFill(int fillMethod, float fillAmount) {
  FillShape shape;
  bool filled = fillMethod == engine::Image::kRadial || fillMethod == engine::Image::kHorizontal ||
                fillMethod == engine::Image::kVertical;
  if (!filled) {
    shape.whole = true;
    return shape;
  }
  if (std::isnan(fillAmount) || fillAmount <= 0) return shape;
  if (fillAmount >= 1) {
    shape.whole = true;
    return shape;
  }
  switch (fillMethod) {
    case engine::Image::kHorizontal:
      AddQuad(shape.triangles, fillAmount, 1);
      break;
    case engine::Image::kVertical:
      AddQuad(shape.triangles, 1, fillAmount);
      break;
    // Only the radial method can get here, since unfilled ones returned above.
    default:
      AddRadial(shape.triangles, fillAmount);
      break;
  }
  return shape;
}

}  // namespace platform
