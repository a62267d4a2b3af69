/*
 * Checks that pictures, sounds, texts and prefabs are found by path in an assets folder, and that
 * a failed load gives an empty result instead of an exception. The fixture writes a small folder
 * to disk and then starts an engine over it, so the loaders work on real files. The prefab test
 * follows one object from its file to the kept prefab and on to a copy in the scene, with Wakeful
 * counting Awake to show where the object comes to life.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "tests/engine/TempAssets.h"

namespace engine {
namespace {

class Wakeful : public Component {
 public:
  static void Describe(TypeBuilder<Wakeful>& t) { t.Name("ResourcesWakeful").Field("line", &Wakeful::line); }
  std::string line;
  int awakes = 0;

 protected:
  void Awake() override { ++awakes; }
};

// An engine over a private assets folder; a secret file sits beside the folder, outside it.
class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    // Prefab files name component types by text, so the type must be registered before a prefab
    // that uses it is loaded.
    Registry::Global().Ensure<Wakeful>();
    // LoadText can add the .txt ending, so "../secret" would name a file that exists. An empty
    // result then shows a refusal, not just a missing file.
    Write("secret.txt", "not for the game");
    Write("assets/BGS/CAFE.png", Png(1080, 1920));
    Write("assets/Icons/Heart.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200"></svg>)");
    Write("assets/Music/Theme.ogg", "OggS");
    Write("assets/Languages/local_it.txt", "Ciao");
    Write("assets/Names/boys.csv", "Sami,Omar");
    Write("assets/Chapters/local_en/enChapter1.json",
          R"({"prefab": {"name": "enChapter1", "components": [{"type": "ResourcesWakeful", "line": "Hello"}],
              "children": [{"name": "Passage1"}]}})");
    // Two different failures: this file is valid JSON with an unknown component type, while
    // NotJson fails in the parser.
    Write("assets/Chapters/Broken.json",
          R"({"prefab": {"name": "Broken", "components": [{"type": "Nope"}]}})");
    Write("assets/Chapters/NotJson.json", "{");
    engine_ = std::make_unique<Engine>(files_.Options());
  }
  ~ResourcesTest() override { engine_.reset(); }

  static std::string Png(int width, int height) { return TempAssets::Png(width, height); }
  void Write(const std::string& relative, const std::string& bytes) { files_.Write(relative, bytes); }
  Engine& engine() { return *engine_; }
  Resources& resources() { return engine_->resources(); }

 private:
  // Declared before engine_, so the folder exists before the engine starts and is removed after
  // it.
  TempAssets files_{"resources"};
  std::unique_ptr<Engine> engine_;
};

TEST_F(ResourcesTest, PicturesSoundsAndTextsByPath) {
  Sprite cafe = resources().LoadSprite("BGS/CAFE");
  ASSERT_TRUE(cafe);
  EXPECT_EQ(cafe->path, "BGS/CAFE");
  EXPECT_EQ(cafe->width, 1080);
  EXPECT_EQ(cafe->height, 1920);
  EXPECT_EQ(resources().LoadSprite("BGS/CAFE"), cafe) << "loaded once";
  Sprite heart = resources().LoadSprite("Icons/Heart");
  ASSERT_TRUE(heart);
  // The size comes from the width and height attributes of the SVG element.
  EXPECT_EQ(heart->width, 300);
  EXPECT_EQ(heart->height, 200);
  EXPECT_FALSE(resources().LoadSprite("BGS/PARK"));

  AudioClip theme = resources().LoadAudioClip("Music/Theme");
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->path, "Music/Theme");
  EXPECT_FALSE(resources().LoadAudioClip("Music/Other"));

  EXPECT_EQ(resources().LoadText("Languages/local_it"), "Ciao");
  EXPECT_EQ(resources().LoadText("Names/boys.csv"), "Sami,Omar") << "a path may name the file itself";
  EXPECT_EQ(resources().LoadText("Languages/local_fr"), std::nullopt);
}

TEST_F(ResourcesTest, PrefabIsKeptOutsideTheSceneUntilCopied) {
  GameObject* prefab = resources().LoadPrefab("Chapters/local_en/enChapter1");
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(resources().LoadPrefab("Chapters/local_en/enChapter1"), prefab);
  EXPECT_EQ(prefab->scene(), nullptr);
  // Outside a scene the prefab is not active, so Awake has not run, although its fields are
  // already loaded.
  EXPECT_FALSE(prefab->activeInHierarchy());
  EXPECT_EQ(prefab->GetComponent<Wakeful>()->awakes, 0);
  EXPECT_EQ(prefab->GetComponent<Wakeful>()->line, "Hello");

  GameObject* copy = engine().scene().Instantiate(*prefab);
  EXPECT_TRUE(copy->activeInHierarchy());
  // Awake runs on the copy as it enters the scene. The kept prefab still counts 0, so the next
  // copy starts from an untouched original.
  EXPECT_EQ(copy->GetComponent<Wakeful>()->awakes, 1);
  EXPECT_EQ(copy->Find("Passage1")->scene(), &engine().scene());
  EXPECT_EQ(prefab->GetComponent<Wakeful>()->awakes, 0);

  // The old prefab pointer is not read after this line; only the reloaded prefab and the copy are.
  resources().ForgetPrefab("Chapters/local_en/enChapter1");
  GameObject* reloaded = resources().LoadPrefab("Chapters/local_en/enChapter1");
  ASSERT_NE(reloaded, nullptr);
  EXPECT_EQ(copy->GetComponent<Wakeful>()->line, "Hello") << "copies do not depend on the kept prefab";
}

TEST_F(ResourcesTest, BrokenOrMissingPrefabGivesNull) {
  EXPECT_EQ(resources().LoadPrefab("Chapters/Broken"), nullptr);
  bool logged = false;
  // The whole log is searched, since the position of the line is not fixed. It must start with the
  // prefab's path and name the unknown type; rfind with position 0 matches only at the start.
  for (const std::string& line : engine().log.Lines())
    logged |=
        line.rfind("Failed to load prefab Chapters/Broken: ", 0) == 0 && line.find("\"Nope\"") != line.npos;
  EXPECT_TRUE(logged);
  EXPECT_EQ(resources().LoadPrefab("Chapters/NotJson"), nullptr);
  EXPECT_EQ(resources().LoadPrefab("Chapters/None"), nullptr);
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedBeforeTheyTouchTheFileSystem) {
  // Some of these, such as "BGS/./CAFE", would lead to an existing file if the system resolved
  // them, so they must be refused for their form alone.
  const char* const unsafe[] = {
      "../secret",  "/etc/passwd",      "a//b",     "a\\b",      "",          "./secret", "BGS/",
      "BGS/./CAFE", "BGS/../../secret", "C:secret", "BGS/CAFE ", "BGS\nCAFE", "~/secret"};
  for (const char* path : unsafe) {
    // The quotes make an empty path or a trailing space visible in the failure message.
    SCOPED_TRACE(std::string("\"") + path + "\"");
    EXPECT_FALSE(IsSafeResourcePath(path));
    // The loaders are tried as well as the check, so one that skipped the check would show up
    // here.
    EXPECT_EQ(resources().LoadText(path), std::nullopt);
    EXPECT_FALSE(resources().LoadSprite(path));
    EXPECT_EQ(resources().LoadPrefab(path), nullptr);
  }
  for (const char* path : {"BGS/CAFE", "Chapters/local_en/enChapter1", "Names/boys.csv", "a-b_c.d"})
    EXPECT_TRUE(IsSafeResourcePath(path)) << path;
  // Made only of plain letters, so the length of 600 is the one reason to refuse it.
  EXPECT_FALSE(IsSafeResourcePath(std::string(600, 'a')));
}

}  // namespace
}  // namespace engine
