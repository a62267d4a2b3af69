// Pictures (PNG, SVG or art rasterised at build time) as renderer textures, loaded from each sprite's file when
// first drawn. A texture not drawn for a while is released (a chapter shows dozens of full-screen backgrounds and
// figures over its course, 8 and 3.4 MiB each); one drawn again is loaded again, which takes a few milliseconds.
#pragma once

#include <map>
#include <string>

#include "engine/Assets.h"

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

  // The sprite's texture; null when its file cannot be read (logged once, not retried every frame).
  SDL_Texture* Get(const engine::SpriteAsset& sprite);
  // Ends a drawn frame: textures not asked for in the last `kFramesKept` drawn frames are released.
  void EndFrame();
  size_t size() const { return textures_.size(); }
  // Drawn frames a texture is kept without being drawn: half a second of a moving screen, enough for a picture
  // that blinks or is swapped back and forth not to be read again each time.
  static constexpr uint64_t kFramesKept = 30;

 private:
  SDL_Texture* Load(const std::string& file);

  SDL_Renderer* renderer_;
  engine::Log& log_;
  struct Kept {
    SDL_Texture* texture = nullptr;  // null when the file would not load: kept, so it is reported once
    uint64_t lastDrawn = 0;
  };
  std::map<std::string, Kept, std::less<>> textures_;
  uint64_t frame_ = 0;
};

}  // namespace platform
