// Every language tells the same chapter: the same passages in the same order, with the same tags, links,
// speakers and moods as English. Only the words may differ. A translation that drops a passage, renames one or
// gives a line to someone else would play a different story, and its saved prices would not match.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "story/StoryCheck.h"
#include "story/StoryDocument.h"

namespace story {
namespace {

const std::filesystem::path kStory = std::filesystem::path(HEARTLINE_SOURCE_DIR) / "assets" / "story";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "Speaker: (mood) " of a line, as the import splits it: the first colon ends the speaker, the first brackets
// hold the mood. A scene change's whole line, since it names places and characters rather than words.
std::string Voice(const DocumentPassage& passage) {
  std::string_view line = passage.text.substr(0, passage.text.find("\n[["));
  for (std::string_view tag : passage.tags)
    if (tag == "CHANGE") return std::string(line);
  std::string voice;
  if (size_t colon = line.find(':'); colon != std::string_view::npos) voice = std::string(line.substr(0, colon));
  size_t open = line.find('('), close = line.find(')');
  if (open != std::string_view::npos && close != std::string_view::npos && open < close)
    voice += std::string(line.substr(open, close - open + 1));
  return voice;
}

// A link's target, and whether it is an answer (labelled) or a tap.
std::string LinkShape(std::string_view link) {
  size_t bar = link.find('|');
  return bar == std::string_view::npos ? std::string(link) : "answer to " + std::string(link.substr(bar + 1));
}

TEST(StoryGraph, EveryLanguageHasEnglishPassagesTagsLinksAndVoices) {
  for (int chapter = 1; chapter <= 10; ++chapter) {
    const std::string file = "CHAPTER" + std::to_string(chapter) + ".txt";
    StoryDocument english;
    ASSERT_TRUE(english.Read(ReadFile(kStory / "en" / file))) << file << ": " << english.Error();
    for (std::string_view language : kLanguageCodes) {
      if (language == "en") continue;
      const std::string where = std::string(language) + "/" + file;
      StoryDocument translated;
      ASSERT_TRUE(translated.Read(ReadFile(kStory / std::string(language) / file))) << where;
      auto ours = translated.Passages();
      auto theirs = english.Passages();
      ASSERT_EQ(ours.size(), theirs.size()) << where << ": passages, against English's";
      for (size_t i = 0; i < ours.size(); ++i) {
        const DocumentPassage& a = ours[i];
        const DocumentPassage& e = theirs[i];
        const std::string at = where + ": passage " + std::to_string(i + 1) + " \"" + std::string(e.name) + "\"";
        ASSERT_EQ(a.name, e.name) << at;
        EXPECT_TRUE(std::ranges::equal(a.tags, e.tags)) << at << ": tags";
        EXPECT_EQ(Voice(a), Voice(e)) << at << ": speaker, mood or scene";
        ASSERT_EQ(a.links.size(), e.links.size()) << at << ": links";
        for (size_t l = 0; l < a.links.size(); ++l) EXPECT_EQ(LinkShape(a.links[l]), LinkShape(e.links[l])) << at;
      }
    }
  }
}

}  // namespace
}  // namespace story
