/*
 * Feeds JSON literals to StoryDocument and checks the passages, the error text and the record of
 * dropped blocks. Read returns false when the document as a whole cannot be used; Error then gives
 * the reason and Passages is empty. A wrong value for tags, text or links is milder: Read
 * succeeds, and DroppedBlocks and Describe tell what that passage lost. Most tests reuse one
 * StoryDocument for several inputs, so they also check that one read leaves nothing behind for the
 * next.
 */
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
  // A missing key leaves its flag false, whereas the empty arrays of the third passage set theirs
  // to true.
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
  // The text starts with a UTF-8 byte order mark, which must not make the read fail.
  ASSERT_TRUE(document.Read("\xEF\xBB\xBF{\"passages\": [{\"name\": \"Only\", \"tags\": [\"T\"]}]}"))
      << document.Error();
  ASSERT_EQ(document.Passages().size(), 1u);
  EXPECT_EQ(document.Passages()[0].name, "Only");
  EXPECT_THAT(document.Passages()[0].tags, ElementsAre("T"));

  // A failed read must also clear the passage left by the read before it. The empty array that
  // follows is a valid document, and reading it must clear the error.
  EXPECT_FALSE(document.Read("{}"));
  EXPECT_TRUE(document.Passages().empty());
  ASSERT_TRUE(document.Read(R"({"passages": []})"));
  EXPECT_TRUE(document.Error().empty());
}

TEST(StoryDocument, BadDocumentsGiveClearErrors) {
  // Each second string is only the start of the expected message. Passage numbers in messages
  // count from 1, so the bad element at index 1 is "passage 2". Keys are case-sensitive:
  // "Passages" does not count.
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
  };
  StoryDocument document;
  for (const auto& [json, error] : cases) {
    EXPECT_FALSE(document.Read(json)) << json;
    EXPECT_THAT(document.Error(), StartsWith(std::string(error))) << json;
    // Where the second element is 3, passage "A" before it is sound, yet it must not stay visible
    // after the failure.
    EXPECT_TRUE(document.Passages().empty()) << json;
  }
}

TEST(StoryDocument, AValueOfTheWrongKindDropsOneBlockOfItsPassage) {
  struct Case {
    std::string_view passage;  // the middle one of three
    std::string_view dropped;
    std::vector<std::string_view> tags;
    bool hasText;
    std::vector<std::string_view> links;
  };
  // Tags before the bad one are kept, so ["SMS", 1, "CALL"] leaves "SMS", but one bad link drops
  // the whole list, including good links before it. A "text" of the wrong kind takes the links
  // with it. In the last case "name" comes after the broken links, and the message must still give
  // it.
  const std::vector<Case> cases = {
      {R"({"name": "B", "tags": "CHANGE", "text": "t", "links": [{"name": "C"}]})",
       R"(passage "B": tags dropped ("tags" is a string, not an array))", {}, true, {"C"}},
      // Without any "text" key nothing drops the links (found by story_document_fuzz).
      {R"({"name": "B", "tags": "SMS", "teht": 5, "links": [{"name": "C"}]})",
       R"(passage "B": tags dropped ("tags" is a string, not an array))", {}, false, {"C"}},
      {R"({"name": "B", "tags": ["SMS", 1, "CALL"], "text": "t"})",
       R"(passage "B": tags from tag 2 on dropped (tag 2 is a number, not a string))", {"SMS"}, true, {}},
      {R"({"name": "B", "tags": ["SMS"], "text": null, "links": [{"name": "C"}]})",
       R"(passage "B": text and links dropped ("text" is null, not a string))", {"SMS"}, false, {}},
      {R"({"name": "B", "text": "t", "links": {}})",
       R"(passage "B": links dropped ("links" is an object, not an array))", {}, true, {}},
      {R"({"name": "B", "text": "t", "links": [{"name": "C"}, "D"]})",
       R"(passage "B": links dropped (link 2 is a string, not an object))", {}, true, {}},
      {R"({"name": "B", "text": "t", "links": [{"link": "C"}]})",
       R"(passage "B": links dropped (link 1 has no "name"))", {}, true, {}},
      {R"({"text": "t", "links": [{"name": true}], "name": "B"})",
       R"(passage "B": links dropped (link 1: "name" is a truth value, not a string))", {}, true, {}},
  };
  StoryDocument document;
  for (const Case& c : cases) {
    const std::string json = R"({"passages": [{"name": "A", "tags": ["X"], "text": "a", "links": [{"name": "B"}]}, )" +
                             std::string(c.passage) + R"(, {"name": "C", "text": "c"}]})";
    ASSERT_TRUE(document.Read(json)) << document.Error();
    ASSERT_EQ(document.Passages().size(), 3u) << json;
    ASSERT_EQ(document.DroppedBlocks().size(), 1u) << json;
    // This index counts from 0, so 1 is the middle passage, while the tag and link numbers in the
    // description count from 1.
    EXPECT_EQ(document.DroppedBlocks()[0].passage, 1u);
    EXPECT_EQ(document.Describe(document.DroppedBlocks()[0]), c.dropped);
    const DocumentPassage& broken = document.Passages()[1];
    EXPECT_EQ(broken.name, "B");
    EXPECT_EQ(std::vector<std::string_view>(broken.tags.begin(), broken.tags.end()), c.tags) << json;
    EXPECT_EQ(broken.hasText, c.hasText) << json;
    EXPECT_EQ(std::vector<std::string_view>(broken.links.begin(), broken.links.end()), c.links) << json;
    // The passages around it are whole.
    EXPECT_THAT(document.Passages()[0].tags, ElementsAre("X"));
    EXPECT_THAT(document.Passages()[0].links, ElementsAre("B"));
    EXPECT_EQ(document.Passages()[2].text, "c");
  }
  // A later value of a repeated key replaces the broken one, and what it lost with it.
  ASSERT_TRUE(document.Read(R"({"passages": [{"name": "A", "tags": 5, "tags": ["SMS"]}]})"));
  EXPECT_TRUE(document.DroppedBlocks().empty());
  EXPECT_THAT(document.Passages()[0].tags, ElementsAre("SMS"));
}

TEST(StoryDocument, NoInputBreaksTheReader) {
  // Every cut of a valid document, and a very deep one, reads or fails cleanly.
  StoryDocument document;
  // Length 0 is the empty text and the last length is the whole document. Cuts in between can fall
  // inside an escape. No length has a fixed outcome; a failed read just has to give a reason.
  for (size_t length = 0; length <= kDocument.size(); ++length) {
    if (!document.Read(kDocument.substr(0, length))) {
      EXPECT_FALSE(document.Error().empty());
    }
  }
  // The brackets balance, so it is the nesting depth alone that must make the reader refuse this
  // as not JSON.
  const std::string deep = "{\"passages\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
  EXPECT_FALSE(document.Read(deep));
  EXPECT_THAT(document.Error(), StartsWith("not JSON: "));
}

}  // namespace
}  // namespace story
