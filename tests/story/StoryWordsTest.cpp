#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tools/StoryWords.h"

namespace storywords {
namespace {

struct WordCase {
  const char* text;
  size_t words;
};

TEST(StoryWords, CountsWordsNotMarks) {
  const WordCase cases[] = {
      {"", 0},
      {"  Hello,   world.\n", 2},
      {"— … « » “ ” ¿ ¡", 0},                             // marks alone are no words
      {"Don’t, l’armadio, Hale’a, 1871’de", 4},           // apostrophes join
      {"Qui je frappe\u00A0? Avec un ananas\u202F!", 6},  // French spaces before marks
      {"Итак. Кого я бью ананасом?", 5},
      {"مرحبًا يا جدّي ، هل أنت بخير؟", 6},  // the Arabic comma standing alone is no word
      {"PENCEREMDEYMİŞ. Bekle.", 2},
  };
  for (const WordCase& c : cases) EXPECT_EQ(CountWords(c.text), c.words) << c.text;
}

std::string Passage(std::string_view name, std::string_view tags, std::string_view text,
                    std::string_view links) {
  return "{\"name\": \"" + std::string(name) + "\", \"tags\": [" + std::string(tags) + "], \"text\": \"" +
         std::string(text) + "\", \"links\": [" + std::string(links) + "]}";
}

std::optional<PathWords> Count(std::initializer_list<std::string> passages) {
  std::string json = "{\"passages\": [";
  bool first = true;
  for (const std::string& passage : passages) {
    json += (first ? "" : ",\n") + passage;
    first = false;
  }
  json += "]}";
  std::string error;
  auto graph = ReadChapterGraph(json, &error);
  EXPECT_TRUE(graph) << error;
  return graph ? CountPathWords(*graph) : std::nullopt;
}

const std::string kStart = Passage("START", "\"CHANGE\"", "CAFE - Emily\\n\\n[[A]]", "{\"name\": \"A\"}");
const std::string kEnd = Passage("CHAPTEREND", "", "The end.", "");

// START (a scene change, nothing to read) > A (3) > B, a choice (2 + labels 2 + 1) > L (5) or R (1) > end
// (2).
TEST(StoryWords, FewestAndMostFollowTheBranches) {
  auto words =
      Count({kStart, Passage("A", "", "Emily: (happy) You came early!\\n\\n[[B]]", "{\"name\": \"B\"}"),
             Passage("B", "", "Pick one\\n\\n[[Left way|L]]\\n[[Right|R]]",
                     "{\"name\": \"Left way|L\"}, {\"name\": \"Right|R\"}"),
             Passage("L", "", "One two three four five.\\n\\n[[CHAPTEREND]]", "{\"name\": \"CHAPTEREND\"}"),
             Passage("R", "", "Short.\\n\\n[[CHAPTEREND]]", "{\"name\": \"CHAPTEREND\"}"), kEnd});
  ASSERT_TRUE(words);
  EXPECT_EQ(words->fewest, 3u + 5u + 1u + 2u);
  EXPECT_EQ(words->most, 3u + 5u + 5u + 2u);
  EXPECT_TRUE(words->mostIsExact);
}

// A loop back to an earlier passage neither hangs the search nor counts a passage twice.
TEST(StoryWords, LoopsCountEachPassageOnce) {
  auto words = Count(
      {kStart, Passage("A", "", "Three words here.\\n\\n[[B]]", "{\"name\": \"B\"}"),
       Passage("B", "", "Again?\\n\\n[[Yes|A]]\\n[[No|C]]", "{\"name\": \"Yes|A\"}, {\"name\": \"No|C\"}"),
       Passage("C", "", "Four more words here.\\n\\n[[D]]", "{\"name\": \"D\"}"),
       Passage("D", "", "Back?\\n\\n[[Yes|C]]\\n[[Done|CHAPTEREND]]",
               "{\"name\": \"Yes|C\"}, {\"name\": \"Done|CHAPTEREND\"}"),
       kEnd});
  ASSERT_TRUE(words);
  const size_t once = 3 + 3 + 4 + 3 + 2;  // A, B with its labels, C, D with its labels, the end
  EXPECT_EQ(words->fewest, once);
  EXPECT_EQ(words->most, once);
}

// Only what is shown counts: a change room shows no text and goes on with its first link, and the chapter
// ends at its end passage whatever links it has.
TEST(StoryWords, CountsOnlyWhatThePlayerReads) {
  const std::string toEnd = "{\"name\": \"CHAPTEREND\"}", toLong = "{\"name\": \"Long\"}";
  auto words = Count({kStart, Passage("A", "", "Tap on.\\n\\n[[Room]]", "{\"name\": \"Room\"}"),
                      Passage("Room", "\"CHANGEROOM\"", "Time to pick a look.\\n\\n[[CHAPTEREND]]\\n[[Long]]",
                              toEnd + ", " + toLong),
                      Passage("CHAPTEREND", "", "The end.\\n\\n[[Long]]", toLong),
                      Passage("Long", "", "Many many many many words.\\n\\n[[CHAPTEREND]]", toEnd)});
  ASSERT_TRUE(words);
  EXPECT_EQ(words->fewest, 2u + 2u);
  EXPECT_EQ(words->most, 2u + 2u);
}

TEST(StoryWords, NoPathWithoutAStartOrAReachableEnd) {
  EXPECT_FALSE(Count({Passage("A", "", "Hi.\\n\\n[[CHAPTEREND]]", "{\"name\": \"CHAPTEREND\"}"), kEnd}));
  EXPECT_FALSE(Count({kStart, Passage("A", "", "Round.\\n\\n[[A]]", "{\"name\": \"A\"}"), kEnd}));
  std::string error;
  EXPECT_FALSE(ReadChapterGraph("{\"passages\": 3}", &error));
  EXPECT_FALSE(error.empty());
}

// Two passages named START in any case: the later one starts the chapter.
TEST(StoryWords, TheLaterStartStarts) {
  auto words = Count(
      {kStart, Passage("A", "", "Two words.\\n\\n[[CHAPTEREND]]", "{\"name\": \"CHAPTEREND\"}"),
       Passage("start", "", "Just one more line here.\\n\\n[[CHAPTEREND]]", "{\"name\": \"CHAPTEREND\"}"),
       kEnd});
  ASSERT_TRUE(words);
  EXPECT_EQ(words->fewest, 5u + 2u);
}

}  // namespace
}  // namespace storywords
