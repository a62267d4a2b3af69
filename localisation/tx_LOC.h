// A translatable label: each time its object becomes active, its Text shows the loaded language's text for
// its key, shaped for right-to-left display in Arabic.
#pragma once

#include <string>

#include "engine/Registry.h"

namespace localisation {

class tx_LOC : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<tx_LOC>& t);

  std::string STRING;  // the key, designed with the screen

 protected:
  // Only once a language file was loaded (TextManager::setLng); before that the designed text stays.
  void OnEnable() override;
};

// An Arabic label as it is shown with line spacing -1: shaped for display, its lines listed from the bottom
// one up, so the first line read is on top and a line the layout wraps reads from the top down too.
std::string ShapeArabicLabel(const std::string& text);

}  // namespace localisation
