// The text rewrites of the import: spelling and background-code fixes and the exchange of character names.
// All matching is exact (case-sensitive), anywhere in the text, left to right without overlaps.
#pragma once

#include <string>
#include <string_view>

#include "story/NameSet.h"

namespace story {

// Every occurrence of `from` becomes `to`; an empty `from` leaves the text as it is.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

// "Lukas" becomes "Lucas".
std::string FixLucasSpelling(std::string text);

// The long background names some documents use become codes: "LucasHome" -> "LHOME", "LucasRoom" -> "LROOM",
// "LoganHome" -> "LOGHOME", in that order.
std::string FixBGNames(std::string text);

// Each slot's default name becomes the target set's name, slot by slot from Naomi to Aya, each step working
// on the result of the one before. An absent target name removes the default name.
std::string ReplaceNames(std::string text, const NameSet& defaults, const NameSet& target);

// Default names become Arabic ones. An empty `name` exchanges all seven slots; otherwise `name` (upper-cased)
// picks the one slot whose upper-cased default name it equals, and a name that is no character ("Narrator")
// changes nothing.
std::string ReplaceArabicNames(std::string text, std::string_view name, const NameSet& defaults,
                               const NameSet& arabic);

// The preparation of a raw document before it is parsed, in the order that keeps background codes safe from
// name replacement: FixLucasSpelling, FixBGNames, then ReplaceNames unless the language is "ar" (Arabic keeps
// the default names until a passage is shown).
std::string PrepareStoryText(std::string text, std::string_view language, const NameSet& defaults,
                             const NameSet& languageNames);

}  // namespace story
