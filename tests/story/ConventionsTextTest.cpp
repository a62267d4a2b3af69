/*
 * Checks how a passage's links and tags turn into answers, prices, sound operations and a display
 * variant, and how background codes are looked up. Passages are written in memory, converted to
 * document passages, read for their tag values and then completed, so no file or engine is needed.
 * Problems come back as a list of errors beside a completion that is still filled in, and the
 * tests look at both. The tests share no state and can run in any order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "StoryTestPassage.h"
#include "story/BackgroundCodes.h"
#include "story/ChapterConventions.h"

namespace story {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::PassageInput;
using testing::ToPassage;

// Takes the tag values from ReadPassageFields instead of writing them by hand, so a change in how
// tags are read shows up in these tests as well.
CompletionResult Complete(const PassageInput& input, const PassageTextOptions& options = {}) {
  const DocumentPassage passage = ToPassage(input);
  return CompletePassage(passage, ReadPassageFields(passage).tagValues, options);
}

TEST(Conventions, LinksDecideBetweenTapAndChoice) {
  const PassageInput tap{{}, "x", {{"Next"}}};
  EXPECT_FALSE(Complete(tap).completion.isChoice);
  EXPECT_TRUE(Complete(tap).completion.optionLabels.empty());

  // A bar in first place has no label before it, so "|Next" counts as a plain link and the passage
  // still goes on with a tap.
  const PassageInput barAtZero{{}, "x", {{"|Next"}}};
  EXPECT_FALSE(Complete(barAtZero).completion.isChoice);

  const PassageInput oneLabelled{{}, "x", {{"Say yes|Yes"}}};
  EXPECT_TRUE(Complete(oneLabelled).completion.isChoice);
  EXPECT_THAT(Complete(oneLabelled).completion.optionLabels, ElementsAre("Say yes"));

  // With several links each one needs a label, even without a usable bar. "A|B|C" is cut at its
  // first bar to "A", "Plain" is taken whole, and "|Odd" keeps its bar because nothing stands
  // before it.
  const PassageInput three{{}, "x", {{"A|B|C", "Plain", "|Odd"}}};
  const CompletionResult result = Complete(three);
  EXPECT_TRUE(result.ok());
  EXPECT_THAT(result.completion.optionLabels, ElementsAre("A", "Plain", "|Odd"));

  const PassageInput none{{}, "x", {}};
  EXPECT_FALSE(Complete(none).completion.isChoice);

  const PassageInput four{{}, "x", {{"a", "b", "c", "d"}}};
  const CompletionResult tooMany = Complete(four);
  EXPECT_THAT(tooMany.errors, ElementsAre(HasSubstr("4 links")));
  // The fourth link is reported as an error, yet the first three labels are kept, so the result
  // never outgrows the three answer slots.
  EXPECT_EQ(tooMany.completion.optionLabels.size(), 3u);
}

TEST(Conventions, PriceTagsPriceLabelledSlots) {
  // The digit in the tag chooses the slot, not the order of the tags: "PRICE0=1" comes last but
  // fills prices[0]. Upper and lower case are treated alike.
  const PassageInput priced{{{"price1=3", "PRICE2=999", "PRICE0=1"}}, "x", {{"A|X", "B|Y", "C|Z"}}};
  const CompletionResult result = Complete(priced);
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.completion.prices, (std::array<int, 3>{1, 3, 999}));

  // Together these mark the limits of a price tag: one slot digit from 0 to 2, then "=", then a
  // plain number from 1 to 999 without sign or trailing space. Each bad tag gives exactly one
  // error that quotes it, and sets no price.
  const std::vector<std::string_view> malformed = {"PRICE1",    "PRICE1=",   "PRICE3=2",    "PRICE1=x",
                                                   "PRICE1=-2", "PRICE1=0",  "PRICE1=1000", "PRICE=2",
                                                   "PRICE12=2", "PRICE1=2 ", "Price1=+2"};
  for (const std::string_view tag : malformed) {
    const PassageInput input{{{tag}}, "x", {{"A|X", "B|Y"}}};
    const CompletionResult bad = Complete(input);
    EXPECT_THAT(bad.errors, ElementsAre(HasSubstr("\"" + std::string(tag) + "\""))) << tag;
    EXPECT_EQ(bad.completion.prices, (std::array<int, 3>{})) << tag;
  }

  // A price needs a label to sit on: a slot past the links, or a passage that goes on with a tap.
  const PassageInput pastTheLinks{{{"PRICE2=3"}}, "x", {{"A|X", "B|Y"}}};
  // The tag itself is well formed, but two links fill only slots 0 and 1, so slot 2 has nothing to
  // carry the price.
  EXPECT_THAT(Complete(pastTheLinks).errors, ElementsAre(HasSubstr("option 2 has no label")));
  const PassageInput tap{{{"PRICE0=3"}}, "x", {{"Next"}}};
  EXPECT_THAT(Complete(tap).errors, ElementsAre(HasSubstr("option 0 has no label")));

  // Prices are read even past a "CHANGE" that stops the record's tag block.
  const PassageInput afterChange{{{"CHANGE", "PRICE0=2"}}, "no line break", {{"Pay|X"}}};
  EXPECT_EQ(Complete(afterChange).completion.prices[0], 2);
}

TEST(Conventions, SoundAndDisplayBindings) {
  // Each row reads: tags, start operations, end operations, display. A passage gets at most one
  // ringing or knocking sound, with "StopRinging" to end it, while suspense music is decided
  // separately: KNOCKING with SCHOOLRINGING gives only "SchoolRing", but knocking with
  // SUSPENSESTART gives both sounds.
  const std::vector<std::tuple<std::vector<std::string_view>, std::vector<std::string_view>,
                               std::vector<std::string_view>, DisplayVariant>>
      cases = {
          {{"INCOMING"}, {"IncomingCall"}, {"StopRinging"}, DisplayVariant::Normal},
          {{"OUTGOING", "CALL"}, {"OutgoingCall"}, {"StopRinging"}, DisplayVariant::Call},
          {{"KNOCKING", "SCHOOLRINGING"}, {"SchoolRing"}, {"StopRinging"}, DisplayVariant::Normal},
          {{"knocking", "SUSPENSESTART"},
           {"Knocking", "SuspensfulMusic"},
           {"StopRinging"},
           DisplayVariant::Normal},
          {{"SUSPENSESTART", "SUSPENSEEND", "THINKING"},
           {"StopSuspensfulMusic"},
           {},
           DisplayVariant::Thought},
          {{"THINKING", "CALL", "SMS"}, {}, {}, DisplayVariant::PhoneMessage},
          {{}, {}, {}, DisplayVariant::Normal},
      };
  for (const auto& [tags, start, end, display] : cases) {
    const PassageInput input{tags, "x", {{"Next"}}};
    const PassageCompletion completion = Complete(input).completion;
    EXPECT_EQ(completion.startOperations, start) << ::testing::PrintToString(tags);
    EXPECT_EQ(completion.endOperations, end) << ::testing::PrintToString(tags);
    EXPECT_EQ(completion.display, display) << ::testing::PrintToString(tags);
  }
}

TEST(Conventions, ArabicLabelsAreShapedRightToLeft) {
  PassageTextOptions arabic;
  arabic.isArabic = true;
  // Stands in for the real shaper and answers "R:" only when asked for right-to-left text with
  // diacritics kept. The result also shows that the label is cut off first: the bar and the link
  // target never reach the shaper.
  arabic.shapeArabic = [](std::string_view text, ArabicShapeOptions options) {
    return std::string(options.rightToLeft && !options.hideDiacritics ? "R:" : "?:") + std::string(text);
  };
  const PassageInput input{{}, "x", {{"نعم|Yes", "لا|No"}}};
  EXPECT_THAT(Complete(input, arabic).completion.optionLabels, ElementsAre("R:نعم", "R:لا"));
}

TEST(BackgroundCodes, CodesAreExactAndCarryTheirMusic) {
  ASSERT_NE(FindBackgroundCode("LAKESUNSET"), nullptr);
  EXPECT_EQ(FindBackgroundCode("LAKESUNSET")->musicOperation, "PlayMountainMusic");
  EXPECT_EQ(FindBackgroundCode("DOOR")->musicOperation, "PlayLucasRoomAudioMusic");
  EXPECT_EQ(FindBackgroundCode("SCHOOLBACK")->musicOperation, "PlaySchoolFrontMusic");
  EXPECT_FALSE(IsBackgroundCode("library"));
  EXPECT_FALSE(IsBackgroundCode("LucasHome"));
  EXPECT_FALSE(IsBackgroundCode(""));
  // Comparing addresses proves more than that the code is found: if two entries shared a code, the
  // lookup could return only one of them and the other would fail here.
  for (const BackgroundCode& entry : kBackgroundCodes) EXPECT_EQ(FindBackgroundCode(entry.code), &entry);
}

}  // namespace
}  // namespace story
