// Gem arithmetic that stops at the 32-bit limits: a tampered stored balance, a huge price or an award near the
// limit must never overflow. Every place that adds or takes gems goes through it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace story {

// The balance after `change` gems (negative to take), held within the range of a 32-bit integer.
constexpr int ChangedGems(int balance, int64_t change) {
  // Both operands fit in 32 bits, so their 64-bit sum cannot overflow.
  const int64_t sum = int64_t{balance} + std::clamp<int64_t>(change, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max());
  return static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace story
