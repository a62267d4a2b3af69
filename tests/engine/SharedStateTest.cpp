// Shared-state blocks: made on first use, kept across scene changes, destroyed with their engine; and the
// field names classes keep for them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SharedField.h"
#include "tests/engine/TempAssets.h"

namespace engine {
namespace {

// The fields start from values a test can tell apart from later writes, such as gems at 5. The
// destructor leaves its trace in statics, since the block itself is gone by the time a test looks.
struct RunBlock {
  int gems = 5;
  bool showingAd = false;
  float topLimit = 0;
  std::optional<std::string> background;
  std::function<void()> pendingChange;
  ObjectRef overlay;
  static inline int destroyed = 0;
  static inline Engine* destroyedIn = nullptr;
  ~RunBlock() {
    ++destroyed;
    // Asks which engine is current while the block is being destroyed, so the order of the two can
    // be checked afterwards.
    destroyedIn = Engine::TryGet();
  }
};

// The constants carry a member pointer as their type argument and hold no engine or block. A use
// is resolved against the engine current at that moment, so one name can reach different blocks
// over time.
struct Names {
  static constexpr SharedField<&RunBlock::gems> gems{};
  static constexpr SharedField<&RunBlock::showingAd> showingAd{};
  static constexpr SharedField<&RunBlock::topLimit> topLimit{};
  static constexpr SharedField<&RunBlock::background> background{};
  static constexpr SharedField<&RunBlock::pendingChange> pendingChange{};
  static constexpr SharedField<&RunBlock::overlay> overlay{};
};

class SharedStateTest : public ::testing::Test {
 protected:
  SharedStateTest() { files_.Write("assets/Scenes/Next.json", R"({"objects": [{"name": "Arrival"}]})"); }
  std::unique_ptr<Engine> Start() { return std::make_unique<Engine>(files_.Options()); }

 private:
  TempAssets files_{"shared-state"};
};

TEST_F(SharedStateTest, ABlockLivesForOneRunOfItsEngine) {
  // The counter is static and would otherwise carry over blocks destroyed by earlier tests.
  RunBlock::destroyed = 0;
  auto first = Start();
  EXPECT_EQ(RunBlock::destroyed, 0) << "nothing is made before it is asked for";
  first->shared<RunBlock>().gems = 9;
  ASSERT_TRUE(first->scenes().LoadScene("Scenes/Next"));
  first->RunFrame(1.0f / 60);
  EXPECT_EQ(first->shared<RunBlock>().gems, 9) << "a scene change keeps the block";

  // Kept for comparing addresses; after the reset it points at a destroyed engine and must not be
  // dereferenced.
  Engine* dying = first.get();
  first.reset();
  EXPECT_EQ(RunBlock::destroyed, 1);
  EXPECT_EQ(RunBlock::destroyedIn, dying) << "destroyed while its engine is still the current one";

  auto second = Start();
  EXPECT_EQ(second->shared<RunBlock>().gems, 5) << "a new engine starts from the initialisers";
  {
    // The nested engine is current while this scope lasts. The 1 written below goes to its block
    // and disappears with it, so the outer block still reads 5.
    auto nested = Start();
    EXPECT_EQ(Names::gems, 5) << "each engine has its own block";
    Names::gems = 1;
  }
  EXPECT_EQ(Names::gems, 5) << "the engine before is current again, with its own block";
}

TEST_F(SharedStateTest, AFieldNameReadsAndWritesLikeTheField) {
  auto engine = Start();
  // 5 - 2 + 4 gives the 7 expected below.
  Names::gems -= 2;
  Names::gems += 4;
  EXPECT_EQ(Names::gems, 7);
  EXPECT_TRUE(Names::gems < 8);
  EXPECT_EQ(std::to_string(Names::gems), "7");
  EXPECT_EQ(engine->shared<RunBlock>().gems, 7) << "the name is the block's field";

  EXPECT_FALSE(Names::showingAd);
  Names::showingAd = true;
  EXPECT_TRUE(Names::showingAd && !!Names::showingAd);
  Names::topLimit = 0.8f * 1920;
  // The name stands on the right here, so the conversion has to work for either operand: 0.8 *
  // 1920 is 1536.
  EXPECT_TRUE(1000.0f < Names::topLimit);

  EXPECT_EQ(Names::background, std::nullopt);
  Names::background = std::string("CAFE");
  EXPECT_EQ(Names::background, std::optional<std::string>("CAFE"));
  EXPECT_EQ(Names::background ? *Names::background : "-", "CAFE");
  EXPECT_EQ(Names::background->size(), 4u);

  int changes = 0;
  EXPECT_FALSE(Names::pendingChange);
  Names::pendingChange = [&changes] { ++changes; };
  if (Names::pendingChange) Names::pendingChange();
  EXPECT_EQ(changes, 1);

  GameObject* popup = engine->scene().CreateObject("Popup");
  Names::overlay = popup;
  EXPECT_EQ(Names::overlay.get(), popup);
  EXPECT_EQ(Names::overlay->name(), "Popup");
  engine->scene().Destroy(popup);
  // The frame lets the destruction finish before the reference is read.
  engine->RunFrame(1.0f / 60);
  EXPECT_FALSE(Names::overlay) << "a shared reference reads null once its object is gone";
}

TEST_F(SharedStateTest, AFieldNameWithoutAnEngineIsAClearError) {
  // The fixture writes files but starts no engine, so the name has no block to resolve to.
  EXPECT_THROW((void)Names::gems.ref(), std::logic_error);
}

}  // namespace
}  // namespace engine
