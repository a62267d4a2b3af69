/*
 * Draws one frame through SDL: the background, then the world's sprites, then the canvases, so
 * that the UI covers the world. Sprites and canvases are gathered from the active objects and
 * sorted by sortingOrder, and each canvas's tree is drawn from the parent down. Draw first stores
 * the screen size, on which the off-screen tests and the turn from the engine's upward y to SDL's
 * downward y depend, so the other drawing methods rely on being called from it. It tells texts_
 * and pictures_ when the frame ends, after the last use of their textures.
 */
#include "platform/sdl/SceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "platform/sdl/ColorBytes.h"
#include "platform/sdl/FillShape.h"

namespace platform {

namespace {

using engine::GameObject;

// An inactive object hides everything below it, while a disabled sprite hides only itself. The
// parent comes before its children, and the stable sort keeps that order among equal sortingOrder
// values.
void CollectSprites(const GameObject& object, std::vector<const engine::SpriteRenderer*>& out) {
  if (!object.activeInHierarchy()) return;
  for (auto& component : object.components())
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get());
        sprite && sprite->enabled())
      out.push_back(sprite);
  for (auto& child : object.children()) CollectSprites(*child, out);
}

// As the event system finds them: a canvas inside another draws as part of its parent.
void CollectCanvases(const GameObject& object, std::vector<const engine::Canvas*>& out) {
  if (!object.activeInHierarchy()) return;
  // The search stops at an enabled canvas, because DrawUi walks the rest of its tree. Below a
  // disabled one it goes on, so an enabled canvas further down still draws.
  if (auto* canvas = object.GetComponent<engine::Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    return;
  }
  for (auto& child : object.children()) CollectCanvases(*child, out);
}

// Adds up the local angles to the root: 30 degrees under a parent at 15 gives 45.
float TotalRotation(const GameObject& object) {
  float degrees = 0;
  for (const GameObject* o = &object; o; o = o->parent()) degrees += o->transform.localRotation;
  return degrees;
}

void Tint(SDL_Texture* texture, ColorBytes color) {
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_SetTextureAlphaMod(texture, color.a);
}

// The largest box of a `width` x `height` picture's shape that fits `box`, centred in it.
ScreenBox FitAspect(ScreenBox box, int width, int height) {
  if (width <= 0 || height <= 0) return box;
  // The tighter side decides: a 200 x 100 picture in a 100 x 100 box gets scale 0.5 and is drawn
  // 100 x 50, 25 below the box's top.
  float scale = std::min(box.width / static_cast<float>(width), box.height / static_cast<float>(height));
  float fittedWidth = static_cast<float>(width) * scale, fittedHeight = static_cast<float>(height) * scale;
  return {box.x + (box.width - fittedWidth) / 2, box.y + (box.height - fittedHeight) / 2, fittedWidth,
          fittedHeight};
}

// Where the part of the picture its texture holds is drawn, the whole picture drawn over `whole`.
SDL_FRect PartDrawn(const SDL_FRect& whole, const PictureCache::Picture& picture, bool flipX, bool flipY) {
  if (picture.textureWidth <= 0 || picture.textureHeight <= 0) return whole;
  const PixelRect& part = picture.part;
  const float across = whole.w / static_cast<float>(picture.textureWidth);
  const float down = whole.h / static_cast<float>(picture.textureHeight);
  // Flipping swaps the margins on either side: in a picture 100 wide, a part at 10 that is 60 wide
  // starts at 30 when flipped.
  const int left = flipX ? picture.textureWidth - part.left - part.width : part.left;
  const int top = flipY ? picture.textureHeight - part.top - part.height : part.top;
  return {whole.x + static_cast<float>(left) * across, whole.y + static_cast<float>(top) * down,
          static_cast<float>(part.width) * across, static_cast<float>(part.height) * down};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, engine::Log& log, std::filesystem::path fontFolder)
    : renderer_(renderer), snap_(renderer), pictures_(renderer, log), texts_(renderer, log, std::move(fontFolder)) {}

void SceneRenderer::Draw(engine::Engine& engine) {
  screenWidth_ = static_cast<float>(engine.screen.width);
  screenHeight_ = static_cast<float>(engine.screen.height);
  // The renderer keeps its viewport and clip from one frame to the next, so both are reset before
  // the new ones are chosen.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  engine::Camera* camera = engine::Camera::main();
  ColorBytes background = camera ? ToColorBytes(camera->backgroundColor) : ColorBytes{0, 0, 0, 255};
  // SDL_RenderClear ignores the viewport, so it paints the surround black, and the background is
  // filled as a box inside. From then on coordinates count from the viewport's corner, which is
  // why the clip box starts at 0, 0.
  if (viewport_.width > 0) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect box{viewport_.left, viewport_.top, viewport_.width, viewport_.height};
    const SDL_Rect inside{0, 0, viewport_.width, viewport_.height};
    SDL_RenderSetViewport(renderer_, &box);
    SDL_RenderSetClipRect(renderer_, &inside);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &inside);
  } else {
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderClear(renderer_);
  }
  // Blending applies to filled boxes too, so an image without a picture can be translucent.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  if (camera) DrawWorld(engine, *camera);

  std::vector<const engine::Canvas*> canvases;
  for (auto& root : engine.scene().roots()) CollectCanvases(*root, canvases);
  std::stable_sort(canvases.begin(), canvases.end(), [](const engine::Canvas* a, const engine::Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const engine::Canvas* canvas : canvases) DrawUi(canvas->gameObject(), true);
  texts_.EndFrame();
  pictures_.EndFrame();
}

void SceneRenderer::DrawWorld(engine::Engine& engine, const engine::Camera& camera) {
  // Written as a negation so that NaN is refused along with zero and negative sizes; DrawSprite
  // divides by this value.
  if (!(camera.orthographicSize > 0)) return;
  std::vector<const engine::SpriteRenderer*> sprites;
  for (auto& root : engine.scene().roots()) CollectSprites(*root, sprites);
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const engine::SpriteRenderer* a, const engine::SpriteRenderer* b) {
                     return a->sortingOrder < b->sortingOrder;
                   });
  for (const engine::SpriteRenderer* sprite : sprites) DrawSprite(*sprite, camera, screenHeight_);
}

void SceneRenderer::DrawSprite(const engine::SpriteRenderer& sprite, const engine::Camera& camera,
                               float screenHeight) {
  if (!sprite.sprite) return;
  const engine::SpriteAsset& asset = *sprite.sprite;
  const GameObject& object = sprite.gameObject();
  engine::Vec3 scale = object.lossyScale();
  // The orthographic size is half the view's height in units: at size 5 on a screen 1080 high, one
  // unit is 108 pixels.
  float screenPixelsPerUnit = screenHeight / (2 * camera.orthographicSize);
  // The asset's own size goes before the picture's, and drawSize, axis by axis, before both. At
  // 100 pixels per unit and scale 1, a width of 200 is 2 units, or 216 pixels where a unit is 108.
  // The scale's sign is dropped here and becomes a flip below.
  auto screenSize = [&](int pictureWidth, int pictureHeight) {
    float width = static_cast<float>(asset.width > 0 ? asset.width : pictureWidth);
    float height = static_cast<float>(asset.height > 0 ? asset.height : pictureHeight);
    float pixelsPerUnit = asset.pixelsPerUnit > 0 ? asset.pixelsPerUnit : 100;
    float unitsWide = sprite.drawSize.x > 0 ? sprite.drawSize.x : width / pixelsPerUnit;
    float unitsHigh = sprite.drawSize.y > 0 ? sprite.drawSize.y : height / pixelsPerUnit;
    return std::pair{unitsWide * std::abs(scale.x) * screenPixelsPerUnit,
                     unitsHigh * std::abs(scale.y) * screenPixelsPerUnit};
  };
  const engine::Vec2 centre = camera.WorldToScreen(object.position());
  auto target = [&](float width, float height) {
    return snap_({centre.x - width / 2, screenHeight - centre.y - height / 2, width, height});
  };
  // The drawn size can depend on the picture's size, so it is passed as a function, and it is
  // snapped just as the final box is.
  PictureCache::Picture picture = pictures_.Get(asset, [&](int pictureWidth, int pictureHeight) {
    auto [width, height] = screenSize(pictureWidth, pictureHeight);
    const SDL_FRect drawn = target(width, height);
    return std::pair{drawn.w, drawn.h};
  });
  SDL_Texture* texture = picture.texture;
  if (!texture) return;
  ColorBytes color = ToColorBytes(sprite.color);
  if (color.a == 0) return;
  auto [screenWidth, screenHeightOfSprite] = screenSize(picture.width, picture.height);
  if (!(screenWidth > 0) || !(screenHeightOfSprite > 0)) return;
  // Turned any way, the sprite stays within its diagonal of its centre.
  const float reach = std::hypot(screenWidth, screenHeightOfSprite) / 2;
  if (!OnScreen({centre.x - reach, screenHeight - centre.y - reach, 2 * reach, 2 * reach})) return;
  const SDL_FRect drawn = target(screenWidth, screenHeightOfSprite);
  int flip = SDL_FLIP_NONE;
  // Two horizontal flips cancel out: flipX with a negative x scale draws the picture unflipped.
  if (sprite.flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
  if (scale.y < 0) flip |= SDL_FLIP_VERTICAL;
  Tint(texture, color);
  const SDL_FRect part =
      snap_(PartDrawn(drawn, picture, (flip & SDL_FLIP_HORIZONTAL) != 0, (flip & SDL_FLIP_VERTICAL) != 0));
  // Turned about the whole sprite's centre. The scene turns counter-clockwise; SDL turns clockwise.
  const SDL_FPoint centreInPart{drawn.x + drawn.w / 2 - part.x, drawn.y + drawn.h / 2 - part.y};
  SDL_RenderCopyExF(renderer_, texture, nullptr, &part, -TotalRotation(object), &centreInPart,
                    static_cast<SDL_RendererFlip>(flip));
}

// An object draws its image, then its text, then its children, so later siblings cover earlier
// ones. A canvas inside another keeps its place in this walk, whatever its sortingOrder, but hides
// its subtree when disabled.
void SceneRenderer::DrawUi(const GameObject& object, bool canvasRoot) {
  if (!object.activeInHierarchy()) return;
  if (!canvasRoot)
    if (auto* nested = object.GetComponent<engine::Canvas>(); nested && !nested->enabled()) return;
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    if (auto* image = object.GetComponent<engine::Image>(); image && image->enabled())
      DrawImage(*image, *rect);
    if (auto* text = object.GetComponent<engine::Text>(); text && text->enabled()) {
      engine::Rect area = rect->WorldRect();
      if (text->margin > 0) {
        // The margin is held to half the shorter side, so the area never turns negative: a margin
        // of 30 in a 100 x 40 area becomes 20 and leaves 60 x 0.
        float m = std::min(text->margin, std::min(area.width, area.height) / 2);
        area = {area.x + m, area.y + m, area.width - 2 * m, area.height - 2 * m};
      }
      texts_.Draw(*text, ToScreen(area), engine::Canvas::ScaleFactor());
    }
  }
  for (auto& child : object.children()) DrawUi(*child, false);
}

// A box that only touches an edge of the screen counts as off it.
bool SceneRenderer::OnScreen(ScreenBox box) const {
  return box.x < screenWidth_ && box.y < screenHeight_ && box.x + box.width > 0 && box.y + box.height > 0;
}

ScreenBox SceneRenderer::ToScreen(engine::Rect canvasRect) const {
  engine::Vec2 lowerLeft = engine::Canvas::CanvasToScreen({canvasRect.x, canvasRect.y});
  engine::Vec2 upperRight =
      engine::Canvas::CanvasToScreen({canvasRect.x + canvasRect.width, canvasRect.y + canvasRect.height});
  // The upper edge becomes the box's y: on a screen 1080 high, a span from 100 to 300 above the
  // bottom gives y 780 and height 200.
  return {lowerLeft.x, screenHeight_ - upperRight.y, upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

void SceneRenderer::DrawImage(const engine::Image& image, const engine::RectTransform& rect) {
  ScreenBox box = ToScreen(rect.WorldRect());
  if (!(box.width > 0) || !(box.height > 0)) return;
  // Off the screen (a scrolled list's far cards): not drawn, so its picture is not read or kept.
  if (!OnScreen(box)) return;
  ColorBytes color = ToColorBytes(image.color);
  if (color.a == 0) return;
  FillShape shape = ShapeForFill(image.fillMethod, image.fillAmount);
  PictureCache::Picture picture;
  SDL_Texture* texture = nullptr;
  if (image.sprite) {
    const bool preserveAspect = image.preserveAspect;
    // Trimmed margins are asked for only when the whole shape is drawn, where PartDrawn puts the
    // part in its place. A partial fill maps its texture coordinates over the full picture, so a
    // trimmed texture would be stretched.
    picture = pictures_.Get(
        *image.sprite,
        [this, box, preserveAspect](int width, int height) {
          const ScreenBox fitted = preserveAspect ? FitAspect(box, width, height) : box;
          const SDL_FRect drawn = snap_({fitted.x, fitted.y, fitted.width, fitted.height});
          return std::pair{drawn.w, drawn.h};
        },
        shape.whole ? PictureCache::Margins::Trimmed : PictureCache::Margins::Whole);
    texture = picture.texture;
    if (!texture) return;  // a picture that cannot be read draws nothing rather than a block of colour
    // Fitted again with the size of the picture received, so the box drawn below has that
    // picture's shape.
    if (image.preserveAspect) box = FitAspect(box, picture.width, picture.height);
  }

  if (shape.whole) {
    const SDL_FRect target = snap_({box.x, box.y, box.width, box.height});
    if (texture) {
      Tint(texture, color);
      const SDL_FRect part = snap_(PartDrawn(target, picture, false, false));
      SDL_RenderCopyF(renderer_, texture, nullptr, &part);
    } else {
      SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
      SDL_RenderFillRectF(renderer_, &target);
    }
    return;
  }
  if (shape.triangles.empty()) return;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(shape.triangles.size());
  // The shape's points run from 0 to 1 with y upward, so y is turned for both the position and the
  // texture: (0.5, 0.25) in a 100 x 100 box at the origin lands at (50, 75) and samples the
  // picture at (0.5, 0.75).
  for (engine::Vec2 p : shape.triangles)
    vertices.push_back({{box.x + p.x * box.width, box.y + (1 - p.y) * box.height},
                        {color.r, color.g, color.b, color.a},
                        {p.x, 1 - p.y}});
  if (texture) Tint(texture, ColorBytes{});  // the vertices carry the tint
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
}

}  // namespace platform
