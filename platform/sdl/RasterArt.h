// Art rasterised at build time: an SVG's pixels stored beside the assets as "<path>.pixels", so that start-up
// reads pixels instead of rasterising the drawing. The pictures are flat colour, so the pixels are kept as runs
// of one colour: "HLPX" (4 bytes), width and height (4 bytes each, little endian), then (count, RGBA) pairs of
// 4 bytes each, little endian, the rows top to bottom.
#pragma once

#include <cstdint>
#include <istream>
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

// Reads a rasterised picture row by row from a stream, so that its pixels need not be held whole; it refuses what
// `DecodeRasterArt` refuses.
class RasterArtReader {
 public:
  // Reads the mark and the sizes; `ok()` is false when they are not a picture's.
  explicit RasterArtReader(std::istream& in);
  bool ok() const { return ok_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Fills `row` (`width()` pixels) with the next row; false when the runs end early, overrun the picture, are
  // empty, or bytes are left after the last row.
  bool NextRow(uint32_t* row);

 private:
  bool ReadWord(uint32_t& word);

  std::istream& in_;
  bool ok_ = false;
  int width_ = 0;
  int height_ = 0;
  int rowsRead_ = 0;
  uint64_t pixelsLeft_ = 0;  // of the whole picture, after the run in hand
  uint32_t runLeft_ = 0;     // of the run in hand
  uint32_t runPixel_ = 0;
};

// The picture's pixels as RGBA; null when SDL_image cannot read it (SDL_GetError says why).
std::optional<RasterImage> RasteriseWithSdlImage(const std::string& file);
// An RGBA surface holding the image (freed by the caller), or null.
SDL_Surface* SurfaceOf(const RasterImage& image);

}  // namespace platform
