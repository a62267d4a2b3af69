// The ten languages of the game: language names ("local_" + code), which double as language file names, the
// value stored under "UsedLanguage" and a part of chapter asset paths.
#pragma once

#include <array>
#include <string_view>

namespace localisation {

inline constexpr std::string_view kDefaultLanguage = "local_en";
inline constexpr std::array<std::string_view, 10> kLanguageNames{
    "local_en", "local_it", "local_fr", "local_tr", "local_ru",
    "local_de", "local_pt", "local_es", "local_ar", "local_pl"};

// One of the ten; a name from the store or a button is checked with this before it becomes a path.
bool IsLanguageName(std::string_view name);

}  // namespace localisation
