#include "engine/SharedState.h"

#include <atomic>

namespace engine {

size_t SharedState::NextSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

void SharedState::Clear() {
  // Taken out first: a block's destructor that reaches shared state finds a fresh block, not a dying one.
  std::vector<std::unique_ptr<AnyBlock>> dying = std::move(blocks_);
  blocks_.clear();
  dying.clear();
}

}  // namespace engine
