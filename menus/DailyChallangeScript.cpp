/*
 * Pays one day's gems through the main menu, then removes the reward panel. CollectReward, which
 * the main menu's back key calls by name, advances currentReward, stores it and leaves the
 * clean-up to DoDestuction. The guard didCollect lives in the shared MenuState, not in the panel,
 * so a new panel does not reset it.
 */
#include "menus/DailyChallangeScript.h"

#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "engine/Scene.h"
#include "menus/MainMenuScript.h"
#include "story/GemBalance.h"
#include "story/StoreKeys.h"

namespace menus {

namespace keys = story::store_keys;

void DailyChallangeScript::Describe(engine::TypeBuilder<DailyChallangeScript>& t) {
  t.Name("DailyChallangeScript")
      .Field("rewards", &DailyChallangeScript::rewards)
      .Field("checkmarks", &DailyChallangeScript::checkmarks)
      .Field("locks", &DailyChallangeScript::locks)
      .Field("dailyButtonAnimators", &DailyChallangeScript::dailyButtonAnimators)
      .Field("rewardDisplay", &DailyChallangeScript::rewardDisplay)
      .Field("dailyGemWonEffect", &DailyChallangeScript::dailyGemWonEffect)
      .Field("currentReward", &DailyChallangeScript::currentReward)
      .Op("CollectReward", &DailyChallangeScript::CollectReward)
      .Op("DoDestuction", &DailyChallangeScript::DoDestuction);
}

// No rule says when a new day begins, so no reward is offered: the panel goes as soon as it is shown.
void DailyChallangeScript::Start() { engine().scene().Destroy(&gameObject()); }

void DailyChallangeScript::CollectReward() {
  if (didCollect) return;
  // Set before paying, so a second press during the two seconds until removal pays nothing.
  didCollect = true;
  engine::Engine& e = engine();
  e.store().SetString(keys::kLastCollect, engine::WeekdayName(engine::CivilFromTicks(e.clock.LocalNow()).weekday));

  // With three rewards the valid days are 0 to 2. Day 3 pays nothing and is logged, yet the index
  // still advances and the panel still closes.
  const bool dayInRow = currentReward >= 0 && currentReward < static_cast<int>(rewards.size());
  if (!dayInRow) e.log.Write("CollectReward: no reward for day " + std::to_string(currentReward));
  if (MainMenuScript* menu = MainMenuScript::Instance.get(); menu && dayInRow) {
    MainMenuScript::totalGems = story::ChangedGems(MainMenuScript::totalGems, rewards[static_cast<size_t>(currentReward)]);
    // Amount 0 deducts nothing; the call is there to store and show the balance just raised.
    menu->RefreshGemDisplay(0);
  }
  if (dayInRow && static_cast<size_t>(currentReward) < dailyButtonAnimators.size())
    if (engine::Animator* animator = dailyButtonAnimators[static_cast<size_t>(currentReward)].get())
      animator->SetEnabled(true);

  // The check keeps the increment from overflowing a signed int, which would be undefined
  // behaviour.
  if (currentReward < std::numeric_limits<int>::max()) ++currentReward;
  e.store().SetInt(keys::kCurrentReward, currentReward);
  if (engine::GameObject* effect = dailyGemWonEffect.get()) effect->SetActive(true);
  Invoke("DoDestuction", 2);
}

void DailyChallangeScript::DoDestuction() {
  engine::Scene& scene = engine().scene();
  scene.Destroy(&gameObject());
  if (engine::GameObject* effect = dailyGemWonEffect.get()) scene.Destroy(effect);
}

}  // namespace menus
