// The list of children active in the hierarchy follows every change of the tree, and the UI hit test that
// walks it answers as the plain walk over every object does.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Compares the engine's kept lists of active children with lists worked out afresh from the whole
// tree.
class ActiveChildrenTest : public EngineFixture {
 protected:
  // Every object below the roots, in tree order.
  std::vector<GameObject*> AllObjects() {
    std::vector<GameObject*> all;
    std::vector<GameObject*> stack;
    // The stack gives back the last object pushed first, so roots and children go on in reverse:
    // for children A, B it pushes B, then A, and A is visited first, with its whole subtree before
    // B.
    for (auto it = scene().roots().rbegin(); it != scene().roots().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      all.push_back(o);
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(it->get());
    }
    return all;
  }
  // The expected list is the children filtered by activeInHierarchy, in child order, so a wrong
  // order fails as well as a wrong member. A failed ASSERT leaves only this helper; the calling
  // test goes on.
  void ExpectListsFollowTheTree() {
    for (GameObject* o : AllObjects()) {
      std::vector<GameObject*> expected;
      for (auto& child : o->children())
        if (child->activeInHierarchy()) expected.push_back(child.get());
      ASSERT_EQ(o->activeChildren(), expected) << o->Path();
    }
  }
};

TEST_F(ActiveChildrenTest, ListFollowsActivationMovesCopiesAndDestruction) {
  GameObject* root = scene().CreateObject("Root");
  GameObject* a = scene().CreateObject("A", root);
  GameObject* b = scene().CreateObject("B", root);
  GameObject* c = scene().CreateObject("C", root);
  scene().CreateObject("A1", a);
  ExpectListsFollowTheTree();

  b->SetActive(false);
  EXPECT_EQ(root->activeChildren(), (std::vector<GameObject*>{a, c}));
  b->SetActive(true);
  EXPECT_EQ(root->activeChildren(), (std::vector<GameObject*>{a, b, c})) << "back in child order";

  a->SetParent(c);  // an active object moving between active parents
  EXPECT_EQ(root->activeChildren(), (std::vector<GameObject*>{b, c}));
  EXPECT_EQ(c->activeChildren(), (std::vector<GameObject*>{a}));
  // Switching the root off makes its children inactive in the hierarchy though their own switches
  // stay on, so its list empties and fills again with b and c.
  root->SetActive(false);
  EXPECT_TRUE(root->activeChildren().empty());
  root->SetActive(true);
  ExpectListsFollowTheTree();

  GameObject* copy = scene().Instantiate(*c, root);
  EXPECT_EQ(root->activeChildren().back(), copy);
  // The frame run after Destroy lets the removal take effect before the list is read.
  scene().Destroy(b);
  RunFrames(1);
  EXPECT_EQ(root->activeChildren(), (std::vector<GameObject*>{c, copy}));
  ExpectListsFollowTheTree();
}

TEST_F(ActiveChildrenTest, RandomChangesKeepTheListAndTheHitTestAgreesWithThePlainWalk) {
  // The fixed seed makes every run repeat the same changes, so a failing step number can be
  // reproduced.
  std::mt19937 random(17);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  GameObject* canvasObject = scene().CreateObject("Canvas");
  canvasObject->AddComponent<Canvas>();
  std::vector<GameObject*> objects{canvasObject};
  for (int i = 0; i < 120; ++i) {
    GameObject* o = scene().CreateObject("O" + std::to_string(i), objects[pick(objects.size())]);
    auto* rect = o->AddComponent<RectTransform>();
    rect->sizeDelta = {static_cast<float>(100 + pick(900)), static_cast<float>(100 + pick(1700))};
    rect->anchoredPosition = {static_cast<float>(pick(400)) - 200, static_cast<float>(pick(800)) - 400};
    if (pick(2) == 0) o->AddComponent<Image>();
    objects.push_back(o);
  }
  // Scaled parents, objects without a rectangle and a nested canvas: the hit test carries rectangles down.
  for (int i = 0; i < 30; ++i) {
    GameObject* o = scene().CreateObject("X" + std::to_string(i), objects[pick(objects.size())]);
    if (i % 3 != 0) {
      auto* rect = o->AddComponent<RectTransform>();
      rect->sizeDelta = {static_cast<float>(100 + pick(900)), static_cast<float>(100 + pick(1700))};
      // The lower anchors fall in 0 to 0.4 and the upper ones in 0.5 to 0.9, so no rectangle has
      // its anchors crossed.
      rect->anchorMin = {0.1f * static_cast<float>(pick(5)), 0.1f * static_cast<float>(pick(5))};
      rect->anchorMax = {0.5f + 0.1f * static_cast<float>(pick(5)), 0.5f + 0.1f * static_cast<float>(pick(5))};
      o->AddComponent<Image>();
    }
    if (i % 4 == 1) o->transform.localScale = {0.5f + 0.25f * static_cast<float>(pick(4)), 1.5f, 1};
    if (i == 10) o->AddComponent<Canvas>();
    objects.push_back(o);
  }
  for (int step = 0; step < 400; ++step) {
    // Index 0 is the canvas, which is left out so that it is never hidden, moved or copied. With
    // the first 151 objects the pick lands on 1 to 150.
    GameObject* o = objects[1 + pick(objects.size() - 1)];
    switch (pick(4)) {
      case 0:
      case 1: o->SetActive(!o->activeSelf()); break;
      case 2: o->SetParent(objects[pick(objects.size())]); break;  // refused when it would make a cycle
      // Only the top of the copied subtree joins the pool; its descendants are still checked, as
      // the helper walks the tree itself. Nothing is destroyed in this test, so the pointers in
      // the pool stay valid.
      case 3: objects.push_back(scene().Instantiate(*o, o->parent())); break;
    }
    ExpectListsFollowTheTree();
    for (int probe = 0; probe < 5; ++probe) {
      // Probes stay on the 1080 x 1920 screen: x from 0 to 1079, y from 0 to 1919.
      Vec2 pixel{static_cast<float>(pick(1080)), static_cast<float>(pick(1920))};
      ASSERT_EQ(engine().events().RaycastUI(pixel), engine().events().RaycastUIVisitingEveryObject(pixel))
          << "step " << step;
    }
  }
}

}  // namespace
}  // namespace engine
