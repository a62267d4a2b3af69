// The daily reward panel: a row of days, each paying its gems once collected. The panel removes itself when it
// starts, so the main menu shows it and it is gone again before the player sees it; CollectReward works while
// the panel still exists, at most once a run.
#pragma once

#include <vector>

#include "engine/Animator.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "engine/Text.h"
#include "menus/MenuState.h"

namespace menus {

class DailyChallangeScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DailyChallangeScript>& t);

  std::vector<int> rewards;                       // gems of each day, in order
  std::vector<engine::ObjectRef> checkmarks;      // a day's tick (its image is filled)
  std::vector<engine::ObjectRef> locks;           // a day's lock
  std::vector<engine::CompRef<engine::Animator>> dailyButtonAnimators;  // enabled on collection
  engine::CompRef<engine::Text> rewardDisplay;    // "x" and the current day's reward
  engine::ObjectRef dailyGemWonEffect;            // may be absent
  int currentReward = 0;                          // the day to pay next

  static constexpr engine::SharedField<&MenuState::didCollect> didCollect{};

  // Pays the day `currentReward` holds through the main menu, once a run; the panel goes 2 s later.
  void CollectReward();
  void DoDestuction();

 protected:
  void Start() override;
};

}  // namespace menus
