/*
 * Checks that Scene::Instantiate copies a whole subtree and what becomes of the references in it.
 * References to objects inside the subtree must lead to their counterparts in the copy, while
 * those to the outside stay as they are. The fixture builds an inactive template whose Body refers
 * to its sibling Hand, to the template's root and to World outside. Each test copies it and
 * compares references, hooks or update counts. Active state decides whether hooks run within
 * Instantiate or wait for activation.
 */
#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// A described record instead of a component, so that references nested in a field, alone or in a
// vector, are covered as well.
struct Pairing {
  ObjectRef who;
  std::string label;
  static void Describe(RecordBuilder<Pairing>& r) {
    r.Field("who", &Pairing::who).Field("label", &Pairing::label);
  }
};

// Holds a reference of every kind a designed field can have.
class Linker : public Component {
 public:
  static void Describe(TypeBuilder<Linker>& t) {
    t.Name("CopyLinker")
        .Field("label", &Linker::label)
        .Field("count", &Linker::count)
        .Field("inside", &Linker::inside)
        .Field("outside", &Linker::outside)
        .Field("partner", &Linker::partner)
        .Field("onDone", &Linker::onDone)
        .Field("list", &Linker::list)
        .Field("pairings", &Linker::pairings)
        .Field("pairing", &Linker::pairing)
        .Op("Ping", &Linker::Ping);
  }

  std::string label;
  int count = 0;
  ObjectRef inside;
  ObjectRef outside;
  CompRef<Linker> partner;
  Event onDone;
  std::vector<ObjectRef> list;
  std::vector<Pairing> pairings;
  Pairing pairing;

  int pings = 0;
  // Taken during Awake, so a test can tell whether references were already repointed when the
  // hooks ran; looking after Instantiate returns would not show that.
  GameObject* insideAtAwake = nullptr;
  static std::vector<std::string>* journal;

  void Ping() { ++pings; }

 protected:
  void Awake() override {
    insideAtAwake = inside.get();
    journal->push_back(gameObject().name() + ".Awake");
  }
  void OnEnable() override { journal->push_back(gameObject().name() + ".OnEnable"); }
};
std::vector<std::string>* Linker::journal = nullptr;

// Counts its updates, to show that a copy is listed for per-frame work in its own right.
class Ticker : public Component {
 public:
  static void Describe(TypeBuilder<Ticker>& t) { t.Name("CopyTicker"); }
  Ticker() { WantsUpdate(); }
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

class InstantiateTest : public EngineFixture {
 protected:
  void SetUp() override {
    // Has to precede the first AddComponent: World is active, so its Linker runs Awake at once and
    // writes through this pointer.
    Linker::journal = &journal;
    world = scene().CreateObject("World");
    worldLinker = world->AddComponent<Linker>();
    original = scene().CreateObject("Template");
    // With the template switched off before its children get components, none of their hooks run
    // during set-up.
    original->SetActive(false);
    // Child 0, with Hand as child 1; the tests find the copies by these indices. Body's references
    // to Hand thus point forward, to an object that comes later in the subtree.
    body = scene().CreateObject("Body", original);
    hand = scene().CreateObject("Hand", original);
    hand->transform.localPosition = {1, 2, 3};
    handLinker = hand->AddComponent<Linker>();
    bodyLinker = body->AddComponent<Linker>();
    bodyLinker->label = "heart";
    bodyLinker->count = 7;
    bodyLinker->inside = hand;
    bodyLinker->outside = world;
    bodyLinker->partner = handLinker;
    // The same call aimed at one target inside and one outside. The names must match those given
    // in Describe, as the operation is looked up by them.
    bodyLinker->onDone.calls = {{hand, "CopyLinker", "Ping", {}}, {world, "CopyLinker", "Ping", {}}};
    // The null entry checks that an empty reference stays null and keeps its place in the list.
    bodyLinker->list = {hand, world, nullptr};
    bodyLinker->pairings = {{hand, "h"}, {world, "w"}};
    // Refers to the root that is itself being copied, which must become the new root.
    bodyLinker->pairing = {original, "root"};
    // Drops the Awake and OnEnable of World, so the tests see only what they cause themselves.
    journal.clear();
  }

  std::vector<std::string> journal;
  GameObject* world = nullptr;
  GameObject* original = nullptr;
  GameObject* body = nullptr;
  GameObject* hand = nullptr;
  Linker* worldLinker = nullptr;
  Linker* handLinker = nullptr;
  Linker* bodyLinker = nullptr;
};

TEST_F(InstantiateTest, CopiesTheSubtreeAndRepointsReferencesThatStayedInside) {
  GameObject* copy = scene().Instantiate(*original);
  ASSERT_NE(copy, original);
  ASSERT_EQ(copy->ChildCount(), 2u);
  GameObject* copyBody = copy->Child(0);
  GameObject* copyHand = copy->Child(1);
  EXPECT_EQ(copyBody->name(), "Body");
  EXPECT_EQ(copyHand->transform.localPosition, (Vec3{1, 2, 3}));
  auto* c = copyBody->GetComponent<Linker>();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c, bodyLinker);
  Linker* copyHandLinker = copyHand->GetComponent<Linker>();

  EXPECT_EQ(c->label, "heart");
  EXPECT_EQ(c->count, 7);
  EXPECT_EQ(c->inside, copyHand);
  EXPECT_EQ(c->outside, world);
  EXPECT_EQ(c->partner, copyHandLinker);
  ASSERT_EQ(c->onDone.calls.size(), 2u);
  EXPECT_EQ(c->onDone.calls[0].target, copyHand);
  EXPECT_EQ(c->onDone.calls[1].target, world);
  ASSERT_EQ(c->list.size(), 3u);
  EXPECT_EQ(c->list[0], copyHand);
  EXPECT_EQ(c->list[1], world);
  EXPECT_EQ(c->list[2], nullptr);
  ASSERT_EQ(c->pairings.size(), 2u);
  EXPECT_EQ(c->pairings[0].who, copyHand);
  EXPECT_EQ(c->pairings[0].label, "h");
  EXPECT_EQ(c->pairings[1].who, world);
  EXPECT_EQ(c->pairing.who, copy);

  EXPECT_EQ(bodyLinker->inside, hand) << "the original keeps its own references";
  EXPECT_EQ(bodyLinker->partner, handLinker);

  copy->SetActive(true);
  // The calls of the copy reach the copied Hand and the shared World. The original Hand stays at
  // zero, which shows the target was really repointed and not merely compared equal.
  c->onDone.Invoke();
  EXPECT_EQ(copyHandLinker->pings, 1);
  EXPECT_EQ(worldLinker->pings, 1);
  EXPECT_EQ(handLinker->pings, 0);
}

TEST_F(InstantiateTest, RuntimeListenersStayWithTheOriginal) {
  int heard = 0;
  // With the designed calls gone, the listener is all the event holds, so an empty event in the
  // copy means the listener was not carried over.
  bodyLinker->onDone.calls.clear();
  bodyLinker->onDone.AddListener([&] { ++heard; });
  GameObject* copy = scene().Instantiate(*original);
  copy->SetActive(true);
  Linker* c = copy->Child(0)->GetComponent<Linker>();
  EXPECT_TRUE(c->onDone.empty());
  c->onDone.Invoke();
  EXPECT_EQ(heard, 0);
  // Shows that the listener does work, so the zero above is not due to a listener that was never
  // attached.
  bodyLinker->onDone.Invoke();
  EXPECT_EQ(heard, 1);
}

TEST_F(InstantiateTest, CopyOfAnInactiveTemplateIsInactiveAndRunsNoHooks) {
  // Hand gets its own inactive flag on top of the inactive root. When the copy's root is
  // activated, only Body wakes and Hand stays off.
  hand->SetActive(false);
  GameObject* copy = scene().Instantiate(*original);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_FALSE(copy->activeInHierarchy());
  EXPECT_TRUE(journal.empty());

  copy->SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"Body.Awake", "Body.OnEnable"}));
  EXPECT_FALSE(copy->Child(1)->activeSelf()) << "own active flags are copied";
}

TEST_F(InstantiateTest, ActiveCopyRunsItsHooksBeforeReturningWithReferencesAlreadyRepointed) {
  original->SetActive(true);
  // Activating the original has just run its own hooks, which would mix with those of the copy.
  journal.clear();
  GameObject* parent = scene().CreateObject("Stage");
  GameObject* copy = scene().Instantiate(*original, parent);
  EXPECT_EQ(copy->parent(), parent);
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Body.Awake", "Body.OnEnable", "Hand.Awake", "Hand.OnEnable"}));
  // Hand comes after Body in the tree, yet Body's Awake already sees the copied Hand. The subtree
  // has to be complete and repointed before the first hook runs.
  EXPECT_EQ(copy->Child(0)->GetComponent<Linker>()->insideAtAwake, copy->Child(1));

  journal.clear();
  parent->SetActive(false);
  scene().Instantiate(*original, parent);
  EXPECT_TRUE(journal.empty()) << "a copy under an inactive parent waits";
}

TEST_F(InstantiateTest, CopiesKeepTheirPerFrameWork) {
  Ticker* ticker = hand->AddComponent<Ticker>();
  original->SetActive(true);
  size_t listed = scene().UpdateListSize();
  GameObject* copy = scene().Instantiate(*original);
  // The original's Ticker is already listed, so exactly one more entry is the copy's. Both then
  // get all three updates, with no frame lost by either.
  EXPECT_EQ(scene().UpdateListSize(), listed + 1);
  RunFrames(3);
  EXPECT_EQ(ticker->updates, 3);
  EXPECT_EQ(copy->Child(1)->GetComponent<Ticker>()->updates, 3);
}

}  // namespace
}  // namespace engine
