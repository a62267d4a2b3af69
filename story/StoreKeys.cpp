/*
 * Builds the numbered keys of the saved game and recognises texts that equal one of its keys.
 */
#include "story/StoreKeys.h"

#include <algorithm>

namespace story::store_keys {

std::string IndexedKey(std::string_view prefix, int index) {
  std::string key(prefix);
  key += std::to_string(index);
  return key;
}

bool IsGameStoreKey(std::string_view key) {
  if (std::find(kFixedKeys.begin(), kFixedKeys.end(), key) != kFixedKeys.end()) return true;
  for (const std::string_view prefix : kIndexedPrefixes) {
    // Demands something after the prefix, since all_of holds for no digits: "chapterBought" is no
    // key, "chapterBought12" is.
    if (key.size() <= prefix.size() || !key.starts_with(prefix)) continue;
    const std::string_view digits = key.substr(prefix.size());
    if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  }
  return false;
}

}  // namespace story::store_keys
