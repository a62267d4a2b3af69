// The checker's judgement of the two-slot stage: a scene change puts its first character left and its second
// right, and any further character appears wherever that figure last stood; a speaker the scene does not name
// is not on stage (a text passage turns the camera to an empty slot, a choice passage pushes the speaker on).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "story/NameSet.h"
#include "story/PassageText.h"

namespace story {

struct StageProblem {
  size_t passage = 0;
  std::string message;
};

struct StageGraph {
  std::span<const DocumentPassage> passages;
  std::span<const PassageFields> fields;          // after the name replacement of the document's language
  std::span<const std::vector<size_t>> followed;  // per passage, the passages the game can go on to
  std::optional<size_t> start;                    // none: speakers are not judged
};

// Scene changes naming more than two characters, then each line spoken by a character whom the scene it plays
// in does not name, once per scene it can play in on a path from the start; in passage order. Characters are
// recognised with `stageNames`, the names the stage answers to.
std::vector<StageProblem> FindStageProblems(const StageGraph& graph, const NameSet& stageNames);

}  // namespace story
