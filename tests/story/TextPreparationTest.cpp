/*
 * Checks StoryTextPreparation against a plain reference that runs the same replacements one after
 * another over the whole text. Random texts are glued together from pieces that tend to overlap
 * names and fixes, and each goes through every set of names, both scans and two languages. Apply
 * does the fixed rewrites and, except for "ar", the names; ReplaceNamesIn does the names alone. A
 * second test keeps one preparation for several documents, since it holds a buffer between calls.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "story/NameReplacement.h"
#include "story/NameSet.h"

namespace story {
namespace {

// The preparation as its definition reads: each rewrite on the whole result of the one before.
std::string PreparedStepByStep(std::string text, bool replaceNames, const NameSet& defaults,
                               const NameSet& target) {
  // This has to run before the two Lucas codes: "LukasHome" becomes "LucasHome" here and only then
  // "LHOME". The codes in turn must come before the names, or a new name "Luc" would turn
  // "LucasHome" into "LucHome", which no longer matches.
  text = ReplaceAll(std::move(text), "Lukas", "Lucas");
  text = ReplaceAll(std::move(text), "LucasHome", "LHOME");
  text = ReplaceAll(std::move(text), "LucasRoom", "LROOM");
  text = ReplaceAll(std::move(text), "LoganHome", "LOGHOME");
  if (!replaceNames) return text;
  // Each slot works on the output of the slots before it, so a default name that appears through
  // an earlier replacement is replaced as well. The order of kNameSlots is therefore part of the
  // expected result.
  for (const auto slot : kNameSlots) text = ReplaceAll(std::move(text), defaults.*slot, target.*slot);
  return text;
}

// Leaves out the four fixed rewrites, so "Lukas" stays as it is unless a default name matches
// within it.
std::string NamesStepByStep(std::string text, const NameSet& defaults, const NameSet& target) {
  for (const auto slot : kNameSlots) text = ReplaceAll(std::move(text), defaults.*slot, target.*slot);
  return text;
}

// The two sets pair up by slot: a default name gives way to the target name in the same slot, and
// an empty target removes it.
struct NameSetCase {
  std::string_view what;
  NameSet defaults;
  NameSet target;
};

TEST(TextPreparation, EveryScanGivesTheTextOfTheStepsOneByOne) {
  const NameSet defaults = DefaultNameSet();
  const std::vector<NameSetCase> cases = {
      {"one pass for fixes and names", defaults,
       {"Noémie", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"}},
      {"no name changes", defaults, defaults},
      {"a new name holds a later default name", defaults,
       {"Logan-Rose", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"}},
      {"new names form default names together", defaults, {"Lu", "cas", "Em", "Lo", "ily", "", "gan"}},
      {"every name absent", defaults, {"", "", "", "", "", "", ""}},
      {"only the last name absent", defaults, {"Noémie", "Émilie", "Léo", "Michel", "Papi", "Luc", ""}},
      {"default names overlap", {"anna", "nab", "bab", "Emily", "", "Lucas", "Catherine"},
       {"x", "ab", "ba", "Emmy", "z", "Luke", "Cat"}},
      {"names sharing letters, fit for one pass",
       {"Emily", "Emilia", "Lucas", "Lucia", "Logan", "Loki", "Mia"},
       {"Em", "Lia", "L", "Lu", "Lo", "K", "M"}},
      {"names inside the background codes", {"HOME", "Luc", "OGH", "ROOM", "Rodizavo", "Emily", "Michael"},
       {"home", "Lu", "ogh", "", "R", "É", "Mi"}},
      {"names reaching into a fix", {"xLu", "asHo", "sRo", "Emily", "eLo", "Lucas", "HOMEx"},
       {"1", "2", "3", "4", "5", "6", "7"}},
      {"one-byte names", {"L", "E", "o", "Michael", "Grandpa", "Lucas", "C"},
       {"l", "e", "0", "M", "G", "Lu", "c"}},
      {"names of many first bytes", {"Abe", "Bea", "Cid", "Dov", "Eli", "Fay", "Gus"},
       {"Ábe", "Béa", "", "Døv", "Éli", "Fäy", "Güs"}},
  };
  // Pieces that meet at the edges of names, fixes and codes ("LucasHome" + "mily" makes "LHOMEmily"), UTF-8,
  // the document's JSON punctuation, and runs of plain text long enough for the vector steps.
  std::vector<std::string> pieces = {
      "Rodizavo", "Rod", "izavo", "Emily", "Em", "ily", "mily", "Logan", "Lo", "gan", "Michael", "ichael",
      "Grandpa", "Lucas", "Luc", "as", "Lukas", "Luk", "Home", "Room", "LucasHome", "LukasHome", "LucasRoom",
      "LukasRoom", "LoganHome", "LHOME", "LROOM", "LOGHOME", "HOME", "OGH", "L", "u", "x", "é", "É", "’",
      "نعمى", "\"", "\\n", "\":\"", "{\"text\":\"", "\"},", " - ", " ", "The quiet harbour glows at night. ",
      "................................"};
  // Default names of all cases go into one pool, so a text can also hold names that mean nothing
  // to the case being checked.
  for (const NameSetCase& nameCase : cases) {
    for (const auto slot : kNameSlots) {
      if (!(nameCase.defaults.*slot).empty()) pieces.push_back(nameCase.defaults.*slot);
    }
  }
  // The standard fixes the output of mt19937 for a given seed, so every run builds the same texts
  // and a failure can be repeated.
  std::mt19937 random(20250214);
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    // Every fifth round takes up to 79 pieces, the others up to 11. A count of 0 tests the empty
    // text.
    const size_t count = random() % (round % 5 == 0 ? 80 : 12);
    for (size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    for (const NameSetCase& nameCase : cases) {
      for (const TextScan scan : {TextScan::kFastest, TextScan::kPortable}) {
        for (const std::string_view language : {"fr", "ar"}) {
          StoryTextPreparation preparation(language, nameCase.defaults, nameCase.target, scan);
          // Both calls rewrite their argument in place, so each gets its own copy and the original
          // stays available for the reference.
          std::string prepared = text;
          preparation.Apply(prepared);
          ASSERT_EQ(prepared, PreparedStepByStep(text, language != "ar", nameCase.defaults, nameCase.target))
              << nameCase.what << ", " << language << ", portable " << (scan == TextScan::kPortable) << ": "
              << text;
          std::string renamed = text;
          preparation.ReplaceNamesIn(renamed);
          // The expected text does not depend on the language here: ReplaceNamesIn exchanges names
          // even for "ar", where Apply leaves them.
          ASSERT_EQ(renamed, NamesStepByStep(text, nameCase.defaults, nameCase.target))
              << nameCase.what << ", portable " << (scan == TextScan::kPortable) << ": " << text;
        }
      }
    }
  }
}

TEST(TextPreparation, KeepsWorkingAcrossDocuments) {
  // The buffer kept between documents must not leak one document's text into the next, changed or not.
  StoryTextPreparation preparation("fr", DefaultNameSet(),
                                   {"Noémie", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"});
  // The long changed text comes first, so leftovers from it would show in the shorter ones after
  // it. In the third, "LukasRoomichael" becomes "LucasRoomichael", then "LROOMichael", whose end
  // is now "Michael" and turns into "Michel".
  const std::vector<std::pair<std::string, std::string>> documents = {
      {std::string(100, '-') + "Emily" + std::string(40, '.'), std::string(100, '-') + "Émilie" +
                                                                    std::string(40, '.')},
      {"nothing to change here", "nothing to change here"},
      // A name running on out of a code is still exchanged, as the steps one by one do it.
      {"LucasHomemily and LukasRoomichael", "LHOMÉmilie and LROOMichel"},
      {"LucasHome - Lukas", "LHOME - Luc"},
      {"", ""},
  };
  for (const auto& [document, expected] : documents) {
    std::string text = document;
    preparation.Apply(text);
    EXPECT_EQ(text, expected) << document;
  }
}

}  // namespace
}  // namespace story
