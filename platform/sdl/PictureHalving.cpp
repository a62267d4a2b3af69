/*
 * Shrinks a picture by repeated 2 x 2 averaging. HalvingsToCover chooses how many halvings the
 * drawn size permits, and HalvedSurface carries out a given number, keeping the intermediate steps
 * in a buffer and writing the last one straight into the SDL surface.
 */
#include "platform/sdl/PictureHalving.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

int HalvingsToCover(int width, int height, float drawnWidth, float drawnHeight) {
  int halvings = 0;
  while (halvings < kMaxHalvings) {
    // Tries one halving more than accepted so far, and both sides must pass. A 1000 x 1000 picture
    // drawn at 250 x 250 accepts 500 and 250, then stops because 125 + 1 is below 250, giving 2.
    int halfWidth = width >> (halvings + 1), halfHeight = height >> (halvings + 1);
    if (halfWidth < 1 || halfHeight < 1 || halfWidth + 1 < drawnWidth || halfHeight + 1 < drawnHeight) break;
    ++halvings;
  }
  return halvings;
}

namespace {

// One halving of RGBA bytes; an odd last row or column is averaged with itself.
void HalveOnce(const uint8_t* from, int width, int height, size_t fromPitch, uint8_t* to, size_t toPitch) {
  // A side of 1 stays 1, and the clamped indices below then read the same pixel twice instead of
  // running past the edge.
  int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
  for (int y = 0; y < halfHeight; ++y) {
    const uint8_t* top = from + size_t(std::min(2 * y, height - 1)) * fromPitch;
    const uint8_t* bottom = from + size_t(std::min(2 * y + 1, height - 1)) * fromPitch;
    uint8_t* out = to + size_t(y) * toPitch;
    for (int x = 0; x < halfWidth; ++x) {
      size_t left = size_t(std::min(2 * x, width - 1)) * 4, right = size_t(std::min(2 * x + 1, width - 1)) * 4;
      // The bytes are summed as int, so four of them cannot overflow, and the added 2 rounds to
      // nearest: a sum of 7 gives 2, not 1.
      for (size_t c = 0; c < 4; ++c)
        out[size_t(x) * 4 + c] =
            static_cast<uint8_t>((top[left + c] + top[right + c] + bottom[left + c] + bottom[right + c] + 2) / 4);
    }
  }
}

}  // namespace

SDL_Surface* HalvedSurface(const uint32_t* pixels, int width, int height, int pitch, int halvings) {
  const uint8_t* from = reinterpret_cast<const uint8_t*>(pixels);
  // The pitch comes in pixels, while all the steps below count in bytes.
  size_t fromPitch = size_t(pitch) * 4;
  std::vector<uint8_t> between;  // the halvings before the last, each a quarter of the one before
  // Runs one time fewer than `halvings`. With 3 halvings a side of 800 becomes 400 and 200 here
  // and 100 in the surface.
  for (int step = 1; step < halvings; ++step) {
    int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
    std::vector<uint8_t> half(size_t(halfWidth) * size_t(halfHeight) * 4);
    HalveOnce(from, width, height, fromPitch, half.data(), size_t(halfWidth) * 4);
    // `from` may still point into the old buffer, so that is replaced only after the halving has
    // read it, and `from` is set anew straight after.
    between = std::move(half);
    from = between.data();
    fromPitch = size_t(halfWidth) * 4;
    width = halfWidth;
    height = halfHeight;
  }
  int finalWidth = halvings > 0 ? std::max(1, width / 2) : width;
  int finalHeight = halvings > 0 ? std::max(1, height / 2) : height;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, finalWidth, finalHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_LockSurface(surface);
  uint8_t* to = static_cast<uint8_t*>(surface->pixels);
  if (halvings > 0) {
    HalveOnce(from, width, height, fromPitch, to, size_t(surface->pitch));
  } else {
    // Copied row by row because the surface may pad its rows, making its pitch differ from the
    // picture's.
    for (int row = 0; row < height; ++row)
      std::memcpy(to + size_t(row) * size_t(surface->pitch), from + size_t(row) * fromPitch, size_t(width) * 4);
  }
  SDL_UnlockSurface(surface);
  return surface;
}

}  // namespace platform
