// Pictures (PNG, SVG or art rasterised at build time) as renderer textures, loaded from each sprite's file when
// first drawn. A texture not drawn for a while is released (a chapter shows dozens of full-screen backgrounds and
// figures over its course, 8 and 3.4 MiB each at their own size); one drawn again is loaded again, which takes a
// few milliseconds. A texture is kept at the size the window draws its picture (`PictureResampling`): a window of
// half the design size holds a quarter of the pixels; a picture drawn larger later is read again at the larger
// size, and one drawn at another size for a while is read again at that size. A picture is read into its texture
// as it is resampled, never held whole at its own size, and its wide transparent margins are left out (a figure's
// layers: a face's eyes fill a hundredth of the figure's box).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/Assets.h"
#include "platform/sdl/PictureResampling.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Log;
}

namespace platform {

class PictureCache {
 public:
  PictureCache(SDL_Renderer* renderer, engine::Log& log);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  struct Picture {
    SDL_Texture* texture = nullptr;  // null when the file cannot be read
    int width = 0;                   // the picture's own size, whatever the texture's
    int height = 0;
    int textureWidth = 0;            // the size the whole picture is resampled to
    int textureHeight = 0;
    PixelRect part;                   // the part of that the texture holds: all but transparent margins
  };
  // Whether a texture may leave out the picture's transparent margins (pictures drawn as filled shapes, whose
  // corners are given in the whole picture's terms, are kept whole).
  enum class Margins { Trimmed, Whole };
  // Screen pixels the picture is drawn over, given its own size (whole pixels with the software renderer, whose
  // texture of that size is then drawn without scaling).
  using DrawnSize = std::function<std::pair<float, float>(int width, int height)>;
  // The sprite's picture; no texture when its file cannot be read (logged once, not retried every frame).
  Picture Get(const engine::SpriteAsset& sprite, const DrawnSize& drawnSize, Margins margins = Margins::Trimmed);
  // Ends a drawn frame: textures not asked for in the last `kFramesKept` drawn frames are released.
  void EndFrame();
  size_t size() const { return textures_.size(); }
  // Drawn frames a texture is kept without being drawn: half a second of a moving screen, enough for a picture
  // that blinks or is swapped back and forth not to be read again each time.
  static constexpr uint64_t kFramesKept = 30;

 private:
  struct Kept {
    SDL_Texture* texture = nullptr;  // null when the file would not load: kept, so it is reported once
    uint64_t lastDrawn = 0;
    int width = 0;
    int height = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    PixelRect part;
    std::pair<float, float> drawn;  // the size it was last drawn at, since `drawnSince`
    uint64_t drawnSince = 0;
    Picture picture() const { return {texture, width, height, textureWidth, textureHeight, part}; }
  };
  // The texture's size for a `width` x `height` picture drawn over `drawn` pixels, first made or (`cover`) made
  // again larger, within what the renderer takes.
  std::pair<int, int> TextureSize(int width, int height, std::pair<float, float> drawn, bool cover) const;
  Kept Load(const std::string& file, const DrawnSize& drawnSize, bool cover, Margins margins);
  // A texture of `kept.part`, the picture's rows given one by one by `nextRow` and resampled to the texture size.
  SDL_Texture* Resampled(const Kept& kept, const std::function<bool(uint32_t* row)>& nextRow);

  SDL_Renderer* renderer_;
  engine::Log& log_;
  bool software_ = false;  // its textures are surfaces in our memory, which can be written in place
  int maxTextureWidth_ = 0;  // 0: no limit
  int maxTextureHeight_ = 0;
  std::map<std::string, Kept, std::less<>> textures_;
  uint64_t frame_ = 0;
};

}  // namespace platform
