// Indexes into the wardrobe's catalogues (designed with the scene): checking them, reading them from the
// store, and showing one object of a set of choice objects.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/Ref.h"

namespace wardrobe {

inline bool InCatalogue(int index, size_t size) { return index >= 0 && static_cast<size_t>(index) < size; }

// The index stored under `key` (absent reads as 0). One outside a catalogue of `size` entries (a shortened
// catalogue, a damaged store) reads as 0, with a log line naming the key and the value.
int StoredIndex(std::string_view key, size_t size);

// Hides every object of the set, then shows entry `index` when there is one.
void ShowOnly(const std::vector<engine::ObjectRef>& objects, int index);

}  // namespace wardrobe
