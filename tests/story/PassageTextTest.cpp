/*
 * Checks how the raw tags, text and link names of a story passage become the fields a passage
 * shows. Most tests are tables: each row's input goes through ToPassage and ReadPassageFields, and
 * the result is compared field by field. Tags and text are read as two separate blocks, and an
 * error stops only the block it occurs in, keeping what that block had already set. A field that
 * was not read stays unset, which is not the same as empty, so the expectations are optionals. The
 * last test passes in a fake Arabic shaper to see which options each kind of line gets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoryTestPassage.h"
#include "story/PassageText.h"

namespace story {
namespace {

using testing::PassageInput;
using testing::ToPassage;
using Strings = std::vector<std::string>;

// One row of the text table. An expectation left out means the field must stay unset: an empty
// mood bracket gives the emotion \"\", while a line without link markup gives no emotion at all.
struct TextCase {
  std::string_view label;
  PassageInput input;
  std::optional<std::string> charName{};
  std::optional<std::string> text{};
  std::optional<std::string> emotion{};
  std::optional<Strings> links{};
  // True when no line break followed by \"[[\" is found at position 1 or later; the whole text is
  // then the line and its mood is not read.
  bool noLinkMarkup = false;
  // True when the first \")\" is missing or stands before the \"(\"; text, emotion and links then
  // all stay unset.
  bool moodBracketUnreadable = false;
};

TEST(PassageText, TextAndLinksFollowTheTextRules) {
  const std::vector<TextCase> cases = {
      {"speaker, mood from the table, labelled link",
       {{}, "Emily: (Excited) You came!\n\n[[Of course|Reply]]", {{"Of course|Reply"}}},
       "Emily",
       "You came!",
       "HAPPY",
       Strings{"Reply"}},
      {"no markup, no colon: only the line",
       {{}, "The bell rings.", {}},
       {},
       "The bell rings.",
       {},
       {},
       true},
      {"one line break before the markup",
       {{}, "Logan: Hello.\n[[Next]]", {{"Next"}}},
       "Logan",
       "Hello.",
       "NORMAL",
       Strings{"Next"}},
      {"markup at position 0 is no markup",
       {{}, "[[Next]]", {{"Next"}}},
       {},
       "[[Next]]",
       {},
       Strings{"Next"},
       true},
      {"markup at the very start is none: the whole text is the line",
       {{}, "\n[[Go]] (happy)", {{"Go"}}},
       {},
       "[[Go]] (happy)",
       {},
       Strings{"Go"},
       true},
      {"first \"\\n\\n[[\" at 0, then the first \"\\n[[\" decides",
       {{}, "\n\n[[A]]\n[[B]]", {{"A"}}},
       {},
       "",
       "NORMAL",
       Strings{"A"}},
      {"unknown mood stored upper-cased",
       {{}, "Logan: (whispers) Come here.\n\n[[Go]]", {{"Go"}}},
       "Logan",
       "Come here.",
       "WHISPERS",
       Strings{"Go"}},
      {"the first colon splits, even in narration",
       {{}, "It was 5:30 when she woke.\n\n[[Go]]", {{"Go"}}},
       "It was 5",
       "30 when she woke.",
       "NORMAL",
       Strings{"Go"}},
      {"colon at position 0 gives no speaker",
       {{}, ": hello\n\n[[Go]]", {{"Go"}}},
       {},
       ": hello",
       "NORMAL",
       Strings{"Go"}},
      {"\")\" before \"(\": speaker kept, nothing else",
       {{}, "Logan: Hi :) (sad)\n\n[[Go]]", {{"Go"}}},
       "Logan",
       {},
       {},
       {},
       false,
       true},
      {"no \")\" at all", {{}, "Logan: (sad Hi\n\n[[Go]]", {{"Go"}}}, "Logan", {}, {}, {}, false, true},
      {"empty mood", {{}, "Logan: () Hi\n\n[[Go]]", {{"Go"}}}, "Logan", "Hi", "", Strings{"Go"}},
      {"mood inside the line leaves both sides",
       {{}, "Emily: I am (sad) so tired\n\n[[Go]]", {{"Go"}}},
       "Emily",
       "I am  so tired",
       "SAD",
       Strings{"Go"}},
      {"mood at the end",
       {{}, "Emily: So tired ( Sleepy )\n\n[[Go]]", {{"Go"}}},
       "Emily",
       "So tired",
       "THINKING",
       Strings{"Go"}},
      {"no markup: brackets stay, no mood",
       {{}, "Emily: (happy) Hi", {}},
       "Emily",
       "(happy) Hi",
       {},
       {},
       true},
      {"Unicode spaces are trimmed",
       {{}, "\u00a0Emily\u3000: hi\u2003\n\n[[Go]]", {{"Go"}}},
       "Emily",
       "hi",
       "NORMAL",
       Strings{"Go"}},
      {"link names: bar at 1 or later splits at the first bar",
       {{}, "A.\n\n[[x]]", {{"Kiss him|Kiss", "Kiss", "|Kiss", "Label|Target|More"}}},
       {},
       "A.",
       "NORMAL",
       Strings{"Kiss", "Kiss", "|Kiss", "Target|More"}},
      {"no \"text\": the template stands, links too", {{}, {}, {{"Go"}}}, {}, {}, {}, {}},
      {"no \"links\": text and mood kept", {{}, "Emily: Hi\n\n[[Go]]", {}}, "Emily", "Hi", "NORMAL", {}},
      {"empty \"links\": the template stands",
       {{}, "Emily: Hi\n\n[[Go]]", {{}}},
       "Emily",
       "Hi",
       "NORMAL",
       {}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.label);
    const PassageFields fields = ReadPassageFields(ToPassage(c.input));
    EXPECT_EQ(fields.charName, c.charName);
    EXPECT_EQ(fields.text, c.text);
    EXPECT_EQ(fields.emotion, c.emotion);
    // Compares optionals, so an empty list would not pass for an unset one: empty \"links\" must
    // leave the field unset.
    EXPECT_EQ(fields.links, c.links);
    EXPECT_EQ(fields.noLinkMarkup, c.noLinkMarkup);
    EXPECT_EQ(fields.moodBracketUnreadable, c.moodBracketUnreadable);
  }
}

// Written moods are trimmed and matched without regard to case, then stored under the table's
// name. One the table lacks is stored in upper case, letters beyond ASCII included.
TEST(PassageText, MoodTableMapsWrittenMoods) {
  const std::vector<std::pair<std::string_view, std::string_view>> moods = {
      {"scared", "ANGRY"},    {" Angry ", "ANGRY"},          {"excited", "HAPPY"}, {"confused", "SAD"},
      {"shy", "SAD"},         {"absent-minded", "THINKING"}, {"SHY1", "THINKING"}, {"angry2", "THINKING"},
      {"sleepy", "THINKING"}, {"thinking", "THINKING"},      {"normal", "NORMAL"}, {"glücklich", "GLÜCKLICH"},
  };
  for (const auto& [written, stored] : moods) {
    // The link markup is needed here, since without it the bracket would stay in the line and no
    // mood would be read.
    const std::string text = "Emily: (" + std::string(written) + ") Hi\n\n[[Go]]";
    const PassageInput input{{}, text, {}};
    EXPECT_EQ(ReadPassageFields(ToPassage(input)).emotion, std::string(stored)) << written;
  }
  EXPECT_TRUE(IsKnownMood("THINKING"));
  EXPECT_FALSE(IsKnownMood("WHISPERS"));
  // The check takes stored names, not written ones: \"excited\" is stored as HAPPY, so EXCITED is
  // unknown.
  EXPECT_FALSE(IsKnownMood("EXCITED"));
}

struct TagCase {
  std::string_view label;
  PassageInput input;
  bool isChangeScene = false;
  Strings items{};
  bool isChangeRoom = false;
  // 1 after POOLDRESS, -1 after DEFAULTCLOTHES, unset when neither was read; the later tag wins.
  std::optional<int> clothes{};
};

// CHANGE splits the text's first line at the dashes, then trims and upper-cases the pieces. Empty
// pieces are dropped before trimming, so \"--\" adds nothing while \"- -\" adds an empty item. The
// text is not trimmed first: \"\\nCAFE\" still has its line break and so counts as a scene change
// with an empty first line. Without text or a line break the block stops at CHANGE, so a POOLDRESS
// before it counts and one after it does not.
TEST(PassageText, TagsSetTheRecordAndTheTagBlockStopsAtItsFirstError) {
  const std::vector<TagCase> cases = {
      {"lower-case change; empty piece dropped",
       {{{"change"}}, "LIBRARY--Emily\n[[Next]]", {}},
       true,
       {"LIBRARY", "EMILY"}},
      {"a piece of blanks stays as an empty item",
       {{{"CHANGE"}}, "LIBRARY - - Emily\n\n[[Next]]", {}},
       true,
       {"LIBRARY", "", "EMILY"}},
      {"items come from the raw first line",
       {{{"CHANGE"}}, " IROOM - Emily - Lucas \nsecond - line", {}},
       true,
       {"IROOM", "EMILY", "LUCAS"}},
      {"text starting with a line break: scene change without items", {{{"CHANGE"}}, "\nCAFE", {}}, true, {}},
      {"no line break: no scene change, later tags not read",
       {{{"CHANGE", "CHANGEROOM", "POOLDRESS"}}, "CAFE - Emily", {}},
       false,
       {}},
      {"no text: the tag block stops at CHANGE",
       {{{"POOLDRESS", "CHANGE", "CHANGEROOM"}}, {}, {}},
       false,
       {},
       false,
       1},
      {"mixed case change room", {{{"ChangeRoom"}}, "Pick.", {}}, false, {}, true},
      {"both CHANGE and CHANGEROOM", {{{"CHANGE", "CHANGEROOM"}}, "CAFE\n[[Go]]", {}}, true, {"CAFE"}, true},
      {"POOLDRESS then DEFAULTCLOTHES", {{{"POOLDRESS", "DEFAULTCLOTHES"}}, "x", {}}, false, {}, false, -1},
      {"DEFAULTCLOTHES then POOLDRESS", {{{"DEFAULTCLOTHES", "POOLDRESS"}}, "x", {}}, false, {}, false, 1},
      {"no tags", {{}, "x", {}}},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.label);
    const PassageFields fields = ReadPassageFields(ToPassage(c.input));
    EXPECT_EQ(fields.isChangeScene, c.isChangeScene);
    EXPECT_EQ(fields.itemsToActivate, c.items);
    EXPECT_EQ(fields.isChangeRoom, c.isChangeRoom);
    EXPECT_EQ(fields.isChangeCharsDefaultClothes, c.clothes);
  }
}

// CHANGE fails here because the text has no line break, yet speaker, line and links are still
// read.
TEST(PassageText, TextIsReadEvenWhenTheTagBlockStops) {
  const PassageInput input{{{"CHANGE"}}, "Emily: (happy) Hi", {{"Go"}}};
  const PassageFields fields = ReadPassageFields(ToPassage(input));
  EXPECT_FALSE(fields.isChangeScene);
  EXPECT_EQ(fields.charName, "Emily");
  EXPECT_EQ(fields.text, "(happy) Hi");
  EXPECT_EQ(fields.links, Strings{"Go"});
}

// KNOCKING replaces the earlier INCOMING, and suspensestart after SUSPENSEEND gives -1; the
// reverse order below gives 1. Unknown tags such as xyz change nothing.
TEST(PassageText, TagValuesTakeTheLastOfEachGroup) {
  const PassageInput input{
      {{"sms", "INCOMING", "Knocking", "SUSPENSEEND", "suspensestart", "Thinking", "CALL", "xyz"}}, "x", {}};
  const PassageTagValues values = ReadPassageFields(ToPassage(input)).tagValues;
  EXPECT_TRUE(values.hasSms);
  EXPECT_TRUE(values.hasCall);
  EXPECT_TRUE(values.isThinking);
  EXPECT_EQ(values.callTag, "KNOCKING");
  EXPECT_EQ(values.suspenseMusic, -1);

  const PassageInput ending{{{"SUSPENSESTART", "SUSPENSEEND"}}, "x", {}};
  EXPECT_EQ(ReadPassageFields(ToPassage(ending)).tagValues.suspenseMusic, 1);
  const PassageInput none{{{"TEXT"}}, "x", {}};
  EXPECT_EQ(ReadPassageFields(ToPassage(none)).tagValues, PassageTagValues{});
}

// Wraps text in brackets that name the options, so each call's options show in the result.
std::string FakeShape(std::string_view text, ArabicShapeOptions options) {
  // The marks have a fixed order, so a line shaped with all three options reads \"[RDE:...]\".
  std::string marks;
  if (options.rightToLeft) marks += 'R';
  if (options.hideDiacritics) marks += 'D';
  if (options.easternArabicDigits) marks += 'E';
  return "[" + marks + ":" + std::string(text) + "]";
}

// Speakers, and lines with link markup, are shaped right to left only, so \"12\" keeps its digits;
// a line without markup also gets the diacritics and digit options. Mood and link names are not
// shaped.
TEST(PassageText, ArabicShapingUsesTheOptionsOfEachKindOfLine) {
  PassageTextOptions arabic;
  arabic.isArabic = true;
  arabic.shapeArabic = FakeShape;

  const PassageInput mood{{}, "سارة: (happy) مرحبا 12\n\n[[Go]]", {{"Go"}}};
  PassageFields fields = ReadPassageFields(ToPassage(mood), arabic);
  EXPECT_EQ(fields.charName, "[R:سارة]");
  EXPECT_EQ(fields.text, "[R:مرحبا 12]");
  EXPECT_EQ(fields.emotion, "HAPPY");
  EXPECT_EQ(fields.links, Strings{"Go"});

  const PassageInput noMood{{}, "مرحبا\n\n[[Go]]", {{"Go"}}};
  EXPECT_EQ(ReadPassageFields(ToPassage(noMood), arabic).text, "[R:مرحبا]");

  const PassageInput noMarkup{{}, "سارة: مرحبا 12", {}};
  fields = ReadPassageFields(ToPassage(noMarkup), arabic);
  EXPECT_EQ(fields.charName, "[R:سارة]");
  EXPECT_EQ(fields.text, "[RDE:مرحبا 12]");

  // The speaker is shaped before the text block stops at an unreadable mood.
  const PassageInput broken{{}, "سارة: ) (\n\n[[Go]]", {{"Go"}}};
  fields = ReadPassageFields(ToPassage(broken), arabic);
  EXPECT_EQ(fields.charName, "[R:سارة]");
  EXPECT_FALSE(fields.text);

  // Other languages are never shaped.
  EXPECT_EQ(ReadPassageFields(ToPassage(mood)).charName, "سارة");
  // The shaper stays set and only the flag changes, which shows that the flag decides.
  PassageTextOptions notArabic = arabic;
  notArabic.isArabic = false;
  EXPECT_EQ(ReadPassageFields(ToPassage(mood), notArabic).text, "مرحبا 12");
}

}  // namespace
}  // namespace story
