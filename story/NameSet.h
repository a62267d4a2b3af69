// The seven replaceable character names of one language, slot by slot.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace story {

// A plain record; an empty slot is an absent name. Slots are named after the record's own fields, not after
// the characters they hold (Lucy holds the friend Emily's name, for example).
struct NameSet {
  std::string Naomi;    // the heroine
  std::string Lucy;     // Emily
  std::string Noa;      // Logan
  std::string Yuzuki;   // Michael
  std::string Takashi;  // Grandpa
  std::string Akio;     // Lucas
  std::string Aya;      // Catherine

  bool operator==(const NameSet&) const = default;
};

// The order of every replacement and of every lookup by name.
inline constexpr std::array<std::string NameSet::*, 7> kNameSlots = {
    &NameSet::Naomi,   &NameSet::Lucy, &NameSet::Noa, &NameSet::Yuzuki,
    &NameSet::Takashi, &NameSet::Akio, &NameSet::Aya};

// The default names upper-cased, in slot order.
inline constexpr std::array<std::string_view, 7> kDefaultNamesUpper = {
    "RODIZAVO", "EMILY", "LOGAN", "MICHAEL", "GRANDPA", "LUCAS", "CATHERINE"};

// The names as the story documents write them.
NameSet DefaultNameSet();

// The first slot (0 = Naomi ... 6 = Aya) whose name equals `name` after both are upper-cased; absent names
// never match. This is how the stage recognises a character among a scene change's items.
std::optional<size_t> FindNameSlot(const NameSet& names, std::string_view name);

}  // namespace story
