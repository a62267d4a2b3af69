#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "story/NameReplacement.h"
#include "story/NameSet.h"

namespace story {
namespace {

const NameSet kFrench{"Noémie", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"};
const NameSet kArabic{"نعمى", "إيميلي", "لوغان", "ميشيل", "جدي", "لوكاس", "كاثرين"};

TEST(ReplaceNames, ReplaceAllIsExactLeftToRightAndNonOverlapping) {
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("Emily emily EMILY", "Emily", ""), " emily EMILY");
  EXPECT_EQ(ReplaceAll("x", "x", "xx"), "xx");
}

TEST(ReplaceNames, ImportPreparationOrderKeepsBackgroundCodesSafe) {
  // "LukasHome" becomes "LucasHome" and then the code "LHOME"; the name step never sees it.
  EXPECT_EQ(PrepareStoryText("LukasHome - Lukas", "fr", DefaultNameSet(), kFrench), "LHOME - Luc");
  EXPECT_EQ(PrepareStoryText("LucasRoom LoganHome Logan", "fr", DefaultNameSet(), kFrench),
            "LROOM LOGHOME Léo");
  // Arabic keeps the default names; the fixes still apply.
  EXPECT_EQ(PrepareStoryText("LukasHome - Lukas - Emily", "ar", DefaultNameSet(), kArabic),
            "LHOME - Lucas - Emily");
  EXPECT_EQ(FixBGNames("LucasHomeLucasRoom"), "LHOMELROOM");
}

TEST(ReplaceNames, DefaultNamesAreReplacedEverywhereInSlotOrder) {
  EXPECT_EQ(ReplaceNames(R"({"name": "EmilyCafe", "text": "Emily: Hi Emilyanne, EMILY, emily"})",
                         DefaultNameSet(), kFrench),
            R"({"name": "ÉmilieCafe", "text": "Émilie: Hi Émilieanne, EMILY, emily"})");

  // An earlier slot's new name holding a later default name is replaced again by the later step.
  NameSet growing = kFrench;
  growing.Naomi = "Logan-Rose";
  EXPECT_EQ(ReplaceNames("Rodizavo and Logan", DefaultNameSet(), growing), "Léo-Rose and Léo");

  // An absent name in the target set removes the default name.
  NameSet missing = kFrench;
  missing.Yuzuki.clear();
  EXPECT_EQ(ReplaceNames("Michael waves.", DefaultNameSet(), missing), " waves.");
}

TEST(ReplaceNames, ArabicNamesBySpeakerOrAll) {
  const NameSet defaults = DefaultNameSet();
  const std::string text = "Emily and Logan meet Catherine.";
  EXPECT_EQ(ReplaceArabicNames(text, "", defaults, kArabic), "إيميلي and لوغان meet كاثرين.");
  EXPECT_EQ(ReplaceArabicNames(text, "emily", defaults, kArabic), "إيميلي and Logan meet Catherine.");
  EXPECT_EQ(ReplaceArabicNames(text, "Narrator", defaults, kArabic), text);
  EXPECT_EQ(ReplaceArabicNames("Logan", "Logan", defaults, kArabic), "لوغان");
}

TEST(ReplaceNames, FindNameSlotComparesUpperCased) {
  EXPECT_EQ(FindNameSlot(kFrench, "ÉMILIE"), 1u);
  EXPECT_EQ(FindNameSlot(kFrench, "émilie"), 1u);
  EXPECT_EQ(FindNameSlot(kFrench, "EMILY"), std::nullopt);
  EXPECT_EQ(FindNameSlot(DefaultNameSet(), "CATHERINE"), 6u);
  NameSet absent;
  EXPECT_EQ(FindNameSlot(absent, ""), std::nullopt);
  for (size_t slot = 0; slot < kNameSlots.size(); ++slot) {
    EXPECT_EQ(FindNameSlot(DefaultNameSet(), kDefaultNamesUpper[slot]), slot);
  }
}

// The plain definition: each slot's step on the result of the one before.
std::string StepByStep(std::string text, const NameSet& defaults, const NameSet& target) {
  for (const auto slot : kNameSlots) text = ReplaceAll(std::move(text), defaults.*slot, target.*slot);
  return text;
}

TEST(ReplaceNames, FastPathsGiveTheTextOfTheStepsOneByOne) {
  // Name sets that are safe for one pass, and ones that are not: new names holding default names or forming
  // them with their neighbours, absent names, default names that overlap each other.
  const NameSet overlapping{"anna", "nab", "bab", "Emily", "", "Lucas", "Catherine"};
  const std::vector<std::pair<NameSet, NameSet>> sets = {
      {DefaultNameSet(), kFrench},
      {DefaultNameSet(), DefaultNameSet()},
      {DefaultNameSet(), {"Logan-Rose", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"}},
      {DefaultNameSet(), {"Lu", "cas", "Em", "Lo", "ily", "", "gan"}},
      {DefaultNameSet(), {"", "", "", "", "", "", ""}},
      {overlapping, {"x", "ab", "ba", "Emmy", "z", "Luke", "Cat"}},
  };
  const std::vector<std::string_view> pieces = {
      "Rod",   "izavo", "Rodizavo", "Emily", "Em",   "ily",  "Logan",     "Lo",        "gan",
      "Lucas", "Luc",   "as",       "Lukas", "Home", "Room", "LucasHome", "LoganHome", "Catherine",
      "anna",  "nab",   "b",        "a",     "L",    " ",    "é"};
  std::mt19937 random(20240611);
  for (int round = 0; round < 1000; ++round) {
    std::string text;
    const size_t count = random() % 12;
    for (size_t i = 0; i < count; ++i) text += pieces[random() % pieces.size()];
    const std::string fixed = FixBGNames(FixLucasSpelling(text));
    EXPECT_EQ(PrepareStoryText(text, "ar", DefaultNameSet(), kFrench), fixed) << text;
    for (const auto& [defaults, target] : sets) {
      EXPECT_EQ(ReplaceNames(text, defaults, target), StepByStep(text, defaults, target)) << text;
      EXPECT_EQ(PrepareStoryText(text, "pl", defaults, target), StepByStep(fixed, defaults, target)) << text;
    }
  }
}

}  // namespace
}  // namespace story
