// The import end to end: documents read from the data folder, prepared, built into passage objects and completed
// into playable chapters, in English, Italian and Arabic.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "localisation/ArabicShaper.h"
#include "story/ChapterCompletion.h"
#include "story/ChapterScript.h"
#include "story/JsonParserScript.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"

namespace story {
namespace {

namespace fs = std::filesystem;

NameSet Names(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f, const char* g) {
  return NameSet{a, b, c, d, e, f, g};
}

class ImportTest : public ::testing::Test {
 protected:
  ImportTest() {
    engine::EngineOptions options;
    options.dataFolder = fs::path(HEARTLINE_SOURCE_DIR) / "tests/story/fixtures/import";
    options.assetsFolder = fs::temp_directory_path();
    engine_ = std::make_unique<engine::Engine>(options);
    RefScript::Instance = nullptr;
    PassagScript::isArabic = false;
    BuildScene();
  }

  void BuildScene() {
    engine::Scene& scene = engine_->scene();
    auto* stage = scene.CreateObject("Stage")->AddComponent<RefScript>();
    stage->defaultNames = Names("Rodizavo", "Emily", "Logan", "Michael", "Grandpa", "Lucas", "Catherine");
    stage->englishNames = stage->defaultNames;
    stage->italianNames = Names("Rodizavo", "Emilia", "Logan", "Michele", "Nonno", "Luca", "Caterina");
    stage->arabicNames = Names("A1", "A2", "A3", "A4", "A5", "A6", "A7");

    engine::GameObject* templates = scene.CreateObject("Templates");
    templates->SetActive(false);
    engine::GameObject* chapter = scene.CreateObject("Chapter", templates);
    chapter->AddComponent<engine::Canvas>();
    chapter->AddComponent<ChapterScript>();

    engine::GameObject* passage = scene.CreateObject("Passage", templates);
    passage->SetActive(false);
    passage->AddComponent<engine::RectTransform>()->Stretch();
    auto* record = passage->AddComponent<PassagScript>();
    engine::GameObject* content = scene.CreateObject(kContentDisplayName, passage);
    record->contentDisplay = content->AddComponent<engine::Text>();
    record->charNameDisplay = scene.CreateObject(kSpeakerDisplayName, content)->AddComponent<engine::Text>();

    engine::GameObject* panel = scene.CreateObject(kOptionsPanelName, templates);
    for (int slot = 0; slot < 3; ++slot) {
      engine::GameObject* button = scene.CreateObject("Option" + std::to_string(slot), panel);
      button->AddComponent<engine::Button>()->onClick.calls.push_back(
          {panel, "PassagScript", "SelectOption" + std::to_string(slot), {}});
      scene.CreateObject("Label", button)->AddComponent<engine::Text>();
      engine::GameObject* tag = scene.CreateObject("PriceTag", button);
      scene.CreateObject("Price", tag)->AddComponent<engine::Text>();
    }

    importer_ = scene.CreateObject("Importer")->AddComponent<JsonParserScript>();
    importer_->passageParent = chapter;
    importer_->passageTemplate = passage;
    importer_->choicePanelTemplate = panel;
  }

  // Imports chapter n of a language and completes it; the problems of the completion come back.
  engine::GameObject* Import(const std::string& language, int n, std::vector<std::string>* problems = nullptr) {
    importer_->chaptersToImport = language;
    importer_->ImportChapter(n);
    for (int frame = 0; frame < 10 && !importer_->lastOutcome().finished; ++frame) engine_->RunFrame(1.0f / 60);
    engine::GameObject* chapter = importer_->lastOutcome().chapter.get();
    if (!chapter) return nullptr;
    auto found = CompleteChapter(*chapter, *JsonParserScript::_data, importer_->gatheredTagValues(),
                                 importer_->textOptions(), importer_->choicePanelTemplate.get());
    if (problems) *problems = found;
    return chapter;
  }

  PassagScript& Passage(engine::GameObject& chapter, const char* name) {
    engine::GameObject* passage = chapter.FindChild(name);
    EXPECT_NE(passage, nullptr) << name;
    return *passage->GetComponent<PassagScript>();
  }

  std::unique_ptr<engine::Engine> engine_;
  JsonParserScript* importer_ = nullptr;
};

TEST_F(ImportTest, EnglishChapterBecomesInactivePassagesWithTheirRecordsAndLinks) {
  std::vector<std::string> problems;
  engine::GameObject* chapter = Import("en", 1, &problems);
  ASSERT_NE(chapter, nullptr) << importer_->lastOutcome().error;
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(chapter->name(), "enChapter1");
  ASSERT_EQ(chapter->ChildCount(), 6u);
  for (size_t i = 0; i < chapter->ChildCount(); ++i) EXPECT_FALSE(chapter->Child(i)->activeSelf());
  EXPECT_EQ(chapter->GetComponent<ChapterScript>()->firstPassage.get(), chapter->Child(0));

  const auto& log = engine_->log;
  EXPECT_TRUE(log.Contains("file:///" + engine_->application().persistentDataPath() + "/en/CHAPTER1.txt"));
  EXPECT_TRUE(log.Contains("loaded from memory"));
  EXPECT_TRUE(log.Contains("Replacing Names"));
  EXPECT_TRUE(log.Contains("doneParsing 6"));
  EXPECT_TRUE(log.Contains("CHAPTEREND")) << "a text without link markup names its passage";

  PassagScript& start = Passage(*chapter, "START");
  EXPECT_TRUE(start.isChangeScene);
  EXPECT_EQ(start.itemsToActivate, (std::vector<std::string>{"LHOME", "EMILY", "LOGAN"})) << "LukasHome is LHOME";
  EXPECT_EQ(start.contentDisplay.get(), nullptr) << "a scene change shows no line";

  PassagScript& hello = Passage(*chapter, "Hello");
  EXPECT_EQ(hello.charName, "Emily");
  EXPECT_EQ(hello.emotion, "HAPPY");
  EXPECT_EQ(hello.text, "Hi Logan!");
  ASSERT_EQ(hello.linkRefs.size(), 1u);
  EXPECT_EQ(hello.linkRefs[0].get(), chapter->FindChild("Choice"));
  EXPECT_EQ(hello.charNameDisplay->text, "Emily");
  EXPECT_FALSE(hello.optionsHolder) << "one unlabelled link goes on with a tap";

  PassagScript& choice = Passage(*chapter, "Choice");
  ASSERT_TRUE(choice.optionsHolder);
  EXPECT_FALSE(choice.optionsHolder->activeSelf());
  EXPECT_EQ(choice.options[0]->text, "Yes");
  EXPECT_EQ(choice.options[1]->text, "Kiss him");
  EXPECT_FALSE(choice.options[2]) << "a slot without a link has no label";
  engine::GameObject* free = choice.options[0]->gameObject().parent();
  engine::GameObject* priced = choice.options[1]->gameObject().parent();
  EXPECT_EQ(free->ChildCount(), 1u) << "a free answer has no price tag";
  ASSERT_EQ(priced->ChildCount(), 2u);
  EXPECT_EQ(priced->Child(1)->Child(0)->GetComponent<engine::Text>()->text, "3");
  EXPECT_EQ(priced->GetComponent<engine::Button>()->onClick.calls[0].target.get(), &choice.gameObject())
      << "the answer buttons choose on their own passage";
  EXPECT_EQ(choice.linkRefs.size(), 2u);

  PassagScript& ring = Passage(*chapter, "Ring");
  ASSERT_EQ(ring.OnStartEvent.calls.size(), 1u);
  EXPECT_EQ(ring.OnStartEvent.calls[0].operation, "IncomingCall");
  ASSERT_EQ(ring.OnDisableEvent.calls.size(), 1u);
  EXPECT_EQ(ring.OnDisableEvent.calls[0].operation, "StopRinging");
  EXPECT_EQ(ring.charNameDisplay.get(), nullptr) << "narration shows no name tag";

  PassagScript& think = Passage(*chapter, "Think");
  EXPECT_EQ(think.emotion, "THINKING");
  EXPECT_EQ(think.OnStartEvent.calls.at(0).operation, "SuspensfulMusic");
}

TEST_F(ImportTest, ItalianNamesReplaceTheDefaultOnesEverywhere) {
  engine::GameObject* chapter = Import("it", 1);
  ASSERT_NE(chapter, nullptr) << importer_->lastOutcome().error;
  EXPECT_EQ(chapter->name(), "itChapter1");
  PassagScript& hello = Passage(*chapter, "Hello");
  EXPECT_EQ(hello.charName, "Emilia");
  EXPECT_EQ(hello.text, "Hi Logan!");
  EXPECT_EQ(Passage(*chapter, "START").itemsToActivate, (std::vector<std::string>{"LHOME", "EMILIA", "LOGAN"}));
}

TEST_F(ImportTest, ArabicKeepsTheNamesAndShapesTheLines) {
  engine::GameObject* chapter = Import("ar", 1);
  ASSERT_NE(chapter, nullptr) << importer_->lastOutcome().error;
  EXPECT_FALSE(engine_->log.Contains("Replacing Names"));
  EXPECT_TRUE(PassagScript::isArabic) << "selecting local_ar sets the Arabic flag";
  PassagScript& hello = Passage(*chapter, "Hello");
  EXPECT_EQ(hello.charName, "Emily") << "the default name stays until the passage is shown";
  EXPECT_EQ(hello.text, localisation::ShapeArabic("مرحبا Logan"));
  EXPECT_NE(hello.text, "مرحبا Logan");
  PassagScript& end = Passage(*chapter, "CHAPTEREND");
  EXPECT_EQ(end.text, localisation::ShapeArabic("الساعة 5", {.hideDiacritics = true, .easternArabicDigits = true}))
      << "a line without link markup hides diacritics and writes Eastern Arabic digits";
  PassagScript& choice = Passage(*chapter, "Choice");
  EXPECT_EQ(choice.options[0]->text, localisation::ShapeArabic("نعم"));
}

TEST_F(ImportTest, ProblemsNameTheFileOrThePassage) {
  std::vector<std::string> problems;
  engine::GameObject* chapter = Import("en", 2, &problems);
  ASSERT_NE(chapter, nullptr);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0], "START: link to missing passage \"Nowhere\"");

  EXPECT_EQ(Import("en", 3), nullptr);
  EXPECT_EQ(importer_->lastOutcome().error, "missing file");
  EXPECT_TRUE(engine_->log.Contains("Import of CHAPTER3.txt failed: missing file"));

  importer_->chaptersToImport = "../en";
  importer_->ImportChapter(1);
  EXPECT_NE(importer_->lastOutcome().error.find("unknown import language"), std::string::npos)
      << "a language code becomes part of a path only when it is one of the game's";
}

}  // namespace
}  // namespace story
