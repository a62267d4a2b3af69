/*
 * Rewrites story text by exact substring exchange, with ReplaceAll beneath the other functions.
 * PrepareStoryText chains the fixes for a raw document, and ReplaceArabicNames exchanges one
 * Arabic name or all of them. The functions keep no state: text comes in by value and is passed on
 * by move.
 */
#include "story/NameReplacement.h"

#include <utility>

#include "engine/TextCase.h"

namespace story {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` would be found at the same position again and again, and the loop would never
  // end.
  if (from.empty()) return text;
  size_t found = text.find(from);
  if (found == std::string::npos) return text;
  std::string out;
  // Leaves room for eight longer replacements: 100 bytes with a 4-byte name becoming 6 bytes
  // reserves 116. Beyond that the string grows by itself.
  out.reserve(text.size() + (to.size() > from.size() ? (to.size() - from.size()) * 8 : 0));
  size_t copied = 0;
  while (found != std::string::npos) {
    out.append(text, copied, found - copied);
    out.append(to);
    copied = found + from.size();
    // The search goes on in the original text, so inserted text is not matched again: "a" to "aa"
    // turns "aa" into "aaaa".
    found = text.find(from, copied);
  }
  out.append(text, copied, std::string::npos);
  return out;
}

std::string FixLucasSpelling(std::string text) { return ReplaceAll(std::move(text), "Lukas", "Lucas"); }

std::string FixBGNames(std::string text) {
  text = ReplaceAll(std::move(text), "LucasHome", "LHOME");
  text = ReplaceAll(std::move(text), "LucasRoom", "LROOM");
  return ReplaceAll(std::move(text), "LoganHome", "LOGHOME");
}

std::string ReplaceNames(std::string text, const NameSet& defaults, const NameSet& target) {
  for (const auto slot : kNameSlots) {
    if (defaults.*slot == target.*slot) continue;
    text = ReplaceAll(std::move(text), defaults.*slot, target.*slot);
  }
  return text;
}

std::string ReplaceArabicNames(std::string text, std::string_view name, const NameSet& defaults,
                               const NameSet& arabic) {
  const std::string upper = engine::ToUpperInvariant(name);
  if (upper.empty()) return ReplaceNames(std::move(text), defaults, arabic);
  for (const auto slot : kNameSlots) {
    if (engine::ToUpperInvariant(defaults.*slot) == upper) {
      // The text is searched for the default name's own spelling, not for `name`: "LUCAS" picks
      // the slot, and "Lucas" is what gets replaced.
      return ReplaceAll(std::move(text), defaults.*slot, arabic.*slot);
    }
  }
  return text;
}

std::string PrepareStoryText(std::string text, std::string_view language, const NameSet& defaults,
                             const NameSet& languageNames) {
  // The spelling fix must come first: "LukasHome" becomes "LucasHome" and only then matches as
  // "LHOME".
  text = FixBGNames(FixLucasSpelling(std::move(text)));
  if (language == "ar") return text;
  return ReplaceNames(std::move(text), defaults, languageNames);
}

}  // namespace story
