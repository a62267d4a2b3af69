#include "wardrobe/Catalogue.h"

#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"

namespace wardrobe {

int StoredIndex(std::string_view key, size_t size) {
  engine::Engine& running = engine::Engine::Get();
  const int index = running.store().GetInt(key);
  // Index 0 of an empty catalogue names nothing to show, but it is what an absent key reads as.
  if (index == 0 || InCatalogue(index, size)) return index;
  running.log.Write("Stored " + std::string(key) + " " + std::to_string(index) +
                    " is outside its catalogue of " + std::to_string(size) + ": entry 0 used");
  return 0;
}

void ShowOnly(const std::vector<engine::ObjectRef>& objects, int index) {
  for (const engine::ObjectRef& object : objects)
    if (object) object->SetActive(false);
  if (InCatalogue(index, objects.size()) && objects[static_cast<size_t>(index)])
    objects[static_cast<size_t>(index)]->SetActive(true);
}

}  // namespace wardrobe
