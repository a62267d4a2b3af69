/*
 * Compares a name exactly, case included, against the fixed list of language names.
 */
#include "localisation/LanguageNames.h"

#include <algorithm>

namespace localisation {

bool IsLanguageName(std::string_view name) {
  return std::find(kLanguageNames.begin(), kLanguageNames.end(), name) != kLanguageNames.end();
}

}  // namespace localisation
