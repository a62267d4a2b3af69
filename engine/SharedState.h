// The state that outlives the objects of a scene: blocks of shared fields, one plain struct per block, kept
// for one run of the engine. A block is made from its struct's initialisers the first time it is asked for
// and destroyed with the engine, so every new engine starts clean. The engine knows no block; the game
// defines them (docs/architecture.md, "Shared state").
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class SharedState {
 public:
  SharedState() = default;
  SharedState(const SharedState&) = delete;
  SharedState& operator=(const SharedState&) = delete;
  ~SharedState() { Clear(); }

  // The block of type Block, made on first use.
  template <class Block>
  Block& Get() {
    const size_t slot = SlotOf<Block>();
    if (slot >= blocks_.size()) blocks_.resize(slot + 1);
    if (!blocks_[slot]) blocks_[slot] = std::make_unique<Holder<Block>>();
    return static_cast<Holder<Block>&>(*blocks_[slot]).block;
  }

  // Destroys every block; a block asked for afterwards starts again from its initialisers.
  void Clear();

 private:
  struct AnyBlock {
    virtual ~AnyBlock() = default;
  };
  template <class Block>
  struct Holder final : AnyBlock {
    Block block{};
  };

  // A number per block type, the same in every engine, so a look-up is an index and not a search.
  static size_t NextSlot();
  template <class Block>
  static size_t SlotOf() {
    static const size_t slot = NextSlot();
    return slot;
  }

  std::vector<std::unique_ptr<AnyBlock>> blocks_;  // by slot; empty where a block was not asked for
};

}  // namespace engine
