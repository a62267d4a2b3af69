// Files that would make the readers recurse without bound: prefabs copying themselves, objects nested
// thousands deep, JSON text nested a hundred thousand deep. Each is a LoadError, logged; the game goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/FileContext.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "tests/engine/TempAssets.h"

namespace engine {
namespace {

// {"name": "L1", "children": [{"name": "L2", ... `inner` ...}]}: `levels` objects, `inner` as the last one's
// children (an empty text for none).
std::string Nested(int levels, const std::string& inner = "") {
  // Nested(2) gives {"name": "L1", "children": [{"name": "L2"}]}; with an inner text, L2 gets a
  // "children" list around it too. Loops build it, so thousands of levels cost no stack here.
  std::string text;
  for (int i = 1; i <= levels; ++i) {
    text += R"({"name": "L)" + std::to_string(i) + R"(")";
    if (i < levels || !inner.empty()) text += R"(, "children": [)";
  }
  text += inner;
  // Has to use the same condition as the opening above: an object that opened a list closes with
  // "]}", a last one without inner with "}".
  for (int i = levels; i >= 1; --i) text += i < levels || !inner.empty() ? "]}" : "}";
  return text;
}

std::string PrefabText(const std::string& object) { return R"({"prefab": )" + object + "}"; }
std::string SceneText(const std::string& object) { return R"({"objects": [)" + object + "]}"; }
// The path is pasted in unescaped, so it must not contain quotes or backslashes.
std::string Copy(const std::string& path) { return R"({"instance": ")" + path + R"("})"; }

// A game over its own assets folder, started on first use.
class Game {
 public:
  // Takes the path in the form the loaders use: "Prefabs/A" is written to assets/Prefabs/A.json.
  void Write(const std::string& path, const std::string& text) {
    files_.Write("assets/" + path + ".json", text);
  }
  // The tests write their files first and call this afterwards, so the engine starts with the
  // folder complete.
  Engine& engine() {
    if (!engine_) engine_ = std::make_unique<Engine>(files_.Options());
    return *engine_;
  }
  // The first log line that starts with `start`, or an empty text.
  std::string Logged(const std::string& start) {
    for (const std::string& line : engine().log.Lines())
      if (line.rfind(start, 0) == 0) return line;
    return "";
  }

 private:
  TempAssets files_{"scenefile-limits"};
  std::unique_ptr<Engine> engine_;
};

TEST(SceneFileLimitsTest, APrefabThatCopiesItselfIsLoggedWithTheCycle) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;
    std::string message;  // after "Failed to load prefab Prefabs/A: "
  };
  // The message starts with the file and object holding the copy that closes the cycle, not with
  // the prefab asked for. In "through two", A copies B, B copies C, and D inside C copies A, so
  // the place is "Prefabs/C: C > D" and the way there is listed as B, C.
  const std::vector<Case> cases = {
      {"itself",
       {{"Prefabs/A", PrefabText(R"({"name": "A", "children": [)" + Copy("Prefabs/A") + "]}")}},
       R"(Prefabs/A: A: prefab "Prefabs/A" contains a copy of itself)"},
      {"as the root",
       {{"Prefabs/A", PrefabText(Copy("Prefabs/A"))}},
       R"(Prefabs/A: prefab "Prefabs/A" contains a copy of itself)"},
      {"through another",
       {{"Prefabs/A", PrefabText(R"({"name": "A", "children": [)" + Copy("Prefabs/B") + "]}")},
        {"Prefabs/B", PrefabText(R"({"name": "B", "children": [)" + Copy("Prefabs/A") + "]}")}},
       R"(Prefabs/B: B: prefab "Prefabs/A" contains a copy of itself through "Prefabs/B")"},
      {"through two",
       {{"Prefabs/A", PrefabText(Copy("Prefabs/B"))},
        {"Prefabs/B", PrefabText(Copy("Prefabs/C"))},
        {"Prefabs/C", PrefabText(R"({"name": "C", "children": [{"name": "D", "children": [)" +
                                 Copy("Prefabs/A") + "]}]}")}},
       R"(Prefabs/C: C > D: prefab "Prefabs/A" contains a copy of itself through "Prefabs/B", "Prefabs/C")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game test;
    for (const auto& [path, text] : c.files) test.Write(path, text);
    test.Write("Scenes/Uses", SceneText(R"({"name": "Holder", "children": [)" + Copy("Prefabs/A") + "]}"));
    Engine& engine = test.engine();
    EXPECT_EQ(engine.resources().LoadPrefab("Prefabs/A"), nullptr);
    EXPECT_EQ(test.Logged("Failed to load prefab "), "Failed to load prefab Prefabs/A: " + c.message);
    // A failed load must take its prefabs off this list, however deep in the chain it stopped.
    EXPECT_TRUE(engine.resources().prefabsLoading().empty());

    // Asked again, and from a scene: the same, and the running scene stays.
    engine.log.Clear();
    EXPECT_EQ(engine.resources().LoadPrefab("Prefabs/A"), nullptr);
    EXPECT_EQ(test.Logged("Failed to load prefab "), "Failed to load prefab Prefabs/A: " + c.message);
    // The scene's own error names just the broken prefab; the cycle is explained in the prefab's
    // line.
    EXPECT_FALSE(engine.scenes().LoadScene("Scenes/Uses"));
    EXPECT_EQ(
        test.Logged("Failed to load scene "),
        R"(Failed to load scene Scenes/Uses: Scenes/Uses: Holder: the prefab "Prefabs/A" is broken (the log says why))");
    engine.RunFrame(1.0f / 60);
  }
}

TEST(SceneFileLimitsTest, APrefabCopiedFromATreeOfPrefabsMayRepeat) {
  // Leaf is reached three times, twice through Pair and once directly, but not from inside itself.
  // Having been loaded before must not count as a cycle; only being copied within its own tree
  // does.
  Game game;
  // The same prefab twice side by side, and inside another, is no cycle.
  game.Write("Prefabs/Leaf", PrefabText(R"({"name": "Leaf"})"));
  game.Write("Prefabs/Pair", PrefabText(R"({"name": "Pair", "children": [)" + Copy("Prefabs/Leaf") + "," +
                                        Copy("Prefabs/Leaf") + "]}"));
  game.Write("Prefabs/Top", PrefabText(R"({"name": "Top", "children": [)" + Copy("Prefabs/Pair") + "," +
                                       Copy("Prefabs/Leaf") + "]}"));
  GameObject* top = game.engine().resources().LoadPrefab("Prefabs/Top");
  ASSERT_NE(top, nullptr) << game.Logged("Failed");
  EXPECT_NE(top->Find("Pair/Leaf"), nullptr);
  EXPECT_EQ(top->ChildCount(), 2u);
}

TEST(SceneFileLimitsTest, ObjectsNestAtMostTheLimitDeep) {
  const std::string limit = std::to_string(kMaxObjectDepth);
  const std::string tooDeep = "L1 > L2";  // then more levels, then the error
  struct Case {
    const char* name;
    std::string scene;
    std::string prefab;  // Prefabs/Deep, if any
    std::string where;   // of the error, after the file; empty when the scene loads
    std::string error;
  };
  // A copy adds the levels of what it copies. If the limit were 100, the prefab cases would be 50
  // + 50 = 100, which loads, and 51 + 50 = 101, which doesn't; the template case is 2 + 99 = 101.
  // The halves need an even limit: with 101, the case of 51 + 50 would still fit. The 5000 objects
  // open a brace and a list each, so the limit on the text stops them first.
  const std::vector<Case> cases = {
      {"at the limit", SceneText(Nested(kMaxObjectDepth)), "", "", ""},
      {"one too deep", SceneText(Nested(kMaxObjectDepth + 1)), "", tooDeep,
       "objects nest more than " + limit + " deep"},
      {"thousands deep", SceneText(Nested(5000)), "", "", "the JSON text nests more than"},
      {"a prefab copied at the limit", SceneText(Nested(kMaxObjectDepth / 2, Copy("Prefabs/Deep"))),
       PrefabText(Nested(kMaxObjectDepth / 2)), "", ""},
      {"a prefab copied too deep", SceneText(Nested(kMaxObjectDepth / 2 + 1, Copy("Prefabs/Deep"))),
       PrefabText(Nested(kMaxObjectDepth / 2)), tooDeep, "objects nest more than " + limit + " deep"},
      {"a template copied too deep",
       R"({"templates": {"Deep": )" + Nested(kMaxObjectDepth - 1) + R"(}, "objects": [)" +
           Nested(2, R"({"template": "Deep"})") + "]}",
       "", "L1 > L2: ", "objects nest more than " + limit + " deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game test;
    test.Write("Scenes/Deep", c.scene);
    if (!c.prefab.empty()) test.Write("Prefabs/Deep", c.prefab);
    Engine& engine = test.engine();
    // The error decides, not the place: the case of thousands has no place, as its text is refused
    // before there are objects, yet it must fail.
    const bool loads = c.error.empty();
    EXPECT_EQ(engine.scenes().LoadScene("Scenes/Deep"), loads) << test.Logged("Failed");
    if (loads) {
      EXPECT_NE(engine.scene().FindPath("L1"), nullptr);
    } else {
      // The file's name comes twice, from the log line and from the LoadError. Logged matches only
      // the start, so the levels after "L1 > L2" need not be spelled out. With no such line it
      // returns an empty text, and the search below fails the test.
      const std::string line = test.Logged("Failed to load scene Scenes/Deep: Scenes/Deep: " + c.where);
      EXPECT_NE(line.find(": " + c.error), std::string::npos) << line << test.Logged("Failed");
    }
    engine.RunFrame(1.0f / 60);
  }
}

TEST(SceneFileLimitsTest, ChainsOfPrefabsOrTemplatesLongerThanTheLimitAreRefused) {
  Game game;
  // Each copies the next.
  const int count = kMaxCopyChain + 10;
  for (int i = 0; i < count; ++i)
    game.Write("Prefabs/P" + std::to_string(i), PrefabText(Copy("Prefabs/P" + std::to_string(i + 1))));
  game.Write("Prefabs/P" + std::to_string(count), PrefabText(R"({"name": "End"})"));
  EXPECT_EQ(game.engine().resources().LoadPrefab("Prefabs/P0"), nullptr);
  EXPECT_NE(game.Logged("Failed to load prefab Prefabs/P0: ").find("prefabs copy one another more than"),
            std::string::npos)
      << game.Logged("Failed");

  std::string templates;
  for (int i = 0; i < count; ++i)
    templates += R"("T)" + std::to_string(i) + R"(": {"template": "T)" + std::to_string(i + 1) + R"("}, )";
  templates += R"("T)" + std::to_string(count) + R"(": {"name": "End"})";
  try {
    // R copies none of the templates, and the chain is refused all the same. Called directly, the
    // reader throws instead of logging.
    LoadPrefabFile(game.engine(),
                   nlohmann::json::parse(R"({"templates": {)" + templates + R"(}, "prefab": {"name": "R"}})"),
                   "Prefabs/Chain");
    FAIL() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("templates copy one another more than"), std::string::npos)
        << e.what();
  }
}

TEST(SceneFileLimitsTest, JsonTextNestedTooDeepIsRefusedBeforeParsing) {
  Game game;
  // Well-formed JSON, with as many closing as opening brackets, so only its depth can be refused.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* name;
    std::string text;
    const char* error;  // null when it parses
  };
  // "unclosed" must report the depth although its syntax is bad too, so depth is checked first.
  // Exactly kMaxJsonDepth still parses, and brackets inside a quoted text, even after an escaped
  // quote, add nothing.
  const std::vector<Case> cases = {
      {"a hundred thousand lists", deep, "nests more than"},
      {"unclosed", std::string(100000, '{'), "nests more than"},
      {"inside a scene", R"({"objects": [{"name": "A", "x": )" + deep + "}]}", "nests more than"},
      {"at the limit", std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), nullptr},
      {"brackets in texts do not count", R"({"a": ")" + std::string(5000, '[') + R"(\"["})", nullptr},
      {"not JSON", "{", "not a JSON document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseFileJson(c.text, "Scenes/Deep");
      EXPECT_EQ(c.error, nullptr) << "parsed";
    } catch (const LoadError& e) {
      // Ends the test when a text that should parse is refused, because searching for a null error
      // below would be undefined.
      ASSERT_NE(c.error, nullptr) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("Scenes/Deep: ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
  }

  // Through the game: the scene and the prefab are refused and logged.
  game.Write("Scenes/Deep", deep);
  game.Write("Prefabs/Deep", R"({"prefab": )" + deep + "}");
  EXPECT_FALSE(game.engine().scenes().LoadScene("Scenes/Deep"));
  EXPECT_EQ(game.Logged("Failed to load scene "),
            "Failed to load scene Scenes/Deep: Scenes/Deep: the JSON text nests more than " +
                std::to_string(kMaxJsonDepth) + " deep");
  EXPECT_EQ(game.engine().resources().LoadPrefab("Prefabs/Deep"), nullptr);
  EXPECT_NE(game.Logged("Failed to load prefab Prefabs/Deep: Prefabs/Deep: the JSON text nests more than"),
            "");
}

}  // namespace
}  // namespace engine
