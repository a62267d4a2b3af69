// UI texts drawn with SDL_ttf in DejaVu Sans (regular or bold): wrapped to their box, aligned, spaced.
// Rendered lines are kept while a text stays on screen, keyed by text, size, weight, colour and wrap width.
#pragma once

#include <SDL_ttf.h>

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/PixelSnap.h"
#include "platform/sdl/TextLayout.h"

namespace engine {
class Log;
class Text;
}  // namespace engine

namespace platform {

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, engine::Log& log, std::filesystem::path fontFolder);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Draws `text` in `box` (window pixels); its font size is in canvas units, `pixelsPerUnit` converts them.
  void Draw(const engine::Text& text, ScreenBox box, float pixelsPerUnit);
  // Ends a frame: rendered texts that were not drawn in the last two frames are released, so text typed
  // letter by letter does not pile up.
  void EndFrame();
  size_t cachedTexts() const { return cache_.size(); }

 private:
  struct Key {
    std::string text;
    int pixelSize;
    bool bold;
    uint32_t color;
    int wrapWidth;
    WrapFrom wrapFrom;
    auto operator<=>(const Key&) const = default;
  };
  struct Line {
    SDL_Texture* texture = nullptr;  // null for an empty line
    int width = 0, height = 0;
  };
  struct Rendered {
    std::vector<Line> lines;
    LineMetrics metrics;
    uint64_t lastDrawn = 0;
  };

  TTF_Font* Font(bool bold, int pixelSize);
  Rendered Render(const Key& key, TTF_Font* font);
  static void Release(Rendered& rendered);

  SDL_Renderer* renderer_;
  PixelSnap snap_;
  engine::Log& log_;
  std::filesystem::path fontFolder_;
  std::map<std::pair<bool, int>, TTF_Font*> fonts_;  // null when the font file would not open
  std::map<Key, Rendered> cache_;
  uint64_t frame_ = 0;
};

}  // namespace platform
