/*
 * Folds the state behind the picture into one 64-bit hash. DrawSignature feeds a single Hasher
 * with the screen and camera, then walks the scene roots twice, first for sprites and then for UI,
 * parents before children. The result depends on that order, so reordered objects change it too. A
 * property the renderer starts to use must be added here, or a change to it would leave the
 * signature equal. Object addresses go in as well, so values are comparable only within one run of
 * the process.
 */
#include "platform/sdl/DrawSignature.h"

#include <cstring>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace platform {

namespace {

// FNV-1a over the drawn values, in the order the renderer meets them.
class Hasher {
 public:
  // The state carries over from call to call, so separate calls hash like one long byte stream.
  // The multiplication is meant to wrap, which unsigned arithmetic defines.
  void Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
  }
  // Hashes the raw bytes, which suits numbers, enums and pointers. A struct with padding could
  // hash differently for equal values, so such a type needs an overload that adds its fields one
  // by one.
  template <class T>
  void Add(const T& value) {
    Bytes(&value, sizeof value);
  }
  // The bits count, not the numeric value: 0.0 and -0.0 give different hashes, which costs at most
  // a needless redraw.
  void Add(float value) { Bytes(&value, sizeof value); }
  void Add(engine::Vec2 v) { Add(v.x), Add(v.y); }
  void Add(engine::Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(engine::Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(engine::Rect r) { Add(r.x), Add(r.y), Add(r.width), Add(r.height); }
  void Add(std::string_view text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" differs
    // from "a" then "bc".
    Add(text.size());
    Bytes(text.data(), text.size());
  }
  void Add(const engine::Sprite& sprite) {
    // The address is added even when null, so gaining or losing a sprite changes the hash; the
    // fields are read only when there is one.
    Add(static_cast<const void*>(sprite.get()));
    if (sprite) Add(sprite->width), Add(sprite->height), Add(sprite->pixelsPerUnit), Add(std::string_view(sprite->file));
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ull;
};

void AddSprites(Hasher& h, const engine::GameObject& object) {
  if (!object.activeInHierarchy()) return;
  for (auto& component : object.components())
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(component.get()); sprite && sprite->enabled()) {
      h.Add(static_cast<const void*>(sprite));
      h.Add(sprite->sprite);
      h.Add(sprite->color);
      h.Add(sprite->sortingOrder);
      h.Add(sprite->flipX);
      h.Add(sprite->drawSize);
      h.Add(object.position());
      h.Add(object.lossyScale());
      float degrees = 0;
      // Adds up the rotations along the parent chain, so turning a parent changes the hash of its
      // children: 30 on the parent and 15 on the child give 45.
      for (const engine::GameObject* o = &object; o; o = o->parent()) degrees += o->transform.localRotation;
      h.Add(degrees);
    }
  for (auto& child : object.children()) AddSprites(h, *child);
}

void AddUi(Hasher& h, const engine::GameObject& object) {
  if (!object.activeInHierarchy()) return;
  if (auto* canvas = object.GetComponent<engine::Canvas>()) {
    // Added before the early return, so that switching a canvas off changes the hash even though
    // its whole subtree is then left out.
    h.Add(canvas->enabled());
    if (!canvas->enabled()) return;
    h.Add(canvas->sortingOrder);
  }
  // Counts even for an object with no image or text, so adding or removing a bare active object
  // also changes the hash.
  h.Add(static_cast<const void*>(&object));
  if (auto* rect = object.GetComponent<engine::RectTransform>()) {
    h.Add(rect->WorldRect());
    if (auto* image = object.GetComponent<engine::Image>(); image && image->enabled()) {
      h.Add(image->sprite);
      h.Add(image->color);
      h.Add(image->fillAmount);
      h.Add(image->fillMethod);
      h.Add(image->preserveAspect);
    }
    if (auto* text = object.GetComponent<engine::Text>(); text && text->enabled()) {
      h.Add(std::string_view(text->text));
      h.Add(text->fontSize);
      h.Add(text->bold);
      h.Add(text->color);
      h.Add(text->alignment);
      h.Add(text->lineSpacing);
      h.Add(text->margin);
    }
  }
  for (auto& child : object.children()) AddUi(h, *child);
}

}  // namespace

uint64_t DrawSignature(engine::Engine& engine) {
  Hasher h;
  h.Add(engine.screen.width);
  h.Add(engine.screen.height);
  h.Add(engine::Canvas::ScaleFactor());
  if (engine::Camera* camera = engine::Camera::main()) {
    h.Add(static_cast<const void*>(camera));
    h.Add(camera->backgroundColor);
    h.Add(camera->orthographicSize);
    h.Add(camera->gameObject().position());
  }
  for (auto& root : engine.scene().roots()) AddSprites(h, *root);
  for (auto& root : engine.scene().roots()) AddUi(h, *root);
  return h.value();
}

}  // namespace platform
