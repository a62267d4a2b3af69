#pragma once

namespace localisation {

// Registers the menu text tables, the labels and the settings menu.
void RegisterLocalisationComponents();

}  // namespace localisation
