// How much a player reads in a chapter: the fewest and the most words on a path from START to a chapter end.
//
// A passage counts the words the player is shown: a text passage its line, a choice passage its line and
// every answer's label. Scene changes (the logo splash) and change rooms show no text and count nothing; the
// speaker's name is not counted. Names are counted as written: every name set puts one word for one word.
//
// A path follows what a player can do: a tap goes on along the first link, a choice along any answer; it
// ends at the first chapter end it reaches. It visits each passage at most once, so a loop back to an earlier
// passage adds nothing to the most: going round shows the same words again, not more story.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/TextCase.h"
#include "localisation/Utf8.h"
#include "story/ChapterConventions.h"
#include "story/PassageText.h"
#include "story/StoryDocument.h"

namespace storywords {

namespace detail {

inline bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\n' || c == U'\t' || c == U'\r' || c == U'\u00A0' || c == U'\u202F' ||
         (c >= U'\u2000' && c <= U'\u200B');
}

// Letters and digits of the story's scripts; quotes, dashes, ellipses and other marks are not.
inline bool IsWordCharacter(char32_t c) {
  if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
  if (c < 0xC0) return false;                                   // Latin-1 signs: « » ¡ ¿ ° ...
  if (c == 0xD7 || c == 0xF7) return false;                     // × ÷
  if (c >= 0x2000 && c <= 0x2BFF) return false;                 // punctuation, symbols, arrows
  if (c == 0x060C || c == 0x061B || c == 0x061F) return false;  // Arabic comma, semicolon, question mark
  if (c >= 0x066A && c <= 0x066D) return false;                 // Arabic percent and separators
  if (c >= 0x3000 && c <= 0x303F) return false;                 // CJK punctuation
  return c != localisation::kReplacementCharacter;
}

}  // namespace detail

// Words in a text: runs between spaces that hold at least one letter or digit ("—" and "…" are no words,
// "l’armadio" and "Hale’a" are one).
inline size_t CountWords(std::string_view utf8) {
  size_t words = 0, position = 0;
  bool inRun = false, runHasLetter = false;
  while (position < utf8.size()) {
    const char32_t c = localisation::DecodeNextUtf8(utf8, position);
    if (detail::IsSpace(c)) {
      if (inRun && runHasLetter) ++words;
      inRun = runHasLetter = false;
    } else {
      inRun = true;
      runHasLetter = runHasLetter || detail::IsWordCharacter(c);
    }
  }
  if (inRun && runHasLetter) ++words;
  return words;
}

// One passage as the counter sees it.
struct WordNode {
  std::string name;
  size_t words = 0;
  std::vector<size_t> next;  // passages a player can go on to, by index
  bool isChapterEnd = false;
};

struct ChapterGraph {
  std::vector<WordNode> nodes;
  std::optional<size_t> start;
};

inline bool IsChapterEndName(std::string_view name) {
  return engine::UpperInvariantEquals(name, "CHAPTEREND") ||
         engine::UpperInvariantEquals(name, "CHAPTEREND1");
}

// The passage graph of a story document; nullopt with `error` set when the document cannot be read.
inline std::optional<ChapterGraph> ReadChapterGraph(std::string_view json, std::string* error = nullptr) {
  story::StoryDocument document;
  if (!document.Read(json)) {
    if (error) *error = document.Error();
    return std::nullopt;
  }
  ChapterGraph graph;
  std::unordered_map<std::string_view, size_t> byName;  // the first passage of a name is the one found
  const auto passages = document.Passages();
  for (size_t i = 0; i < passages.size(); ++i) {
    byName.emplace(passages[i].name, i);
    // Two passages named START in any case: the later one is where the chapter starts.
    if (engine::UpperInvariantEquals(passages[i].name, "START")) graph.start = i;
  }
  for (const story::DocumentPassage& passage : passages) {
    const story::PassageFields fields = story::ReadPassageFields(passage);
    const story::CompletionResult completed = story::CompletePassage(passage, fields.tagValues);
    WordNode node;
    node.name = std::string(passage.name);
    node.isChapterEnd = IsChapterEndName(passage.name);
    const bool showsText = !fields.isChangeScene && !fields.isChangeRoom;
    const bool choice = showsText && completed.completion.isChoice;
    if (showsText && fields.text) node.words = CountWords(*fields.text);
    if (choice)
      for (const std::string& label : completed.completion.optionLabels) node.words += CountWords(label);
    if (fields.links && !node.isChapterEnd) {
      const size_t followed = choice ? fields.links->size() : std::min<size_t>(1, fields.links->size());
      for (size_t k = 0; k < followed; ++k) {
        auto found = byName.find((*fields.links)[k]);
        if (found != byName.end()) node.next.push_back(found->second);
      }
    }
    graph.nodes.push_back(std::move(node));
  }
  return graph;
}

struct PathWords {
  size_t fewest = 0;
  size_t most = 0;
  // False when a knot of loops had more paths than the search may walk: `most` is then the most found.
  bool mostIsExact = true;
};

// Steps the search for the most words may take inside loops; a chapter's loops take a few thousand.
inline constexpr size_t kMostSearchSteps = 20'000'000;

// The fewest and the most words on a path from START to a chapter end, each passage at most once on a path;
// nullopt when no chapter end can be reached.
inline std::optional<PathWords> CountPathWords(const ChapterGraph& graph) {
  if (!graph.start) return std::nullopt;
  const std::vector<WordNode>& nodes = graph.nodes;
  const size_t n = nodes.size(), start = *graph.start;
  constexpr size_t kNone = std::numeric_limits<size_t>::max();

  // Fewest: words are never negative, so the cheapest walk is a path (Dijkstra, a passage's words paid on
  // entry).
  std::vector<size_t> cheapest(n, kNone);
  using Entry = std::pair<size_t, size_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  cheapest[start] = nodes[start].words;
  queue.push({cheapest[start], start});
  std::optional<size_t> fewest;
  while (!queue.empty()) {
    auto [cost, v] = queue.top();
    queue.pop();
    if (cost != cheapest[v]) continue;
    if (nodes[v].isChapterEnd) {
      fewest = cost;
      break;
    }
    for (size_t w : nodes[v].next) {
      if (cost + nodes[w].words < cheapest[w]) {
        cheapest[w] = cost + nodes[w].words;
        queue.push({cheapest[w], w});
      }
    }
  }
  if (!fewest) return std::nullopt;

  // Most: a path passes each strongly connected part of the graph in one stretch, so the parts are taken in
  // topological order and only the inside of a loop is searched passage by passage.
  std::vector<size_t> part(n, kNone), index(n, kNone), low(n, 0);
  std::vector<size_t> stack;
  std::vector<bool> onStack(n, false);
  std::vector<std::vector<size_t>> parts;  // in reverse topological order, as Tarjan finds them
  size_t counter = 0;
  // Iterative Tarjan from START, so a long chapter cannot overflow the call stack.
  std::vector<std::pair<size_t, size_t>> frames{{start, 0}};  // passage, next link to look at
  index[start] = low[start] = counter++;
  stack.push_back(start);
  onStack[start] = true;
  while (!frames.empty()) {
    const size_t v = frames.back().first;
    if (size_t& edge = frames.back().second; edge < nodes[v].next.size()) {
      const size_t w = nodes[v].next[edge++];
      if (index[w] == kNone) {
        index[w] = low[w] = counter++;
        stack.push_back(w);
        onStack[w] = true;
        frames.push_back({w, 0});
      } else if (onStack[w]) {
        low[v] = std::min(low[v], index[w]);
      }
      continue;
    }
    if (low[v] == index[v]) {
      std::vector<size_t> members;
      size_t w;
      do {
        w = stack.back();
        stack.pop_back();
        onStack[w] = false;
        part[w] = parts.size();
        members.push_back(w);
      } while (w != v);
      parts.push_back(std::move(members));
    }
    frames.pop_back();
    if (!frames.empty()) low[frames.back().first] = std::min(low[frames.back().first], low[v]);
  }

  // best[v]: the most words on a path from START that enters v's part at v, v included.
  std::vector<size_t> best(n, kNone);
  best[start] = nodes[start].words;
  size_t most = 0, steps = 0;
  std::vector<bool> visited(n, false);
  for (size_t p = parts.size(); p-- > 0;) {
    for (size_t entry : parts[p]) {
      if (best[entry] == kNone) continue;
      // Every simple path inside the part from its entry; a part without a loop is the entry alone.
      std::function<void(size_t, size_t)> walk = [&](size_t v, size_t words) {
        if (nodes[v].isChapterEnd) most = std::max(most, words);
        if (++steps > kMostSearchSteps) return;
        visited[v] = true;
        for (size_t w : nodes[v].next) {
          if (part[w] == p) {
            if (!visited[w]) walk(w, words + nodes[w].words);
          } else if (best[w] == kNone || words + nodes[w].words > best[w]) {
            best[w] = words + nodes[w].words;
          }
        }
        visited[v] = false;
      };
      walk(entry, best[entry]);
    }
  }
  const bool exact = steps <= kMostSearchSteps;
  return PathWords{*fewest, exact ? most : std::max(most, *fewest), exact};
}

}  // namespace storywords
