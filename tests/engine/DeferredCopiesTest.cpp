// Copies read when first needed (a chapter's passages): they cost their name until something looks inside, the
// playable copy builds its own from the same record in its own place, and a broken record is logged when it is
// built instead of refusing the whole file.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/FileContext.h"
#include "engine/SceneFile.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Stands in the chapter for a component with text and references. A reference such as "@0/1" is a
// path of indices from the root: inside the template it is resolved within the passage, so the
// speaker is the passage's own child, while in a "set" of the prefab it is resolved from the
// chapter, so First's next is Second.
class Waiting : public Component {
 public:
  static void Describe(TypeBuilder<Waiting>& t) {
    t.Name("Waiting")
        .Field("title", &Waiting::title)
        .Field("next", &Waiting::next)
        .Field("speaker", &Waiting::speaker);
  }
  std::string title;
  ObjectRef next;
  CompRef<Waiting> speaker;
  // Left out of Describe, so no file can set it; it counts OnEnable calls only.
  int enabled = 0;

 protected:
  void OnEnable() override { ++enabled; }
};

// "Placed" is moved by the file and "Shown" is active: both are read at once.
const char* const kChapter = R"({"templates": {"Passage": {"name": "Passage", "active": false,
    "components": [{"type": "Waiting", "title": "line", "speaker": "@0/0"}],
    "children": [{"name": "Speaker", "components": [{"type": "Waiting", "title": "nobody"}]}]}},
  "prefab": {"name": "Chapter", "components": [{"type": "Waiting", "next": "@0/0"}], "children": [
    {"template": "Passage", "name": "First", "set": {"Waiting": {"title": "hello", "next": "@0/1"}}},
    {"template": "Passage", "name": "Second", "set": {"Speaker:Waiting": {"title": "Ann"}}},
    {"template": "Passage", "name": "Placed", "position": [1, 2, 3]},
    {"template": "Passage", "name": "Shown", "active": true, "set": {"Waiting": {"title": "now", "next": "@0/1"}}},
    {"template": "Passage", "name": "Broken", "set": {"Waiting": {"colour": "red"}}}]}})";

class DeferredCopiesTest : public EngineFixture {
 protected:
  // The text names the component by the string "Waiting", so the type has to be registered before
  // anything is loaded.
  DeferredCopiesTest() { Registry::Global().Ensure<Waiting>(); }
  std::shared_ptr<GameObject> Load(CopiesBuilt copies) {
    return LoadPrefabText(engine(), kChapter, "Prefabs/Chapter", copies);
  }
  // Finding an object below a passage, or asking it for its component, builds the passage. Checks
  // that something is still unbuilt must therefore come before a call to this for that passage.
  // The path must exist, as the result of Find is used unchecked.
  static Waiting* At(GameObject& root, const std::string& path) { return root.Find(path)->GetComponent<Waiting>(); }
};

TEST_F(DeferredCopiesTest, PassagesWaitUntilNeededAndTheCopyBuildsItsOwn) {
  std::shared_ptr<GameObject> asset = Load(CopiesBuilt::kWhenNeeded);
  ASSERT_TRUE(asset);
  // FindChild goes by name, which an unbuilt passage already has, so looking it up leaves it
  // unbuilt. The inactive state is known early as well.
  for (const char* name : {"First", "Second", "Broken"}) {
    GameObject* passage = asset->FindChild(name);
    EXPECT_FALSE(passage->contentsBuilt()) << name;
    EXPECT_FALSE(passage->activeSelf()) << name;
  }
  EXPECT_TRUE(asset->FindChild("Placed")->contentsBuilt());
  EXPECT_EQ(asset->FindChild("Placed")->transform.localPosition, (Vec3{1, 2, 3}));
  EXPECT_TRUE(asset->FindChild("Shown")->contentsBuilt());
  EXPECT_EQ(asset->GetComponent<Waiting>()->next.get(), asset->Child(0));

  // Broken is copied here too without complaint, because its record is not read until that passage
  // is built.
  GameObject* copy = scene().Instantiate(*asset);
  GameObject* first = copy->Child(0);
  EXPECT_FALSE(first->contentsBuilt()) << "a copy builds no passage";
  EXPECT_EQ(copy->GetComponent<Waiting>()->next.get(), first);

  // Activation is what triggers the build: the components are made from the record first and only
  // then enabled, hence exactly one OnEnable.
  first->SetActive(true);
  ASSERT_TRUE(first->contentsBuilt());
  Waiting* line = first->GetComponent<Waiting>();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->title, "hello");
  EXPECT_EQ(line->enabled, 1) << "built, then activated with its hooks";
  // The record says "@0/1", and it is resolved against the chapter this passage now lives in,
  // although the record was read with the asset.
  EXPECT_EQ(line->next.get(), copy->Child(1)) << "the copy's own sibling, not the asset's";
  EXPECT_EQ(line->speaker.get(), At(*first, "Speaker"));
  EXPECT_FALSE(copy->Child(1)->contentsBuilt()) << "a reference to a passage does not build it";
  EXPECT_EQ(At(*copy, "Second/Speaker")->title, "Ann") << "a look below a passage builds it";
  EXPECT_FALSE(asset->Child(0)->contentsBuilt()) << "the asset stays as read";

  // Closing the copy builds nothing that was never shown.
  GameObject* broken = copy->FindChild("Broken");
  // A weak pointer can tell that the object is gone without keeping it alive; the raw pointer must
  // not be used after the destroy.
  std::weak_ptr<GameObject> brokenLife = broken->weak_from_this();
  scene().DestroyImmediate(copy);
  EXPECT_TRUE(brokenLife.expired());
  // Building Broken would log a line with its name, so the absence of that name shows that closing
  // the copy did not build it.
  for (const std::string& logged : engine().log.Lines()) EXPECT_EQ(logged.find("Broken"), std::string::npos) << logged;
}

TEST_F(DeferredCopiesTest, ABrokenRecordIsLoggedWhenBuiltAndStaysEmpty) {
  // Stays empty if the load does not throw, and the search for "Broken" then fails the test.
  // Otherwise it holds the message that the deferred build has to repeat below.
  std::string refused;
  try {
    Load(CopiesBuilt::kAtLoad);
  } catch (const LoadError& e) {
    refused = e.what();
  }
  ASSERT_NE(refused.find("Broken"), std::string::npos) << "read at once, the file is refused: " << refused;

  std::shared_ptr<GameObject> asset = Load(CopiesBuilt::kWhenNeeded);
  ASSERT_TRUE(asset);
  GameObject* copy = scene().Instantiate(*asset);
  GameObject* broken = copy->FindChild("Broken");
  // The field "colour" is not one Waiting describes, so the build fails here. The failure does not
  // escape from SetActive: the object becomes active with no components and no children.
  broken->SetActive(true);
  EXPECT_TRUE(broken->activeInHierarchy());
  EXPECT_TRUE(broken->components().empty());
  EXPECT_EQ(broken->ChildCount(), 0u);
  bool logged = false;
  for (const std::string& line : engine().log.Lines())
    logged = logged || line == "Failed to load prefab Prefabs/Chapter, object Broken: " + refused;
  EXPECT_TRUE(logged) << "the log names the file, the object and what is wrong, as the whole read would";
  EXPECT_EQ(At(*copy, "First")->title, "hello") << "the other passages are whole";
}

}  // namespace
}  // namespace engine
