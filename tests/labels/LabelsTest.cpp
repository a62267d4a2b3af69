// The language files against the game's screens (the game scene and the loading screen): every label that shows
// words has a key, every key a label uses is in every file, and every label, laid out in the game's font by the
// window's own text layout, fits its box in every language.
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/ComponentTypes.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Text.h"
#include "localisation/LanguageFile.h"
#include "localisation/LanguageNames.h"
#include "localisation/tx_LOC.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextLayout.h"
#include "tests/engine/EngineFixture.h"

namespace {

const std::filesystem::path kSource = HEARTLINE_SOURCE_DIR;

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct Language {
  std::string name;
  localisation::LanguageFile file;
};

const std::vector<Language>& Languages() {
  static const std::vector<Language> languages = [] {
    std::vector<Language> all;
    for (std::string_view name : localisation::kLanguageNames)
      all.push_back({std::string(name), localisation::ReadLanguageFile(ReadFile(
                                            kSource / "assets/Languages" / (std::string(name) + ".txt")))});
    return all;
  }();
  return languages;
}

// A label of a screen: its object path and key, from its tx_LOC or, until one is attached, the label list.
struct Label {
  std::string path;
  std::string key;
};

// A scene with its label list (tools/labels) and the fewest labels it has, so that a scene that failed to load
// its screens cannot pass.
struct SceneLabels {
  std::string scene;
  std::string list;
  size_t fewest;
};

class LabelsTest : public engine::EngineFixture, public ::testing::WithParamInterface<SceneLabels> {
 protected:
  void SetUp() override {
    app::RegisterAllComponentTypes();
    ASSERT_TRUE(engine().scenes().LoadScene(GetParam().scene));
    std::map<std::string, std::string> keys;
    nlohmann::json list = nlohmann::json::parse(ReadFile(kSource / "tools/labels" / GetParam().list));
    for (auto& [path, key] : list.at("labels").items()) keys[path] = key.get<std::string>();
    for (auto& [path, reason] : list.at("untranslated").items()) untranslated_.insert(path);
    for (auto& root : scene().roots()) Collect(*root);
    for (auto& [path, key] : keys)
      if (!attached_.count(path)) {
        engine::GameObject* object = scene().FindPath(path);
        if (object && object->GetComponent<engine::Text>()) labels_.push_back({path, key});
      }
    for (auto& [path, key] : attached_) labels_.push_back({path, key});
  }
  void Collect(engine::GameObject& object) {
    if (auto* loc = object.GetComponent<localisation::tx_LOC>()) attached_[object.Path()] = loc->STRING;
    if (auto* text = object.GetComponent<engine::Text>()) texts_.push_back({object.Path(), text->text});
    for (auto& child : object.children()) Collect(*child);
  }

  std::map<std::string, std::string> attached_;
  std::set<std::string> untranslated_;
  std::vector<Label> labels_;
  std::vector<std::pair<std::string, std::string>> texts_;  // every label of the scene: path, designed text
};

TEST(LanguageFilesTest, EveryLanguageFileLoadsWhole) {
  const auto& english = Languages().front().file.texts;
  ASSERT_GT(english.size(), 60u);
  for (const Language& language : Languages()) {
    SCOPED_TRACE(language.name);
    for (const auto& fault : language.file.faults)
      ADD_FAILURE() << "line " << fault.line << ": " << fault.what;
    std::set<std::string> keys, englishKeys;
    for (const auto& [key, text] : language.file.texts) {
      keys.insert(key);
      EXPECT_FALSE(text.empty()) << key;
    }
    for (const auto& [key, text] : english) englishKeys.insert(key);
    EXPECT_EQ(keys, englishKeys);
  }
}

// A label that shows words (two letters or more: counts, prices and "x10" are none) has a key, or is listed as
// the same in every language; a new label left in English fails here.
TEST_P(LabelsTest, EveryLabelWithWordsHasAKey) {
  for (const auto& [path, text] : texts_) {
    const auto letters = std::count_if(text.begin(), text.end(), [](char c) {
      return std::isalpha(static_cast<unsigned char>(c)) || (static_cast<unsigned char>(c) & 0x80);
    });
    if (letters < 2 || attached_.count(path)) continue;
    EXPECT_TRUE(untranslated_.count(path)) << path << " shows \"" << text << "\" without a key";
  }
  for (const std::string& path : untranslated_) EXPECT_NE(scene().FindPath(path), nullptr) << path;
}

TEST_P(LabelsTest, EveryKeyOfALabelIsInEveryLanguageFile) {
  ASSERT_GE(labels_.size(), GetParam().fewest) << "the labels of the scene's screens";
  for (const Label& label : labels_)
    for (const Language& language : Languages())
      EXPECT_TRUE(language.file.texts.count(label.key))
          << label.path << ": no \"" << label.key << "\" in " << language.name;
}

TEST_P(LabelsTest, EveryLabelFitsItsBoxInEveryLanguage) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  const std::filesystem::path fonts = platform::SdlWindowOptions{}.fontFolder;
  std::map<std::pair<bool, int>, TTF_Font*> opened;
  auto font = [&](bool bold, int size) {
    TTF_Font*& f = opened[{bold, size}];
    if (!f) f = TTF_OpenFont((fonts / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")).c_str(), size);
    return f;
  };
  for (const Label& label : labels_) {
    engine::GameObject* object = scene().FindPath(label.path);
    ASSERT_NE(object, nullptr) << label.path;
    const engine::Text* text = object->GetComponent<engine::Text>();
    const auto* rect = object->GetComponent<engine::RectTransform>();
    ASSERT_TRUE(text && rect) << label.path;
    engine::Rect box = rect->WorldRect();
    const float margin = std::min(text->margin, std::min(box.width, box.height) / 2);
    const float width = box.width - 2 * margin, height = box.height - 2 * margin;
    TTF_Font* f = font(text->bold, text->fontSize);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    auto measure = [f](std::string_view run) {
      std::string copy(run);
      int w = 0, h = 0;
      return TTF_SizeUTF8(f, copy.c_str(), &w, &h) == 0 ? w : 0;
    };
    for (const Language& language : Languages()) {
      auto entry = language.file.texts.find(label.key);
      if (entry == language.file.texts.end()) continue;  // the test above reports it
      const bool arabic = language.name == "local_ar";
      const std::string shown = arabic ? localisation::ShapeArabicLabel(entry->second) : entry->second;
      const float spacing = arabic ? -1 : 1;
      const auto direction = platform::DirectionOf(shown, spacing, text->alignment);
      const auto lines = platform::WrapText(shown, static_cast<int>(width), measure, direction.wrapFrom);
      // The lines the box holds: one at least (a line's own height is the screen's design, the same in every
      // language), and one more for each line skip the height leaves.
      const float fontHeight = static_cast<float>(TTF_FontHeight(f)),
                  skip = static_cast<float>(TTF_FontLineSkip(f));
      const size_t room = 1 + static_cast<size_t>(std::max(0.0f, (height - fontHeight) / skip));
      std::string words = shown;
      std::replace(words.begin(), words.end(), '\n', ' ');
      std::istringstream split(words);
      for (std::string word; split >> word;)
        EXPECT_LE(measure(word), width) << label.path << " in " << language.name << ": \"" << word
                                        << "\" is wider than the box and would be broken";
      EXPECT_LE(lines.size(), room) << label.path << " in " << language.name << ": " << lines.size()
                                    << " lines of \"" << entry->second << "\" do not fit " << width << " x "
                                    << height;
    }
  }
  for (auto& [size, f] : opened)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
}

INSTANTIATE_TEST_SUITE_P(Scenes, LabelsTest,
                         ::testing::Values(SceneLabels{"Scenes/Main", "main-labels.json", 130},
                                           SceneLabels{"Scenes/Loading", "loading-labels.json", 1}),
                         [](const auto& scene) { return scene.param.scene.substr(scene.param.scene.find('/') + 1); });

}  // namespace
