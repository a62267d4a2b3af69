// A swipe carousel of the change room: hair styles, outfits or lips, one item shown at a time. A press steps
// forward; the end of a drag steps forward (to the right) or back (to the left), so a left swipe ends on the
// item shown before it. Each step puts the item on the preview figure.
#pragma once

#include <vector>

#include "engine/Input.h"
#include "engine/Ref.h"
#include "engine/Registry.h"

namespace wardrobe {

class ChangeMenuItemSwap : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ChangeMenuItemSwap>& t);

  int currentItem = 0;
  std::vector<engine::ObjectRef> items;                   // in catalogue order
  bool isHair = false, isOutfit = false, isLips = false;  // the category served; one of them set
  float startX = 0;                                       // pixels: where the last press began

  // One step forward or back, wrapping around at either end.
  void NextItem();
  void PreviousItem();

 protected:
  // The stored index of its category, read once: the carousel keeps its item for its whole life.
  void Awake() override;
  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;

 private:
  void Step(int by);
};

}  // namespace wardrobe
