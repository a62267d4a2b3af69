// The menu texts of the language in use: reads the language file "Languages/" + language name into a table of
// texts by key, remembers the language under "UsedLanguage" and selects its character names. Labels take
// their texts through tx_LOC.
#pragma once

#include <optional>
#include <string>

#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "localisation/LocalisationState.h"

namespace localisation {

class TextManager : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TextManager>& t);

  static constexpr engine::SharedField<&LocalisationState::textTable> textTable{};
  static constexpr engine::SharedField<&LocalisationState::setLng> setLng{};

  // Set-up when the menu opens: the stored language, or English with no file loaded on a first start. A
  // stored name that is none of the ten counts as none.
  void Init();
  // Loads "Languages/" + name; true on success, when the name is stored and its names selected. An empty name
  // drops the table; a name of no language or without a file leaves it as it was. Faults of the file are
  // logged with their line numbers.
  static bool LoadLanguage(const std::string& filename);
  // The text for a key: the key itself when there is no table, no entry or an empty one; nothing for an empty
  // key.
  static std::optional<std::string> GetText(const std::string& key);

  // The language buttons: loads the language (English in the store and names when that fails), tells the host
  // the requested name and swaps the chapters to the language now stored.
  void SetLanguage(const std::string& lang);

 private:
  static void FallBackToEnglish();
};

}  // namespace localisation
