// The two readers of prefab files against each other: the fast one (the file's bytes read by simdjson straight
// into objects, what the game loads chapters with) must build what the plain one builds from the nlohmann
// document, field for field, or fail with the same error. Compared over every shipped chapter asset, the scene
// file fuzzer's corpus and the cases where the two JSON parsers differ. A chapter asset is also read as the game
// reads it, its passages built when first needed, and so is the playable copy made of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "host/HostComponents.h"
#include "story/StoryComponents.h"
#include "tests/engine/TempAssets.h"

namespace story {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return std::move(text).str();
}

// What a reader made of a file: the objects as written back (every field of every component), or its error.
std::string Outcome(const std::function<std::shared_ptr<engine::GameObject>()>& read) {
  try {
    return engine::SavePrefabFile(*read()).dump(1);
  } catch (const engine::LoadError& e) {
    return std::string("error: ") + e.what();
  }
}

class PrefabReadersTest : public ::testing::Test {
 protected:
  PrefabReadersTest() : temp_("prefab-readers") {
    engine::RegisterEngineComponents();
    host::RegisterHostComponents();
    RegisterGameComponents();
    fs::create_directories(temp_.folder() / "assets");
  }

  engine::Engine& FreshEngine(const std::vector<fs::path>& moreFolders = {}) {
    engine::EngineOptions options = temp_.Options();
    options.assetsFolder = fs::path(HEARTLINE_SOURCE_DIR) / "assets";
    engine_ = std::make_unique<engine::Engine>(options);
    for (const fs::path& folder : moreFolders) engine_->resources().AddFolder(folder);
    return *engine_;
  }

  // The fast reader's outcome, checked against the plain one's; the outcome.
  std::string ExpectSameObjects(engine::Engine& engine, const std::string& text, const std::string& file) {
    const std::string plain =
        Outcome([&] { return engine::LoadPrefabFile(engine, engine::ParseFileJson(text, file), file); });
    const std::string fast = Outcome([&] { return engine::LoadPrefabText(engine, text, file); });
    EXPECT_EQ(fast, plain) << file;
    return plain;
  }

  engine::TempAssets temp_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(PrefabReadersTest, EveryShippedChapterAssetBuildsTheSameObjects) {
  const fs::path generated = fs::path(HEARTLINE_BINARY_DIR) / "generated-assets";
  engine::Engine& engine = FreshEngine({generated});
  int assets = 0;
  for (const auto& entry : fs::recursive_directory_iterator(generated / "Chapters")) {
    if (entry.path().extension() != ".json") continue;
    const std::string text = ReadFile(entry.path());
    const std::string file = entry.path().filename().string();
    const std::string outcome = ExpectSameObjects(engine, text, file);
    EXPECT_FALSE(outcome.starts_with("error:")) << outcome;
    // Written back, every passage is built; the copy's references must point into the copy, or they would not be
    // written as paths of its own.
    std::shared_ptr<engine::GameObject> asset =
        engine::LoadPrefabText(engine, text, file, engine::CopiesBuilt::kWhenNeeded);
    ASSERT_TRUE(asset);
    EXPECT_FALSE(asset->Child(1)->contentsBuilt()) << file;
    engine::GameObject* copy = engine.scene().Instantiate(*asset);
    EXPECT_EQ(Outcome([&] { return copy->shared_from_this(); }), outcome) << file << ", the playable copy";
    EXPECT_EQ(Outcome([&] { return asset; }), outcome) << file;
    engine.scene().DestroyImmediate(copy);
    ++assets;
  }
  EXPECT_GE(assets, 10) << "the build imports the chapters of every language into " << generated;
}

// Each corpus input is up to four files cut at NUL bytes, stored as Prefabs/Fuzz0..3 as the fuzzer does; each is
// read as a prefab, and a scene file's roots once more as prefabs of their own.
TEST_F(PrefabReadersTest, TheSceneFileCorpusReadsAlikeAndFailsAlike) {
  int inputs = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(HEARTLINE_SOURCE_DIR) / "fuzz/corpus/scene_file_fuzz")) {
    const std::string bytes = ReadFile(entry.path());
    std::vector<std::string> files;
    for (size_t start = 0; files.size() < 4;) {
      const size_t end = files.size() == 3 ? std::string::npos : bytes.find('\0', start);
      files.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    fs::remove_all(temp_.folder() / "assets");
    for (size_t i = 0; i < files.size(); ++i) temp_.Write("assets/Prefabs/Fuzz" + std::to_string(i) + ".json", files[i]);
    engine::Engine& engine = FreshEngine({temp_.folder() / "assets"});
    for (size_t i = 0; i < files.size(); ++i) {
      const std::string name = entry.path().filename().string() + "#" + std::to_string(i);
      ExpectSameObjects(engine, files[i], name);
      const nlohmann::json document = nlohmann::json::parse(files[i], nullptr, false);
      if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) continue;
      for (const nlohmann::json& root : document["objects"]) {
        nlohmann::json prefab = {{"prefab", root}};
        if (document.contains("templates")) prefab["templates"] = document["templates"];
        ExpectSameObjects(engine, prefab.dump(), name + " root");
      }
    }
    ++inputs;
  }
  EXPECT_GE(inputs, 10);
}

// Where the parsers differ (key order, repeated keys, number forms, nesting, malformed text) the fast reader must
// still give the plain reader's objects or its error.
TEST_F(PrefabReadersTest, TextsWhereTheParsersDifferGiveThePlainOutcome) {
  const auto nested = [](int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
  };
  const auto textValue = [](const std::string& value) {
    return R"({"prefab": {"name": "P", "components": [{"type": "Text", "text": )" + value + "}]}}";
  };
  const auto intValue = [](const std::string& value) {
    return R"({"prefab": {"name": "P", "components": [{"type": "Text", "fontSize": )" + value + "}]}}";
  };
  const struct {
    const char* name;
    std::string text;
    bool builds;
  } cases[] = {
      {"keys out of order", R"({"prefab": {"components": [{"text": "b", "type": "Text"}], "name": "P",
         "children": [{"name": "C"}], "active": false}})", true},
      {"a repeated key: the last counts", R"({"prefab": {"name": "A", "name": "B", "components":
         [{"type": "Text", "text": "one", "text": "two"}]}})", true},
      {"a repeated component in a set", R"({"templates": {"T": {"name": "T", "children": [{"name": "A",
         "components": [{"type": "Text"}]}]}}, "prefab": {"template": "T", "set": {"A:Text": {"text": "x"},
         "A/:Text": {"text": "y"}}}})", false},
      {"templates and a removal", R"({"templates": {"T": {"name": "T", "children": [{"name": "A"}, {"name": "B",
         "components": [{"type": "Text", "text": "t"}]}]}}, "prefab": {"template": "T", "name": "U",
         "remove": ["A"], "set": {"B:Text": {"text": "u", "fontSize": 30}}}})", true},
      {"a reference by index and by name", R"({"prefab": {"name": "P", "components": [{"type": "Button",
         "onClick": [{"target": "@0/0", "component": "Button", "operation": "SetInteractable", "argument": true},
         {"target": "P/C", "component": "Button", "operation": "SetInteractable", "argument": 7}]}],
         "children": [{"name": "C", "components": [{"type": "Text"}]}]}})", true},
      {"a negative integer", intValue("-12"), true},
      {"an integer above 32 bits", intValue("4294967296"), false},
      {"an integer above 64 bits", intValue("18446744073709551616"), false},
      {"a float for an integer", intValue("12.0"), false},
      {"a number too large for a double", R"({"prefab": {"name": "P", "rotation": 1e400}})", false},
      {"an exponent", R"({"prefab": {"name": "P", "position": [1e2, -2.5E-1, 0.1], "rotation": -0}})", true},
      {"a text with escapes and UTF-8", textValue(R"("a\u00e9\n\"\\ \ud83d\ude00 ن")"), true},
      {"a text that is a list", textValue("[\"a\"]"), false},
      {"nesting at the limit", textValue(nested(engine::kMaxJsonDepth - 3)), false},
      {"nesting past the limit", textValue(nested(engine::kMaxJsonDepth + 1)), false},
      {"malformed text", R"({"prefab": {"name": "P",}})", false},
      {"no prefab", R"({"objects": []})", false},
      {"an unknown key", R"({"prefab": {"name": "P", "colour": 1}})", false},
      {"not an object", "[1, 2]", false},
      {"an empty file", "", false},
  };
  engine::Engine& engine = FreshEngine();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string outcome = ExpectSameObjects(engine, c.text, "case");
    EXPECT_EQ(!outcome.starts_with("error:"), c.builds) << outcome;
  }
}

}  // namespace
}  // namespace story
