#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "story/StoreKeys.h"
#include "story/StoryCheck.h"
#include "tools/StoryGenerator.h"

namespace story {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const NameSet kFrench{"Noémie", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"};

CheckContext Context(std::string language, NameSet languageNames = DefaultNameSet()) {
  return {DefaultNameSet(), std::move(languageNames), std::move(language)};
}

std::vector<std::string> Lines(std::string_view text, const CheckContext& context = Context("en")) {
  std::vector<std::string> lines;
  for (const CheckProblem& problem : CheckStoryText("C.txt", text, context)) lines.push_back(problem.Line());
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

TEST(StoryCheck, FixtureFullOfMistakes) {
  const std::string path = std::string(HEARTLINE_SOURCE_DIR) + "/tests/story/fixtures/fr/CHAPTER1.txt";
  const std::string text = ReadFile(path);
  ASSERT_FALSE(text.empty()) << path;
  ASSERT_EQ(LanguageOfStoryPath(path), "fr");
  std::vector<std::string> lines;
  for (const CheckProblem& problem : CheckStoryText("fr/CHAPTER1.txt", text, Context("fr", kFrench))) {
    lines.push_back(problem.Line());
  }
  const std::string f = "fr/CHAPTER1.txt: ";
  EXPECT_THAT(
      lines,
      ElementsAre(
          f + "error: no chapter end (\"CHAPTEREND\" or \"CHAPTEREND1\") can be reached from \"Start\"",
          f + "Start: error: scene item \"EMILY\" is neither a background code nor a character name of "
              "\"fr\"",
          f + "Start: error: empty scene item: two \"-\" with nothing but blanks between them",
          f + "Start: error: scene item \"BOB\" is neither a background code nor a character name of \"fr\"",
          f + "Hello: error: link \"Leave|Missing\" goes to a missing passage \"Missing\"",
          f + "Hello: warning: mood \"WHISPERS\" is not in the mood table: the speaker has no pose for it",
          f + "Hello: error: 4 links: a passage offers at most three choices",
          f + "Hello: warning: tag \"SMSS\" looks like a misspelt \"SMS\"",
          f + "Ask: error: the mood bracket cannot be read (\")\" missing or before \"(\"): the passage "
              "would lose its "
              "text, mood and links",
          f + "Stay: error: price tag \"PRICE5=2\": the option slot must be 0, 1 or 2",
          f + "Stay: error: price tag \"price0\": write it as PRICE<slot>=<gems>, for example PRICE1=3",
          f + "Stay: error: price tag \"PRICE0=x\": the price must be a whole number of gems from 1 to 999",
          f + "Stay: error: priced label \"gems\" is a key of the saved game: paying for it would overwrite "
              "that key",
          f + "Run: warning: tag \"CHANGEROM\" looks like a misspelt \"CHANGEROOM\"",
          f + "Woods: warning: priced label \"Secret\" is also priced in passage \"Run\": paying once frees "
              "both",
          f + "Woods: error: \"CHANGE\" passage without items: put them on the first line of the text, then "
              "a line "
              "break (the tags after \"CHANGE\" are not read either)",
          f + "Blank: error: \"CHANGE\" passage without items: the first line of its text is empty",
          f + "Loop: warning: no link markup (\"\\n\\n[[...]]\"): the mood is not read and the brackets stay "
              "in "
              "the line",
          f + "Orphan: warning: passage name \"Orphan\" is used again (first by passage 9); the later one "
              "wins",
          f + "Orphan: warning: not reachable from \"Start\"",
          f + "CHAPTEREND: warning: not reachable from \"Start\""));
}

TEST(StoryCheck, DocumentsThatCannotBeReadGiveOneError) {
  EXPECT_THAT(Lines("{\"passages\": [}"), ElementsAre(::testing::StartsWith("C.txt: error: not JSON: ")));
  EXPECT_THAT(Lines("{\"chapters\": []}"), ElementsAre("C.txt: error: no \"passages\" array"));
  EXPECT_THAT(Lines(R"({"passages": [{"name": "START"}, {"text": "x"}]})"),
              ElementsAre("C.txt: error: passage 2 has no \"name\""));
  EXPECT_THAT(
      Lines(
          R"({"passages": [{"name": "Begin", "links": [{"name": "CHAPTEREND"}]}, {"name": "CHAPTEREND"}]})"),
      ElementsAre("C.txt: error: no passage named START: the chapter cannot begin"));
}

TEST(StoryCheck, AValueOfTheWrongKindIsAnErrorOfItsPassage) {
  EXPECT_THAT(Lines(R"({"passages": [
    {"name": "START", "tags": "SMS", "text": "Hi\n\n[[CHAPTEREND]]", "links": [{"name": "CHAPTEREND"}]},
    {"name": "CHAPTEREND", "text": "x", "links": [{"target": "START"}]}]})"),
              ElementsAre("C.txt: START: error: tags dropped (\"tags\" is a string, not an array)",
                          "C.txt: CHAPTEREND: error: links dropped (link 1 has no \"name\")"));
}

TEST(StoryCheck, ReachabilityFollowsWhatTheGameFollows) {
  // The later of two START passages begins the chapter; "chapterEnd1" ends it. Link 0 of a chapter end is
  // never followed (going on ends the chapter), link 1 is.
  const std::string_view text = R"({"passages": [
    {"name": "START", "text": "Old start.", "links": [{"name": "Lost"}]},
    {"name": "Lost", "text": "x", "links": []},
    {"name": "start", "text": "x\n\n[[chapterEnd1]]", "links": [{"name": "chapterEnd1"}]},
    {"name": "chapterEnd1", "text": "x", "links": [{"name": "Never|Never"}, {"name": "Bonus|Bonus"}]},
    {"name": "Never", "text": "x", "links": []},
    {"name": "Bonus", "text": "x", "links": []}
  ]})";
  EXPECT_THAT(Lines(text), ElementsAre("C.txt: START: warning: not reachable from \"start\"",
                                       "C.txt: Lost: warning: not reachable from \"start\"",
                                       "C.txt: Never: warning: not reachable from \"start\""));
}

TEST(StoryCheck, SceneItemsAreJudgedWithTheStageNamesOfTheLanguage) {
  const std::string_view text = R"({"passages": [
    {"name": "START", "tags": ["CHANGE"], "text": "POOL - Emily - Lukas\n\n[[CHAPTEREND]]", "links": [{"name": "CHAPTEREND"}]},
    {"name": "CHAPTEREND", "text": "x", "links": []}
  ]})";
  EXPECT_THAT(Lines(text, Context("fr", kFrench)), IsEmpty());
  // Arabic keeps the default names in the text and on stage.
  NameSet arabic{"نعمى", "إيميلي", "لوغان", "ميشيل", "جدي", "لوكاس", "كاثرين"};
  EXPECT_THAT(Lines(text, Context("ar", arabic)), IsEmpty());
  // On an Arabic stage the figures answer to the default names, not to the Arabic ones.
  const std::string_view arabicItems = R"({"passages": [
    {"name": "START", "tags": ["CHANGE"], "text": "POOL - إيميلي\n\n[[CHAPTEREND]]", "links": [{"name": "CHAPTEREND"}]},
    {"name": "CHAPTEREND", "text": "x", "links": []}
  ]})";
  EXPECT_THAT(
      Lines(arabicItems, Context("ar", arabic)),
      ElementsAre("C.txt: START: error: scene item \"إيميلي\" is neither a background code nor a character "
                  "name"));
  // A name set that breaks the JSON text is reported rather than read half.
  NameSet quoted = kFrench;
  quoted.Lucy = "Em\"ilie";
  EXPECT_THAT(
      Lines(text, Context("fr", quoted)),
      ElementsAre(::testing::StartsWith("C.txt: error: after the name replacement for \"fr\": not JSON: ")));
}

TEST(StoryCheck, PricedLabelsMustNotBeGameKeys) {
  EXPECT_TRUE(store_keys::IsGameStoreKey("gems"));
  EXPECT_TRUE(store_keys::IsGameStoreKey("UsedLanguage"));
  EXPECT_TRUE(store_keys::IsGameStoreKey("chapterUnlocked12"));
  EXPECT_TRUE(store_keys::IsGameStoreKey("lastPlayedPassage0"));
  EXPECT_TRUE(store_keys::IsGameStoreKey("chapterUnlockTime3"));
  EXPECT_FALSE(store_keys::IsGameStoreKey("chapterUnlocked"));
  EXPECT_FALSE(store_keys::IsGameStoreKey("chapterUnlocked1a"));
  EXPECT_FALSE(store_keys::IsGameStoreKey("Gems"));
  EXPECT_FALSE(store_keys::IsGameStoreKey("Kiss him"));
  EXPECT_EQ(store_keys::IndexedKey(store_keys::kLastPlayedPassage, 10), "lastPlayedPassage10");
}

TEST(StoryCheck, LanguageComesFromTheFolder) {
  EXPECT_EQ(LanguageOfStoryPath("assets/story/pl/CHAPTER2.txt"), "pl");
  EXPECT_EQ(LanguageOfStoryPath("ar/CHAPTER1.txt"), "ar");
  EXPECT_EQ(LanguageOfStoryPath("CHAPTER1.txt"), "");
  EXPECT_EQ(LanguageOfStoryPath("assets/story/EN/CHAPTER1.txt"), "");
  EXPECT_EQ(LanguageOfStoryPath("assets/xx/CHAPTER1.txt"), "");
}

TEST(StoryCheck, GeneratedStoriesAreClean) {
  for (const uint64_t seed : {1u, 2u, 3u}) {
    const std::string document = storygen::GenerateStoryDocument(static_cast<int>(seed), {2000, seed});
    EXPECT_THAT(Lines(document), IsEmpty()) << "seed " << seed;
    EXPECT_THAT(Lines(document, Context("fr", kFrench)), IsEmpty()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace story
