// The language files against the game's screens: every key a label uses is in every file, and every label,
// laid out in the game's font by the window's own text layout, fits its box in every language.
#include <SDL_ttf.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

class LabelsTest : public engine::EngineFixture {
 protected:
  void SetUp() override {
    app::RegisterAllComponentTypes();
    ASSERT_TRUE(engine().scenes().LoadScene("Scenes/Main"));
    std::map<std::string, std::string> keys;
    nlohmann::json list = nlohmann::json::parse(ReadFile(kSource / "tools/labels/main-labels.json"));
    for (auto& [path, key] : list.at("labels").items()) keys[path] = key.get<std::string>();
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
    for (auto& child : object.children()) Collect(*child);
  }

  std::map<std::string, std::string> attached_;
  std::vector<Label> labels_;
};

TEST_F(LabelsTest, EveryLanguageFileLoadsWhole) {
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

TEST_F(LabelsTest, EveryKeyOfALabelIsInEveryLanguageFile) {
  ASSERT_GT(labels_.size(), 40u) << "the labels of the title, menus, panels and change room";
  for (const Label& label : labels_)
    for (const Language& language : Languages())
      EXPECT_TRUE(language.file.texts.count(label.key))
          << label.path << ": no \"" << label.key << "\" in " << language.name;
}

TEST_F(LabelsTest, EveryLabelFitsItsBoxInEveryLanguage) {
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

}  // namespace
