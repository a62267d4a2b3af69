// The chapter carousel's scroll behaviour: the vertical scroll range has one stop per card (card 0 at the top,
// position 1; the last card at the bottom, 0), and the list always comes to rest on one of them: after a drag,
// after a step to the next or previous card, or at once through FocusOn.
#pragma once

#include <span>

#include "engine/Registry.h"
#include "engine/ScrollRect.h"
#include "engine/SharedField.h"
#include "menus/MenuState.h"

namespace menus {

class ScrollRectSnap : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ScrollRectSnap>& t);
  ScrollRectSnap();

  int screens = 1;         // cards, one stop each
  float snapSpeed = 1;     // normalized scroll units per second
  float stepSize = 0;      // between neighbouring stops
  bool LerpV = false;      // a snap is under way
  float targetV = 0;       // the stop it heads for
  int dragStartNearest = 0;

  // Computed once per run, by the first FocusOn, and kept for every carousel.
  static constexpr engine::SharedField<&MenuState::points> points{};
  static constexpr engine::SharedField<&MenuState::scroll> scroll{};
  static constexpr engine::SharedField<&MenuState::isInited> isInited{};

  // Shows card `target` at once, with no snap; a card outside the stops is logged and ignored.
  void FocusOn(int target);
  // One card down or up, staying on the last or first; both set the snap speed to 0.5 for good.
  void MoveToNext();
  void MoveToPrevious();
  void SnapBackToSame();

  // The index of the entry nearest to f; the lower index on a tie, 0 for no entries.
  static int FindNearest(float f, std::span<const float> array);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Init();
  bool EnsureInited();
  float VerticalPosition() const;
  void SnapTo(int card);
  void SnapToNearestAfterDrag();
};

}  // namespace menus
