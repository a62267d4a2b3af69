#include "story/NameReplacement.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/TextCase.h"

namespace story {
namespace {

// FixBGNames(FixLucasSpelling(text)) as one pass, longest first where two start at the same place: "Lukas"
// turns into "Lucas" before the background rewrite, so "LukasHome" is a long background name too. No pattern
// can start inside another or inside a replacement.
struct Fix {
  std::string_view from;
  std::string_view to;
};
constexpr std::array<Fix, 6> kFixes = {{{"LukasHome", "LHOME"},
                                        {"LukasRoom", "LROOM"},
                                        {"LucasHome", "LHOME"},
                                        {"LucasRoom", "LROOM"},
                                        {"LoganHome", "LOGHOME"},
                                        {"Lukas", "Lucas"}}};

// The start of FixBGNames(FixLucasSpelling(text)), at least `bytes` long where the text allows, for text
// that starts where a fix ended or the document starts.
std::string FixedTextStart(std::string_view text, size_t bytes) {
  std::string fixed;
  for (size_t at = 0; at < text.size() && fixed.size() < bytes;) {
    const std::string_view rest = text.substr(at);
    const auto fix = std::find_if(kFixes.begin(), kFixes.end(),
                                  [&](const Fix& candidate) { return rest.starts_with(candidate.from); });
    if (fix == kFixes.end()) {
      fixed.push_back(text[at++]);
    } else {
      fixed.append(fix->to);
      at += fix->from.size();
    }
  }
  return fixed;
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

// Whether an occurrence of `name` that starts before one of `piece` can share characters with it.
bool OverlapsFromBefore(std::string_view name, std::string_view piece) {
  for (size_t start = 1; start < name.size(); ++start) {
    const std::string_view tail = name.substr(start);
    if (tail.starts_with(piece) || piece.starts_with(tail)) return true;
  }
  return false;
}

enum class Pass { kUnchanged, kChanged, kGaveUp };

template <typename RuleSet>
bool StartsPair(const RuleSet& set, const char* at) {
  const unsigned pair = static_cast<unsigned char>(at[1]) * 256u + static_cast<unsigned char>(at[0]);
  return ((set.startPairs[pair / 64] >> (pair % 64)) & 1) != 0;
}

// The first position from `at` on where a rule can start, judged by its first two bytes (only the first at
// the last byte), or `size`.
template <typename RuleSet>
struct PortableStartFinder {
  const RuleSet* set;
  size_t operator()(const char* data, size_t size, size_t at) const {
    for (; at + 1 < size; ++at) {
      if (StartsPair(*set, data + at)) return at;
    }
    if (at + 1 == size && set->starts[static_cast<unsigned char>(data[at])] == 0) ++at;
    return at;
  }
};

#if defined(__SSE2__)
// The same, 32 bytes a step: each byte compared with the kCount first bytes, then each hit's pair looked up.
// Only real starts mispredict, and capital letters that start no rule are cheap.
template <typename RuleSet, size_t kCount>
class VectorStartFinder {
 public:
  explicit VectorStartFinder(const RuleSet& set) : rest_{&set} {
    for (size_t i = 0; i < kCount; ++i) bytes_[i] = _mm_set1_epi8(set.startBytes[i]);
  }
  size_t operator()(const char* data, size_t size, size_t at) const {
    for (; at + 33 <= size; at += 32) {
      for (uint32_t hits = Hits(data + at) | (Hits(data + at + 16) << 16); hits != 0; hits &= hits - 1) {
        const size_t hit = at + static_cast<size_t>(std::countr_zero(hits));
        if (StartsPair(*rest_.set, data + hit)) return hit;
      }
    }
    return rest_(data, size, at);
  }

 private:
  uint32_t Hits(const char* block) const {
    const __m128i loaded = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block));
    __m128i hits = _mm_cmpeq_epi8(loaded, bytes_[0]);
    for (size_t i = 1; i < kCount; ++i) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(loaded, bytes_[i]));
    return static_cast<uint32_t>(_mm_movemask_epi8(hits));
  }

  __m128i bytes_[kCount];  // a plain array: std::array would drop the vector type's attributes
  PortableStartFinder<RuleSet> rest_;
};
#endif

// Whether a name that starts inside the code of a fix ending at `end` runs on in the fixed text after it.
template <typename RuleSet>
bool NameRunsOutOfFix(const RuleSet& set, size_t rule, std::string_view text, size_t end) {
  const std::vector<std::string>& nameEnds = set.nameEndsAfter[rule];
  size_t longest = 0;
  for (const std::string& nameEnd : nameEnds) longest = std::max(longest, nameEnd.size());
  const std::string after = FixedTextStart(text.substr(end), longest);
  return std::any_of(nameEnds.begin(), nameEnds.end(),
                     [&](const std::string& nameEnd) { return after.starts_with(nameEnd); });
}

// One pass of the rules over `text` into `out`, the start of each candidate found by `findStart`. `out` is
// left as it was when nothing matched; it holds no result when the pass gave up.
template <typename RuleSet, typename StartFinder>
Pass RewriteInto(const RuleSet& set, std::string_view text, std::string& out, const StartFinder& findStart) {
  const char* const data = text.data();
  const size_t size = text.size();
  bool changed = false;
  size_t copied = 0;
  for (size_t at = findStart(data, size, 0); at < size; at = findStart(data, size, at)) {
    unsigned candidates = set.starts[static_cast<unsigned char>(data[at])];
    const auto* match = &set.rules.front();
    const size_t left = size - at;
    if (left >= 8) {
      // The common case, compared a word at a time: a name or fix is rarely longer than 8 bytes.
      uint64_t word = 0;
      std::memcpy(&word, data + at, 8);
      for (; candidates != 0; candidates &= candidates - 1) {
        const auto rule = static_cast<size_t>(std::countr_zero(candidates));
        match = &set.rules[rule];
        const size_t length = match->from.size();
        if ((word & set.headMasks[rule]) == set.heads[rule] && left >= length &&
            (length <= 8 || std::memcmp(data + at + 8, match->from.data() + 8, length - 8) == 0)) {
          break;
        }
      }
    } else {
      for (; candidates != 0; candidates &= candidates - 1) {
        match = &set.rules[static_cast<size_t>(std::countr_zero(candidates))];
        const size_t length = match->from.size();
        if (left >= length && std::memcmp(data + at, match->from.data(), length) == 0) break;
      }
    }
    if (candidates == 0) {
      ++at;
      continue;
    }
    const auto rule = static_cast<size_t>(std::countr_zero(candidates));
    if (!set.nameEndsAfter.empty() && !set.nameEndsAfter[rule].empty() &&
        NameRunsOutOfFix(set, rule, text, at + match->from.size())) {
      return Pass::kGaveUp;
    }
    if (!changed) {
      out.clear();
      out.reserve(size + size / 16);
      changed = true;
    }
    out.append(data + copied, at - copied);
    out.append(match->to);
    at += match->from.size();
    copied = at;
  }
  if (!changed) return Pass::kUnchanged;
  out.append(data + copied, size - copied);
  return Pass::kChanged;
}

#if defined(__SSE2__)
// RewriteInto with the vector finder for the rule set's first bytes; false when the set has too many of them
// (then `result` is not set).
template <typename RuleSet, size_t kCount = 1>
bool RewriteWithVectorFinder(const RuleSet& set, std::string_view text, std::string& out, Pass& result) {
  if constexpr (kCount > 8) {
    return false;
  } else {
    if (set.startBytes.size() != kCount) {
      return RewriteWithVectorFinder<RuleSet, kCount + 1>(set, text, out, result);
    }
    result = RewriteInto(set, text, out, VectorStartFinder<RuleSet, kCount>(set));
    return true;
  }
}
#endif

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

void StoryTextPreparation::RuleSet::Add(std::string from, std::string to) {
  const auto first = static_cast<unsigned char>(from[0]);
  if (starts[first] == 0) startBytes.push_back(static_cast<char>(first));
  starts[first] = static_cast<uint16_t>(starts[first] | (1u << rules.size()));
  startPairs.resize(65536 / 64);
  for (unsigned second = 0; second < 256; ++second) {
    if (from.size() >= 2 && second != static_cast<unsigned char>(from[1])) continue;
    const unsigned pair = second * 256 + first;
    startPairs[pair / 64] |= uint64_t{1} << (pair % 64);
  }
  const size_t headSize = std::min<size_t>(from.size(), 8);
  uint64_t head = 0;
  uint64_t headMask = 0;
  std::memcpy(&head, from.data(), headSize);
  std::memset(&headMask, 0xFF, headSize);
  heads.push_back(head);
  headMasks.push_back(headMask);
  rules.push_back({std::move(from), std::move(to)});
}

StoryTextPreparation::StoryTextPreparation(std::string_view language, const NameSet& defaults,
                                           const NameSet& languageNames, TextScan scan)
    : replaceNames_(language != "ar"), scan_(scan) {
  for (const auto slot : kNameSlots) {
    // A name that stays the same changes nothing, and no later step can tell it ran.
    if ((defaults.*slot).empty() || defaults.*slot == languageNames.*slot) continue;
    nameSteps_.push_back({defaults.*slot, languageNames.*slot});
  }
  // The steps one after the other give the same text as one simultaneous pass when no two names can share
  // characters and no new name can take part in a later default name's match; an empty new name could join
  // its neighbours into one.
  namesInOnePass_ = true;
  for (size_t i = 0; i < nameSteps_.size(); ++i) {
    for (size_t k = i + 1; k < nameSteps_.size(); ++k) {
      if (CanOverlap(nameSteps_[i].from, nameSteps_[k].from) || nameSteps_[i].to.empty() ||
          CanOverlap(nameSteps_[i].to, nameSteps_[k].from)) {
        namesInOnePass_ = false;
      }
    }
  }
  if (namesInOnePass_) {
    for (const Rule& step : nameSteps_) names_.Add(step.from, step.to);
  }
  for (const Fix& fix : kFixes) fixes_.Add(std::string(fix.from), std::string(fix.to));

  // The fixes and then the names give the same text as one pass trying the fixes first when, besides the
  // names being fit for one pass, no name can cross the edge of a fix: then a name in the fixed text lies
  // inside a fix's code, which the pass writes with its names already exchanged, or in text the fixes left
  // as it was, where it cannot run into a fix pattern either. A name reaching into a fix from before would
  // need a name ending in "L..."; one running on out of a code ("LHOME" + "mily") is possible with the
  // default names, but rare in real text, so the pass checks for it after those fixes and gives up to the
  // two passes if found.
  fixesAndNamesInOnePass_ = namesInOnePass_;
  for (const Rule& step : nameSteps_) {
    for (const Fix& fix : kFixes) {
      if (OverlapsFromBefore(step.from, fix.from) || OverlapsFromBefore(step.from, fix.to)) {
        fixesAndNamesInOnePass_ = false;
      }
    }
  }
  if (fixesAndNamesInOnePass_) {
    for (const Fix& fix : kFixes) {
      std::string to(fix.to);
      std::vector<std::string> nameEnds;
      for (const Rule& step : nameSteps_) {
        to = ReplaceAll(std::move(to), step.from, step.to);
        for (size_t start = 0; start < fix.to.size(); ++start) {
          const std::string_view codeEnd = fix.to.substr(start);
          if (codeEnd.size() < step.from.size() && step.from.starts_with(codeEnd)) {
            nameEnds.push_back(step.from.substr(codeEnd.size()));
          }
        }
      }
      fixesAndNames_.Add(std::string(fix.from), std::move(to));
      fixesAndNames_.nameEndsAfter.push_back(std::move(nameEnds));
    }
    for (const Rule& step : nameSteps_) {
      fixesAndNames_.Add(step.from, step.to);
      fixesAndNames_.nameEndsAfter.emplace_back();
    }
  }
}

StoryTextPreparation::PassResult StoryTextPreparation::Rewrite(const RuleSet& rules, std::string& text) {
  if (rules.rules.empty()) return PassResult::kUnchanged;
  Pass result = Pass::kUnchanged;
#if defined(__SSE2__)
  const bool vector = scan_ == TextScan::kFastest && RewriteWithVectorFinder(rules, text, scratch_, result);
#else
  const bool vector = false;
#endif
  if (!vector) result = RewriteInto(rules, text, scratch_, PortableStartFinder<RuleSet>{&rules});
  if (result == Pass::kGaveUp) return PassResult::kGaveUp;
  if (result == Pass::kUnchanged) return PassResult::kUnchanged;
  text.swap(scratch_);
  return PassResult::kChanged;
}

void StoryTextPreparation::Apply(std::string& text) {
  if (replaceNames_ && fixesAndNamesInOnePass_ && Rewrite(fixesAndNames_, text) != PassResult::kGaveUp) {
    return;
  }
  Rewrite(fixes_, text);
  if (replaceNames_) ReplaceNamesIn(text);
}

void StoryTextPreparation::ReplaceNamesIn(std::string& text) {
  if (nameSteps_.empty()) return;  // every name stays (English): no need to look at the text
  if (!namesInOnePass_) {
    for (const Rule& step : nameSteps_) text = ReplaceAll(std::move(text), step.from, step.to);
    return;
  }
  Rewrite(names_, text);
}

std::string PrepareStoryText(std::string text, std::string_view language, const NameSet& defaults,
                             const NameSet& languageNames) {
  StoryTextPreparation(language, defaults, languageNames).Apply(text);
  return text;
}

}  // namespace story
