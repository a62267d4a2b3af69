// What the localisation keeps for one run of the engine: the menu texts of the loaded language and the
// Arabic flag the passage player reads (PassagScript::isArabic). The engine owns it
// (engine().shared<LocalisationState>()), so it starts clean with every engine and survives scene changes.
// See docs/architecture.md, "Shared state".
#pragma once

#include <map>
#include <optional>
#include <string>

namespace localisation {

struct LocalisationState {
  // --- TextManager ---
  std::optional<std::map<std::string, std::string>> textTable;  // absent until the first successful load
  bool setLng = false;

  // --- PassagScript: set by the name-set selection for Arabic, cleared for every other language ---
  bool isArabic = false;
};

}  // namespace localisation
