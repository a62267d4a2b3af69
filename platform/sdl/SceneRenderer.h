// Draws a frame of the running scene: the world's sprites through the main camera, then every enabled canvas
// over it (canvases by sorting order, then tree order; a canvas's images and texts in tree order).
#pragma once

#include <filesystem>

#include "engine/Math.h"
#include "platform/sdl/PictureCache.h"
#include "platform/sdl/PixelSnap.h"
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
  // Where the scene is drawn in the window (drawable pixels); the rest of the window is cleared black. A width
  // of 0, the default, draws on the whole window.
  void SetViewport(int left, int top, int width, int height) { viewport_ = {left, top, width, height}; }

  PictureCache& pictures() { return pictures_; }
  TextRenderer& texts() { return texts_; }

 private:
  void DrawWorld(engine::Engine& engine, const engine::Camera& camera);
  void DrawSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera, float screenHeight);
  void DrawUi(const engine::GameObject& object, bool canvasRoot);
  void DrawImage(const engine::Image& image, const engine::RectTransform& rect);
  ScreenBox ToScreen(engine::Rect canvasRect) const;
  bool OnScreen(ScreenBox box) const;

  SDL_Renderer* renderer_;
  PixelSnap snap_;
  PictureCache pictures_;
  TextRenderer texts_;
  float screenWidth_ = 0;
  float screenHeight_ = 0;
  struct {
    int left = 0, top = 0, width = 0, height = 0;
  } viewport_;
};

}  // namespace platform
