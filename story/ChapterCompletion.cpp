#include "story/ChapterCompletion.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/TextCase.h"
#include "story/MessageText.h"

namespace story {

// The passages by name, for following links: the first passage of a name wins. Open addressing over the
// passage indices; chapters have thousands of passages, and a node per name would cost more than the look-ups.
class ChapterCompletion::PassageIndex {
 public:
  explicit PassageIndex(std::span<const DocumentPassage> passages) : passages_(passages) {
    const size_t capacity = std::bit_ceil(std::max<size_t>(16, passages.size() * 2));
    slots_.assign(capacity, Slot{});
    mask_ = capacity - 1;
    for (size_t i = 0; i < passages.size(); ++i) {
      const uint64_t hash = Hash(passages[i].name);
      for (size_t at = hash & mask_;; at = (at + 1) & mask_) {
        Slot& slot = slots_[at];
        if (slot.passage == kNoPassage) {
          slot = {hash, static_cast<int>(i)};
          break;
        }
        if (slot.hash == hash && passages_[static_cast<size_t>(slot.passage)].name == passages[i].name) break;
      }
    }
  }

  int Find(std::string_view name) const {
    const uint64_t hash = Hash(name);
    for (size_t at = hash & mask_;; at = (at + 1) & mask_) {
      const Slot& slot = slots_[at];
      if (slot.passage == kNoPassage) return kNoPassage;
      if (slot.hash == hash && passages_[static_cast<size_t>(slot.passage)].name == name) return slot.passage;
    }
  }

 private:
  struct Slot {
    uint64_t hash = 0;
    int passage = kNoPassage;
  };

  // Eight bytes at a time, the last eight overlapping the ones before: passage names are short, and a
  // byte-by-byte hash would cost more than the rest of a look-up.
  static uint64_t Hash(std::string_view text) {
    const char* at = text.data();
    const size_t size = text.size();
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ size;
    const auto mix = [&hash](uint64_t word) {
      hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
      hash ^= hash >> 31;
    };
    if (size >= 8) {
      for (size_t offset = 0; offset + 8 < size; offset += 8) mix(Load<uint64_t>(at + offset));
      mix(Load<uint64_t>(at + size - 8));
    } else if (size >= 4) {
      mix(Load<uint32_t>(at) | uint64_t{Load<uint32_t>(at + size - 4)} << 32);
    } else if (size > 0) {
      mix(uint64_t{static_cast<unsigned char>(at[0])} | uint64_t{static_cast<unsigned char>(at[size / 2])} << 8 |
          uint64_t{static_cast<unsigned char>(at[size - 1])} << 16);
    }
    hash *= 0x94D049BB133111EBull;
    return hash ^ (hash >> 29);
  }

  template <class Word>
  static Word Load(const char* at) {
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
  }

  std::span<const DocumentPassage> passages_;
  std::vector<Slot> slots_;
  size_t mask_ = 0;
};

ChapterCompletion::ChapterCompletion(const StoryDocument& document, std::span<const std::string> templateLinks,
                                     const PassageTextOptions& options)
    : document_(document), templateLinks_(templateLinks), options_(options) {
  const auto passages = document.Passages();
  byName_ = std::make_unique<PassageIndex>(passages);
  for (size_t i = 0; i < passages.size(); ++i)
    if (engine::UpperInvariantEquals(passages[i].name, "START")) firstPassage_ = static_cast<int>(i);
}

ChapterCompletion::~ChapterCompletion() = default;

void ChapterCompletion::AddProblem(size_t index, std::string_view message) {
  problems_.push_back(Joined({document_.Passages()[index].name, ": ", message}));
}

const PassageCompletion& ChapterCompletion::Complete(size_t index, const PassageFields& record) {
  linkTargets_.clear();
  const auto linkTo = [&](std::string_view target) {
    const int found = byName_->Find(target);
    if (found == kNoPassage) AddProblem(index, Joined({"link to missing passage ", Quoted(target)}));
    linkTargets_.push_back(found);
  };
  if (record.links) {
    for (const std::string& target : *record.links) linkTo(target);
  } else {
    for (const std::string& target : templateLinks_) linkTo(target);
  }
  CompletePassage(document_.Passages()[index], record.tagValues, options_, result_);
  for (const std::string& error : result_.errors) AddProblem(index, error);
  return result_.completion;
}

}  // namespace story
