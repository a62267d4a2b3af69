// Draws a frame of the running scene: the world's sprites through the main camera, then every enabled canvas
// over it (canvases by sorting order, then tree order; a canvas's images and texts in tree order).
#pragma once

#include <filesystem>

#include "engine/Math.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/TextRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class Engine;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Camera;
}  // namespace engine

namespace platform {

class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, engine::Log& log, std::filesystem::path fontFolder);

  // Clears to the main camera's background colour (black without one) and draws the scene. Presenting is the
  // window's job, so a frame can be drawn again to be read back.
  void Draw(engine::Engine& engine);

  PictureCache& pictures() { return pictures_; }
  TextRenderer& texts() { return texts_; }

 private:
  void DrawWorld(engine::Engine& engine, const engine::Camera& camera);
  void DrawSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera, float screenHeight);
  void DrawUi(const engine::GameObject& object, bool canvasRoot);
  void DrawImage(const engine::Image& image, const engine::RectTransform& rect);
  ScreenBox ToScreen(engine::Rect canvasRect) const;

  SDL_Renderer* renderer_;
  PictureCache pictures_;
  TextRenderer texts_;
  float screenHeight_ = 0;
};

}  // namespace platform
