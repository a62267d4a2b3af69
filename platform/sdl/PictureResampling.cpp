/*
 * Chooses texture sizes, finds the part of a picture worth keeping and averages the picture down
 * to it. The side functions turn a drawn size into a texture side. VisibleBounds must see all the
 * rows before its box is passed to PartToKeep, which translates it to texture pixels; BoxResampler
 * then needs the rows again from the top. It adds each row's weighted pixels to running sums and
 * writes a texture row as soon as its last contribution is in.
 */
#include "platform/sdl/PictureResampling.h"

#include <algorithm>
#include <cmath>

namespace platform {

int SideAtStep(int side, int steps) {
  static constexpr double kQuarterOctaves[4] = {1.0, 0.840896415253714543, 0.707106781186547524,
                                                0.594603557501360533};
  // Four steps make one halving, so the remainder picks the factor and the quotient a power of
  // two. Step 6 of 1000 is 1000 * 0.7071 / 2, cut to 353.
  const double scaled = std::ldexp(side * kQuarterOctaves[steps % 4], -(steps / 4));
  return std::max(1, static_cast<int>(scaled));
}

int SideToDraw(int side, float drawn) {
  const int smallest = SideAtStep(side, kMostLadderSteps);
  // Written as a negated comparison so that a NaN size also ends up at the smallest side.
  if (!(drawn > static_cast<float>(smallest))) return smallest;
  // Limited to `side` before rounding, so a huge drawn size cannot overflow the conversion to int.
  return std::clamp(static_cast<int>(std::lround(std::min(drawn, static_cast<float>(side)))), smallest, side);
}

int SideToCover(int side, float drawn) {
  // Climbs from the smallest side until one is large enough. For 1000 drawn over 400, step 6 gives
  // 353, which is too small, and step 5 gives 420, which is returned.
  int steps = kMostLadderSteps;
  while (steps > 0 && static_cast<float>(SideAtStep(side, steps) + 1) < drawn) --steps;
  return SideAtStep(side, steps);
}

// In whole units: the picture's pixel i spans [i * to, (i + 1) * to) and the texture's pixel o spans
// [o * from, (o + 1) * from), so every texture pixel gathers weights that sum to `from`.
void VisibleBounds::AddRow(const uint32_t* row) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(row);
  int first = -1, last = -1;
  for (int x = 0; x < width_; ++x)
    if (bytes[static_cast<size_t>(x) * 4 + 3] != 0) {
      if (first < 0) first = x;
      last = x;
    }
  if (first >= 0) {
    if (top_ < 0) top_ = rows_;
    bottom_ = rows_;
    // The -1 that marks "nothing yet" would win a minimum, so it is tested for here; for the
    // maximum on the right it does no harm.
    left_ = left_ < 0 ? first : std::min(left_, first);
    right_ = std::max(right_, last);
  }
  // Transparent rows are counted too, since `rows_` is the index of the next row.
  ++rows_;
}

PixelRect VisibleBounds::box() const {
  if (top_ < 0) return {};
  return {left_, top_, right_ - left_ + 1, bottom_ - top_ + 1};
}

PixelRect PartToKeep(PixelRect visible, int width, int height, int textureWidth, int textureHeight) {
  // A fully transparent picture still gets one pixel, because a texture cannot have an empty side.
  if (visible.width <= 0 || visible.height <= 0) return {0, 0, 1, 1};
  // The texture pixels that cover any visible one: a texture pixel o covers the picture's [o, o + 1) * from / to.
  auto span = [](int start, int length, int from, int to) {
    // The start is rounded down and the end up, then each moves one pixel outwards within the
    // texture. Picture pixels 100 to 149 of 1000, in a texture 250 wide, cover 25 to 38 and so
    // keep 24 to 39, 15 pixels with the end excluded.
    const int64_t first = int64_t{start} * to / from - 1;
    const int64_t end = (int64_t{start + length} * to + from - 1) / from + 1;
    const int64_t kept = std::max<int64_t>(0, first);
    return std::pair{static_cast<int>(kept), static_cast<int>(std::min<int64_t>(to, end) - kept)};
  };
  auto [left, keptWidth] = span(visible.left, visible.width, width, textureWidth);
  auto [top, keptHeight] = span(visible.top, visible.height, height, textureHeight);
  return {left, top, keptWidth, keptHeight};
}

// The target is clamped to the source size, so a source pixel is never wider than a texture pixel
// and touches at most two of them. The column shares are the same for every row, so they are
// worked out once here.
BoxResampler::BoxResampler(int fromWidth, int fromHeight, int toWidth, int toHeight, uint8_t* to, size_t toPitch,
                           PixelRect part)
    : fromWidth_(fromWidth),
      fromHeight_(fromHeight),
      toWidth_(std::clamp(toWidth, 1, fromWidth)),
      toHeight_(std::clamp(toHeight, 1, fromHeight)),
      to_(to),
      toPitch_(toPitch),
      part_(part.width > 0 ? part : PixelRect{0, 0, toWidth_, toHeight_}),
      columns_(static_cast<size_t>(fromWidth)),
      line_(static_cast<size_t>(toWidth_) * 4),
      current_(line_.size()) {
  const uint64_t from = static_cast<uint64_t>(fromWidth_), width = static_cast<uint64_t>(toWidth_);
  for (uint64_t i = 0; i < from; ++i) {
    // From 5 columns to 2, pixel 2 spans 4 to 6 across the boundary at 5, so it gives a share of 1
    // to each column. The last pixel ends exactly on the last boundary, so no share falls beyond
    // the line.
    const uint64_t start = i * width, end = start + width, o = start / from, boundary = (o + 1) * from;
    ColumnShare& share = columns_[i];
    share.to = static_cast<int>(o);
    share.first = static_cast<uint32_t>(std::min(end, boundary) - start);
    share.second = static_cast<uint32_t>(end > boundary ? end - boundary : 0);
  }
}

void BoxResampler::AddRow(const uint32_t* row) {
  // Surplus rows are ignored; they would otherwise address texture rows past the end.
  if (rowsIn_ >= fromHeight_) return;
  std::fill(line_.begin(), line_.end(), 0u);
  const auto* bytes = reinterpret_cast<const uint8_t*>(row);
  for (size_t i = 0; i < columns_.size(); ++i) {
    const ColumnShare& share = columns_[i];
    uint32_t* out = line_.data() + static_cast<size_t>(share.to) * 4;
    const uint8_t* pixel = bytes + i * 4;
    for (size_t c = 0; c < 4; ++c) out[c] += share.first * pixel[c];
    if (share.second)
      for (size_t c = 0; c < 4; ++c) out[4 + c] += share.second * pixel[c];
  }
  const uint64_t from = static_cast<uint64_t>(fromHeight_), height = static_cast<uint64_t>(toHeight_);
  const uint64_t start = static_cast<uint64_t>(rowsIn_) * height, end = start + height, o = start / from;
  const uint64_t boundary = (o + 1) * from;
  const uint64_t first = std::min(end, boundary) - start, second = end > boundary ? end - boundary : 0;
  // These sums carry both the column and the row weights, up to 255 times the picture's pixel
  // count, hence 64 bits.
  for (size_t k = 0; k < line_.size(); ++k) current_[k] += first * line_[k];
  // This row reaches the end of texture row `o`, so that row is complete. What lies past the
  // boundary starts the next sum, and a `second` of 0 simply clears it.
  if (end >= boundary) {
    EmitRow(static_cast<int>(o));
    for (size_t k = 0; k < line_.size(); ++k) current_[k] = second * line_[k];
  }
  ++rowsIn_;
}

void BoxResampler::EmitRow(int row) {
  // Rows outside the kept part are summed like the others but not written; the output is indexed
  // from the part's own corner.
  if (row < part_.top || row >= part_.top + part_.height) return;
  const uint64_t total = static_cast<uint64_t>(fromWidth_) * static_cast<uint64_t>(fromHeight_);
  uint8_t* out = to_ + static_cast<size_t>(row - part_.top) * toPitch_;
  const size_t first = static_cast<size_t>(part_.left) * 4, end = first + static_cast<size_t>(part_.width) * 4;
  // The weights of a texture pixel add up to `total`, so a uniform 255 stays 255, and adding half
  // of it rounds to nearest. For 2 x 2 pixels of 10, 10, 10 and 12 this is (42 + 2) / 4 = 11.
  for (size_t k = first; k < end; ++k) out[k - first] = static_cast<uint8_t>((current_[k] + total / 2) / total);
}

}  // namespace platform
