/*
 * Checks how a language's character names get into story text, from plain substring replacement up
 * to the full preparation of a document, and how a name is traced back to its slot. Name sets list
 * their names in one shared slot order, so a slot index pairs a default name with its replacement.
 * Arabic has a path of its own: preparation keeps the default names, and a separate function
 * replaces them, for one speaker or for all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "story/NameReplacement.h"
#include "story/NameSet.h"

namespace story {
namespace {

const NameSet kFrench{"Noémie", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"};
const NameSet kArabic{"نعمى", "إيميلي", "لوغان", "ميشيل", "جدي", "لوكاس", "كاثرين"};

TEST(ReplaceNames, ReplaceAllIsExactLeftToRightAndNonOverlapping) {
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "b"), "bb");
  // The scan goes on after each match and does not reread its output: the first two letters give
  // "b", and the single "a" left is too short to match.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("Emily emily EMILY", "Emily", ""), " emily EMILY");
  EXPECT_EQ(ReplaceAll("x", "x", "xx"), "xx");
}

// Were the names replaced first, French would turn "LucasHome" into "LucHome", which the
// background step could not recognise.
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
  // "Rodizavo" becomes "Logan-Rose" in the first step, and the step for Logan then changes both
  // places.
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
  // Folding must cover accented letters: upper-casing ASCII alone would leave "é" different from
  // "É".
  EXPECT_EQ(FindNameSlot(kFrench, "émilie"), 1u);
  EXPECT_EQ(FindNameSlot(kFrench, "EMILY"), std::nullopt);
  EXPECT_EQ(FindNameSlot(DefaultNameSet(), "CATHERINE"), 6u);
  NameSet absent;
  // An empty name must not match a slot whose own name is absent.
  EXPECT_EQ(FindNameSlot(absent, ""), std::nullopt);
  for (size_t slot = 0; slot < kNameSlots.size(); ++slot) {
    EXPECT_EQ(FindNameSlot(DefaultNameSet(), kDefaultNamesUpper[slot]), slot);
  }
}

}  // namespace
}  // namespace story
