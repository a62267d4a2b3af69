/*
 * Pins down how language files are split into lines and read into keys and texts. One test
 * compares whole files with the map they should give, and a second feeds malformed lines and
 * checks both the surviving texts and the line numbers of the reported faults. The last covers
 * SplitLines by itself, whose treatment of breaks explains why the end of a file matters so much.
 * The input is passed in as strings, so no file on disk is needed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "localisation/LanguageFile.h"

namespace localisation {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Texts = std::map<std::string, std::string>;

TEST(ReadLanguageFile, ReadsBlocksAndTheTextsThatFollowThemAsTheFormatSays) {
  struct Case {
    const char* name;
    std::string file;
    Texts texts;
  };
  // The line after a msgstr closes its block whatever it holds, which is why "# note" does not
  // become text. Lines after that, up to the next msgid, replace the text: "A" gives way to
  // "first\nsecond", and a second empty line leaves "". A block whose text is the final line has
  // nothing to close it and is lost.
  const Case cases[] = {
      {"blocks of key, text and an empty line",
       "msgid \"a\"\nmsgstr \"A\"\n\nmsgid \"b\"\nmsgstr \"B\"\n\n",
       {{"a", "A"}, {"b", "B"}}},
      {"the last text line is lost", "msgid \"a\"\nmsgstr \"A\"\n\nmsgid \"b\"\nmsgstr \"B\"", {{"a", "A"}}},
      {"a final line break makes no further line",
       "msgid \"a\"\nmsgstr \"A\"\n\nmsgid \"b\"\nmsgstr \"B\"\n",
       {{"a", "A"}}},
      {"two line breaks at the end keep it", "msgid \"b\"\nmsgstr \"B\"\n\n", {{"b", "B"}}},
      {"two empty lines empty the text",
       "msgid \"a\"\nmsgstr \"A\"\n\n\nmsgid \"b\"\nmsgstr \"B\"\n\n",
       {{"a", ""}, {"b", "B"}}},
      {"an empty text", "msgid \"a\"\nmsgstr \"\"\n\n", {{"a", ""}}},
      {"lines after a block replace its text",
       "msgid \"a\"\nmsgstr \"A\"\n\nfirst\nsecond\nmsgid \"b\"\nmsgstr \"B\"\n\n",
       {{"a", "first\nsecond"}, {"b", "B"}}},
      {"an empty line then more lines", "msgid \"a\"\nmsgstr \"A\"\n\n\nmore\n", {{"a", "\nmore"}}},
      {"CR and CRLF end lines too",
       "msgid \"a\"\r\nmsgstr \"A\"\r\n\r\nmsgid \"b\"\rmsgstr \"B\"\r\r",
       {{"a", "A"}, {"b", "B"}}},
      {"no escapes, quotes inside stay",
       "msgid \"a\"\nmsgstr \"say \\\"hi\\n\"\n\n",
       {{"a", "say \\\"hi\\n"}}},
      {"any line ends a block",
       "msgid \"a\"\nmsgstr \"A\"\n# note\nmsgid \"b\"\nmsgstr \"B\"\nx",
       {{"a", "A"}, {"b", "B"}}},
      {"a byte-order mark", "\xEF\xBB\xBFmsgid \"a\"\nmsgstr \"A\"\n\n", {{"a", "A"}}},
      {"an empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only the texts are compared here; faults have their own test below.
    EXPECT_EQ(ReadLanguageFile(c.file).texts, c.texts);
  }
}

TEST(ReadLanguageFile, MalformedLinesAreSkippedAndReportedWithTheirLineNumbers) {
  const std::string file =
      "stray\n"             // 1: before the first key
      "msgstr \"early\"\n"  // 2: a text before the first key
      "msgid \"a\"\n"       // 3
      "msgstr \"A\"\n"      // 4
      "\n"                  // 5
      "msgid \"\n"          // 6: too short for a key
      "msgid \"b\"\n"       // 7
      "msgstr \"\n"         // 8: too short for a text
      "msgstr \"B\"\n"      // 9
      "\n"                  // 10
      "msgid \"a\"\n"       // 11: given again
      "msgstr \"again\"\n"  // 12
      "\n"                  // 13
      "msgid \"c\"\n"       // 14
      "msgstr \"C\"";       // 15: the last line, lost
  LanguageFile read = ReadLanguageFile(file);
  EXPECT_THAT(read.texts, ElementsAre(Pair("a", "A"), Pair("b", "B")));
  std::vector<size_t> lines;
  for (const auto& fault : read.faults) lines.push_back(fault.line);
  EXPECT_THAT(lines, ElementsAre(1, 2, 6, 8, 11, 15));
  EXPECT_EQ(read.faults[4].what, "the key \"a\" was given before, at line 3; the first text stays");
}

// CRLF counts as one break. A break ends a line and does not start another, so "\n" is one empty
// line while an empty string has no lines.
TEST(SplitLines, EndsLinesAtEachKindOfBreakAndNotAfterTheLast) {
  EXPECT_THAT(SplitLines("a\r\nb\rc\nd\n"), ElementsAre("a", "b", "c", "d"));
  EXPECT_THAT(SplitLines("a\n\n"), ElementsAre("a", ""));
  EXPECT_THAT(SplitLines("\n"), ElementsAre(""));
  EXPECT_TRUE(SplitLines("").empty());
}

}  // namespace
}  // namespace localisation
