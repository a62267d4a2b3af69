/*
 * Checks how ShapeForFill turns an image's fill method and amount into either the whole rectangle
 * or a list of triangles in the unit square. Partial fills are judged by their total area and
 * their bounds, not by exact corners, so the shape may be cut into triangles in any way. Full,
 * empty and unfilled images give no triangles, and the `whole` flag alone tells whether to draw
 * everything or nothing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/Image.h"
#include "platform/sdl/FillShape.h"

namespace platform {
namespace {

using engine::Image;
using engine::Vec2;

float Area(const std::vector<Vec2>& triangles) {
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vec2 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // Half the cross product of two sides; abs makes the corners' order irrelevant. Overlapping
    // triangles would count twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  return area;
}

TEST(FillShape, PartialFillsCoverTheRightShareOfTheRectangle) {
  struct Bounds {
    float minX, minY, maxX, maxY;
  };
  struct Case {
    int method;
    float amount;
    float area;
    // Empty where the shape reaches all four sides of the square, so that bounds would prove
    // nothing.
    std::optional<Bounds> bounds;
  };
  // Radial fills turn clockwise from the top.
  const Case cases[] = {
      {Image::kRadial, 0.125f, 0.125f, Bounds{0.5f, 0.5f, 1, 1}},  // to the top-right corner
      {Image::kRadial, 0.25f, 0.25f, Bounds{0.5f, 0.5f, 1, 1}},    // the top-right quarter
      {Image::kRadial, 0.5f, 0.5f, Bounds{0.5f, 0, 1, 1}},         // the right half
      {Image::kRadial, 0.75f, 0.75f, std::nullopt},                // all but the top-left quarter
      {Image::kHorizontal, 0.3f, 0.3f, Bounds{0, 0, 0.3f, 1}},     // from the left
      {Image::kVertical, 0.6f, 0.6f, Bounds{0, 0, 1, 0.6f}},       // from the bottom
  };

  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + ", amount " + std::to_string(c.amount));
    FillShape shape = ShapeForFill(c.method, c.amount);
    EXPECT_FALSE(shape.whole);
    ASSERT_EQ(shape.triangles.size() % 3, 0u);
    EXPECT_NEAR(Area(shape.triangles), c.area, 1e-4);
    if (!c.bounds) continue;
    for (Vec2 p : shape.triangles) {
      EXPECT_GE(p.x, c.bounds->minX - 1e-5f);
      EXPECT_GE(p.y, c.bounds->minY - 1e-5f);
      EXPECT_LE(p.x, c.bounds->maxX + 1e-5f);
      EXPECT_LE(p.y, c.bounds->maxY + 1e-5f);
    }
  }
}

TEST(FillShape, FullEmptyAndUnfilledImages) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    int method;
    float amount;
    bool whole;
  };
  // Amounts from 1 up are whole; zero, negative amounts and NaN are empty. kSimple and the unknown
  // method 9 ignore the amount.
  const Case cases[] = {
      {Image::kRadial, 1, true},    {Image::kHorizontal, 7, true},
      {Image::kRadial, 0, false},   {Image::kVertical, -1, false},
      {Image::kRadial, nan, false}, {Image::kSimple, 0.2f, true},
      {Image::kSimple, 0, true},    {9, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("method " + std::to_string(c.method) + ", amount " + std::to_string(c.amount));
    FillShape shape = ShapeForFill(c.method, c.amount);
    EXPECT_EQ(shape.whole, c.whole);
    EXPECT_TRUE(shape.triangles.empty());
  }
}

}  // namespace
}  // namespace platform
