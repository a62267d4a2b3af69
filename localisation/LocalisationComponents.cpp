/*
 * Hands the module's three component types to the global engine registry, one Ensure call per
 * type.
 */
#include "localisation/LocalisationComponents.h"

#include "engine/Registry.h"
#include "localisation/SettingsMenuScript.h"
#include "localisation/TextManager.h"
#include "localisation/tx_LOC.h"

namespace localisation {

void RegisterLocalisationComponents() {
  engine::Registry& r = engine::Registry::Global();
  r.Ensure<TextManager>();
  r.Ensure<tx_LOC>();
  r.Ensure<SettingsMenuScript>();
}

}  // namespace localisation
