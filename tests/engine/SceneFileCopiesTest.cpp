// Templates of a file and the overrides of copies ("remove", "set"): copies are independent of their template
// and of each other, removed objects read as null, set references resolve like every other reference.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "tests/CaseName.h"
#include "tests/engine/TempAssets.h"

namespace engine {
namespace {

// Has the kinds of field that the overrides below touch: plain values, references to an object or
// a component, and a list of references.
class CopyKinds : public Component {
 public:
  // The JSON must use these texts: "CopyKinds" as a component's "type" and after the colon in a
  // "set" key, the field names as keys. A renamed text breaks the templates and the expected
  // messages below.
  static void Describe(TypeBuilder<CopyKinds>& t) {
    t.Name("CopyKinds")
        .Field("title", &CopyKinds::title)
        .Field("count", &CopyKinds::count)
        .Field("target", &CopyKinds::target)
        .Field("partner", &CopyKinds::partner)
        .Field("next", &CopyKinds::next)
        .Field("targets", &CopyKinds::targets);
  }
  std::string title;
  int count = 0;
  ObjectRef target;
  CompRef<CopyKinds> partner;
  ObjectRef next;
  std::vector<ObjectRef> targets;
};

// A passage: its component points at its own Body by index and at its Speaker's component by name.
const char* const kPassageTemplate = R"("Passage": {"name": "Passage",
    "components": [{"type": "CopyKinds", "title": "line", "target": "@0/0/1",
                    "partner": "Passage/Content/Speaker"}],
    "children": [{"name": "Content", "children": [
      {"name": "Speaker", "components": [{"type": "CopyKinds", "title": "nobody"}]},
      {"name": "Body", "components": [{"type": "CopyKinds", "title": "..."}]}]}]})";

// Puts the passage template in place of the first PASSAGE. The mark must be there: without it find
// gives npos and replace throws std::out_of_range. Only capitals match, so "template": "Passage"
// in the same text is left alone.
std::string WithPassage(const std::string& text) {
  std::string out = text;
  const std::string mark = "PASSAGE";
  out.replace(out.find(mark), mark.size(), kPassageTemplate);
  return out;
}

// Runs an engine over a folder with one prefab, Card; chapters are passed in as text. GoogleTest
// builds a new fixture for each test, so overrides made in one can't reach the next.
class SceneFileCopiesTest : public ::testing::Test {
 protected:
  SceneFileCopiesTest() {
    // Has to come before the first file that names "CopyKinds" is loaded.
    Registry::Global().Ensure<CopyKinds>();
    // The root's "@0/0" is its own first child, Badge. The instance test removes Badge and expects
    // this reference to read null.
    files_.Write("assets/Prefabs/Card.json", R"({"prefab": {"name": "Card",
      "components": [{"type": "CopyKinds", "title": "card", "target": "@0/0"}],
      "children": [{"name": "Badge", "components": [{"type": "CopyKinds", "title": "new"}]},
                   {"name": "Label"}]}})");
    engine_ = std::make_unique<Engine>(files_.Options());
  }
  ~SceneFileCopiesTest() override { engine_.reset(); }

  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }
  // "Prefabs/Chapter" is only the name that error messages start with; no such file is needed.
  // Text that isn't JSON throws nlohmann's own exception here, not a LoadError, so the broken
  // cases below must still be well-formed JSON.
  std::shared_ptr<GameObject> LoadPrefab(const std::string& text) {
    return LoadPrefabFile(*engine_, nlohmann::json::parse(text), "Prefabs/Chapter");
  }

 private:
  TempAssets files_{"scenefile-copies"};
  std::unique_ptr<Engine> engine_;
};

// Takes a path below root, without root's own name: "Content/Speaker", where a reference in a file
// says "Passage/Content/Speaker". An empty path means root itself. Null stands for a missing
// object as well as for a missing component.
CopyKinds* KindsAt(GameObject* root, const std::string& path) {
  GameObject* object = path.empty() ? root : root->Find(path);
  return object ? object->GetComponent<CopyKinds>() : nullptr;
}

// Makes three copies of one template: the first with "set", the second with "remove", "set" and
// children of its own, the third with nothing. Each is checked for its own changes and for none of
// the others'.
TEST_F(SceneFileCopiesTest, CopiesOfATemplateTakeTheirOverridesAndStayApart) {
  // References in these "set" blocks count from the chapter's root: "@0/1" is Chapter, then child
  // 1, which is Second, and "@0/2" is the third copy. Those written inside the template count from
  // the template's root.
  auto chapter =
      LoadPrefab(WithPassage(R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
    {"template": "Passage", "name": "First", "set": {
      "CopyKinds": {"title": "hello", "next": "@0/1", "targets": ["@0/2", "Chapter/Second/Content"]},
      "Content/Speaker:CopyKinds": {"title": "Lina"}}},
    {"template": "Passage", "name": "Second", "position": [0, -2], "remove": ["Content/Speaker"],
     "set": {"CopyKinds": {"count": 2}, "Content/Body:CopyKinds": {"enabled": false}},
     "children": [{"name": "Extra"}]},
    {"template": "Passage"}]}})"));
  ASSERT_EQ(chapter->ChildCount(), 3u) << "templates are not part of the result";
  GameObject* first = chapter->Child(0);
  GameObject* second = chapter->Child(1);
  GameObject* third = chapter->Child(2);
  ASSERT_EQ(first->name(), "First");
  ASSERT_EQ(second->name(), "Second");
  // A copy without "name" keeps the name of the template's root.
  ASSERT_EQ(third->name(), "Passage");

  CopyKinds* firstKinds = KindsAt(first, "");
  EXPECT_EQ(firstKinds->title, "hello");
  // "@0/0/1" in the template is Passage, then Content at 0, then Body at 1. Counted from the
  // chapter it would ask for child 1 of First, which doesn't exist, so it has to be resolved
  // within the copy.
  EXPECT_EQ(firstKinds->target, first->Find("Content/Body"))
      << "an internal index reference points into the copy";
  EXPECT_EQ(firstKinds->partner, KindsAt(first, "Content/Speaker")) << "so does an internal name reference";
  EXPECT_EQ(firstKinds->next, second) << "a set reference may point at a sibling copy made later";
  EXPECT_EQ(firstKinds->targets, (std::vector<ObjectRef>{third, second->Find("Content")}));
  EXPECT_EQ(KindsAt(first, "Content/Speaker")->title, "Lina");
  EXPECT_EQ(KindsAt(first, "Content/Body")->title, "...");

  CopyKinds* secondKinds = KindsAt(second, "");
  EXPECT_EQ(second->Find("Content/Speaker"), nullptr);
  EXPECT_EQ(second->Find("Content")->ChildCount(), 1u);
  EXPECT_EQ(secondKinds->partner, nullptr) << "a reference to a removed object reads null";
  // Body was child 1 of Content in the template and is child 0 here, with Speaker gone. "@0/0/1"
  // still finds it: indexes in a template count its children as written, not as they stand after
  // "remove".
  EXPECT_EQ(secondKinds->target, second->Find("Content/Body"));
  EXPECT_EQ(secondKinds->title, "line");
  EXPECT_EQ(secondKinds->count, 2);
  EXPECT_FALSE(KindsAt(second, "Content/Body")->enabled());
  // Two numbers for "position" leave z at 0.
  EXPECT_EQ(second->transform.localPosition, (Vec3{0, -2, 0}));
  // Content comes from the template; the copy's own "children" are appended after it.
  ASSERT_EQ(second->ChildCount(), 2u);
  EXPECT_EQ(second->Child(1)->name(), "Extra");

  // The untouched copy shows the template as written: no override leaked into it.
  CopyKinds* thirdKinds = KindsAt(third, "");
  EXPECT_EQ(thirdKinds->title, "line");
  EXPECT_EQ(thirdKinds->count, 0);
  EXPECT_EQ(thirdKinds->next, nullptr);
  EXPECT_EQ(thirdKinds->partner, KindsAt(third, "Content/Speaker"));
  EXPECT_EQ(KindsAt(third, "Content/Speaker")->title, "nobody");
  EXPECT_TRUE(KindsAt(third, "Content/Body")->enabled());
}

// Adds what the chapter test leaves out: a template made of copies of another template, and
// "remove" and "set" on a copy of a prefab file, here inside a scene.
TEST_F(SceneFileCopiesTest, SceneFileTemplatesAndInstanceOverrides) {
  // Row is made of copies of Cell; its own reference "@0/0" is its first cell.
  LoadSceneFile(scene(), nlohmann::json::parse(R"({"templates": {
      "Cell": {"name": "Cell", "components": [{"type": "CopyKinds", "title": "cell"}]},
      "Row": {"name": "Row", "children": [{"template": "Cell"},
        {"template": "Cell", "name": "Wide", "set": {"CopyKinds": {"next": "@0/0"}}}]}},
    "objects": [
      {"instance": "Prefabs/Card", "remove": ["Badge"],
       "set": {"CopyKinds": {"title": "sold", "next": "Row/Wide"}}},
      {"template": "Row"}]})"),
                "Scenes/Shop");
  ASSERT_EQ(scene().roots().size(), 2u);
  GameObject* card = scene().FindPath("Card");
  GameObject* row = scene().FindPath("Row");
  ASSERT_TRUE(card && row);
  EXPECT_EQ(card->FindChild("Badge"), nullptr);
  CopyKinds* cardKinds = card->GetComponent<CopyKinds>();
  EXPECT_EQ(cardKinds->target, nullptr) << "it pointed at the removed badge";
  EXPECT_EQ(cardKinds->title, "sold");
  // Card stands before Row in "objects", so this name points forward.
  EXPECT_EQ(cardKinds->next, scene().FindPath("Row/Wide"));
  // Counted from the scene, "@0/0" would start at Card. Getting Row's first cell shows that a
  // "set" inside a template resolves within that template's copy.
  EXPECT_EQ(KindsAt(row, "Wide")->next, row->Child(0));
  EXPECT_EQ(KindsAt(row, "Cell")->title, "cell");

  // Asked for after the scene has changed its copy: the title must be "card", not "sold".
  GameObject* prefab = engine().resources().LoadPrefab("Prefabs/Card");
  ASSERT_NE(prefab, nullptr);
  EXPECT_NE(prefab->FindChild("Badge"), nullptr) << "the prefab itself keeps what a copy removed";
  EXPECT_EQ(prefab->GetComponent<CopyKinds>()->title, "card");
}

// Builds a tree in code, saves it, pastes the result into a file as a template, loads two copies
// and saves each. The saves must be equal, so a value written one way and read another shows up.
TEST_F(SceneFileCopiesTest, WrittenObjectTreeLoadsAsATemplateWhoseCopiesEqualTheOriginal) {
  auto original = std::make_shared<GameObject>("Passage");
  original->transform.localPosition = {1, 2, 0};
  auto content = std::make_shared<GameObject>("Content");
  auto speaker = std::make_shared<GameObject>("Speaker");
  speaker->SetActiveFlagForCopy(false);
  auto* speakerKinds = speaker->AddComponent<CopyKinds>();
  speakerKinds->title = "Lina \"the bold\"";
  // A component whose file says nothing about "enabled" loads enabled, as the first test shows, so
  // this state has to be written out to survive.
  speakerKinds->SetEnabled(false);
  content->AdoptChildForCopy(speaker);
  original->AdoptChildForCopy(content);
  auto* kinds = original->AddComponent<CopyKinds>();
  kinds->title = "line";
  kinds->count = 3;
  kinds->target = speaker.get();
  kinds->partner = speakerKinds;
  // The root itself, a child and an empty entry; the null has to keep its place in the list.
  kinds->targets = {original.get(), content.get(), nullptr};

  // SavePrefabFile wraps the object in "prefab" while a template is the bare object, so only the
  // inner value is pasted. The copies give no "name", since a new one would make them differ from
  // the original.
  const std::string text = R"({"templates":{"Passage":)" + SavePrefabFile(*original)["prefab"].dump() +
                           R"(},"prefab":{"name":"Chapter","children":[{"template":"Passage"},{"template":"Passage"}]}})";
  auto chapter = LoadPrefab(text);

  const nlohmann::json expected = SavePrefabFile(*original);
  ASSERT_EQ(chapter->ChildCount(), 2u) << text;
  // Saving a copy alone fails if any reference still pointed at the template or the other copy.
  for (size_t i = 0; i < 2; ++i) EXPECT_EQ(SavePrefabFile(*chapter->Child(i)), expected) << text;
}

struct BadCopy {
  const char* what;
  const char* json;                   // PASSAGE stands for the passage template
  std::vector<std::string> mentions;  // parts the message must contain
};
// GoogleTest finds this through the argument's type, so it has to stay in BadCopy's namespace.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BadCopy& c, std::ostream* out) { *out << c.what; }

class SceneFileCopiesErrorTest : public SceneFileCopiesTest, public ::testing::WithParamInterface<BadCopy> {};

// Passes only for a LoadError with the expected parts in its message. A file that loads fails the
// test, and so does another std::exception, which code that catches LoadError would miss.
TEST_P(SceneFileCopiesErrorTest, NamesFileObjectAndKey) {
  const BadCopy& bad = GetParam();
  std::string json = bad.json;
  // Some cases hold no passage, and WithPassage needs the mark.
  if (json.find("PASSAGE") != std::string::npos) json = WithPassage(json);
  try {
    LoadPrefab(json);
    FAIL() << "loaded " << bad.what;
  } catch (const LoadError& e) {
    std::string message = e.what();
    // Searching backwards from position 0 can match only at the start, so the message has to begin
    // with the file's name.
    EXPECT_EQ(message.rfind("Prefabs/Chapter", 0), 0u) << message;
    for (const std::string& part : bad.mentions) EXPECT_NE(message.find(part), std::string::npos) << message;
  } catch (const std::exception& e) {
    FAIL() << "not a LoadError: " << e.what();
  }
}

// An index tells which entry failed: for "Content/Speaker" removed twice it is remove[1], as
// remove[0] worked. A "set" on a removed child is refused, so "remove" is applied first.
// "Content//Body" and "Content/Body" are two keys for one component, refused even though one of
// them sets nothing. Lone and Loop are refused although the prefab copies neither: a template is
// checked whether it is used or not.
INSTANTIATE_TEST_SUITE_P(
    Broken, SceneFileCopiesErrorTest,
    ::testing::Values(
        BadCopy{"an unknown template",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
              {"template": "Pasage"}]}})",
                {"Chapter", "\"Pasage\""}},
        BadCopy{"a template without templates",
                R"({"prefab": {"name": "Chapter", "children": [{"template": "A"}]}})",
                {"Chapter", "\"A\""}},
        BadCopy{"a remove path that does not exist",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "remove": ["Content/Narrator"]}]}})",
                {"Chapter > P1", "remove[0]", "\"Content/Narrator\""}},
        BadCopy{"a remove path already removed",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1",
                   "remove": ["Content/Speaker", "Content/Speaker"]}]}})",
                {"P1", "remove[1]", "\"Content/Speaker\""}},
        BadCopy{"a remove of the copy itself",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "remove": [""]}]}})",
                {"P1", "remove[0]"}},
        // A copy's own "children" are added after "remove" and "set", so they are no part of it.
        BadCopy{"a remove of an appended child",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "remove": ["Extra"],
                   "children": [{"name": "Extra"}]}]}})",
                {"P1", "remove[0]", "\"Extra\""}},
        BadCopy{"a set path that does not exist",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1",
                   "set": {"Content/Narrator:CopyKinds": {"title": "x"}}}]}})",
                {"P1", "Content/Narrator:CopyKinds", "\"Content/Narrator\""}},
        BadCopy{"a set path to a child that was removed",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "remove": ["Content/Speaker"],
                   "set": {"Content/Speaker:CopyKinds": {"title": "x"}}}]}})",
                {"P1", "Content/Speaker:CopyKinds"}},
        BadCopy{"a set of a component the object lacks",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "set": {"Content:CopyKinds": {"title": "x"}}}]}})",
                {"P1", "Content:CopyKinds", "has no CopyKinds"}},
        BadCopy{"a set on an appended child",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "set": {"Extra:CopyKinds": {"title": "x"}},
                   "children": [{"name": "Extra", "components": [{"type": "CopyKinds"}]}]}]}})",
                {"P1", "Extra:CopyKinds", "\"Extra\""}},
        BadCopy{"a set of an unknown component type",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "set": {"Content/Body:Glow": {"title": "x"}}}]}})",
                {"P1", "Content/Body:Glow", "\"Glow\""}},
        BadCopy{"a set of an unknown field",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "set": {"CopyKinds": {"colour": 1}}}]}})",
                {"P1", "set[\"CopyKinds\"]", "\"colour\""}},
        BadCopy{"a set value of the wrong kind",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "set": {"CopyKinds": {"count": "many"}}}]}})",
                {"P1", "set[\"CopyKinds\"].count", "integer"}},
        BadCopy{"a set reference to no object",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1", "set": {"CopyKinds": {"next": "@0/7"}}}]}})",
                {"P1", "set[\"CopyKinds\"].next", "\"@0/7\""}},
        BadCopy{"two keys of set naming one component",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "name": "P1",
                   "set": {"Content/Body:CopyKinds": {"targets": ["@0"]},
                           "Content//Body:CopyKinds": {}}}]}})",
                {"P1", "Content//Body:CopyKinds", "Content/Body:CopyKinds", "same component"}},
        BadCopy{
            "a set on a plain object",
            R"({"prefab": {"name": "Chapter", "children": [{"name": "Plain", "set": {"CopyKinds": {}}}]}})",
            {"Plain", "\"set\""}},
        BadCopy{"a remove on a plain object",
                R"({"prefab": {"name": "Chapter", "remove": ["Page"], "children": [{"name": "Page"}]}})",
                {"Chapter", "\"remove\""}},
        BadCopy{
            "a reference out of the template",
            R"({"templates": {"Lone": {"name": "Lone", "components": [{"type": "CopyKinds", "next": "@1"}]}},
                  "prefab": {"name": "Chapter"}})",
            {"template \"Lone\"", "next", "\"@1\""}},
        BadCopy{"a template that copies itself",
                R"({"templates": {"Loop": {"name": "Loop", "children": [{"template": "Loop"}]}},
                  "prefab": {"name": "Chapter"}})",
                {"template \"Loop\"", "\"Loop\""}},
        BadCopy{"both a prefab and a template",
                R"({"templates": {PASSAGE}, "prefab": {"name": "Chapter", "children": [
                  {"template": "Passage", "instance": "Prefabs/Card"}]}})",
                {"Chapter", "instance"}},
        BadCopy{"templates that are no object",
                R"({"templates": [], "prefab": {"name": "Chapter"}})",
                {"\"templates\""}},
        BadCopy{"an unknown top-level key",
                R"({"prefab": {"name": "Chapter"}, "template": {}})",
                {"\"template\""}}),
    CaseName<BadCopy>);

}  // namespace
}  // namespace engine
