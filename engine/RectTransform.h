// Rectangle layout of a UI element inside its parent's rectangle, in the canvas's reference units.
#pragma once

#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {

class RectTransform : public Component {
 public:
  static void Describe(TypeBuilder<RectTransform>& t);

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  // Distances of the lower-left and upper-right corners from their anchors.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Fills the parent's rectangle exactly.
  void Stretch();

  // The rectangle in canvas units (lower-left origin), after the scale of this object and its UI parents.
  Rect WorldRect() const;
  // The same with the nearest UI parent's rectangle already known (a walk down the tree carries it).
  Rect WorldRectIn(const Rect& parent) const;
  // The rectangle of the nearest UI parent, or the canvas's.
  Rect ParentRect() const;
};

}  // namespace engine
