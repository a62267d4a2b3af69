/*
 * Checks when destruction takes effect and which hooks it runs. Scene::Destroy only marks an
 * object; it stays findable until a phase after rendering in the same frame, where OnDisable and
 * OnDestroy run and references turn null. Mortal writes its hooks to a journal owned by the
 * fixture, and the tests compare whole journals, so both order and count matter. A frame has to
 * run between Destroy and any check of its results.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Logs its two closing hooks and can destroy another object from within its own OnDestroy. It asks
// for per-frame work so that its removal from the update list can be counted.
class Mortal : public Component {
 public:
  static void Describe(TypeBuilder<Mortal>& t) {
    t.Name("DestroyMortal").Field("takesAlong", &Mortal::takesAlong);
  }
  Mortal() { WantsUpdate(); }
  ObjectRef takesAlong;  // destroyed from this one's OnDestroy
  // Points into the running test's fixture. SetUp sets it before any Mortal exists, because the
  // hooks use it unchecked.
  static std::vector<std::string>* journal;

 protected:
  void OnDisable() override { journal->push_back(gameObject().name() + ".OnDisable"); }
  void OnDestroy() override {
    journal->push_back(gameObject().name() + ".OnDestroy");
    // The reference reads null when unset or when its object is already gone, which ends a chain
    // of destructions.
    if (takesAlong) gameObject().scene()->Destroy(takesAlong.get());
  }
};
std::vector<std::string>* Mortal::journal = nullptr;

class DestroyTest : public EngineFixture {
 protected:
  void SetUp() override { Mortal::journal = &journal; }
  std::vector<std::string> journal;
  using Lines = std::vector<std::string>;
};

TEST_F(DestroyTest, LookUpsSeeTheObjectUntilTheEndOfTheFrame) {
  GameObject* parent = scene().CreateObject("Parent");
  GameObject* child = scene().CreateObject("Child", parent);
  child->AddComponent<Mortal>();
  struct Seen {
    // Each starts at the value that fails its check, so the test cannot pass if the render
    // callback never ran.
    bool byName = false, byPath = false, inTree = false, marked = false, hooksRan = true;
  } seen;
  // Destroy is called at the start of the frame and the render callback looks later in that same
  // frame, between the marking and the destruction phase.
  int handler = engine().AddFrameStartHandler([&] { scene().Destroy(child); });
  engine().render = [&] {
    seen.byName = scene().FindByName("Child") == child;
    seen.byPath = scene().FindPath("Parent/Child") == child;
    seen.inTree = parent->ChildCount() == 1;
    seen.marked = child->IsDestroyed();
    seen.hooksRan = !journal.empty();
  };
  ObjectRef ref = child;
  RunFrames(1);
  // Both callbacks capture locals of this test by reference, and the handler would also pass a
  // dead child to Destroy in another frame, so they are taken out before the test goes on.
  engine().RemoveFrameStartHandler(handler);
  engine().render = nullptr;

  EXPECT_TRUE(seen.byName);
  EXPECT_TRUE(seen.byPath);
  EXPECT_TRUE(seen.inTree);
  EXPECT_TRUE(seen.marked);
  EXPECT_FALSE(seen.hooksRan) << "hooks wait for the destruction phase";
  EXPECT_EQ(journal, (Lines{"Child.OnDisable", "Child.OnDestroy"}));
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(parent->ChildCount(), 0u);
  EXPECT_EQ(scene().FindByName("Child"), nullptr);
}

TEST_F(DestroyTest, DestroyingAParentTakesItsChildrenAndReferencesReadNull) {
  GameObject* parent = scene().CreateObject("Parent");
  GameObject* child = scene().CreateObject("Child", parent);
  GameObject* grandchild = scene().CreateObject("Grandchild", child);
  parent->AddComponent<Mortal>();
  child->AddComponent<Mortal>();
  CompRef<Mortal> grandchildMortal = grandchild->AddComponent<Mortal>();
  ObjectRef parentRef = parent, childRef = child;
  RunFrames(1);
  size_t listed = scene().UpdateListSize();

  scene().Destroy(parent);
  EXPECT_TRUE(journal.empty());
  RunFrames(1);
  // Disabling goes from the parent down and is finished for the whole subtree before OnDestroy
  // runs from the deepest object up. A parent's OnDestroy therefore comes after those of its
  // children.
  EXPECT_EQ(journal, (Lines{"Parent.OnDisable", "Child.OnDisable", "Grandchild.OnDisable",
                            "Grandchild.OnDestroy", "Child.OnDestroy", "Parent.OnDestroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandchildMortal);
  // One entry for each of the three Mortals.
  EXPECT_EQ(scene().UpdateListSize(), listed - 3);
  EXPECT_TRUE(scene().roots().empty());
}

TEST_F(DestroyTest, DestroyCalledFromOnDestroyIsDoneInTheSamePhase) {
  GameObject* first = scene().CreateObject("First");
  GameObject* second = scene().CreateObject("Second");
  GameObject* third = scene().CreateObject("Third");
  // First takes Second along and Second takes Third, so each destruction is requested only while
  // the phase is already running. One frame has to clear all three, each object finishing both
  // hooks before the next begins.
  first->AddComponent<Mortal>()->takesAlong = second;
  second->AddComponent<Mortal>()->takesAlong = third;
  third->AddComponent<Mortal>();
  scene().Destroy(first);
  scene().Destroy(first);  // twice is once
  RunFrames(1);
  EXPECT_EQ(journal, (Lines{"First.OnDisable", "First.OnDestroy", "Second.OnDisable", "Second.OnDestroy",
                            "Third.OnDisable", "Third.OnDestroy"}));
  EXPECT_TRUE(scene().roots().empty());
}

TEST_F(DestroyTest, ObjectThatWasNeverActiveGetsNoHooks) {
  GameObject* sleeper = scene().CreateObject("Sleeper");
  // Switching off has to come before AddComponent, since a component added to an active object is
  // awoken at once and would then be owed an OnDestroy.
  sleeper->SetActive(false);
  sleeper->AddComponent<Mortal>();
  scene().Destroy(sleeper);
  RunFrames(1);
  EXPECT_TRUE(journal.empty()) << "OnDestroy only follows an Awake";
  EXPECT_TRUE(scene().roots().empty());
}

// Destruction skips what was never active; an object that was, moved under a hidden parent that never was,
// still gets its OnDestroy, as does one that was active once and hidden since.
TEST_F(DestroyTest, AwokenObjectsUnderNeverActiveParentsGetOnDestroy) {
  GameObject* chapter = scene().CreateObject("Chapter");
  GameObject* hidden = scene().CreateObject("Hidden", chapter);
  hidden->SetActive(false);
  GameObject* shown = scene().CreateObject("Shown", chapter);
  shown->AddComponent<Mortal>();
  // Its Mortal was added while the object was active, so it has been awoken; only the OnDisable
  // happens here.
  shown->SetActive(false);
  GameObject* deep = scene().CreateObject("Deep", hidden);
  deep->AddComponent<Mortal>();  // never active: no hooks
  GameObject* mover = scene().CreateObject("Mover");
  mover->AddComponent<Mortal>();
  GameObject* box = scene().CreateObject("Box", chapter);
  box->SetActive(false);
  GameObject* inner = scene().CreateObject("Inner", box);
  // The mover was awoken as an active root and now sits below Inner, which was created under the
  // inactive Box. A destruction that skipped Inner's whole branch would lose its OnDestroy.
  mover->SetParent(inner);
  journal.clear();

  scene().Destroy(chapter);
  RunFrames(1);
  // There is no OnDisable in the list because both objects were already switched off before the
  // journal was cleared.
  EXPECT_EQ(journal, (Lines{"Shown.OnDestroy", "Mover.OnDestroy"}));
}

}  // namespace
}  // namespace engine
