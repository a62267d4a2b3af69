#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/StoryDocument.h"

namespace story {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

constexpr std::string_view kDocument = R"({
  "name": "Chapter 1", "startnode": "1",
  "passages": [
    {"text": "Emily: (happy) Hi!\n\n[[Go]]", "links": [{"name": "Go", "link": "Go", "pid": "2"}],
     "name": "Start", "pid": "1", "position": {"x": "1", "y": "2"}, "tags": ["CHANGE", "x"]},
    {"name": "Go", "extra": {"passages": 5, "name": 7}},
    {"name": "Esc\u00e9\"aped", "text": "tab\there", "links": [], "tags": []}
  ]
})";

TEST(StoryDocument, ReadsPassagesInOrderAndIgnoresOtherKeys) {
  StoryDocument document;
  ASSERT_TRUE(document.Read(kDocument)) << document.Error();
  const auto passages = document.Passages();
  ASSERT_EQ(passages.size(), 3u);

  EXPECT_EQ(passages[0].name, "Start");
  EXPECT_TRUE(passages[0].hasText);
  EXPECT_EQ(passages[0].text, "Emily: (happy) Hi!\n\n[[Go]]");
  EXPECT_TRUE(passages[0].hasTags);
  EXPECT_THAT(passages[0].tags, ElementsAre("CHANGE", "x"));
  EXPECT_TRUE(passages[0].hasLinks);
  EXPECT_THAT(passages[0].links, ElementsAre("Go"));

  EXPECT_EQ(passages[1].name, "Go");
  EXPECT_FALSE(passages[1].hasText);
  EXPECT_FALSE(passages[1].hasTags);
  EXPECT_FALSE(passages[1].hasLinks);

  EXPECT_EQ(passages[2].name, "Esc\u00e9\"aped");
  EXPECT_EQ(passages[2].text, "tab\there");
  EXPECT_TRUE(passages[2].hasLinks);
  EXPECT_TRUE(passages[2].links.empty());
  EXPECT_TRUE(passages[2].hasTags);
}

TEST(StoryDocument, ReadingAgainReplacesTheDocument) {
  StoryDocument document;
  ASSERT_TRUE(document.Read(kDocument));
  ASSERT_TRUE(document.Read("\xEF\xBB\xBF{\"passages\": [{\"name\": \"Only\", \"tags\": [\"T\"]}]}"))
      << document.Error();
  ASSERT_EQ(document.Passages().size(), 1u);
  EXPECT_EQ(document.Passages()[0].name, "Only");
  EXPECT_THAT(document.Passages()[0].tags, ElementsAre("T"));

  EXPECT_FALSE(document.Read("{}"));
  EXPECT_TRUE(document.Passages().empty());
  ASSERT_TRUE(document.Read(R"({"passages": []})"));
  EXPECT_TRUE(document.Error().empty());
}

TEST(StoryDocument, ATextWithRoomPastItsEndReadsTheSameInPlace) {
  for (const std::string& json : {std::string(kDocument), "\xEF\xBB\xBF" + std::string(kDocument)}) {
    std::string roomy = json;
    roomy.reserve(json.size() + 200);
    roomy.append(150, '}');  // what lies past the end is not part of the document
    roomy.resize(json.size());
    StoryDocument inPlace, copied;
    ASSERT_TRUE(inPlace.Read(roomy, roomy.capacity())) << inPlace.Error();
    ASSERT_TRUE(copied.Read(json));
    ASSERT_EQ(inPlace.Passages().size(), copied.Passages().size());
    for (size_t i = 0; i < copied.Passages().size(); ++i) {
      EXPECT_EQ(inPlace.Passages()[i].name, copied.Passages()[i].name);
      EXPECT_EQ(inPlace.Passages()[i].text, copied.Passages()[i].text);
    }
  }
  std::string broken = "{\"passages\": [";
  broken.reserve(256);
  StoryDocument document;
  EXPECT_FALSE(document.Read(broken, broken.capacity()));
  EXPECT_THAT(document.Error(), ::testing::StartsWith("not JSON"));
}

TEST(StoryDocument, BadDocumentsGiveClearErrors) {
  const std::vector<std::pair<std::string_view, std::string_view>> cases = {
      {"", "not JSON: "},
      {"{\"passages\": [", "not JSON: "},
      {"{\"passages\": [{\"name\": \"A\"}]} trailing", "not JSON: "},
      {"\xff\xfe{}", "not JSON: "},
      {"[1, 2]", "no \"passages\" array: the document is not a JSON object"},
      {"{\"Passages\": []}", "no \"passages\" array"},
      {"{\"passages\": {\"name\": \"A\"}}", "no \"passages\" array: \"passages\" is an object"},
      {R"({"passages": [{"name": "A"}, 3]})", "passage 2 is a number, not an object"},
      {R"({"passages": [{"name": "A"}, {"text": "x"}]})", "passage 2 has no \"name\""},
      {R"({"passages": [{"name": 12}]})", "passage 1: \"name\" is a number, not a string"},
      {R"({"passages": [{"name": "A", "text": null}]})", "passage 1: \"text\" is null, not a string"},
      {R"({"passages": [{"name": "A", "tags": "CHANGE"}]})", "passage 1: \"tags\" is a string, not an array"},
      {R"({"passages": [{"name": "A", "tags": ["x", 1]}]})", "passage 1: tag 2 is a number, not a string"},
      {R"({"passages": [{"name": "A", "links": {}}]})", "passage 1: \"links\" is an object, not an array"},
      {R"({"passages": [{"name": "A", "links": ["B"]}]})", "passage 1: link 1 is a string, not an object"},
      {R"({"passages": [{"name": "A", "links": [{"link": "B"}]}]})", "passage 1: link 1 has no \"name\""},
      {R"({"passages": [{"name": "A", "links": [{"name": true}]}]})",
       "passage 1: link 1: \"name\" is a truth value, not a string"},
  };
  StoryDocument document;
  for (const auto& [json, error] : cases) {
    EXPECT_FALSE(document.Read(json)) << json;
    EXPECT_THAT(document.Error(), StartsWith(std::string(error))) << json;
    EXPECT_TRUE(document.Passages().empty()) << json;
  }
}

TEST(StoryDocument, NoInputBreaksTheReader) {
  // Every cut of a valid document, and a very deep one, reads or fails cleanly.
  StoryDocument document;
  for (size_t length = 0; length <= kDocument.size(); ++length) {
    if (!document.Read(kDocument.substr(0, length))) {
      EXPECT_FALSE(document.Error().empty());
    }
  }
  const std::string deep = "{\"passages\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(document.Read(deep));
  EXPECT_THAT(document.Error(), StartsWith("not JSON: "));
}

}  // namespace
}  // namespace story
