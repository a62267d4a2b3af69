// Every passage of every chapter, as the build imported it, laid out in the game's font by the window's own text
// layout, fits the text box of the passage template in every language: a line that runs past the box's bottom
// is cut off on a phone, and a translation is easily a fifth longer than the English it was written against.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Canvas.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/TextLayout.h"
#include "story/StoryCheck.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(HEARTLINE_BINARY_DIR) / "generated-assets";

nlohmann::json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return nlohmann::json::parse(bytes.str(), nullptr, /*allow_exceptions=*/false);
}

const nlohmann::json* ComponentOf(const nlohmann::json& object, std::string_view type) {
  auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return nullptr;
  for (const auto& component : *components)
    if (component.value("type", "") == type) return &component;
  return nullptr;
}

const nlohmann::json* ChildNamed(const nlohmann::json& object, std::string_view name) {
  auto children = object.find("children");
  if (children == object.end() || !children->is_array()) return nullptr;
  for (const auto& child : *children)
    if (child.value("name", "") == name) return &child;
  return nullptr;
}

// The passage text box: the template's "Content" object, its rectangle on the design canvas and its text style.
struct TextBox {
  float width = 0, height = 0;
  int fontSize = 0;
  float lineSpacing = 1;
};

std::optional<TextBox> TextBoxOf(const nlohmann::json& passageTemplate) {
  const nlohmann::json* content = ChildNamed(passageTemplate, "Content");
  const nlohmann::json* rect = content ? ComponentOf(*content, "RectTransform") : nullptr;
  const nlohmann::json* text = content ? ComponentOf(*content, "Text") : nullptr;
  if (!rect || !text) return std::nullopt;
  const auto min = rect->at("anchorMin"), max = rect->at("anchorMax");
  const float margin = text->value("margin", 0.0f);
  return TextBox{(max[0].get<float>() - min[0].get<float>()) * engine::Canvas::kReferenceWidth - 2 * margin,
                 (max[1].get<float>() - min[1].get<float>()) * engine::Canvas::kReferenceHeight - 2 * margin,
                 text->value("fontSize", 0), text->value("lineSpacing", 1.0f)};
}

// An answer's label and whether its price tag stays on the button.
struct Answer {
  std::string passage, label;
  bool priced = false;
};

// The answers of a passage's choice panel: a copy of the panel with each button's label set and the price tags of
// free answers removed.
void CollectAnswers(const nlohmann::json& passage, std::vector<Answer>& answers) {
  auto children = passage.find("children");
  if (children == passage.end() || !children->is_array()) return;
  for (const auto& panel : *children) {
    if (panel.value("template", "") != "ChoicePanel") continue;
    std::vector<std::string> removed;
    if (auto remove = panel.find("remove"); remove != panel.end() && remove->is_array())
      for (const auto& path : *remove)
        if (path.is_string()) removed.push_back(path.get<std::string>());
    auto set = panel.find("set");
    if (set == panel.end() || !set->is_object()) continue;
    for (int slot = 0; slot < 3; ++slot) {
      const std::string button = "Option" + std::to_string(slot);
      auto label = set->find(button + "/Label:Text");
      if (label == set->end() || !label->is_object() || !label->contains("text")) continue;
      const bool priced = std::find(removed.begin(), removed.end(), button + "/PriceTag") == removed.end();
      answers.push_back({passage.value("name", ""), label->value("text", ""), priced});
    }
  }
}

// An answer button's label box on the design canvas, and the widest centred line that stays clear of the price
// tag at the button's right end.
struct ButtonBox {
  float width = 0, height = 0, clearOfPrice = 0;
  int fontSize = 0;
};

std::optional<ButtonBox> ButtonBoxOf(const nlohmann::json& panel) {
  const nlohmann::json* panelRect = ComponentOf(panel, "RectTransform");
  const nlohmann::json* button = ChildNamed(panel, "Option0");
  const nlohmann::json* buttonRect = button ? ComponentOf(*button, "RectTransform") : nullptr;
  const nlohmann::json* label = button ? ChildNamed(*button, "Label") : nullptr;
  const nlohmann::json* labelText = label ? ComponentOf(*label, "Text") : nullptr;
  const nlohmann::json* labelRect = label ? ComponentOf(*label, "RectTransform") : nullptr;
  const nlohmann::json* tag = button ? ChildNamed(*button, "PriceTag") : nullptr;
  const nlohmann::json* tagRect = tag ? ComponentOf(*tag, "RectTransform") : nullptr;
  if (!panelRect || !buttonRect || !labelText || !labelRect || !tagRect) return std::nullopt;
  auto span = [](const nlohmann::json& rect, int axis) {
    return rect.at("anchorMax")[axis].get<float>() - rect.at("anchorMin")[axis].get<float>();
  };
  const float width = span(*panelRect, 0) * engine::Canvas::kReferenceWidth * span(*buttonRect, 0);
  const float height = span(*panelRect, 1) * engine::Canvas::kReferenceHeight * span(*buttonRect, 1);
  const float margin = labelText->value("margin", 0.0f);
  // The label fills the button less its size change (an inset on both sides keeps a centred line clear of the
  // heart on the left and the price tag on the right); the tag is anchored to the button's right end, its
  // position measured leftwards from there.
  const auto inset = labelRect->value("sizeDelta", nlohmann::json::array({0, 0}));
  const float tagLeft =
      width + tagRect->at("anchoredPosition")[0].get<float>() - tagRect->at("sizeDelta")[0].get<float>();
  return ButtonBox{width + inset[0].get<float>() - 2 * margin, height + inset[1].get<float>() - 2 * margin,
                   2 * tagLeft - width, labelText->value("fontSize", 0)};
}

// Each passage's name and the text its PassagScript shows: a passage is a copy of the template with its own
// values set.
void CollectTexts(const nlohmann::json& object, std::vector<std::pair<std::string, std::string>>& texts) {
  if (auto set = object.find("set"); set != object.end() && set->is_object())
    if (auto script = set->find("PassagScript"); script != set->end() && script->is_object())
      if (auto text = script->find("text"); text != script->end() && text->is_string())
        texts.emplace_back(object.value("name", ""), text->get<std::string>());
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children) CollectTexts(child, texts);
}

// Every imported chapter asset of every language, read once for all the tests here.
struct ChapterAsset {
  std::string where;  // "fr/CHAPTER3.txt", the document it was imported from
  nlohmann::json json;
};

const std::vector<ChapterAsset>& ChapterAssets() {
  static const std::vector<ChapterAsset> assets = [] {
    std::vector<ChapterAsset> all;
    for (std::string_view language : story::kLanguageCodes)
      for (int chapter = 1; chapter <= 10; ++chapter) {
        const std::string code(language), number = std::to_string(chapter);
        all.push_back({code + "/CHAPTER" + number + ".txt",
                       ReadJson(kAssets / "Chapters" / ("local_" + code) / (code + "Chapter" + number + ".json"))});
      }
    return all;
  }();
  return assets;
}

// The game's font at the sizes the tests ask for, measuring as the window does.
class PassageFitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
  void TearDown() override {
    for (auto& [size, font] : fonts_)
      if (font) TTF_CloseFont(font);
    TTF_Quit();
  }

  TTF_Font* Font(int size) {
    TTF_Font*& font = fonts_[size];
    if (!font) font = TTF_OpenFont((platform::SdlWindowOptions{}.fontFolder / "DejaVuSans.ttf").c_str(), size);
    return font;
  }
  static platform::MeasureText Measure(TTF_Font* font) {
    return [font](std::string_view run) {
      std::string copy(run);
      int w = 0, h = 0;
      return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? w : 0;
    };
  }
  // The lines a box of `height` holds: one at least, and one more for each line advance the height leaves.
  static size_t LinesIn(TTF_Font* font, float height, float lineSpacing) {
    const float advance = static_cast<float>(TTF_FontLineSkip(font)) * std::abs(lineSpacing);
    return 1 + static_cast<size_t>(std::max(0.0f, (height - static_cast<float>(TTF_FontHeight(font))) / advance));
  }

 private:
  std::map<int, TTF_Font*> fonts_;
};

TEST_F(PassageFitTest, EveryPassageFitsTheTextBoxInEveryLanguage) {
  size_t passages = 0;
  for (const ChapterAsset& asset : ChapterAssets()) {
    ASSERT_TRUE(asset.json.is_object()) << asset.where << ": no imported asset: the build imports the story";
    const std::optional<TextBox> box = TextBoxOf(asset.json.at("templates").at("Passage"));
    ASSERT_TRUE(box) << asset.where << ": the passage template has no text box";
    TTF_Font* font = Font(box->fontSize);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const auto measure = Measure(font);
    const size_t room = LinesIn(font, box->height, box->lineSpacing);
    std::vector<std::pair<std::string, std::string>> texts;
    CollectTexts(asset.json.at("prefab"), texts);
    for (const auto& [name, text] : texts) {
      ++passages;
      const auto direction = platform::DirectionOf(text, box->lineSpacing, 0);
      const auto lines = platform::WrapText(text, static_cast<int>(box->width), measure, direction.wrapFrom);
      EXPECT_LE(lines.size(), room) << asset.where << ": " << name << ": " << lines.size() << " lines, the box holds "
                                    << room << ": \"" << text << "\"";
    }
  }
  EXPECT_GT(passages, 10'000u) << "the passages of ten chapters in ten languages";
}

// An answer's label fits its button in at most the lines the button holds, and on a priced answer every line,
// centred as the label is, stays clear of the price tag at the button's right end.
TEST_F(PassageFitTest, EveryAnswerFitsItsButtonInEveryLanguage) {
  size_t answers = 0;
  for (const ChapterAsset& asset : ChapterAssets()) {
    ASSERT_TRUE(asset.json.is_object()) << asset.where << ": no imported asset: the build imports the story";
    const std::optional<ButtonBox> box = ButtonBoxOf(asset.json.at("templates").at("ChoicePanel"));
    ASSERT_TRUE(box) << asset.where << ": the choice panel template has no answer buttons";
    TTF_Font* font = Font(box->fontSize);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const auto measure = Measure(font);
    const size_t room = LinesIn(font, box->height, 1);
    std::vector<Answer> found;
    for (const auto& passage : asset.json.at("prefab").value("children", nlohmann::json::array()))
      CollectAnswers(passage, found);
    for (const Answer& answer : found) {
      ++answers;
      const auto direction = platform::DirectionOf(answer.label, 1, 4);
      const auto lines = platform::WrapText(answer.label, static_cast<int>(box->width), measure, direction.wrapFrom);
      const std::string where = asset.where + ": " + answer.passage + ": \"" + answer.label + "\"";
      EXPECT_LE(lines.size(), room) << where << ": " << lines.size() << " lines, the button holds " << room;
      if (!answer.priced) continue;
      for (const std::string& line : lines)
        EXPECT_LE(static_cast<float>(measure(line)), box->clearOfPrice)
            << where << ": runs under the price tag (" << measure(line) << " px wide, " << box->clearOfPrice
            << " px are clear)";
    }
  }
  EXPECT_GT(answers, 1'000u) << "the answers of ten chapters in ten languages";
}

}  // namespace
