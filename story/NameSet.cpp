/*
 * Supplies the default name set and finds a slot by scanning the names in slot order, ignoring
 * letter case.
 */
#include "story/NameSet.h"

#include "engine/TextCase.h"

namespace story {

NameSet DefaultNameSet() {
  return {"Rodizavo", "Emily", "Logan", "Michael", "Grandpa", "Lucas", "Catherine"};
}

std::optional<size_t> FindNameSlot(const NameSet& names, std::string_view name) {
  const std::string upper = engine::ToUpperInvariant(name);
  for (size_t slot = 0; slot < kNameSlots.size(); ++slot) {
    const std::string& slotName = names.*kNameSlots[slot];
    // Without the empty check, an empty `name` would match the first absent slot.
    if (!slotName.empty() && engine::ToUpperInvariant(slotName) == upper) return slot;
  }
  return std::nullopt;
}

}  // namespace story
