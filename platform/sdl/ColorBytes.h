// Scene colours (0..1 floats) as the 8-bit channels SDL draws with.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Math.h"

namespace platform {

struct ColorBytes {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  uint32_t Packed() const { return (uint32_t{r} << 24) | (uint32_t{g} << 16) | (uint32_t{b} << 8) | a; }
};

// Out-of-range channels are clamped; NaN reads as 0.
inline uint8_t ChannelByte(float value) {
  if (!(value > 0)) return 0;
  if (value >= 1) return 255;
  return static_cast<uint8_t>(std::lround(value * 255));
}

inline ColorBytes ToColorBytes(engine::Color c) {
  return {ChannelByte(c.r), ChannelByte(c.g), ChannelByte(c.b), ChannelByte(c.a)};
}

}  // namespace platform
