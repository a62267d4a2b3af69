// A look-up of a child by name answers from an index once an object has many children; through renames,
// moves, copies, removals and destruction it finds what the walk over the children finds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

class ChildNameIndexTest : public EngineFixture {
 protected:
  // Names are drawn from a small set so that many children share one: the first in child order must win.
  std::string Name(size_t i) { return "P" + std::to_string(i % 23); }

  void ExpectIndexAgreesWithWalk(const GameObject& parent) {
    for (size_t i = 0; i < 30; ++i)
      ASSERT_EQ(parent.FindChild(Name(i)), parent.FindChildByWalk(Name(i))) << parent.Path() << " " << Name(i);
    ASSERT_EQ(parent.FindChild("none"), nullptr);
  }
};

TEST_F(ChildNameIndexTest, RandomTreeChangesKeepTheIndexTrue) {
  std::mt19937 random(5);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  GameObject* chapter = scene().CreateObject("Chapter");
  GameObject* other = scene().CreateObject("Other");
  for (size_t i = 0; i < 60; ++i) scene().CreateObject(Name(pick(40)), chapter);
  ExpectIndexAgreesWithWalk(*chapter);

  for (int step = 0; step < 400; ++step) {
    auto child = [&](GameObject* parent) { return parent->Child(pick(parent->ChildCount())); };
    GameObject* from = pick(2) ? chapter : other;
    if (from->ChildCount() == 0) from = from == chapter ? other : chapter;
    if (from->ChildCount() == 0) {
      scene().CreateObject(Name(pick(40)), from);
      continue;
    }
    switch (pick(6)) {
      case 0:
        child(from)->SetName(Name(pick(40)));
        break;
      case 1:  // to the other parent, or to a root and back
        child(from)->SetParent(from == chapter ? other : chapter);
        break;
      case 2:
        scene().CreateObject(Name(pick(40)), from);
        break;
      case 3:
        scene().Instantiate(*child(from), from == chapter ? other : chapter);
        break;
      case 4:
        scene().DestroyImmediate(child(from));
        break;
      case 5:
        scene().Destroy(child(from));
        RunFrames(1);
        break;
    }
    ExpectIndexAgreesWithWalk(*chapter);
    ExpectIndexAgreesWithWalk(*other);
  }
}

TEST_F(ChildNameIndexTest, CopyOfAChapterHasItsOwnIndex) {
  GameObject* chapter = scene().CreateObject("Chapter");
  for (size_t i = 0; i < 40; ++i) scene().CreateObject("Passage" + std::to_string(i), chapter);
  ASSERT_NE(chapter->FindChild("Passage7"), nullptr);  // the original's index is built
  GameObject* copy = scene().Instantiate(*chapter);
  GameObject* copied = copy->FindChild("Passage7");
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, chapter->FindChild("Passage7")) << "the copy's own child";
  EXPECT_EQ(copied->parent(), copy);

  copied->SetName("Renamed");
  EXPECT_EQ(copy->FindChild("Passage7"), nullptr);
  EXPECT_EQ(copy->FindChild("Renamed"), copied);
  EXPECT_NE(chapter->FindChild("Passage7"), nullptr) << "the original is not renamed";
  EXPECT_EQ(chapter->FindChild("Renamed"), nullptr);

  // A file's override removing a child from a copy being built, outside the scene.
  std::shared_ptr<GameObject> building = CopyObjectTree(*chapter);
  ASSERT_NE(building->FindChild("Passage3"), nullptr);
  building->RemoveChildForCopy(*building->FindChild("Passage3"));
  EXPECT_EQ(building->FindChild("Passage3"), nullptr);
  EXPECT_NE(chapter->FindChild("Passage3"), nullptr);
}

}  // namespace
}  // namespace engine
