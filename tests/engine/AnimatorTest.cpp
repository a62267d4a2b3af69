/*
 * Checks that an Animator changes state only to one it lists, and that its truth parameters are
 * kept by exact name.
 */
#include <gtest/gtest.h>

#include "engine/Animator.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

class AnimatorTest : public EngineFixture {
 protected:
  // The object is inactive while the component is added and filled in, so the states and the
  // default are already there when it is first activated.
  Animator* MakeAnimator() {
    GameObject* object = scene().CreateObject("Lina");
    object->SetActive(false);
    auto* animator = object->AddComponent<Animator>();
    animator->states = {"Idle", "Smile", "Cry"};
    animator->defaultState = "Idle";
    object->SetActive(true);
    return animator;
  }
};

TEST_F(AnimatorTest, PlayingAStateItDoesNotHaveKeepsTheCurrentOne) {
  Animator* animator = MakeAnimator();
  EXPECT_EQ(animator->currentState(), "Idle") << "starts in its default state";
  animator->Play("Smile");
  EXPECT_EQ(animator->currentState(), "Smile");
  animator->Play("Laugh");
  EXPECT_EQ(animator->currentState(), "Smile");
  animator->Play("");
  EXPECT_EQ(animator->currentState(), "Smile");
  // Only "Smile" has counted so far: neither the start in "Idle" nor the two refused names,
  // "Laugh" and the empty one, add to the count.
  EXPECT_EQ(animator->playCount(), 1);
  EXPECT_TRUE(animator->Call("Play", std::string("Cry"))) << "a registered operation, for events and scripts";
  EXPECT_EQ(animator->currentState(), "Cry");
  EXPECT_FALSE(animator->HasState("Laugh"));
}

TEST_F(AnimatorTest, TruthParametersByName) {
  Animator* animator = MakeAnimator();
  EXPECT_FALSE(animator->GetBool("isHappy")) << "an unset parameter reads false";
  animator->SetBool("isHappy", true);
  animator->SetBool("isSad", false);
  EXPECT_TRUE(animator->GetBool("isHappy"));
  EXPECT_FALSE(animator->GetBool("isSad"));
  EXPECT_FALSE(animator->GetBool("IsHappy")) << "names are case-sensitive";
  // Setting false after true must overwrite the kept value, not merely leave the name known.
  animator->SetBool("isHappy", false);
  EXPECT_FALSE(animator->GetBool("isHappy"));
}

}  // namespace
}  // namespace engine
