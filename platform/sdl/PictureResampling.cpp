#include "platform/sdl/PictureResampling.h"

#include <algorithm>
#include <cmath>

namespace platform {

int SideAtStep(int side, int steps) {
  static constexpr double kQuarterOctaves[4] = {1.0, 0.840896415253714543, 0.707106781186547524,
                                                0.594603557501360533};
  const double scaled = std::ldexp(side * kQuarterOctaves[steps % 4], -(steps / 4));
  return std::max(1, static_cast<int>(scaled));
}

int SideToDraw(int side, float drawn) {
  const int smallest = SideAtStep(side, kMostLadderSteps);
  if (!(drawn > static_cast<float>(smallest))) return smallest;
  return std::clamp(static_cast<int>(std::lround(std::min(drawn, static_cast<float>(side)))), smallest, side);
}

int SideToCover(int side, float drawn) {
  int steps = kMostLadderSteps;
  while (steps > 0 && static_cast<float>(SideAtStep(side, steps) + 1) < drawn) --steps;
  return SideAtStep(side, steps);
}

// In whole units: the picture's pixel i spans [i * to, (i + 1) * to) and the texture's pixel o spans
// [o * from, (o + 1) * from), so every texture pixel gathers weights that sum to `from`.
BoxResampler::BoxResampler(int fromWidth, int fromHeight, int toWidth, int toHeight, uint8_t* to, size_t toPitch)
    : fromWidth_(fromWidth),
      fromHeight_(fromHeight),
      toWidth_(std::clamp(toWidth, 1, fromWidth)),
      toHeight_(std::clamp(toHeight, 1, fromHeight)),
      to_(to),
      toPitch_(toPitch),
      columns_(static_cast<size_t>(fromWidth)),
      line_(static_cast<size_t>(toWidth_) * 4),
      current_(line_.size()) {
  const uint64_t from = static_cast<uint64_t>(fromWidth_), width = static_cast<uint64_t>(toWidth_);
  for (uint64_t i = 0; i < from; ++i) {
    const uint64_t start = i * width, end = start + width, o = start / from, boundary = (o + 1) * from;
    ColumnShare& share = columns_[i];
    share.to = static_cast<int>(o);
    share.first = static_cast<uint32_t>(std::min(end, boundary) - start);
    share.second = static_cast<uint32_t>(end > boundary ? end - boundary : 0);
  }
}

void BoxResampler::AddRow(const uint32_t* row) {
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
  for (size_t k = 0; k < line_.size(); ++k) current_[k] += first * line_[k];
  if (end >= boundary) {
    EmitRow(static_cast<int>(o));
    for (size_t k = 0; k < line_.size(); ++k) current_[k] = second * line_[k];
  }
  ++rowsIn_;
}

void BoxResampler::EmitRow(int row) {
  const uint64_t total = static_cast<uint64_t>(fromWidth_) * static_cast<uint64_t>(fromHeight_);
  uint8_t* out = to_ + static_cast<size_t>(row) * toPitch_;
  for (size_t k = 0; k < current_.size(); ++k) out[k] = static_cast<uint8_t>((current_[k] + total / 2) / total);
}

}  // namespace platform
