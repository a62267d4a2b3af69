/*
 * Turns anchors, position, size and pivot into a rectangle in canvas units, working down from the
 * nearest ancestor that has a Canvas or a RectTransform. WorldRect and ParentRect call each other
 * up the tree, so nothing is cached and each call repeats the walk. The offsets are not stored but
 * derived from anchoredPosition, sizeDelta and pivot.
 */
#include "engine/RectTransform.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"

namespace engine {

void RectTransform::Describe(TypeBuilder<RectTransform>& t) {
  t.Name("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("pivot", &RectTransform::pivot);
}

Vec2 RectTransform::offsetMin() const { return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y}; }

Vec2 RectTransform::offsetMax() const {
  return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

// The upper-right offset is read first because both fields it derives from change below. From the
// defaults, setting x to -70 keeps the right offset at 50: the size becomes 120 and the position
// -70 + 60 = -10.
void RectTransform::SetOffsetMin(Vec2 value) {
  Vec2 max = offsetMax();
  sizeDelta = {max.x - value.x, max.y - value.y};
  anchoredPosition = {value.x + sizeDelta.x * pivot.x, value.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vec2 value) {
  Vec2 min = offsetMin();
  sizeDelta = {value.x - min.x, value.y - min.y};
  anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({0, 0});
  SetOffsetMax({0, 0});
}

Rect RectTransform::ParentRect() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent()) {
    // Canvas is asked first, so an object with both components counts as the canvas.
    if (auto* canvas = p->GetComponent<Canvas>()) return canvas->CanvasRect();
    if (auto* rect = p->GetComponent<RectTransform>()) return rect->WorldRect();
  }
  return Canvas::ReferenceRect();
}

Rect RectTransform::WorldRect() const { return WorldRectIn(ParentRect()); }

Rect RectTransform::WorldRectIn(const Rect& parent) const {
  float minX = parent.x + anchorMin.x * parent.width, maxX = parent.x + anchorMax.x * parent.width;
  float minY = parent.y + anchorMin.y * parent.height, maxY = parent.y + anchorMax.y * parent.height;
  float width = (maxX - minX) + sizeDelta.x, height = (maxY - minY) + sizeDelta.y;
  // The pivot point is fixed before scaling, so the rectangle grows or shrinks around it.
  float pivotX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
  float pivotY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
  Vec3 scale = gameObject().transform.localScale;
  width *= scale.x;
  height *= scale.y;
  return {pivotX - width * pivot.x, pivotY - height * pivot.y, width, height};
}

}  // namespace engine
