// Builds document passages for tests without going through JSON.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "story/StoryDocument.h"

namespace story::testing {

struct PassageInput {
  std::optional<std::vector<std::string_view>> tags;
  std::optional<std::string_view> text;
  std::optional<std::vector<std::string_view>> links;
};

// The result views `input`, which must outlive it.
inline DocumentPassage ToPassage(const PassageInput& input, std::string_view name = "P") {
  DocumentPassage passage;
  passage.name = name;
  if (input.tags) {
    passage.hasTags = true;
    passage.tags = *input.tags;
  }
  if (input.text) {
    passage.hasText = true;
    passage.text = *input.text;
  }
  if (input.links) {
    passage.hasLinks = true;
    passage.links = *input.links;
  }
  return passage;
}

}  // namespace story::testing
