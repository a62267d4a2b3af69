// A picture kept at the size the window draws it: its side halved as often as it stays at least that large.
// Each halving averages 2 x 2 pixels, which is what a linear-filtered texture shows when drawn at half its size, so
// the smaller texture looks the same on screen at a quarter of the memory.
#pragma once

#include <cstdint>

struct SDL_Surface;

namespace platform {

// Halvings are capped: a picture drawn smaller than an eighth of its size keeps an eighth.
constexpr int kMaxHalvings = 3;

// How many halvings of a `width` x `height` picture still cover `drawnWidth` x `drawnHeight` pixels (a pixel of
// rounding allowed); 0 when it is drawn at its size or larger.
int HalvingsToCover(int width, int height, float drawnWidth, float drawnHeight);

// An RGBA32 surface of the RGBA pixels (`pitch` pixels a row) halved `halvings` times (at least 1 pixel a side);
// null when SDL cannot make it. The caller frees it.
SDL_Surface* HalvedSurface(const uint32_t* pixels, int width, int height, int pitch, int halvings);

}  // namespace platform
