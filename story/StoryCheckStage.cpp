/*
 * Judges who stands on the stage, in two passes over the same passage indices. The first reduces
 * each scene change to the slots of the characters it names and reports those with more than two.
 * The second walks the graph from the start to learn which scene changes can be in force at a
 * passage, then holds the speaker against the slots of those scenes. Both passes share the slot
 * lists, indexed by passage, and a final sort merges their findings.
 */
#include "story/StoryCheckStage.h"

#include <algorithm>
#include <utility>

#include "story/MessageText.h"

namespace story {
namespace {

// Marks a passage reached before any scene change; as the largest index it also sorts last.
constexpr size_t kNoScene = static_cast<size_t>(-1);

// The character slots a scene change names, each once (naming a figure already on stage leaves it be), in
// the order they step on.
std::vector<size_t> NamedSlots(const PassageFields& fields, const NameSet& names) {
  std::vector<size_t> slots;
  if (!fields.isChangeScene) return slots;
  for (const std::string& item : fields.itemsToActivate) {
    const std::optional<size_t> slot = FindNameSlot(names, item);
    if (slot && std::find(slots.begin(), slots.end(), *slot) == slots.end()) slots.push_back(*slot);
  }
  return slots;
}

const std::string& NameOf(const NameSet& names, size_t slot) { return names.*kNameSlots[slot]; }

// With " and " as last separator, three slots give "A, B and C" and two give "A and B"; a single
// slot uses no separator.
std::string NameList(std::span<const size_t> slots, const NameSet& names, std::string_view lastSeparator) {
  if (slots.empty()) return "no character";
  std::string list = NameOf(names, slots[0]);
  for (size_t i = 1; i < slots.size(); ++i) {
    list += i + 1 == slots.size() ? lastSeparator : ", ";
    list += NameOf(names, slots[i]);
  }
  return list;
}

// The scenes each passage can play in: a walk from the start carrying the last scene change, each pair of
// passage and scene once, so loops end.
std::vector<std::vector<size_t>> ScenesReached(const StageGraph& graph) {
  std::vector<std::vector<size_t>> scenes(graph.passages.size());
  if (!graph.start) return scenes;
  std::vector<std::pair<size_t, size_t>> pending{{*graph.start, kNoScene}};
  while (!pending.empty()) {
    auto [at, scene] = pending.back();
    pending.pop_back();
    // A scene change plays in its own scene whatever came before, so its list holds just its own
    // index, and the walk goes on with that.
    if (graph.fields[at].isChangeScene) scene = at;
    std::vector<size_t>& seen = scenes[at];
    if (std::find(seen.begin(), seen.end(), scene) != seen.end()) continue;
    seen.push_back(scene);
    for (const size_t next : graph.followed[at]) pending.emplace_back(next, scene);
  }
  for (std::vector<size_t>& seen : scenes) std::sort(seen.begin(), seen.end());
  return scenes;
}

}  // namespace

std::vector<StageProblem> FindStageProblems(const StageGraph& graph, const NameSet& stageNames) {
  std::vector<StageProblem> problems;
  std::vector<std::vector<size_t>> namedSlots(graph.passages.size());
  for (size_t i = 0; i < graph.passages.size(); ++i) {
    namedSlots[i] = NamedSlots(graph.fields[i], stageNames);
    const std::vector<size_t>& slots = namedSlots[i];
    if (slots.size() <= 2) continue;
    const std::span<const size_t> offStage = std::span(slots).subspan(2);
    problems.push_back({i, Joined({"the scene names ", std::to_string(slots.size()), " characters (",
                                   NameList(slots, stageNames, ", "), "): the stage has two slots, and ",
                                   NameList(offStage, stageNames, " and "),
                                   offStage.size() == 1 ? " is shown where it last stood"
                                                        : " are shown where they last stood"})});
  }

  const std::vector<std::vector<size_t>> scenes = ScenesReached(graph);
  for (size_t i = 0; i < graph.passages.size(); ++i) {
    const PassageFields& fields = graph.fields[i];
    if (fields.isChangeScene || !fields.charName) continue;
    const std::optional<size_t> speaker = FindNameSlot(stageNames, *fields.charName);
    if (!speaker) continue;
    // A passage the walk did not reach has an empty list here, so its speaker goes unjudged.
    for (const size_t scene : scenes[i]) {
      // No scene change has played yet on this path, so there is no cast to hold the speaker
      // against.
      if (scene == kNoScene) continue;
      const std::vector<size_t>& slots = namedSlots[scene];
      if (std::find(slots.begin(), slots.end(), *speaker) != slots.end()) continue;
      problems.push_back({i, Joined({NameOf(stageNames, *speaker), " speaks in the scene of ",
                                     Quoted(graph.passages[scene].name), ", which names ",
                                     NameList(slots, stageNames, " and ")})});
    }
  }
  // The first loop reports scene changes and the second the other passages, so no passage gets
  // problems from both; stability keeps one speaker's several scenes in index order.
  std::stable_sort(problems.begin(), problems.end(),
                   [](const StageProblem& a, const StageProblem& b) { return a.passage < b.passage; });
  return problems;
}

}  // namespace story
