// One story document (UTF-8 JSON) read once with simdjson. The reader keeps views into the parser's storage
// instead of copying values.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simdjson::dom {
class parser;
}

namespace story {

// The keys of one passage the import reads; every other key is ignored. Views stay valid until the document
// that owns them reads again or is destroyed.
struct DocumentPassage {
  std::string_view name;
  bool hasTags = false;
  std::span<const std::string_view> tags;  // up to the first tag that is not a text
  bool hasText = false;
  std::string_view text;
  bool hasLinks = false;
  std::span<const std::string_view> links;  // the "name" of each link, in order
};

// A block of a passage that held a value of the wrong kind: the passage stays, that block stops there.
struct DroppedBlock {
  size_t passage = 0;   // index in Passages()
  std::string message;  // "tags dropped (\"tags\" is a string, not an array)"
};

class StoryDocument {
 public:
  StoryDocument();
  ~StoryDocument();
  StoryDocument(StoryDocument&&) noexcept;
  StoryDocument& operator=(StoryDocument&&) noexcept;

  // Reads a document, replacing the one read before. A document that is not JSON, has no "passages" array,
  // or a passage that is not an object or has no text "name" cannot be read: Passages() is then empty and
  // Error() says why, for example "passage 12 has no \"name\"" (passages counted from 1). A tag, text or
  // link of the wrong kind stops only its passage's block (see DroppedBlocks). Never throws for any input.
  [[nodiscard]] bool Read(std::string_view json);

  std::span<const DocumentPassage> Passages() const { return passages_; }
  std::span<const DroppedBlock> DroppedBlocks() const { return dropped_; }
  const std::string& Error() const { return error_; }
  // "passage \"A\": tags dropped (...)": the line a report gives for a dropped block.
  std::string Describe(const DroppedBlock& dropped) const;

 private:
  struct ListRanges {
    size_t tagsBegin, tagsEnd, linksBegin, linksEnd;
  };

  bool ReadPassages(std::string_view json);
  bool Fail(std::string message);

  std::unique_ptr<simdjson::dom::parser> parser_;
  std::vector<DocumentPassage> passages_;
  std::vector<std::string_view> lists_;  // tags and link names of all passages, back to back
  std::vector<ListRanges> ranges_;       // where each passage's lists lie in lists_ while it grows
  std::vector<DroppedBlock> dropped_;
  std::string error_;
};

}  // namespace story
