/*
 * Checks the story checker, which reads a chapter document and returns its problems as errors and
 * warnings in a fixed order. Small JSON documents go through Lines, which runs the check and turns
 * each problem into its printed line; the lists are compared whole, so an extra, lost or moved
 * line fails the test. The context carries the default names, the language's names and the
 * language code, which together decide who counts as a character. Separate tests cover the
 * reserved store keys and the language taken from a path, and generated stories must give no
 * problem at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "story/MessageText.h"
#include "story/PassageText.h"
#include "story/StoreKeys.h"
#include "story/StoryCheck.h"
#include "story/StoryDocument.h"
#include "tools/StoryGenerator.h"

namespace story {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const NameSet kFrench{"Noémie", "Émilie", "Léo", "Michel", "Papi", "Luc", "Cathy"};

// Without a second argument the language uses the default names, as the English cases do.
CheckContext Context(std::string language, NameSet languageNames = DefaultNameSet()) {
  return {DefaultNameSet(), std::move(languageNames), std::move(language)};
}

// Every document is checked under the name C.txt, so expected lines begin with it. The default
// context is a temporary that lives until the caller's full expression ends, long enough because
// only strings are returned.
std::vector<std::string> Lines(std::string_view text, const CheckContext& context = Context("en")) {
  std::vector<std::string> lines;
  for (const CheckProblem& problem : CheckStoryText("C.txt", text, context)) lines.push_back(problem.Line());
  return lines;
}

// Binary mode keeps line ends and UTF-8 bytes as they are in the file. A file that cannot be
// opened gives an empty string, so the caller has to test for that.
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
  // The short path is only the label in the printed lines; passing it keeps them independent of
  // where the source tree lies.
  for (const CheckProblem& problem : CheckStoryText("fr/CHAPTER1.txt", text, Context("fr", kFrench))) {
    lines.push_back(problem.Line());
  }
  const std::string f = "fr/CHAPTER1.txt: ";
  // The finding about the whole document comes first, then the passages follow in document order,
  // each with all its findings. Names appear in French because they are replaced before the check.
  // An item "EMILY" survives that step, which matches case exactly, and the French set has no such
  // name, so it is an error.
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
          f + "Ask: warning: Léo speaks in the scene of \"Start\", which names Émilie and Luc",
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
          f + "Loop: warning: Émilie speaks in the scene of \"Blank\", which names no character",
          f + "Orphan: warning: passage name \"Orphan\" is used again (first by passage 9); the later one "
              "wins",
          f + "Orphan: warning: not reachable from \"Start\"",
          f + "CHAPTEREND: warning: not reachable from \"Start\""));
}

// Nothing further is checked once a document turns out to be unusable, so no follow-up findings,
// such as unreachable passages, join the one error.
TEST(StoryCheck, DocumentsThatCannotBeReadGiveOneError) {
  EXPECT_THAT(Lines("{\"passages\": [}"), ElementsAre(::testing::StartsWith("C.txt: error: not JSON: ")));
  EXPECT_THAT(Lines("{\"chapters\": []}"), ElementsAre("C.txt: error: no \"passages\" array"));
  // Passages are counted from 1 in messages: the second entry lacks its name.
  EXPECT_THAT(Lines(R"({"passages": [{"name": "START"}, {"text": "x"}]})"),
              ElementsAre("C.txt: error: passage 2 has no \"name\""));
  EXPECT_THAT(
      Lines(
          R"({"passages": [{"name": "Begin", "links": [{"name": "CHAPTEREND"}]}, {"name": "CHAPTEREND"}]})"),
      ElementsAre("C.txt: error: no passage named START: the chapter cannot begin"));
}

// Only the faulty field is dropped and the passage itself stays. START keeps its links, so
// CHAPTEREND is still reached and no reachability finding appears. Links, too, are counted from 1.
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
  // Names are compared in any case, so "start" replaces "START", and "Lost", linked only from the
  // old one, is cut off with it. "Never" hangs on link 0 of the chapter end and is reported;
  // "Bonus" hangs on link 1, counts as reached and gives no line.
  EXPECT_THAT(Lines(text), ElementsAre("C.txt: START: warning: not reachable from \"start\"",
                                       "C.txt: Lost: warning: not reachable from \"start\"",
                                       "C.txt: Never: warning: not reachable from \"start\""));
}

TEST(StoryCheck, SceneItemsAreJudgedWithTheStageNamesOfTheLanguage) {
  const std::string_view text = R"({"passages": [
    {"name": "START", "tags": ["CHANGE"], "text": "POOL - Emily - Lukas\n\n[[CHAPTEREND]]", "links": [{"name": "CHAPTEREND"}]},
    {"name": "CHAPTEREND", "text": "x", "links": []}
  ]})";
  // The items are judged after the replacement: "Emily" has become "Émilie", and "Lukas" has
  // become "Lucas" and then "Luc", all known to the French set.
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
  // Names are put into the raw text before it is parsed, so the quote inside this name ends a JSON
  // string too early.
  quoted.Lucy = "Em\"ilie";
  EXPECT_THAT(
      Lines(text, Context("fr", quoted)),
      ElementsAre(::testing::StartsWith("C.txt: error: after the name replacement for \"fr\": not JSON: ")));
}

// A passage of a test document: `line` is its first line, then one link markup line per link.
std::string Passage(std::string_view name, std::string_view line,
                    std::initializer_list<std::string_view> links, bool change = false) {
  // The doubled backslash writes the JSON escape for a line break, since a JSON string cannot hold
  // a real one. A line "Hi" with links A and B becomes Hi\n\n[[A]]\n[[B]]; the extra break added
  // before the loop makes the blank line that separates text and links. Arguments are inserted
  // unescaped, so a quote in one would break the document.
  std::string text(line), linkList;
  if (links.size() != 0) text += "\\n";
  for (const std::string_view link : links) {
    text += Joined({"\\n[[", link, "]]"});
    linkList += Joined({linkList.empty() ? "" : ", ", "{\"name\": \"", link, "\"}"});
  }
  return Joined({"{\"name\": \"", name, "\", \"tags\": [", change ? "\"CHANGE\"" : "", "], \"text\": \"",
                 text, "\", \"links\": [", linkList, "]}"});
}

// Each given passage is followed by a comma, which is valid only because the closing CHAPTEREND
// passage comes after it. Callers link to CHAPTEREND but must not add one of their own, or the
// name would be used twice.
std::string Document(std::initializer_list<std::string> passages) {
  std::string document = "{\"passages\": [\n";
  for (const std::string& passage : passages) document += Joined({passage, ",\n"});
  return document + Passage("CHAPTEREND", "The end.", {}) + "\n]}";
}

const NameSet kArabic{"نعمى", "إيميلي", "لوغان", "ميشيل", "جدي", "لوكاس", "كاثرين"};

// Characters are counted once however often a scene names them: Rodizavo, Logan, Logan and Lucas
// make three, and Lucas, the third, finds no free slot. A speaker is judged against the latest
// scene change on the way to the passage.
TEST(StoryCheck, TheStageHasTwoSlots) {
  struct Case {
    std::string what;
    std::string document;
    CheckContext context;
    // The expected findings in order; an empty list means that the document must give none.
    std::vector<std::string> lines;
  };
  const std::string w = "C.txt: ";
  // Passages are followed once per scene they are reached in, which is what ends a loop. In the
  // loop case Loop1 is met in START's scene, where Emily is missing, and again in Loop2's, where
  // she is named, so one warning results. The French case reports the passage as "EmilyTalk", the
  // name written in the document, while its speaker appears as Émilie.
  const Case cases[] = {
      {"a third character, named after one named twice",
       Document({Passage("START", "IHOME - Rodizavo - Logan - Logan - Lucas", {"Home1"}, true),
                 Passage("Home1", "Lucas: (happy) Hi.", {"CHAPTEREND"})}),
       Context("en"),
       {w +
        "START: warning: the scene names 3 characters (Rodizavo, Logan, Lucas): the stage has two slots, and "
        "Lucas is shown where it last stood"}},
      {"four characters",
       Document({Passage("START", "CAFE - Emily - Michael - Grandpa - Catherine", {"CHAPTEREND"}, true)}),
       Context("en"),
       {w + "START: warning: the scene names 4 characters (Emily, Michael, Grandpa, Catherine): the stage "
            "has two "
            "slots, and Grandpa and Catherine are shown where they last stood"}},
      {"speakers off stage, in a choice and in a text passage; before the first scene nobody is judged",
       Document({Passage("START", "Logan: Before any scene.", {"Cafe"}),
                 Passage("Cafe", "CAFE - Rodizavo", {"Cafe1"}, true),
                 Passage("Cafe1", "Emily: (excited) You came!", {"Of course|Cafe2", "No|Cafe2"}),
                 Passage("Cafe2", "Rodizavo: Hi.", {"Pool"}), Passage("Pool", "POOL", {"Pool1"}, true),
                 Passage("Pool1", "Logan: Nobody here.", {"CHAPTEREND"})}),
       Context("en"),
       {w + "Cafe1: warning: Emily speaks in the scene of \"Cafe\", which names Rodizavo",
        w + "Pool1: warning: Logan speaks in the scene of \"Pool\", which names no character"}},
      {"a passage reached from two scenes is judged in each",
       Document({Passage("START", "Where to?", {"Home|RoomA", "Cafe|RoomB"}),
                 Passage("RoomA", "IROOM - Rodizavo - Emily", {"Talk"}, true),
                 Passage("RoomB", "CAFE - Logan - Rodizavo", {"Talk"}, true),
                 Passage("Talk", "Emily: (shy) So?", {"Answer"}),
                 Passage("Answer", "Michael: Hey!", {"CHAPTEREND"})}),
       Context("en"),
       {w + "Talk: warning: Emily speaks in the scene of \"RoomB\", which names Logan and Rodizavo",
        w + "Answer: warning: Michael speaks in the scene of \"RoomA\", which names Rodizavo and Emily",
        w + "Answer: warning: Michael speaks in the scene of \"RoomB\", which names Logan and Rodizavo"}},
      {"a loop through a scene change ends, and its passages are judged in both scenes",
       Document({Passage("START", "STREET - Logan", {"Loop1"}, true),
                 Passage("Loop1", "Emily: Again?", {"Yes|Loop2", "No|CHAPTEREND"}),
                 Passage("Loop2", "CAFE - Emily", {"Loop1"}, true)}),
       Context("en"),
       {w + "Loop1: warning: Emily speaks in the scene of \"START\", which names Logan"}},
      {"strangers and narration are not judged; names are compared in any case",
       Document({Passage("START", "SCHOOL - Emily", {"S1"}, true),
                 Passage("S1", "Mr. Hale: (angry) Late again.", {"S2"}),
                 Passage("S2", "The bell rings.", {"S3"}), Passage("S3", "emily: Sorry!", {"CHAPTEREND"})}),
       Context("en"),
       {}},
      {"French names",
       Document({Passage("START", "CAFE - Rodizavo - Lukas", {"EmilyTalk"}, true),
                 Passage("EmilyTalk", "Emily: Salut.", {"CHAPTEREND"})}),
       Context("fr", kFrench),
       {w + "EmilyTalk: warning: Émilie speaks in the scene of \"START\", which names Noémie and Luc"}},
      {"Arabic keeps the default names on stage",
       Document({Passage("START", "IHOME - Rodizavo - Grandpa - Emily", {"Home1"}, true),
                 Passage("Home1", "Grandpa: (happy) ها هي!", {"Home2"}),
                 Passage("Home2", "Logan: مرحبًا", {"CHAPTEREND"})}),
       Context("ar", kArabic),
       {w + "START: warning: the scene names 3 characters (Rodizavo, Grandpa, Emily): the stage has two "
            "slots, and "
            "Emily is shown where it last stood",
        w + "Home2: warning: Logan speaks in the scene of \"START\", which names Rodizavo, Grandpa and "
            "Emily"}},
  };
  for (const Case& c : cases)
    EXPECT_THAT(Lines(c.document, c.context), ::testing::ElementsAreArray(c.lines)) << c.what;

  // The import's records of an Arabic document hold shaped speakers: the stage is judged by the names as
  // written.
  const Case& arabic = cases[std::size(cases) - 1];
  // The case picked above is the last in the array, so the Arabic one has to stay at its end.
  StoryDocument document;
  ASSERT_TRUE(document.Read(arabic.document));
  // Shaping here puts "~" before a text, so a shaped speaker such as "~Logan" equals no character
  // name. A check that judged by the shaped form would take Logan for a stranger and lose the
  // warning.
  PassageTextOptions shaped{true, [](std::string_view text, ArabicShapeOptions) {
                              return Joined({"~", text});
                            }};
  // One record per passage, in the document's own order, so that records and passages correspond
  // by position.
  std::vector<PassageFields> fields;
  for (const DocumentPassage& passage : document.Passages())
    fields.push_back(ReadPassageFields(passage, shaped));
  // The prepared story holds a pointer to the document, which must therefore outlive the check.
  const PreparedStory made{arabic.document, &document, fields, false};
  std::vector<std::string> lines;
  // With the prepared records passed in, the findings must equal those from the text alone.
  for (const CheckProblem& problem : CheckStoryText("C.txt", arabic.document, arabic.context, &made)) {
    lines.push_back(problem.Line());
  }
  EXPECT_EQ(lines, arabic.lines);
}

TEST(StoryCheck, PricedLabelsMustNotBeGameKeys) {
  EXPECT_TRUE(store_keys::IsGameStoreKey("gems"));
  EXPECT_TRUE(store_keys::IsGameStoreKey("UsedLanguage"));
  EXPECT_TRUE(store_keys::IsGameStoreKey("chapterUnlocked12"));
  EXPECT_TRUE(store_keys::IsGameStoreKey("lastPlayedPassage0"));
  EXPECT_TRUE(store_keys::IsGameStoreKey("chapterUnlockTime3"));
  // An indexed key is its prefix followed by digits and nothing else: no digit, or a letter after
  // the digit, makes it an ordinary label.
  EXPECT_FALSE(store_keys::IsGameStoreKey("chapterUnlocked"));
  EXPECT_FALSE(store_keys::IsGameStoreKey("chapterUnlocked1a"));
  // Case counts here: only the exact spelling "gems" is reserved.
  EXPECT_FALSE(store_keys::IsGameStoreKey("Gems"));
  EXPECT_FALSE(store_keys::IsGameStoreKey("Kiss him"));
  EXPECT_EQ(store_keys::IndexedKey(store_keys::kLastPlayedPassage, 10), "lastPlayedPassage10");
}

TEST(StoryCheck, LanguageComesFromTheFolder) {
  EXPECT_EQ(LanguageOfStoryPath("assets/story/pl/CHAPTER2.txt"), "pl");
  EXPECT_EQ(LanguageOfStoryPath("ar/CHAPTER1.txt"), "ar");
  // Only the folder directly above the file is considered, and it must be a known language code in
  // lower case. With no folder, "EN" or "xx" the result is empty.
  EXPECT_EQ(LanguageOfStoryPath("CHAPTER1.txt"), "");
  EXPECT_EQ(LanguageOfStoryPath("assets/story/EN/CHAPTER1.txt"), "");
  EXPECT_EQ(LanguageOfStoryPath("assets/xx/CHAPTER1.txt"), "");
}

TEST(StoryCheck, GeneratedStoriesAreClean) {
  for (const uint64_t seed : {1u, 2u, 3u}) {
    const std::string document = storygen::GenerateStoryDocument(static_cast<int>(seed), {2000, seed});
    EXPECT_THAT(Lines(document), IsEmpty()) << "seed " << seed;
    // The same document must also pass with French names, so the replacement may not break its
    // scenes, links or speakers.
    EXPECT_THAT(Lines(document, Context("fr", kFrench)), IsEmpty()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace story
