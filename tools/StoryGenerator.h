// Synthetic story documents in the exported document format, for load tests and benchmarks: speaker lines
// with moods, narration, scene changes, change rooms, labelled and priced choices that branch and meet again,
// and the phone, sound and clothes tags. Every document passes the story checker with the default names.
// Deterministic: the same options give the same bytes on every machine.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace storygen {

// Builds one synthetic chapter as a list of passages in memory and only then turns it into JSON
// text. GenerateStoryDocument hands the options to a Generator, whose Run adds scene changes,
// lines, choices and change rooms until one place is left, adds the closing passage and calls
// Write. Links are kept as indexes into the list, so names are worked out at the end, when the
// total is known. One Random runs through the whole chapter, so an added, dropped or moved draw
// changes what follows it.
struct StoryGenOptions {
  int passages = 2000;  // per document, START and CHAPTEREND included; at least 2
  uint64_t seed = 1;
};

namespace detail {

// splitmix64: small, fast and the same everywhere, unlike the standard distributions.
class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // Each call moves the state on by a fixed odd step and returns a scrambled copy. The state
  // itself stays unscrambled, so a seed of zero works like any other.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // The result runs from 0 to count - 1, so Below(3) gives 0, 1 or 2. The count must not be zero,
  // since the remainder would then be undefined.
  size_t Below(size_t count) { return static_cast<size_t>(Next() % count); }
  bool Percent(unsigned percent) { return Below(100) < percent; }
  // Works on arrays and vectors alike and returns a reference into the pool. The pool must not be
  // empty, which is why Speaker tests the cast before picking from it.
  template <typename Pool>
  auto Pick(const Pool& pool) -> decltype(pool[0]) {
    return pool[Below(std::size(pool))];
  }

 private:
  uint64_t state_;
};

inline constexpr std::array<std::string_view, 7> kSpeakers = {"Rodizavo", "Emily", "Logan",    "Michael",
                                                              "Grandpa",  "Lucas", "Catherine"};
// Speakers who are no character, for scenes that name nobody.
inline constexpr std::array<std::string_view, 3> kStrangers = {"Mr. Hale", "The waiter", "A fisherman"};
inline constexpr std::array<std::string_view, 10> kMoods = {
    "happy", "excited", "sad", "confused", "shy", "angry", "scared", "thinking", "absent-minded", "sleepy"};
// Background codes as writers write them, the long forms the import rewrites included.
inline constexpr std::array<std::string_view, 24> kBackgrounds = {
    "CAFE",       "IROOM",   "LIBRARY",     "LOGHOME",    "LOGROOM",     "LHOME",
    "LROOM",      "DOOR",    "MOUNTAIN",    "SCHOOL",     "SCHOOLFRONT", "SCHOOLBACK",
    "SCHOOLROOM", "STREET",  "BEHINDHOUSE", "LAKESUNSET", "WOODS",       "POLICESTATION",
    "IHOME",      "STREET2", "POOL",        "LucasHome",  "LucasRoom",   "LoganHome"};
// The curly apostrophes put multi-byte characters into the output, and the straight quotes in the
// last entry have to be escaped by AppendJsonString.
inline constexpr std::array<std::string_view, 24> kOpenings = {
    "Wait, you’re telling me the lighthouse has been dark for ten years?",
    "I didn’t think you’d actually come.",
    "Grandpa says the sea chest is just full of old rope. I don’t believe him.",
    "You look like you haven’t slept at all.",
    "Okay, don’t laugh, but I think someone is leaving notes in my locker.",
    "The café closes at six, so we have exactly twenty minutes.",
    "Is it always this windy in Marrow Bay?",
    "I saved you a seat by the window.",
    "He rode off before I could even say thank you.",
    "You know the old keeper’s logbook? It’s missing a page.",
    "Don’t look now, but half the class is staring at us.",
    "I brought two coffees. One of them is for you, obviously.",
    "That was the worst maths test in the history of maths tests.",
    "Please tell me you heard that too.",
    "I found this drawing in the library. It looks exactly like you.",
    "My dad wants me home by nine. As if.",
    "You’re new here, right? I’m the one who knows everything.",
    "The tide comes in fast around the rocks, so stay close.",
    "I can’t believe you said that in front of everyone!",
    "So this is where you hide when you skip lunch.",
    "Every town has a secret. Ours just happens to glow at night.",
    "Promise me you won’t tell Emily about this.",
    "I keep thinking about what you said yesterday.",
    "\"Meet me at the lighthouse,\" that’s all the note says.",
};
inline constexpr std::array<std::string_view, 16> kFollowUps = {
    "Honestly, it’s a little scary.",
    "I mean it.",
    "We should go before it gets dark.",
    "Don’t make that face.",
    "It’s fine. Really.",
    "Just think about it, okay?",
    "I’ve got a bad feeling about this.",
    "You owe me one.",
    "Anyway, that’s not the point.",
    "I’ll explain later, I promise.",
    "Nobody else would understand.",
    "Let’s keep this between us.",
    "The whole town will be talking by Monday.",
    "Grandpa would never let me hear the end of it.",
    "Maybe I’m overthinking it.",
    "Come on, it’ll be fun.",
};
inline constexpr std::array<std::string_view, 12> kNarration = {
    "The bell rings and the corridor fills with noise.",
    "Rain taps against the window.",
    "A gull screams somewhere above the harbour.",
    "The lighthouse stands black against the evening sky.",
    "Footsteps echo on the wooden pier.",
    "The smell of fresh bread drifts from the bakery.",
    "Somewhere a door slams, and then everything is quiet.",
    "The waves roll in, slow and grey.",
    "Her phone buzzes in her pocket.",
    "The pine trees creak in the wind.",
    "The last bus of the day rattles past.",
    "A single light flickers at the top of the tower.",
};
inline constexpr std::array<std::string_view, 16> kLabels = {
    "Tell the truth",      "Change the subject", "Laugh it off",  "Follow him",           "Stay with Emily",
    "Ask about the chest", "Take the shortcut",  "Say nothing",   "Hold his hand",        "Walk away",
    "Read the letter",     "Call Grandpa",       "Open the door", "Wait a little longer", "Go to the pier",
    "Share the secret",
};
inline constexpr std::array<std::string_view, 8> kPricedLabels = {
    "Kiss him",           "Wear the silver dress", "Read the hidden page", "Dance with him",
    "Open the sea chest", "Take the moonlit walk", "Share his umbrella",   "Sneak into the tower",
};
inline constexpr std::array<std::string_view, 3> kChangeRoomLines = {
    "Time to pick an outfit for the first day.", "What should she wear tonight?",
    "A fresh look for a fresh start."};

// The target is an index and not a name, because a name can depend on the final length of the
// list: the last passage is called CHAPTEREND.
struct Link {
  size_t target;
  std::string label;  // empty: a plain tap
};

struct Passage {
  std::string prefix;  // the passage name is prefix + index
  std::vector<std::string> tags;
  std::string text;  // without the link markup, which is written from the links
  std::vector<Link> links;
};

inline void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

class Generator {
 public:
  // Seed and chapter are folded into one start value: seed 1 with chapter 2 starts from 1000005. A
  // passage count below 2, negative ones included, becomes 2, which is just enough for START and
  // CHAPTEREND.
  Generator(int chapter, const StoryGenOptions& options)
      : random_(options.seed * 1000003u + static_cast<uint64_t>(chapter)),
        chapter_(chapter),
        target_(static_cast<size_t>(options.passages < 2 ? 2 : options.passages)) {}

  std::string Run() {
    SceneChange();
    while (passages_.size() + 1 < target_) {
      // The places still free before the closing passage. A choice takes up to 10 of them, the
      // question and three branches of three, and starts only with 15 or more, so the total cannot
      // be overshot. A scene change leaves at least one passage before the end, a change room at
      // least two.
      const size_t left = target_ - 1 - passages_.size();
      if (sinceScene_ > 18 && random_.Percent(8) && left > 1) {
        SceneChange();
      } else if (left > 14 && random_.Percent(7)) {
        Choice();
      } else if (left > 2 && random_.Percent(1)) {
        ChangeRoom();
      } else {
        Line();
      }
    }
    Passage& end = Add("");
    end.text = "To be continued...";
    return Write();
  }

 private:
  // Links the waiting passages while passages_.size() is still the index of the new one. An empty
  // prefix stands for that of the current scene. The returned reference holds only until the next
  // Add, which may move the list to other memory.
  Passage& Add(std::string_view namePrefix) {
    // Every passage so far that waits for its follower goes on to this one.
    for (const size_t open : open_) passages_[open].links.push_back({passages_.size(), {}});
    open_.clear();
    Passage passage;
    passage.prefix = namePrefix.empty() ? prefix_ : std::string(namePrefix);
    passages_.push_back(std::move(passage));
    ++sinceScene_;
    return passages_.back();
  }
  // Marks the passage added last as waiting, so that the next Add links it with an empty label.
  void GoOnToNext() { open_.push_back(passages_.size() - 1); }

  std::string Speech(std::string_view speaker, bool withMood) {
    std::string text(speaker);
    text += ": ";
    if (withMood) {
      text += '(';
      text += random_.Pick(kMoods);
      text += ") ";
    }
    text += random_.Pick(kOpenings);
    // Sentences are added until a chance fails: a second one in 85 of 100 lines, a third in half
    // of those, and a fourth in 30 of 100 of what remains, about 13 in 100 overall.
    for (unsigned chance : {85u, 50u, 30u}) {
      if (!random_.Percent(chance)) break;
      text += ' ';
      text += random_.Pick(kFollowUps);
    }
    return text;
  }

  void SceneChange() {
    std::string_view code = random_.Pick(kBackgrounds);
    prefix_.clear();
    // Passage names read like the place: "Schoolroom12".
    for (const char c : code) {
      // The first character stays as it is and later capitals are lowered, so LucasHome gives
      // Lucashome and STREET2 gives Street2.
      const bool lowerIt = !prefix_.empty() && c >= 'A' && c <= 'Z';
      prefix_ += lowerIt ? static_cast<char>(c - 'A' + 'a') : c;
    }
    Passage& passage = Add(passages_.empty() ? std::string_view("START") : std::string_view(prefix_));
    passage.tags.push_back("CHANGE");
    passage.text = code;
    cast_.clear();
    // The stage has two slots: a scene names at most two characters, and they alone speak in it.
    const size_t characters = random_.Below(3);
    for (size_t i = 0; i < characters; ++i) {
      std::string_view name = random_.Pick(kSpeakers);
      // A name drawn twice is dropped and not replaced, so a scene meant for two may show only
      // one.
      if (std::find(cast_.begin(), cast_.end(), name) != cast_.end()) continue;
      // The cast keeps the name as drawn. The respelling below reaches only the text of the scene
      // passage, so spoken lines still say Lucas.
      cast_.push_back(name);
      if (name == "Lucas" && random_.Percent(20)) name = "Lukas";  // an old spelling the import corrects
      passage.text += " - ";
      passage.text += name;
    }
    // Add has just raised the counter, so the reset has to come after it. Run then waits for 19
    // further passages before it may change the scene again.
    sinceScene_ = 0;
    GoOnToNext();
  }

  void ChangeRoom() {
    Passage& passage = Add("");
    passage.tags.push_back("CHANGEROOM");
    passage.text = random_.Pick(kChangeRoomLines);
    changedClothes_ = true;
    GoOnToNext();
  }

  std::string_view Speaker() {
    return cast_.empty() ? random_.Pick(kStrangers) : random_.Pick(cast_);
  }

  void Line() {
    Passage& passage = Add("");
    const unsigned roll = static_cast<unsigned>(random_.Below(100));
    const bool heroineOnStage = std::find(cast_.begin(), cast_.end(), "Rodizavo") != cast_.end();
    // Rolls 0 to 13 are narration, 14 to 19 a thought if Rodizavo is in the cast and narration if
    // not. From 20 up it is speech, where 20 to 23 add the SMS tag and 24 and 25 the call tags.
    if (roll < 14 || (roll < 20 && !heroineOnStage)) {
      passage.text = random_.Pick(kNarration);
    } else if (roll < 20) {
      passage.tags.push_back("THINKING");
      passage.text = "Rodizavo: (thinking) ";
      passage.text += random_.Pick(kFollowUps);
    } else {
      passage.text = Speech(Speaker(), random_.Percent(70));
      if (roll < 24) passage.tags.push_back("SMS");
      if (roll >= 24 && roll < 26) {
        passage.tags.push_back("CALL");
        passage.tags.push_back(random_.Percent(50) ? "INCOMING" : "OUTGOING");
      }
    }
    if (random_.Percent(1)) passage.tags.push_back(random_.Percent(50) ? "SCHOOLRINGING" : "KNOCKING");
    // The flag makes start and end tags alternate. They are set only here, and Run calls Line
    // outside the branches of a choice, so each route through the chapter meets them in the same
    // order.
    if (!suspense_ && random_.Percent(1)) {
      passage.tags.push_back("SUSPENSESTART");
      suspense_ = true;
    } else if (suspense_ && random_.Percent(3)) {
      passage.tags.push_back("SUSPENSEEND");
      suspense_ = false;
    }
    if (random_.Percent(1)) passage.tags.push_back("POOLDRESS");
    // The tag needs a change room earlier in the chapter, and clearing the flag means the next one
    // needs a new change room.
    if (changedClothes_ && random_.Percent(2)) {
      passage.tags.push_back("DEFAULTCLOTHES");
      changedClothes_ = false;
    }
    GoOnToNext();
  }

  void Choice() {
    // Kept as an index because the Adds for the branches may move the list, after which the
    // reference below no longer holds.
    const size_t question = passages_.size();
    Passage& passage = Add("");
    passage.text = Speech(Speaker(), random_.Percent(60));
    const size_t options = random_.Percent(15) ? 1 : 2 + random_.Below(2);
    std::vector<std::string> labels;
    // Draws again until the labels differ. At most three are needed from a pool of 16, so the loop
    // can finish.
    while (labels.size() < options) {
      std::string label(random_.Pick(kLabels));
      if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(std::move(label));
    }
    // A priced option is never the only one: the free answer stays.
    if (options > 1 && random_.Percent(30)) {
      // Slots count from 0 and slot 0 is left out, so with three options the slot is 1 or 2. In
      // chapter 3 the first priced label reads like "Kiss him #3.1", and the question gets a tag
      // such as PRICE2=4.
      const size_t slot = 1 + random_.Below(options - 1);
      labels[slot] = std::string(random_.Pick(kPricedLabels)) + " #" + std::to_string(chapter_) + "." +
                     std::to_string(++pricedCount_);
      passages_[question].tags.push_back("PRICE" + std::to_string(slot) + "=" +
                                         std::to_string(1 + random_.Below(5)));
    }
    std::vector<size_t> branchEnds;
    for (size_t option = 0; option < options; ++option) {
      const size_t head = passages_.size();
      Passage& first = Add("");
      // Nothing is waiting here, so Add made no link and the labelled one is written by hand.
      // GoOnToNext joins the passages inside a branch, but the last stays unmarked, or the head of
      // the next branch would be linked from it.
      passages_[question].links.push_back({head, labels[option]});
      first.text = Speech(Speaker(), random_.Percent(70));
      const size_t length = random_.Below(3);
      for (size_t i = 0; i < length; ++i) {
        GoOnToNext();
        Passage& next = Add("");
        next.text = Speech(Speaker(), random_.Percent(70));
      }
      branchEnds.push_back(passages_.size() - 1);
    }
    // The branches meet again at whatever comes next.
    open_ = branchEnds;
  }

  // Gives the right answer only when the list is complete, since the last index has its own name.
  // The index at the end keeps the other names apart.
  std::string Name(size_t index) const {
    if (index == 0) return "START";
    if (index + 1 == passages_.size()) return "CHAPTEREND";
    const std::string& prefix = passages_[index].prefix;
    // "Street2" + 30 must not read as "Street" + 230.
    const bool digitEnd = !prefix.empty() && prefix.back() >= '0' && prefix.back() <= '9';
    return prefix + (digitEnd ? "_" : "") + std::to_string(index);
  }

  std::string Write() const {
    std::string out;
    out.reserve(passages_.size() * 320);
    out += "{\"passages\":[";
    for (size_t i = 0; i < passages_.size(); ++i) {
      const Passage& passage = passages_[i];
      const std::string name = Name(i);
      std::string text = passage.text;
      for (size_t link = 0; link < passage.links.size(); ++link) {
        // An empty line sets off the first link and a single break each later one, giving [[Say
        // nothing|Cafe7]] for an answer and [[Cafe7]] for a plain tap.
        text += link == 0 ? "\n\n[[" : "\n[[";
        if (!passage.links[link].label.empty()) text += passage.links[link].label + "|";
        text += Name(passage.links[link].target) + "]]";
      }
      if (i > 0) out += ',';
      out += "\n{\"text\":";
      AppendJsonString(out, text);
      out += ",\"links\":[";
      // The same links again as JSON entries. Both forms come from one list and from Name, so they
      // agree.
      for (size_t link = 0; link < passage.links.size(); ++link) {
        const Link& entry = passage.links[link];
        const std::string target = Name(entry.target);
        if (link > 0) out += ',';
        out += "{\"name\":";
        AppendJsonString(out, entry.label.empty() ? target : entry.label + "|" + target);
        out += ",\"link\":";
        AppendJsonString(out, target);
        out += ",\"pid\":\"" + std::to_string(entry.target + 1) + "\"}";
      }
      out += "],\"name\":";
      AppendJsonString(out, name);
      // Ids count from 1, so START matches the startnode written at the end. Positions form a grid
      // of 40 columns: index 85 is column 5 of row 2, at x 725.5 and y 350.
      out += ",\"pid\":\"" + std::to_string(i + 1) + "\",\"position\":{\"x\":\"" +
             std::to_string(100 + (i % 40) * 125) + ".5\",\"y\":\"" + std::to_string(100 + (i / 40) * 125) +
             "\"},\"tags\":[";
      for (size_t tag = 0; tag < passage.tags.size(); ++tag) {
        if (tag > 0) out += ',';
        AppendJsonString(out, passage.tags[tag]);
      }
      out += "]}";
    }
    out += "\n],\"name\":\"Chapter " + std::to_string(chapter_) +
           "\",\"startnode\":\"1\",\"creator\":\"storygen\",\"creatorVersion\":\"1\",\"ifid\":\"5E1D0C2A-" +
           std::to_string(1000 + chapter_) + "\"}\n";
    return out;
  }

  Random random_;
  int chapter_;
  size_t target_;
  std::vector<Passage> passages_;
  // Indexes of the passages that still need a follower; each Add links and empties them.
  std::vector<size_t> open_;
  // Views into the constant name pool, which outlives the generator.
  std::vector<std::string_view> cast_;
  std::string prefix_ = "Scene";
  size_t sinceScene_ = 0;
  size_t pricedCount_ = 0;
  bool suspense_ = false;
  bool changedClothes_ = false;
};

}  // namespace detail

// One story document for chapter `chapter` (from 1), as the file "CHAPTER<chapter>.txt" holds it.
inline std::string GenerateStoryDocument(int chapter, const StoryGenOptions& options) {
  return detail::Generator(chapter, options).Run();
}

}  // namespace storygen
