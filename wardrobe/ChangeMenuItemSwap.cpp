/*
 * Steps through a ring of items, keeping exactly one index current, and passes each new index to
 * GameControl, which changes the preview figure. Awake takes the starting index from the store;
 * after that pointer events and the two registered operations all go through Step. The index
 * doubles as the catalogue id, so the items must stand in the same order as GameControl's lists.
 */
#include "wardrobe/ChangeMenuItemSwap.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "story/StoreKeys.h"
#include "wardrobe/Catalogue.h"
#include "wardrobe/GameControl.h"

namespace wardrobe {

void ChangeMenuItemSwap::Describe(engine::TypeBuilder<ChangeMenuItemSwap>& t) {
  t.Name("ChangeMenuItemSwap")
      .Field("currentItem", &ChangeMenuItemSwap::currentItem)
      .Field("items", &ChangeMenuItemSwap::items)
      .Field("isHair", &ChangeMenuItemSwap::isHair)
      .Field("isOutfit", &ChangeMenuItemSwap::isOutfit)
      .Field("isLips", &ChangeMenuItemSwap::isLips)
      .Field("startX", &ChangeMenuItemSwap::startX)
      .Op("NextItem", &ChangeMenuItemSwap::NextItem)
      .Op("PreviousItem", &ChangeMenuItemSwap::PreviousItem);
}

// With no category flag set, the designed currentItem stays. GameControl is not told here; it
// reads the stored look itself.
void ChangeMenuItemSwap::Awake() {
  namespace keys = story::store_keys;
  if (isHair)
    currentItem = StoredIndex(keys::kLastUsedHair, items.size());
  else if (isOutfit)
    currentItem = StoredIndex(keys::kLastUsedOutfit, items.size());
  else if (isLips)
    currentItem = StoredIndex(keys::kLastUsedLips, items.size());
  ShowOnly(items, currentItem);
}

void ChangeMenuItemSwap::OnPointerDown(const engine::PointerEvent& e) {
  startX = e.position.x;
  NextItem();
}

// The press has already stepped forward once, so from item 2 a left drag goes 3, then 2, and a
// right drag goes 3, then 4. Ending exactly at startX counts as right.
void ChangeMenuItemSwap::OnEndDrag(const engine::PointerEvent& e) {
  if (e.position.x < startX)
    PreviousItem();
  else
    NextItem();
}

void ChangeMenuItemSwap::NextItem() { Step(1); }

void ChangeMenuItemSwap::PreviousItem() { Step(-1); }

void ChangeMenuItemSwap::Step(int by) {
  if (items.empty()) return;
  const int count = static_cast<int>(items.size());
  // A designed index outside the items counts as the first one.
  const int from = InCatalogue(currentItem, items.size()) ? currentItem : 0;
  if (const engine::ObjectRef& shown = items[static_cast<size_t>(from)]) shown->SetActive(false);
  // Adding count keeps the remainder from going negative: with 5 items, back from 0 gives (0 - 1 +
  // 5) % 5 = 4.
  currentItem = (from + by + count) % count;
  if (const engine::ObjectRef& next = items[static_cast<size_t>(currentItem)]) next->SetActive(true);

  GameControl* wardrobe = GameControl::Instance.get();
  if (!wardrobe) wardrobe = engine().scene().FindComponent<GameControl>(true);
  if (!wardrobe) return;
  if (isHair)
    wardrobe->ChangeHair(currentItem);
  else if (isOutfit)
    wardrobe->ChangeOutfit(currentItem);
  else if (isLips)
    wardrobe->ChangeLips(currentItem);
}

}  // namespace wardrobe
