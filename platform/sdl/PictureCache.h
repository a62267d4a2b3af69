// Pictures (PNG, SVG or art rasterised at build time) as renderer textures, loaded from each sprite's file once.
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
  size_t size() const { return textures_.size(); }

 private:
  SDL_Texture* Load(const std::string& file);

  SDL_Renderer* renderer_;
  engine::Log& log_;
  std::map<std::string, SDL_Texture*, std::less<>> textures_;
};

}  // namespace platform
