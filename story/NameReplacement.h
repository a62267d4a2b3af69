// The text rewrites of the import: spelling and background-code fixes and the exchange of character names.
// All matching is exact (case-sensitive), anywhere in the text, left to right without overlaps.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// How a pass looks for the bytes that can start a match: with the target's vector instructions where it has
// them, or byte by byte, which every target can do (tests hold the two to the same text).
enum class TextScan { kFastest, kPortable };

// The preparation of a raw document before it is parsed, in the order that keeps background codes safe from
// name replacement: FixLucasSpelling, FixBGNames, then ReplaceNames unless the language is "ar" (Arabic keeps
// the default names until a passage is shown). Made for many documents: it works in one or two passes where
// that gives the same text as the steps one by one, and keeps its working buffer between documents.
class StoryTextPreparation {
 public:
  StoryTextPreparation(std::string_view language, const NameSet& defaults, const NameSet& languageNames,
                       TextScan scan = TextScan::kFastest);

  // All steps, in place.
  void Apply(std::string& text);
  // The name step alone (whatever the language), in place: ReplaceNames.
  void ReplaceNamesIn(std::string& text);

 private:
  struct Rule {
    std::string from;
    std::string to;
  };
  // Rules for one left-to-right pass without overlaps: at each position the first rule that matches wins.
  struct RuleSet {
    std::vector<Rule> rules;                 // at most 16
    std::vector<uint64_t> heads;             // per rule, its first (up to) 8 bytes as a word read from memory
    std::vector<uint64_t> headMasks;         // per rule, the bits of the word that those bytes fill
    std::array<uint16_t, 256> starts{};      // per first byte, a bit for each rule starting with it
    std::string startBytes;                  // the distinct first bytes
    std::vector<uint64_t> startPairs;        // a bit per pair of bytes that can start a rule (any byte after
                                             // a one-byte rule), byte 1 * 256 + byte 0
    // Per rule, in the pass of fixes and names: the ends of names that start inside the fix's code, one of
    // which, found right after it in the fixed text, makes the pass give up.
    std::vector<std::vector<std::string>> nameEndsAfter;
    void Add(std::string from, std::string to);
  };
  enum class PassResult { kUnchanged, kChanged, kGaveUp };

  // One pass of `rules` over the text, in place (a pass that gives up leaves the text as it was).
  PassResult Rewrite(const RuleSet& rules, std::string& text);

  bool replaceNames_ = true;
  TextScan scan_ = TextScan::kFastest;
  std::vector<Rule> nameSteps_;  // in slot order; names that stay the same are left out
  bool namesInOnePass_ = false;
  RuleSet names_;                // nameSteps_ for one pass, when namesInOnePass_
  RuleSet fixes_;                // the spelling and background fixes
  bool fixesAndNamesInOnePass_ = false;
  RuleSet fixesAndNames_;        // both steps in one pass, when fixesAndNamesInOnePass_
  std::string scratch_;
};

std::string PrepareStoryText(std::string text, std::string_view language, const NameSet& defaults,
                             const NameSet& languageNames);

}  // namespace story
