/*
 * Checks the reader and writer of scene and prefab files against JSON held in the tests. The
 * documents are parsed from strings and passed on under a chosen file name, which errors must
 * repeat; just one picture and one sound are written to disk for them to use. A test component
 * with many kinds of field is filled from a file and read back, and its Awake records what its
 * partner looked like at that moment. Broken documents must end in a LoadError and leave the scene
 * empty. Saving is checked by loading, saving and loading once more.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "tests/CaseName.h"
#include "tests/engine/TempAssets.h"

namespace engine {
namespace {

// A record nested in a component, with a reference of its own, so references have to be resolved
// inside records and lists of records too, not just in a component's direct fields.
struct Outfit {
  std::string name;
  int price = 0;
  ObjectRef shownOn;
  static void Describe(RecordBuilder<Outfit>& r) {
    r.Field("name", &Outfit::name).Field("price", &Outfit::price).Field("shownOn", &Outfit::shownOn);
  }
};

class Kinds : public Component {
 public:
  // Files know this component as "FileKinds" and its fields by the texts given here. Op makes Buy
  // callable by name from an event. partnerTitleAtAwake is not described, so it is no key that a
  // file could set.
  static void Describe(TypeBuilder<Kinds>& t) {
    t.Name("FileKinds")
        .Field("flag", &Kinds::flag)
        .Field("count", &Kinds::count)
        .Field("ratio", &Kinds::ratio)
        .Field("title", &Kinds::title)
        .Field("size", &Kinds::size)
        .Field("place", &Kinds::place)
        .Field("tint", &Kinds::tint)
        .Field("picture", &Kinds::picture)
        .Field("sound", &Kinds::sound)
        .Field("byName", &Kinds::byName)
        .Field("byIndex", &Kinds::byIndex)
        .Field("partner", &Kinds::partner)
        .Field("onTap", &Kinds::onTap)
        .Field("prices", &Kinds::prices)
        .Field("names", &Kinds::names)
        .Field("slots", &Kinds::slots)
        .Field("targets", &Kinds::targets)
        .Field("outfit", &Kinds::outfit)
        .Field("outfits", &Kinds::outfits)
        .Op("Buy", &Kinds::Buy);
  }

  bool flag = false;
  int count = 0;
  float ratio = 0;
  std::string title;
  Vec2 size;
  Vec3 place;
  Color tint;
  Sprite picture;
  AudioClip sound;
  ObjectRef byName;
  ObjectRef byIndex;
  CompRef<Kinds> partner;
  Event onTap;
  std::vector<int> prices;
  std::vector<std::string> names;
  // A file may give fewer than three numbers: [7, 8] reads as 7, 8, 0. The braces start the
  // entries at zero; without them they would be indeterminate.
  std::array<int, 3> slots{};
  std::vector<ObjectRef> targets;
  Outfit outfit;
  std::vector<Outfit> outfits;

  // Tells three states apart: empty while Awake has not run, "(none)" when it ran without a
  // partner, otherwise the partner's title as it was at that moment.
  std::string partnerTitleAtAwake;
  // Does nothing; it is there for events to name.
  void Buy(int) {}

 protected:
  void Awake() override { partnerTitleAtAwake = partner ? partner->title : "(none)"; }
};

// An engine over a private assets folder holding one picture and one sound.
class SceneFileTest : public ::testing::Test {
 protected:
  // The sizes 64 and 32 are looked for again in the loaded picture. The sound is just the four
  // letters "RIFF", and the tests compare no more of it than its path.
  SceneFileTest() {
    Write("assets/Pictures/Heart.png", Png(64, 32));
    Write("assets/Sounds/Kiss.wav", "RIFF");
    engine_ = std::make_unique<Engine>(files_.Options());
    Registry::Global().Ensure<Kinds>();
  }
  ~SceneFileTest() override { engine_.reset(); }

  static std::string Png(int width, int height) { return TempAssets::Png(width, height); }
  void Write(const std::string& relative, const std::string& bytes) { files_.Write(relative, bytes); }
  Engine& engine() { return *engine_; }
  Scene& scene() { return engine_->scene(); }

 private:
  TempAssets files_{"scenefile"};
  std::unique_ptr<Engine> engine_;
};

// Indexes count roots, then children: "@1" is Closet, "@0/0" is Shelf and "@0/0/0" is Dress, which
// partner narrows to the FileKinds component on it. Names give the same objects as paths from a
// root. The references point down the tree and to a later root, so they can't be resolved while
// the objects are being made in order.
const char* const kEveryKind = R"({"objects": [
  {"name": "Shop", "position": [1, 2], "scale": [2, 2, 1], "rotation": 90,
   "components": [{"type": "FileKinds", "flag": true, "count": -3, "ratio": 0.25, "title": "Café ☕",
     "size": [10, 20], "place": [1, 2, 3], "tint": [1, 0.5, 0, 1],
     "picture": "Pictures/Heart", "sound": "Sounds/Kiss",
     "byName": "Shop/Shelf/Dress", "byIndex": "@1", "partner": "@0/0/0",
     "onTap": [{"target": "Shop/Shelf/Dress", "component": "FileKinds", "operation": "Buy", "argument": 120}],
     "prices": [120, 240], "names": ["Lina", "Sami"], "slots": [7, 8], "targets": ["@1", "Shop/Shelf", null],
     "outfit": {"name": "Gala", "price": 300, "shownOn": "@0/0"},
     "outfits": [{"name": "Casual"}, {"name": "Beach", "shownOn": "Closet"}]}],
   "children": [
     {"name": "Shelf", "active": false, "children": [
       {"name": "Dress", "components": [{"type": "FileKinds", "enabled": false, "title": "silk"}]}]}]},
  {"name": "Closet"}
]})";

TEST_F(SceneFileTest, SceneFileSetsFieldsOfEveryKind) {
  LoadSceneFile(scene(), nlohmann::json::parse(kEveryKind), "Scenes/Shop");
  ASSERT_EQ(scene().roots().size(), 2u);
  GameObject* shop = scene().FindPath("Shop");
  GameObject* shelf = scene().FindPath("Shop/Shelf");
  GameObject* dress = scene().FindPath("Shop/Shelf/Dress");
  GameObject* closet = scene().FindPath("Closet");
  ASSERT_TRUE(shop && shelf && dress && closet);
  // The file gives two numbers, and z stays 0.
  EXPECT_EQ(shop->transform.localPosition, (Vec3{1, 2, 0}));
  EXPECT_EQ(shop->transform.localScale, (Vec3{2, 2, 1}));
  EXPECT_EQ(shop->transform.localRotation, 90);
  EXPECT_FALSE(shelf->activeSelf());
  // Dress is found by path although Shelf above it is inactive, and its component although it is
  // disabled.
  EXPECT_FALSE(dress->GetComponent<Kinds>()->enabled());

  auto* k = shop->GetComponent<Kinds>();
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->flag);
  EXPECT_EQ(k->count, -3);
  EXPECT_FLOAT_EQ(k->ratio, 0.25f);
  EXPECT_EQ(k->title, "Café ☕");
  EXPECT_EQ(k->size, (Vec2{10, 20}));
  EXPECT_EQ(k->place, (Vec3{1, 2, 3}));
  EXPECT_EQ(k->tint, (Color{1, 0.5f, 0, 1}));
  ASSERT_TRUE(k->picture);
  // Asset paths leave out both the assets folder and the extension: this is
  // assets/Pictures/Heart.png.
  EXPECT_EQ(k->picture->path, "Pictures/Heart");
  EXPECT_EQ(k->picture->width, 64);
  EXPECT_EQ(k->picture->height, 32);
  ASSERT_TRUE(k->sound);
  EXPECT_EQ(k->sound->path, "Sounds/Kiss");
  EXPECT_EQ(k->byName, dress);
  EXPECT_EQ(k->byIndex, closet);
  EXPECT_EQ(k->partner, dress->GetComponent<Kinds>());
  ASSERT_EQ(k->onTap.calls.size(), 1u);
  EXPECT_EQ(k->onTap.calls[0].target, dress);
  EXPECT_EQ(k->onTap.calls[0].operation, "Buy");
  EXPECT_EQ(k->onTap.calls[0].argument, Argument(120));
  EXPECT_EQ(k->prices, (std::vector<int>{120, 240}));
  EXPECT_EQ(k->names, (std::vector<std::string>{"Lina", "Sami"}));
  EXPECT_EQ(k->slots, (std::array<int, 3>{7, 8, 0}));
  ASSERT_EQ(k->targets.size(), 3u);
  EXPECT_EQ(k->targets[0], closet);
  EXPECT_EQ(k->targets[1], shelf);
  // A null in a list of references is kept as an entry, not skipped.
  EXPECT_EQ(k->targets[2], nullptr);
  EXPECT_EQ(k->outfit.name, "Gala");
  EXPECT_EQ(k->outfit.price, 300);
  EXPECT_EQ(k->outfit.shownOn, shelf);
  ASSERT_EQ(k->outfits.size(), 2u);
  // Casual gives no "shownOn", so the reference stays null.
  EXPECT_EQ(k->outfits[0].shownOn, nullptr);
  EXPECT_EQ(k->outfits[1].shownOn, closet);
}

// Early comes first in the file and refers to Late. Its Awake can see the title "ready" only if
// Late exists, the reference is resolved and Late's fields are filled before the first Awake runs.
TEST_F(SceneFileTest, EveryObjectAndReferenceExistsBeforeTheFirstHook) {
  LoadSceneFile(scene(), nlohmann::json::parse(R"({"objects": [
    {"name": "Early", "components": [{"type": "FileKinds", "partner": "Late"}]},
    {"name": "Late", "components": [{"type": "FileKinds", "title": "ready"}]}]})"),
                "Scenes/Order");
  EXPECT_EQ(scene().FindPath("Early")->GetComponent<Kinds>()->partnerTitleAtAwake, "ready");
}

// One file that must be refused. The mentioned parts are searched for one by one, so their order
// and the words between them are free.
struct BadFile {
  const char* what;
  const char* json;
  std::vector<std::string> mentions;  // parts the message must contain
};
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }

class SceneFileErrorTest : public SceneFileTest, public ::testing::WithParamInterface<BadFile> {};

// The JSON is well-formed in each case, so the failure has to come from LoadSceneFile, and as a
// LoadError. A file that loads, or another std::exception, fails the test.
TEST_P(SceneFileErrorTest, NamesFileObjectAndName) {
  const BadFile& bad = GetParam();
  try {
    LoadSceneFile(scene(), nlohmann::json::parse(bad.json), "Scenes/Broken");
    FAIL() << "loaded " << bad.what;
  } catch (const LoadError& e) {
    std::string message = e.what();
    EXPECT_EQ(message.rfind("Scenes/Broken", 0), 0u) << message;
    for (const std::string& part : bad.mentions) EXPECT_NE(message.find(part), std::string::npos) << message;
  } catch (const std::exception& e) {
    FAIL() << "not a LoadError: " << e.what();
  }
  // Reached only after a LoadError, as FAIL returns from the test. Some cases fail in a component
  // of an object that is itself valid, and that object must not be left in the scene.
  EXPECT_TRUE(scene().roots().empty()) << "a file that fails adds nothing";
}

// The expected parts lead from the object to the value: "Room > Lamp" for a child, "prices[1]" for
// the 2.5 in [1, 2.5], "onTap[0]" for the first call of an event. The argument 3000000000 is above
// 2147483647, the largest signed 32-bit integer. "@0/4" fails because Room has no children. "Hall"
// exists but has no FileKinds, so a component reference to it is refused.
INSTANTIATE_TEST_SUITE_P(
    Broken, SceneFileErrorTest,
    ::testing::Values(
        BadFile{
            "an unknown component type",
            R"({"objects": [{"name": "Room", "children": [{"name": "Lamp", "components": [{"type": "Glow"}]}]}]})",
            {"Room > Lamp", "\"Glow\""}},
        BadFile{"an unknown field",
                R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds", "colour": 1}]}]})",
                {"Room", "FileKinds", "\"colour\""}},
        BadFile{"an unknown object key",
                R"({"objects": [{"name": "Room", "visible": true}]})",
                {"Room", "\"visible\""}},
        BadFile{"an unknown operation in an event",
                R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds",
                  "onTap": [{"target": "Room", "component": "FileKinds", "operation": "Sell"}]}]}]})",
                {"Room", "onTap[0]", "\"Sell\""}},
        BadFile{"an unknown component type in an event",
                R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds",
                  "onTap": [{"target": "Room", "component": "Till", "operation": "Buy"}]}]}]})",
                {"Room", "onTap[0]", "\"Till\""}},
        BadFile{"an event component that is no text",
                R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds",
                  "onTap": [{"target": "Room", "component": 5, "operation": "Buy"}]}]}]})",
                {"Room", "onTap[0]"}},
        BadFile{"an event argument out of range",
                R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds",
                  "onTap": [{"target": "Room", "component": "FileKinds", "operation": "Buy",
                             "argument": 3000000000}]}]}]})",
                {"Room", "onTap[0]", "32-bit"}},
        BadFile{"an object call other than SetActive",
                R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds",
                  "onTap": [{"target": "Room", "component": "GameObject", "operation": "Destroy"}]}]}]})",
                {"Room", "onTap[0]", "\"Destroy\""}},
        BadFile{
            "a reference to no object",
            R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds", "byName": "Room/Sofa"}]}]})",
            {"Room", "byName", "\"Room/Sofa\""}},
        BadFile{
            "an index reference past the end",
            R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds", "byIndex": "@0/4"}]}]})",
            {"Room", "byIndex", "\"@0/4\""}},
        BadFile{"a reference to a component the object lacks",
                R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds", "partner": "Hall"}]},
                  {"name": "Hall"}]})",
                {"Room", "partner", "Hall"}},
        BadFile{
            "a missing picture",
            R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds", "picture": "Pictures/Nope"}]}]})",
            {"Room", "picture", "Pictures/Nope"}},
        BadFile{"a value of the wrong kind",
                R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds", "count": "many"}]}]})",
                {"Room", "count", "integer"}},
        BadFile{
            "a list entry of the wrong kind",
            R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds", "prices": [1, 2.5]}]}]})",
            {"Room", "prices[1]", "integer"}},
        BadFile{
            "an unknown record field",
            R"({"objects": [{"name": "Room", "components": [{"type": "FileKinds", "outfit": {"colour": 1}}]}]})",
            {"Room", "outfit", "\"colour\""}},
        BadFile{"an unknown top-level key", R"({"objects": [], "extra": 1})", {"\"extra\""}}),
    CaseName<BadFile>);

// Loads a prefab from names, saves it, loads the result and saves again. The two saves are
// compared with each other, not with the first document, because saving turns names into indexes.
TEST_F(SceneFileTest, PrefabFileLoadsOutsideTheSceneAndSavesBackEqual) {
  auto document = nlohmann::json::parse(R"({"prefab":
    {"name": "Chapter", "components": [{"type": "FileKinds", "title": "one", "count": 2, "byName": "Chapter/Page",
       "partner": "Chapter/Page", "picture": "Pictures/Heart", "targets": ["Chapter", "Chapter/Page"],
       "onTap": [{"target": "Chapter/Page", "component": "FileKinds", "operation": "Buy", "argument": 1.5}],
       "outfit": {"name": "Gala", "shownOn": "Chapter/Page"}}],
     "children": [{"name": "Page", "active": false, "position": [0, -3, 0],
       "components": [{"type": "FileKinds", "enabled": false, "title": "two"}]}]}})");
  std::shared_ptr<GameObject> prefab = LoadPrefabFile(engine(), document, "Chapters/One");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(prefab->scene(), nullptr);
  // The root's file doesn't say "active": false; it is being outside a scene that makes it
  // inactive in the hierarchy.
  EXPECT_FALSE(prefab->activeInHierarchy());
  EXPECT_EQ(prefab->GetComponent<Kinds>()->partnerTitleAtAwake, "") << "no hooks outside a scene";

  nlohmann::json saved = SavePrefabFile(*prefab);
  auto& fields = saved["prefab"]["components"][0];
  // The saved root is "@0" and Page, its first child, "@0/0", whatever name the file used before.
  EXPECT_EQ(fields["byName"], "@0/0") << "references are written by index";
  EXPECT_EQ(fields["onTap"][0]["target"], "@0/0");

  std::shared_ptr<GameObject> again = LoadPrefabFile(engine(), saved, "Chapters/One");
  EXPECT_EQ(SavePrefabFile(*again), saved);
  // The values are checked one by one as well: a field that the writer left out would be missing
  // from both saves, and they would still be equal.
  Kinds* k = again->GetComponent<Kinds>();
  EXPECT_EQ(k->byName, again->Child(0));
  EXPECT_EQ(k->partner, again->Child(0)->GetComponent<Kinds>());
  // The fraction has to survive even though Buy takes an int; the argument is kept as the file
  // gave it.
  EXPECT_EQ(k->onTap.calls[0].argument, Argument(1.5f));
  EXPECT_EQ(k->picture->path, "Pictures/Heart");
  EXPECT_FALSE(again->Child(0)->activeSelf());
  EXPECT_FALSE(again->Child(0)->GetComponent<Kinds>()->enabled());
  EXPECT_EQ(again->Child(0)->transform.localPosition, (Vec3{0, -3, 0}));
}

// References are saved as indexes from the saved root, and an object in the scene has no such
// index. The writer must throw instead of saving null, which would lose the reference without
// notice.
TEST_F(SceneFileTest, SavingAReferenceToAnObjectOutsideIsRefused) {
  GameObject* outside = scene().CreateObject("Outside");
  auto lone = std::make_shared<GameObject>("Lone");
  lone->AddComponent<Kinds>()->byName = outside;
  EXPECT_THROW(SavePrefabFile(*lone), LoadError);
}

}  // namespace
}  // namespace engine
