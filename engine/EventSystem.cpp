/*
 * Finds the UI object under the pointer and turns each frame's input into presses, drags and
 * clicks. A raycast gathers the outermost enabled canvases, sorts them and walks each one, the
 * last hit winning. Dispatch then climbs from the hit object to the nearest button and the nearest
 * pointer handler, and remembers both from press to release. A release ends either a drag or a
 * possible click, not both.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace engine {

namespace {

// An object with neither an enabled Image nor an enabled Text marked as raycast target lets the
// pointer through to whatever lies beneath.
bool TakesPointer(const GameObject& object) {
  if (auto* image = object.GetComponent<Image>(); image && image->enabled() && image->raycastTarget) return true;
  if (auto* text = object.GetComponent<Text>(); text && text->enabled() && text->raycastTarget) return true;
  return false;
}

// The walks take a way to list an object's children: only the active ones (what the event system uses, so a
// press costs what is shown), or all of them (the plain walk, kept as the test's oracle).
template <class Children>
void CollectHits(const GameObject& object, Vec2 point, GameObject*& top, Children children) {
  if (!object.activeInHierarchy()) return;
  if (TakesPointer(object)) {
    if (auto* rect = object.GetComponent<RectTransform>(); rect && rect->WorldRect().Contains(point))
      top = const_cast<GameObject*>(&object);  // later in tree order draws on top
  }
  for (auto& child : children(object)) CollectHits(*child, point, top, children);
}

// The event system's walk: each object's rectangle from its parent's, carried down, instead of every object
// computing all of its UI parents again (the plain walk above, with all children, is the oracle).
// `parentRect` is what the object's ParentRect() would give.
void CollectShownHits(const GameObject& object, Vec2 point, GameObject*& top, const Rect& parentRect) {
  if (!object.activeInHierarchy()) return;
  const auto* rect = object.GetComponent<RectTransform>();
  // Without a RectTransform the object can't be hit itself, but passes its parent's rectangle on
  // to its children.
  Rect own = rect ? rect->WorldRectIn(parentRect) : parentRect;
  if (rect && TakesPointer(object) && own.Contains(point)) top = const_cast<GameObject*>(&object);
  const Canvas* canvas = object.GetComponent<Canvas>();
  // Children of a canvas are laid out in the canvas rectangle, not in the object's own.
  const Rect childrenParent = canvas ? canvas->CanvasRect() : own;
  for (GameObject* child : object.activeChildren()) CollectShownHits(*child, point, top, childrenParent);
}

// The search stops at an enabled canvas, so the sortingOrder of a canvas nested in it plays no
// part here. A disabled canvas is passed over, but its children are still searched.
template <class Children>
void CollectCanvases(const GameObject& object, std::vector<const Canvas*>& out, Children children) {
  if (!object.activeInHierarchy()) return;
  if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
    out.push_back(canvas);
    return;  // nested canvases draw with their parent
  }
  for (auto& child : children(object)) CollectCanvases(*child, out, children);
}

template <class Children, class Collect>
GameObject* Raycast(const Scene& scene, Vec2 pixels, Children children, Collect collect) {
  std::vector<const Canvas*> canvases;
  for (auto& root : scene.roots()) CollectCanvases(*root, canvases, children);
  // Stable, so canvases of equal order stay in tree order: A, B and C with orders 0, 1 and 0
  // become A, C, B, and B is on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  Vec2 point = Canvas::ScreenToCanvas(pixels);
  GameObject* top = nullptr;
  for (const Canvas* canvas : canvases) {
    GameObject* hit = nullptr;
    collect(canvas->gameObject(), point, hit);
    if (hit) top = hit;
  }
  return top;
}

// Gives the nearest enabled handler at or above the object, or null for a null object. Dispatch
// asks again for each event, so if a handler is disabled during a drag, the next one up takes
// over.
Component* PointerHandler(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    for (auto& c : o->components())
      if (c->isActiveAndEnabled() && c->HandlesPointerPublic()) return c.get();
  return nullptr;
}

// The nearest Button counts whether or not it is enabled, so it hides one further up.
Button* ButtonOf(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    if (auto* button = o->GetComponent<Button>()) return button;
  return nullptr;
}

}  // namespace

GameObject* EventSystem::RaycastUI(Vec2 pixels) const {
  return Raycast(engine_.scene(), pixels, [](const GameObject& o) -> auto& { return o.activeChildren(); },
                 [](const GameObject& root, Vec2 point, GameObject*& hit) {
                   const auto* rect = root.GetComponent<RectTransform>();
                   // The walk expects the rectangle that the canvas object itself is placed in,
                   // not the canvas's own.
                   CollectShownHits(root, point, hit, rect ? rect->ParentRect() : Canvas::ReferenceRect());
                 });
}

GameObject* EventSystem::RaycastUIVisitingEveryObject(Vec2 pixels) const {
  auto everyChild = [](const GameObject& o) -> auto& { return o.children(); };
  return Raycast(engine_.scene(), pixels, everyChild, [&](const GameObject& root, Vec2 point, GameObject*& hit) {
    CollectHits(root, point, hit, everyChild);
  });
}

void EventSystem::Dispatch() {
  const Input& input = engine_.input;
  PointerEvent event{input.pointerPosition(), input.pressPosition(), input.pointerPosition() - input.previousPosition()};
  // Handled before the release below, so a tap whose press and release are reported in the same
  // frame can still click.
  if (input.GetPointerDown()) {
    GameObject* hit = RaycastUI(input.pointerPosition());
    // Button and drag target are found separately and may be different objects, such as a button
    // inside a larger area that handles drags.
    pressedButton_ = hit ? ButtonOf(hit) ? &ButtonOf(hit)->gameObject() : nullptr : nullptr;
    Component* handler = PointerHandler(hit);
    dragTarget_ = handler ? &handler->gameObject() : nullptr;
    dragging_ = false;
    if (handler) handler->OnPointerDown(event);
  }
  // The release frame counts too, so its last movement can start a drag or reach OnDrag before
  // OnEndDrag.
  if (input.GetPointer() || input.GetPointerUp()) {
    Vec2 moved = input.pointerPosition() - input.pressPosition();
    // Measured in a straight line from the press: 3 across and 4 up make 5 pixels. Once begun, a
    // drag lasts until release even if the pointer comes back. With no drag target none begins, so
    // a long move can still end in a click.
    if (!dragging_ && dragTarget_ && std::hypot(moved.x, moved.y) > kDragThreshold) dragging_ = true;
    // A resting pointer sends no OnDrag. The delta covers this frame alone, so the first OnDrag
    // leaves out earlier movement below the threshold; the press position in the event gives the
    // whole distance.
    if (dragging_ && (event.delta.x != 0 || event.delta.y != 0))
      if (Component* handler = PointerHandler(dragTarget_.get())) handler->OnDrag(event);
  }
  if (input.GetPointerUp()) {
    if (dragging_) {
      if (Component* handler = PointerHandler(dragTarget_.get())) handler->OnEndDrag(event);
    } else if (GameObject* pressed = pressedButton_.get()) {
      // Looks again at what lies under the pointer now; a click needs the release to land on the
      // same button object as the press.
      GameObject* hit = RaycastUI(input.pointerPosition());
      Button* released = hit ? ButtonOf(hit) : nullptr;
      if (released && &released->gameObject() == pressed) released->Click();
    }
    pressedButton_ = nullptr;
    dragTarget_ = nullptr;
    dragging_ = false;
  }
}

}  // namespace engine
