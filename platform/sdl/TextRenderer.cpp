/*
 * Turns UI texts into SDL textures and draws them, keeping the textures between frames. Draw gets
 * the font, looks the text up in the cache, calls Render on a miss, then places and copies the
 * lines; EndFrame releases entries that went undrawn. Both work on cache_ and the frame_ counter,
 * so EndFrame has to run once per frame, after the drawing. The object owns its fonts and textures
 * but not the renderer, and must be destroyed while the renderer and SDL_ttf are still up.
 */
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Text.h"
#include "platform/sdl/ColorBytes.h"

namespace platform {

namespace {
constexpr int kLargestPixelSize = 1024;
// A text last drawn in frame 5 survives the ends of frames 5 and 6 and is released at the end of
// frame 7.
constexpr uint64_t kFramesKept = 2;
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, engine::Log& log, std::filesystem::path fontFolder)
    : renderer_(renderer), snap_(renderer), log_(log), fontFolder_(std::move(fontFolder)) {}

TextRenderer::~TextRenderer() {
  for (auto& [key, rendered] : cache_) Release(rendered);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* TextRenderer::Font(bool bold, int pixelSize) {
  auto key = std::make_pair(bold, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::filesystem::path file = fontFolder_ / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), pixelSize);
  // Texts arrive in display order (right-to-left ones are reordered and shaped before they get here).
  if (font) TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
  if (!font) {
    // One message per weight: an earlier null entry of the same weight silences this one. The new
    // entry is added after the search, or it would find itself and nothing would be logged.
    bool reported = std::any_of(fonts_.begin(), fonts_.end(), [&](const auto& entry) {
      return entry.first.first == bold && !entry.second;
    });
    if (!reported) log_.Write("Cannot open the font " + file.string() + ": " + TTF_GetError());
  }
  // Null is stored too, so a font that failed to open is not tried again at each draw.
  fonts_.emplace(key, font);
  return font;
}

TextRenderer::Rendered TextRenderer::Render(const Key& key, TTF_Font* font) {
  Rendered rendered;
  rendered.metrics = {TTF_FontHeight(font), TTF_FontLineSkip(font)};
  auto measure = [font](std::string_view run) {
    // SDL_ttf reads up to a terminating zero, which a slice of a longer text lacks.
    std::string copy(run);
    int width = 0, height = 0;
    return TTF_SizeUTF8(font, copy.c_str(), &width, &height) == 0 ? width : 0;
  };
  SDL_Color color{static_cast<Uint8>(key.color >> 24), static_cast<Uint8>(key.color >> 16),
                  static_cast<Uint8>(key.color >> 8), 255};
  for (const std::string& text : WrapText(key.text, key.wrapWidth, measure, key.wrapFrom)) {
    Line line;
    line.height = rendered.metrics.height;
    if (!text.empty()) {
      if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), color)) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.width = surface->w;
        line.height = surface->h;
        SDL_FreeSurface(surface);
      }
      if (line.texture)
        SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
      else
        line.width = measure(text);  // keeps the other lines where they belong
    }
    rendered.lines.push_back(line);
  }
  return rendered;
}

void TextRenderer::Release(Rendered& rendered) {
  for (Line& line : rendered.lines)
    if (line.texture) SDL_DestroyTexture(line.texture);
  rendered.lines.clear();
}

void TextRenderer::Draw(const engine::Text& text, ScreenBox box, float pixelsPerUnit) {
  if (text.text.empty()) return;
  float size = static_cast<float>(text.fontSize) * pixelsPerUnit;
  // Written this way round so that NaN is refused as well.
  if (!(size >= 1)) return;
  int pixelSize = std::min(kLargestPixelSize, static_cast<int>(std::lround(size)));
  TTF_Font* font = Font(text.bold, pixelSize);
  if (!font) return;
  ColorBytes color = ToColorBytes(text.color);
  if (color.a == 0) return;
  int wrapWidth = box.width >= 1 ? static_cast<int>(std::lround(box.width)) : 0;
  const TextDirection direction = DirectionOf(text.text, text.lineSpacing, text.alignment);
  // Alpha is forced to 0xFF in the key and set on the texture at each draw, so a fading text keeps
  // one entry. Box position and alignment stay out of the key, and line spacing counts only
  // through the wrap direction, so moving a text renders nothing anew.
  Key key{text.text, pixelSize, text.bold, color.Packed() | 0xFF, wrapWidth, direction.wrapFrom};
  auto it = cache_.find(key);
  if (it == cache_.end()) it = cache_.emplace(key, Render(key, font)).first;
  Rendered& rendered = it->second;
  rendered.lastDrawn = frame_;

  std::vector<int> widths;
  for (const Line& line : rendered.lines) widths.push_back(line.width);
  std::vector<engine::Vec2> corners =
      PlaceLines(widths, rendered.metrics, text.lineSpacing, direction.alignment, box);
  for (size_t i = 0; i < rendered.lines.size(); ++i) {
    const Line& line = rendered.lines[i];
    if (!line.texture) continue;
    SDL_SetTextureAlphaMod(line.texture, color.a);
    const SDL_FRect target =
        snap_({corners[i].x, corners[i].y, static_cast<float>(line.width), static_cast<float>(line.height)});
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &target);
  }
}

void TextRenderer::EndFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastDrawn >= kFramesKept) {
      Release(it->second);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace platform
