/*
 * Checks how a scene answers look-ups by name, path, child position and component type while its
 * tree is being reshaped. LookupTest builds one small tree with three objects called Menu and an
 * inactive branch, so both tree order and activity decide which object is the right answer. The
 * component tests put Marker on chosen objects, then read its counters or compare pointers. The
 * look-up by type name is also held against FirstInWalk, a plain recursion over the same tree,
 * after each step of a script whose steps build on one another.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string_view>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// The plain walk the index by type stands in for: roots in order, an object's components before its children.
Component* FirstInWalk(const GameObject& object, std::string_view typeName) {
  if (Component* own = object.GetComponentByTypeName(typeName)) return own;
  // A child's whole subtree is searched before the next child, so a component on Deep is found
  // before one on Root's second Menu.
  for (auto& child : object.children())
    if (Component* found = FirstInWalk(*child, typeName)) return found;
  return nullptr;
}

Component* FirstInWalk(const Scene& scene, std::string_view typeName) {
  for (auto& root : scene.roots())
    if (Component* found = FirstInWalk(*root, typeName)) return found;
  return nullptr;
}

class Marker : public Component {
 public:
  // The registered name differs from the class name, so look-ups by text have to ask for
  // LookupMarker.
  static void Describe(TypeBuilder<Marker>& t) { t.Name("LookupMarker"); }
  int enables = 0, disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Root
//   Menu
//     Hidden (inactive)
//       Deep
//   Menu (a second one, later in child order)
// Other
//   Menu
class LookupTest : public EngineFixture {
 protected:
  void SetUp() override {
    // Creation order fixes the order the tests rely on: menu is child 0 of Root, secondMenu is
    // child 1, and Root comes before Other among the roots.
    root = scene().CreateObject("Root");
    menu = scene().CreateObject("Menu", root);
    hidden = scene().CreateObject("Hidden", menu);
    deep = scene().CreateObject("Deep", hidden);
    secondMenu = scene().CreateObject("Menu", root);
    other = scene().CreateObject("Other");
    otherMenu = scene().CreateObject("Menu", other);
    // Only Hidden's own flag is cleared. Deep keeps its flag and is inactive through its parent.
    hidden->SetActive(false);
  }
  GameObject *root, *menu, *hidden, *deep, *secondMenu, *other, *otherMenu;
};

TEST_F(LookupTest, FindByNameSeesOnlyActiveObjectsInTreeOrder) {
  EXPECT_EQ(scene().FindByName("Menu"), menu);
  EXPECT_EQ(scene().FindByName("Hidden"), nullptr);
  EXPECT_EQ(scene().FindByName("Deep"), nullptr) << "a child of an inactive object is inactive too";
  EXPECT_EQ(scene().FindByName("Nobody"), nullptr);
  // Switching off the best match each time exposes the next one: first Root's second Menu, then,
  // with all of Root off, the Menu under Other.
  menu->SetActive(false);
  EXPECT_EQ(scene().FindByName("Menu"), secondMenu);
  root->SetActive(false);
  EXPECT_EQ(scene().FindByName("Menu"), otherMenu);
  // Hidden's own flag is on again, but Menu and Root above it are still off, so Deep stays out of
  // reach until both are switched back on.
  hidden->SetActive(true);
  EXPECT_EQ(scene().FindByName("Deep"), nullptr);
  root->SetActive(true);
  menu->SetActive(true);
  EXPECT_EQ(scene().FindByName("Deep"), deep);
}

TEST_F(LookupTest, PathsReachInactiveObjects) {
  struct Case {
    const char* path;
    GameObject* expected;
  };
  const Case cases[] = {
      {"Root", root},
      {"Root/Menu", menu},
      {"Root/Menu/Hidden/Deep", deep},
      {"Other/Menu", otherMenu},
      {"Root/Nobody", nullptr},
      {"Nobody", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(scene().FindPath(c.path), c.expected) << c.path;
  // A path given to an object starts at its children, so Menu does not name itself here.
  EXPECT_EQ(menu->Find("Hidden/Deep"), deep);
  EXPECT_EQ(root->FindChild("Menu"), menu) << "the first in child order";
  EXPECT_EQ(root->FindChild("Hidden"), nullptr) << "direct children only";
  EXPECT_EQ(deep->Path(), "Root/Menu/Hidden/Deep");
}

TEST_F(LookupTest, ChildrenByPosition) {
  EXPECT_EQ(root->ChildCount(), 2u);
  EXPECT_EQ(root->Child(0), menu);
  EXPECT_EQ(root->Child(1), secondMenu);
  EXPECT_EQ(root->Child(2), nullptr);
  EXPECT_EQ(secondMenu->SiblingIndex(), 1u);
  EXPECT_EQ(other->SiblingIndex(), 1u) << "roots count among the scene's roots";
}

TEST_F(LookupTest, SetParentKeepsTheLocalTransformAndWorldPositionFollowsParents) {
  root->transform.localPosition = {10, 0, 0};
  root->transform.localScale = {2, 2, 1};
  other->transform.localPosition = {1, 2, 0};
  other->SetParent(root);
  EXPECT_EQ(other->parent(), root);
  EXPECT_EQ(other->transform.localPosition, (Vec3{1, 2, 0}));
  // World position is the parent's position plus its scale times the local one: x = 10 + 2 * 1 =
  // 12, y = 0 + 2 * 2 = 4.
  EXPECT_EQ(other->position(), (Vec3{12, 4, 0}));
  EXPECT_EQ(otherMenu->Path(), "Root/Other/Menu");
  EXPECT_EQ(scene().roots().size(), 1u);

  other->SetPosition({0, 0, 0});
  // Setting a world position solves the same sum backwards: x = (0 - 10) / 2 = -5.
  EXPECT_EQ(other->transform.localPosition, (Vec3{-5, 0, 0}));
  EXPECT_EQ(other->position(), (Vec3{0, 0, 0}));

  other->SetParent(nullptr);
  EXPECT_EQ(other->parent(), nullptr);
  EXPECT_EQ(scene().roots().size(), 2u);
  EXPECT_EQ(other->transform.localPosition, (Vec3{-5, 0, 0}));

  // Deep lies below Root, so this move would close a loop. The call leaves Root where it was.
  root->SetParent(deep);
  EXPECT_EQ(root->parent(), nullptr) << "no cycles";
}

TEST_F(LookupTest, SetParentRunsTheHooksOfTheNewPlace) {
  Marker* marker = other->AddComponent<Marker>();
  // Other is active when Marker is added, which counts as the first enable. Moving under inactive
  // Hidden gives the one disable, and returning to the roots gives the second enable.
  other->SetParent(hidden);
  EXPECT_FALSE(other->activeInHierarchy());
  EXPECT_EQ(marker->disables, 1);
  other->SetParent(nullptr);
  EXPECT_TRUE(other->activeInHierarchy());
  EXPECT_EQ(marker->enables, 2);
  EXPECT_EQ(scene().FindByName("Other"), other);

  // An object outside any scene (a loaded prefab's objects are): moving under it leaves the scene.
  auto outside = std::make_shared<GameObject>("Outside");
  other->SetParent(outside.get());
  EXPECT_FALSE(other->activeInHierarchy());
  EXPECT_EQ(other->scene(), nullptr);
  EXPECT_EQ(marker->disables, 2);
  EXPECT_EQ(scene().FindPath("Other"), nullptr);
}

TEST_F(LookupTest, ComponentLookUps) {
  Marker* deepMarker = deep->AddComponent<Marker>();
  Marker* otherMarker = otherMenu->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr) << "inactive objects are skipped";
  // Passing true lets the search enter inactive objects, which is how it gets through Hidden to
  // Deep.
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), deepMarker);
  EXPECT_EQ(scene().FindComponent<Marker>(), otherMarker);
  EXPECT_EQ(scene().FindComponent<Marker>(true), deepMarker);
  // The search upwards begins at the object itself: the Marker is on otherMenu, and its parent
  // Other has none.
  EXPECT_EQ(otherMenu->GetComponentInParent<Marker>(), otherMarker);
  EXPECT_EQ(other->GetComponentByTypeName("LookupMarker"), nullptr);
  EXPECT_EQ(otherMenu->GetComponentByTypeName("LookupMarker"), otherMarker);
}

TEST_F(LookupTest, FirstComponentOfATypeFollowsTheTreeAsItChanges) {
  auto first = [&] { return scene().FindComponentOfType("LookupMarker"); };
  auto walked = [&] { return FirstInWalk(scene(), "LookupMarker"); };
  EXPECT_EQ(first(), nullptr);
  EXPECT_EQ(scene().FindComponentOfType("NoSuchType"), nullptr);

  otherMenu->AddComponent<Marker>();
  Marker* onSecondMenu = secondMenu->AddComponent<Marker>();
  EXPECT_EQ(first(), onSecondMenu) << "Root before Other";
  Marker* deepest = deep->AddComponent<Marker>();
  EXPECT_EQ(first(), deepest) << "inactive, and earlier in the walk than Root's second Menu";
  deepest->SetEnabled(false);
  EXPECT_EQ(first(), deepest) << "disabled components count";

  // Added after the Marker on Deep, yet found first: the place in the tree decides, not the order
  // of adding.
  Marker* onRoot = root->AddComponent<Marker>();
  root->AddComponent<Marker>();
  EXPECT_EQ(first(), onRoot) << "the first of the object's own, before its children's";

  // Each change of the tree, then the index against the walk.
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  GameObject* copy = nullptr;
  auto outside = std::make_shared<GameObject>("Outside");
  // Order matters here. The third step fills copy and the ninth uses it; the lambdas capture by
  // reference, so they read the value copy has when they run.
  const Step steps[] = {
      {"moving Root under Other", [&] { root->SetParent(otherMenu); }},
      {"moving it back to the roots", [&] { root->SetParent(nullptr); }},
      {"copying Root", [&] { copy = scene().Instantiate(*root); }},
      {"copying a subtree under Other", [&] { scene().Instantiate(*menu, other); }},
      {"marking Other's Menu for destruction", [&] { scene().Destroy(otherMenu); }},
      {"the end of that frame", [&] { RunFrames(1); }},
      {"marking Root for destruction", [&] { scene().Destroy(root); }},
      {"the end of that frame", [&] { RunFrames(1); }},
      {"moving the copy outside the scene", [&] { copy->SetParent(outside.get()); }},
      {"destroying Other at once", [&] { scene().DestroyImmediate(other); }},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(first(), walked()) << "after " << step.what;
  }
  // Once the copy of Root has left, the last Marker in the scene sits in the copied Menu under
  // Other, and it goes with Other in the final step.
  EXPECT_EQ(first(), nullptr) << "nothing of the type is left in the scene";
}

TEST_F(LookupTest, DestroyedComponentsOfATypeAreFoundUntilTheEndOfTheFrame) {
  Marker* kept = otherMenu->AddComponent<Marker>();
  Marker* doomed = deep->AddComponent<Marker>();
  // Destroy only marks Root. Its Marker still comes first in the walk until the frame ends, and
  // then the one under Other takes its place.
  scene().Destroy(root);
  EXPECT_EQ(scene().FindComponentOfType("LookupMarker"), doomed);
  RunFrames(1);
  EXPECT_EQ(scene().FindComponentOfType("LookupMarker"), kept);
}

}  // namespace
}  // namespace engine
