#include "story/NameReplacement.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/TextCase.h"

namespace story {
namespace {

// FixBGNames(FixLucasSpelling(text)) in one pass over the "L"s of the text, written to `out`. "Lukas" turns
// into "Lucas" before the background rewrite, so "LukasHome" is a long background name too; no pattern can
// start inside another or inside a replacement. False when nothing changes (`out` is then untouched).
bool FixSpellingAndBGNamesInto(std::string_view text, std::string& out) {
  size_t copied = 0;
  bool changed = false;
  for (size_t at = text.find('L'); at != std::string_view::npos; at = text.find('L', at)) {
    const std::string_view rest = text.substr(at);
    std::string_view replacement;
    size_t length = 0;
    if (rest.starts_with("Lukas") || rest.starts_with("Lucas")) {
      const std::string_view after = rest.substr(5);
      if (after.starts_with("Home")) {
        replacement = "LHOME";
        length = 9;
      } else if (after.starts_with("Room")) {
        replacement = "LROOM";
        length = 9;
      } else if (rest[2] == 'k') {
        replacement = "Lucas";
        length = 5;
      } else {
        at += 5;
        continue;
      }
    } else if (rest.starts_with("LoganHome")) {
      replacement = "LOGHOME";
      length = 9;
    } else {
      ++at;
      continue;
    }
    if (!changed) {
      out.clear();
      out.reserve(text.size());
      changed = true;
    }
    out.append(text, copied, at - copied);
    out.append(replacement);
    at += length;
    copied = at;
  }
  if (changed) out.append(text, copied, std::string_view::npos);
  return changed;
}

// Whether an occurrence of `a` and one of `b` can share characters: one holds the other, or an end of one is
// the start of the other.
bool CanOverlap(std::string_view a, std::string_view b) {
  if (a.find(b) != std::string_view::npos || b.find(a) != std::string_view::npos) return true;
  for (size_t length = 1; length < std::min(a.size(), b.size()); ++length) {
    if (a.substr(a.size() - length) == b.substr(0, length)) return true;
    if (b.substr(b.size() - length) == a.substr(0, length)) return true;
  }
  return false;
}

// The high bit of each byte of the word that lies strictly between low and high (both within 0..128): the
// SWAR range test, exact for every byte; bytes from 0x80 up never count.
uint64_t BytesBetween(uint64_t word, unsigned low, unsigned high) {
  constexpr uint64_t kOnes = ~uint64_t{0} / 255;
  const uint64_t lowBits = word & (kOnes * 127);
  return (kOnes * (127 + high) - lowBits) & ~word & (lowBits + kOnes * (127 - low)) & (kOnes * 128);
}

}  // namespace

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  size_t found = text.find(from);
  if (found == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + (to.size() > from.size() ? (to.size() - from.size()) * 8 : 0));
  size_t copied = 0;
  while (found != std::string::npos) {
    out.append(text, copied, found - copied);
    out.append(to);
    copied = found + from.size();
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
  StoryTextPreparation(std::string_view(), defaults, target).ReplaceNamesIn(text);
  return text;
}

std::string ReplaceArabicNames(std::string text, std::string_view name, const NameSet& defaults,
                               const NameSet& arabic) {
  const std::string upper = engine::ToUpperInvariant(name);
  if (upper.empty()) return ReplaceNames(std::move(text), defaults, arabic);
  for (const auto slot : kNameSlots) {
    if (engine::ToUpperInvariant(defaults.*slot) == upper) {
      return ReplaceAll(std::move(text), defaults.*slot, arabic.*slot);
    }
  }
  return text;
}

StoryTextPreparation::StoryTextPreparation(std::string_view language, const NameSet& defaults,
                                           const NameSet& languageNames)
    : replaceNames_(language != "ar") {
  for (const auto slot : kNameSlots) {
    // A name that stays the same changes nothing, and no later step can tell it ran.
    if ((defaults.*slot).empty() || defaults.*slot == languageNames.*slot) continue;
    nameStarts_[static_cast<unsigned char>((defaults.*slot)[0])] |=
        static_cast<uint8_t>(1u << nameRules_.size());
    nameRules_.push_back({defaults.*slot, languageNames.*slot});
  }
  // Names starting with ASCII bytes let the scan skip whole words that hold none of those bytes.
  unsigned lowest = 255;
  unsigned highest = 0;
  for (const Rule& rule : nameRules_) {
    lowest = std::min<unsigned>(lowest, static_cast<unsigned char>(rule.from[0]));
    highest = std::max<unsigned>(highest, static_cast<unsigned char>(rule.from[0]));
  }
  wordSkip_ = !nameRules_.empty() && lowest >= 1 && highest <= 127;
  wordSkipLow_ = lowest - 1;
  wordSkipHigh_ = highest + 1;
  // The steps one after the other give the same text as one simultaneous pass when no two names can share
  // characters and no new name can take part in a later default name's match; an empty new name could join
  // its neighbours into one.
  namesInOnePass_ = true;
  for (size_t i = 0; i < nameRules_.size(); ++i) {
    for (size_t k = i + 1; k < nameRules_.size(); ++k) {
      if (CanOverlap(nameRules_[i].from, nameRules_[k].from) || nameRules_[i].to.empty() ||
          CanOverlap(nameRules_[i].to, nameRules_[k].from)) {
        namesInOnePass_ = false;
      }
    }
  }
}

void StoryTextPreparation::Apply(std::string& text) {
  if (FixSpellingAndBGNamesInto(text, scratch_)) text.swap(scratch_);
  if (replaceNames_) ReplaceNamesIn(text);
}

void StoryTextPreparation::ReplaceNamesIn(std::string& text) {
  if (nameRules_.empty()) return;  // every name stays (English): no need to look at the text
  if (!namesInOnePass_) {
    for (const Rule& rule : nameRules_) text = ReplaceAll(std::move(text), rule.from, rule.to);
    return;
  }
  bool changed = false;
  size_t copied = 0;
  const size_t size = text.size();
  const char* const data = text.data();
  const bool wordSkip = wordSkip_;
  const unsigned low = wordSkipLow_;
  const unsigned high = wordSkipHigh_;
  for (size_t at = 0; at < size;) {
    // Eight bytes at a time up to the first byte that can start a name.
    if (wordSkip && at + 8 <= size) {
      uint64_t word = 0;
      std::memcpy(&word, data + at, 8);
      const uint64_t hits = BytesBetween(word, low, high);
      if (hits == 0) {
        at += 8;
        continue;
      }
      if constexpr (std::endian::native == std::endian::little)
        at += static_cast<size_t>(std::countr_zero(hits)) / 8;
    }
    unsigned candidates = nameStarts_[static_cast<unsigned char>(data[at])];
    const Rule* match = nullptr;
    while (candidates != 0) {
      const Rule& rule = nameRules_[static_cast<size_t>(std::countr_zero(candidates))];
      candidates &= candidates - 1;
      const size_t length = rule.from.size();
      if (size - at >= length && (length < 2 || data[at + 1] == rule.from[1]) &&
          std::memcmp(data + at, rule.from.data(), length) == 0) {
        match = &rule;
        break;
      }
    }
    if (match == nullptr) {
      ++at;
      continue;
    }
    if (!changed) {
      scratch_.clear();
      scratch_.reserve(size + size / 16);
      changed = true;
    }
    scratch_.append(text, copied, at - copied);
    scratch_.append(match->to);
    at += match->from.size();
    copied = at;
  }
  if (!changed) return;
  scratch_.append(text, copied, std::string::npos);
  text.swap(scratch_);
}

std::string PrepareStoryText(std::string text, std::string_view language, const NameSet& defaults,
                             const NameSet& languageNames) {
  StoryTextPreparation(language, defaults, languageNames).Apply(text);
  return text;
}

}  // namespace story
