// One story document (UTF-8 JSON) read once with simdjson. The reader keeps views into the parser's storage
// instead of copying values, so reading stays close to the parser's own speed.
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
  std::span<const std::string_view> tags;
  bool hasText = false;
  std::string_view text;
  bool hasLinks = false;
  std::span<const std::string_view> links;  // the "name" of each link, in order
};

class StoryDocument {
 public:
  StoryDocument();
  ~StoryDocument();
  StoryDocument(StoryDocument&&) noexcept;
  StoryDocument& operator=(StoryDocument&&) noexcept;

  // Reads a document, replacing the one read before; its buffers are reused, so one StoryDocument can read a
  // whole folder cheaply. On failure Passages() is empty and Error() says what is wrong, for example
  // "not JSON: ...", "no \"passages\" array" or "passage 12 has no \"name\"" (passages counted from 1).
  // Never throws for any input.
  [[nodiscard]] bool Read(std::string_view json);
  // The same for a text whose memory goes on past its end: `readable` bytes from json.data() may be read
  // (a string's capacity). With enough of them the text is parsed where it lies instead of being copied first.
  [[nodiscard]] bool Read(std::string_view json, size_t readable);

  std::span<const DocumentPassage> Passages() const { return passages_; }
  const std::string& Error() const { return error_; }

 private:
  struct ListRanges {
    size_t tagsBegin, tagsEnd, linksBegin, linksEnd;
  };

  bool ReadPassages(std::string_view json, size_t readable);
  bool Fail(std::string message);

  std::unique_ptr<simdjson::dom::parser> parser_;
  std::vector<DocumentPassage> passages_;
  std::vector<std::string_view> lists_;  // tags and link names of all passages, back to back
  std::vector<ListRanges> ranges_;       // where each passage's lists lie in lists_ while it grows
  std::string error_;
};

}  // namespace story
