// Art rasterised at build time: an SVG's pixels stored beside the assets as "<path>.pixels", so that start-up
// reads pixels instead of rasterising the drawing. The pictures are flat colour, so the pixels are kept as runs
// of one colour: "HLPX" (4 bytes), width and height (4 bytes each, little endian), then (count, RGBA) pairs of
// 4 bytes each, little endian, the rows top to bottom.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace platform {

struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // RGBA bytes in memory order, row after row
};

std::string EncodeRasterArt(const RasterImage& image);
// Nothing for bytes that are no whole, consistent image (wrong mark, sizes or pixel count).
std::optional<RasterImage> DecodeRasterArt(std::string_view bytes);

// The picture's pixels as RGBA; null when SDL_image cannot read it (SDL_GetError says why).
std::optional<RasterImage> RasteriseWithSdlImage(const std::string& file);
// An RGBA surface holding the image (freed by the caller), or null.
SDL_Surface* SurfaceOf(const RasterImage& image);

}  // namespace platform
