// The import end to end: documents read from the data folder, prepared, read into passage records, completed
// and written as chapter assets, which load into playable chapters; in English, Italian and Arabic. The game's
// importer builds the same chapters in the scene.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/Text.h"
#include "localisation/ArabicShaper.h"
#include "story/ChapterCompletion.h"
#include "story/ChapterScript.h"
#include "story/JsonParserScript.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"
#include "story/StoryImport.h"

namespace story {
namespace {

namespace fs = std::filesystem;

// Position carries the meaning: the name at one place in a set is exchanged for the name at the
// same place in another, as the second turns "Emily" into "Emilia". Every set must therefore keep
// the same order.
NameSet Names(const char* a, const char* b, const char* c, const char* d, const char* e, const char* f, const char* g) {
  return NameSet{a, b, c, d, e, f, g};
}

// Gives each test two ways to the same chapter: Import writes an asset and loads it back from
// disk, BuildInScene lets JsonParserScript build it in the running scene. Both draw on the
// templates and name sets made by BuildScene, so their results can be compared.
class ImportTest : public ::testing::Test {
 protected:
  ImportTest() {
    engine::EngineOptions options;
    options.dataFolder = fs::path(HEARTLINE_SOURCE_DIR) / "tests/story/fixtures/import";
    options.assetsFolder = fs::path(HEARTLINE_SOURCE_DIR) / "assets";  // the display pictures
    engine_ = std::make_unique<engine::Engine>(options);
    // The test's name is part of the folder, so tests running side by side do not write into or
    // delete each other's output.
    outFolder_ = fs::temp_directory_path() /
                 ("heartline-import-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    BuildScene();
  }

  // Builds the least a chapter can be made from: a stage with the name sets, one template each for
  // chapter, passage and answer panel, and the importer that refers to them. The engine must exist
  // first, which is why the constructor calls this last.
  void BuildScene() {
    engine::Scene& scene = engine_->scene();
    auto* stage = scene.CreateObject("Stage")->AddComponent<RefScript>();
    stage->defaultNames = Names("Rodizavo", "Emily", "Logan", "Michael", "Grandpa", "Lucas", "Catherine");
    stage->englishNames = stage->defaultNames;
    stage->italianNames = Names("Rodizavo", "Emilia", "Logan", "Michele", "Nonno", "Luca", "Caterina");
    // These match no name in the documents or the other sets, so an Arabic name exchanged too
    // early would stand out in the results.
    stage->arabicNames = Names("A1", "A2", "A3", "A4", "A5", "A6", "A7");

    engine::GameObject* templates = scene.CreateObject("Templates");
    templates->SetActive(false);
    engine::GameObject* chapter = scene.CreateObject("Chapter", templates);
    chapter->AddComponent<engine::Canvas>();
    chapter->AddComponent<ChapterScript>();

    engine::GameObject* passage = scene.CreateObject("Passage", templates);
    // The inactive parent keeps the template from running but leaves its own active flag alone.
    // The flag is cleared here because a copy placed under a chapter no longer has that parent.
    passage->SetActive(false);
    passage->AddComponent<engine::RectTransform>()->Stretch();
    auto* record = passage->AddComponent<PassagScript>();
    engine::GameObject* content = scene.CreateObject(kContentDisplayName, passage);
    record->contentDisplay = content->AddComponent<engine::Text>();
    content->AddComponent<engine::Image>();
    // The speaker's name hangs below the content display, so a passage that loses its content
    // display loses the name with it.
    record->charNameDisplay = scene.CreateObject(kSpeakerDisplayName, content)->AddComponent<engine::Text>();

    engine::GameObject* panel = scene.CreateObject(kOptionsPanelName, templates);
    for (int slot = 0; slot < 3; ++slot) {
      engine::GameObject* button = scene.CreateObject("Option" + std::to_string(slot), panel);
      // In the template a click goes to the panel, which has no PassagScript. The chapter works
      // only once each call has been pointed at the passage that owns the answers, which the tests
      // below check.
      button->AddComponent<engine::Button>()->onClick.calls.push_back(
          {panel, "PassagScript", "SelectOption" + std::to_string(slot), {}});
      // The label is created before the price tag, and the tests rely on that order: Child(0) of a
      // button is its label and Child(1), if there is one, its price tag.
      scene.CreateObject("Label", button)->AddComponent<engine::Text>();
      engine::GameObject* tag = scene.CreateObject("PriceTag", button);
      scene.CreateObject("Price", tag)->AddComponent<engine::Text>();
    }

    stage_ = stage;
    importer_ = scene.CreateObject("Importer")->AddComponent<JsonParserScript>();
    importer_->passageParent = chapter;
    importer_->passageTemplate = passage;
    importer_->choicePanelTemplate = panel;
  }

  ~ImportTest() override {
    // The overload with an error code does not throw when the folder cannot be removed, which
    // matters in a destructor. A test that wrote nothing has no folder, and that is no error
    // either.
    std::error_code ec;
    fs::remove_all(outFolder_, ec);
  }

  // Imports chapter n of a language into its asset and loads that; null when no asset was made, with the
  // import's report in `report`.
  engine::GameObject* Import(const std::string& language, int n, std::string* report = nullptr) {
    // Templates and names are read from the scene at each call, so both ways of importing work
    // from the same objects.
    StoryImport import(TemplatesOf(*importer_), NamesOf(*stage_), engine_->resources());
    const ImportFileResult result =
        import.ImportFile(engine_->application().persistentDataPath(), language, n, outFolder_.string());
    // Set before the early return, because the tests of failing imports need the report most.
    if (report) *report = result.line;
    if (!result.made) return nullptr;
    // For "en" and 1 this gives Chapters/local_en/enChapter1.json below the output folder.
    const fs::path file =
        outFolder_ / "Chapters" / ("local_" + language) / (language + "Chapter" + std::to_string(n) + ".json");
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // The list keeps the loaded chapter alive, so the plain pointer returned stays valid until the
    // fixture goes, even when a test imports again.
    loaded_.push_back(engine::LoadPrefabFile(*engine_, nlohmann::json::parse(text.str()), file.string()));
    return loaded_.back().get();
  }

  // The same chapter as the game's importer builds it in the scene.
  engine::GameObject* BuildInScene(const std::string& language, int n) {
    importer_->chaptersToImport = language;
    importer_->ImportChapter(n);
    // The importer finishes its work over several frames, so the engine has to be run until it
    // says it is done. The limit of ten frames turns an import that never finishes into a failed
    // test instead of an endless loop.
    for (int frame = 0; frame < 10 && !importer_->lastOutcome().finished; ++frame) engine_->RunFrame(1.0f / 60);
    // The chapter belongs to the scene and not to the fixture's list, so a test that builds
    // several has to destroy each one itself.
    return importer_->lastOutcome().chapter.get();
  }

  // The caller must name a passage the chapter has: the result is a reference, so there is no null
  // to hand back for a missing one.
  PassagScript& Passage(engine::GameObject& chapter, const char* name) {
    engine::GameObject* passage = chapter.FindChild(name);
    EXPECT_NE(passage, nullptr) << name;
    return *passage->GetComponent<PassagScript>();
  }

  std::unique_ptr<engine::Engine> engine_;
  RefScript* stage_ = nullptr;
  JsonParserScript* importer_ = nullptr;
  fs::path outFolder_;
  // Declared after the engine and therefore destroyed before it, so the loaded objects are
  // released while their engine still exists.
  std::vector<std::shared_ptr<engine::GameObject>> loaded_;
};

TEST_F(ImportTest, EnglishChapterBecomesInactivePassagesWithTheirRecordsAndLinks) {
  std::string report;
  engine::GameObject* chapter = Import("en", 1, &report);
  ASSERT_NE(chapter, nullptr) << report;
  EXPECT_EQ(report, "en/CHAPTER1.txt: made Chapters/local_en/enChapter1 (6 passages)");
  EXPECT_EQ(chapter->name(), "enChapter1");
  ASSERT_EQ(chapter->ChildCount(), 6u);
  for (size_t i = 0; i < chapter->ChildCount(); ++i) EXPECT_FALSE(chapter->Child(i)->activeSelf());
  // The first passage is the first child, so the order of the children carries meaning and must
  // survive saving and loading.
  EXPECT_EQ(chapter->GetComponent<ChapterScript>()->firstPassage.get(), chapter->Child(0));

  PassagScript& start = Passage(*chapter, "START");
  EXPECT_TRUE(start.isChangeScene);
  EXPECT_EQ(start.itemsToActivate, (std::vector<std::string>{"LHOME", "EMILY", "LOGAN"})) << "LukasHome is LHOME";
  EXPECT_EQ(start.contentDisplay.get(), nullptr) << "a scene change shows no line";

  PassagScript& hello = Passage(*chapter, "Hello");
  EXPECT_EQ(hello.charName, "Emily");
  EXPECT_EQ(hello.emotion, "HAPPY");
  EXPECT_EQ(hello.text, "Hi Logan!");
  ASSERT_EQ(hello.linkRefs.size(), 1u);
  // A link is a direct reference to another passage of the same loaded chapter, not a name to be
  // looked up while playing.
  EXPECT_EQ(hello.linkRefs[0].get(), chapter->FindChild("Choice"));
  EXPECT_EQ(hello.charNameDisplay->text, "Emily");
  EXPECT_FALSE(hello.optionsHolder) << "one unlabelled link goes on with a tap";

  PassagScript& choice = Passage(*chapter, "Choice");
  ASSERT_TRUE(choice.optionsHolder);
  EXPECT_FALSE(choice.optionsHolder->activeSelf());
  EXPECT_EQ(choice.options[0]->text, "Yes");
  EXPECT_EQ(choice.options[1]->text, "Kiss him");
  EXPECT_FALSE(choice.options[2]) << "a slot without a link has no label";
  // Climbs from the label to its button instead of counting the panel's children, whose positions
  // depend on which answers were removed.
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
  // Reading through at() makes a missing call throw and fail the test, where plain indexing into
  // an empty list would be undefined.
  EXPECT_EQ(think.OnStartEvent.calls.at(0).operation, "SuspensfulMusic");
}

TEST_F(ImportTest, ItalianNamesReplaceTheDefaultOnesEverywhere) {
  std::string report;
  engine::GameObject* chapter = Import("it", 1, &report);
  ASSERT_NE(chapter, nullptr) << report;
  EXPECT_EQ(chapter->name(), "itChapter1");
  PassagScript& hello = Passage(*chapter, "Hello");
  EXPECT_EQ(hello.charName, "Emilia");
  // "Logan" is the same in the default and the Italian set, so this line comes through the
  // exchange unchanged.
  EXPECT_EQ(hello.text, "Hi Logan!");
  // The exchange reaches the items to activate too, where names stand in capitals: EMILY becomes
  // EMILIA. LHOME is a background and keeps its code.
  EXPECT_EQ(Passage(*chapter, "START").itemsToActivate, (std::vector<std::string>{"LHOME", "EMILIA", "LOGAN"}));
}

TEST_F(ImportTest, ArabicKeepsTheNamesAndShapesTheLines) {
  std::string report;
  engine::GameObject* chapter = Import("ar", 1, &report);
  ASSERT_NE(chapter, nullptr) << report;
  PassagScript& hello = Passage(*chapter, "Hello");
  EXPECT_EQ(hello.charName, "Emily") << "the default name stays until the passage is shown";
  EXPECT_EQ(hello.text, localisation::ShapeArabic("مرحبا Logan"));
  // Guards the check above: if ShapeArabic returned its input unchanged, that one would pass even
  // for a line nobody had shaped.
  EXPECT_NE(hello.text, "مرحبا Logan");
  PassagScript& end = Passage(*chapter, "CHAPTEREND");
  EXPECT_EQ(end.text, localisation::ShapeArabic("الساعة 5", {.hideDiacritics = true, .easternArabicDigits = true}))
      << "a line without link markup hides diacritics and writes Eastern Arabic digits";
  PassagScript& choice = Passage(*chapter, "Choice");
  EXPECT_EQ(choice.options[0]->text, localisation::ShapeArabic("نعم"));
}

TEST_F(ImportTest, ProblemsNameTheFileOrThePassage) {
  std::string report;
  EXPECT_EQ(Import("en", 2, &report), nullptr);
  // One report can carry several problems, joined by line breaks, each starting with the file so
  // that it can be read alone.
  EXPECT_EQ(report,
            "en/CHAPTER2.txt: error: no chapter end (\"CHAPTEREND\" or \"CHAPTEREND1\") can be reached from "
            "\"START\"\nen/CHAPTER2.txt: START: error: link \"Nowhere\" goes to a missing passage")
      << "the story checker's errors, one line each";
  EXPECT_FALSE(fs::exists(outFolder_ / "Chapters/local_en/enChapter2.json")) << "no asset of an unplayable chapter";

  // Where the names are exchanged, the lines name the passages as written.
  EXPECT_EQ(Import("it", 2, &report), nullptr);
  // The passage is still called "Emily" here, although the Italian set would make it "Emilia": an
  // author has to find the name in the document.
  EXPECT_EQ(report,
            "it/CHAPTER2.txt: Emily: error: link \"gems|Emily\" leads to its own passage: the chapter would stop "
            "there\nit/CHAPTER2.txt: Emily: error: priced label \"gems\" is a key of the saved game: paying for it "
            "would overwrite that key");

  EXPECT_EQ(Import("en", 3, &report), nullptr);
  EXPECT_EQ(report, "en/CHAPTER3.txt: missing file");
  EXPECT_EQ(Import("../en", 1, &report), nullptr);
  EXPECT_EQ(report, "../en/CHAPTER1.txt: unknown import language \"../en\"")
      << "a language code becomes part of a path only when it is one of the game's";

  // The game's importer says the same in the log.
  EXPECT_EQ(BuildInScene("en", 3), nullptr);
  EXPECT_EQ(importer_->lastOutcome().error, "missing file");
  EXPECT_TRUE(engine_->log.Contains("Import of CHAPTER3.txt failed: missing file"));
  EXPECT_EQ(BuildInScene("../en", 1), nullptr);
  // Only part of the message is compared, as this test leaves open how the game's importer words
  // the rest.
  EXPECT_NE(importer_->lastOutcome().error.find("unknown import language"), std::string::npos);
}

TEST_F(ImportTest, ALinkPlantedInTheOutputFolderIsNotFollowed) {
  const fs::path folder = outFolder_ / "Chapters" / "local_en";
  fs::create_directories(folder);
  const fs::path outside = outFolder_ / "outside.txt";
  // The stream is a temporary that closes at the end of this statement, so "keep" is on disk
  // before the links are made and the import runs.
  std::ofstream(outside) << "keep";
  // Where a fixed temporary name would be, and the asset itself: links to a file outside the output.
  fs::create_symlink(outside, folder / "enChapter1.json.tmp");
  fs::create_symlink(outside, folder / "enChapter1.json");
  std::string report;
  ASSERT_NE(Import("en", 1, &report), nullptr) << report;
  std::ifstream in(outside);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "keep") << "nothing was written through a link";
  // The file outside could also stay whole if the asset had never been written in place; this
  // shows that a regular file now stands where the link was.
  EXPECT_FALSE(fs::is_symlink(folder / "enChapter1.json")) << "the asset replaced the link itself";
  size_t files = 0;
  // Each entry adds one unless it is the link planted above under the temporary name. A total of 1
  // therefore leaves room for the asset and nothing else.
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.path().filename() != "enChapter1.json.tmp";
  EXPECT_EQ(files, 1u) << "no temporary file is left behind";
}

// Each shape of passage the writer can make, as the loaded asset holds it.
TEST_F(ImportTest, EveryShapeOfPassageLoadsAsWritten) {
  // One row describes one passage. Rows stand in document order, because row i is compared with
  // child i of the chapter.
  struct Expected {
    const char* name;
    std::vector<std::string> labels;  // empty: goes on with a tap
    std::array<const char*, 3> prices;  // per answer: the price tag's text, or null for no tag
    std::vector<std::string> start, end;  // the operations of the start and end events
    const char* picture;                  // of the content display, or null
    std::vector<std::string> linkRefs;    // the passages they lead to
  };
  // "START" shows that a single labelled link is already a choice. "Three" lists "Sms" twice: two
  // answers may lead to the same passage, and each keeps its own reference so that the slot
  // numbers still match.
  const std::vector<Expected> expected = {
      {"START", {"Only one way"}, {nullptr, nullptr, nullptr}, {}, {}, nullptr, {"Three"}},
      {"Three", {"A", "B", "C"}, {"2", nullptr, "5"}, {"Knocking"}, {"StopRinging"}, nullptr, {"Sms", "Sms", "Room"}},
      {"Sms", {}, {}, {"StopSuspensfulMusic"}, {}, "UI/PhoneFrame", {"Room"}},
      {"Room", {}, {}, {}, {}, nullptr, {"Thought"}},
      {"Thought", {}, {}, {}, {}, nullptr, {"CHAPTEREND"}},
      {"CHAPTEREND", {}, {}, {}, {}, nullptr, {}},
  };
  std::string report;
  engine::GameObject* chapter = Import("en", 5, &report);
  ASSERT_NE(chapter, nullptr) << report;
  // Stops the test on a wrong count, since the loop below reads a child for every expected row.
  ASSERT_EQ(chapter->ChildCount(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    SCOPED_TRACE(e.name);
    engine::GameObject& object = *chapter->Child(i);
    EXPECT_EQ(object.name(), e.name);
    const PassagScript& passage = *object.GetComponent<PassagScript>();
    std::vector<std::string> linkRefs;
    // A link without a passage becomes "(none)", so it appears as a readable difference in the
    // comparison instead of being followed.
    for (const auto& ref : passage.linkRefs) linkRefs.push_back(ref ? ref->name() : "(none)");
    EXPECT_EQ(linkRefs, e.linkRefs);
    const auto operations = [](const engine::Event& event) {
      std::vector<std::string> names;
      for (const auto& call : event.calls) names.push_back(call.operation);
      return names;
    };
    EXPECT_EQ(operations(passage.OnStartEvent), e.start);
    EXPECT_EQ(operations(passage.OnDisableEvent), e.end);
    // A passage that shows no line, such as "Room", has no content object and so no picture to
    // compare.
    if (const engine::GameObject* content = object.FindChild(kContentDisplayName)) {
      const engine::Image& image = *content->GetComponent<engine::Image>();
      // Both sides turn "no picture" into an empty text, so a null in the table matches an image
      // without a sprite.
      EXPECT_EQ(image.sprite ? image.sprite->path : std::string(), e.picture ? e.picture : "");
    }

    EXPECT_EQ(bool(passage.optionsHolder), !e.labels.empty());
    if (e.labels.empty()) continue;
    for (size_t slot = 0; slot < 3; ++slot) {
      SCOPED_TRACE(slot);
      const engine::Text* label = passage.options[slot].get();
      // Labels must fill the slots from the front without gaps: with one answer slot 0 has a label
      // and slots 1 and 2 are null, with three answers none is.
      ASSERT_EQ(label != nullptr, slot < e.labels.size());
      if (!label) continue;
      EXPECT_EQ(label->text, e.labels[slot]);
      const engine::GameObject& button = *label->gameObject().parent();
      // The target must be this very passage. If it were the template's panel or another passage,
      // a click would choose somewhere else.
      EXPECT_EQ(button.GetComponent<engine::Button>()->onClick.calls.at(0).target.get(), &object);
      EXPECT_EQ(button.GetComponent<engine::Button>()->onClick.calls.at(0).operation,
                "SelectOption" + std::to_string(slot));
      const engine::GameObject* tag = button.Child(1);
      // A free answer's button has only its label, so the second child is null; in "Three" that
      // holds for "B" alone, between the prices 2 and 5.
      ASSERT_EQ(tag != nullptr, e.prices[slot] != nullptr);
      if (tag) {
        EXPECT_EQ(tag->Child(0)->GetComponent<engine::Text>()->text, e.prices[slot]);
      }
    }
    EXPECT_EQ(passage.optionsHolder->ChildCount(), e.labels.size()) << "unused answers are removed";
  }
  const PassagScript& start = *chapter->Child(0)->GetComponent<PassagScript>();
  EXPECT_EQ(start.isChangeCharsDefaultClothes, -1);
  // Child 3 is "Room" by the order of the table, which the loop above has already confirmed.
  const PassagScript& room = *chapter->Child(3)->GetComponent<PassagScript>();
  EXPECT_TRUE(room.isChangeRoom);
  EXPECT_EQ(room.contentDisplay.get(), nullptr) << "a change room shows no line";
}

// The import refuses the document, as the checker does; the game's importer loses that passage's tags only.
TEST_F(ImportTest, APassageWhoseTagsAreNoListLosesItsTagsOnly) {
  std::string report;
  EXPECT_EQ(Import("en", 6, &report), nullptr);
  EXPECT_EQ(report, "en/CHAPTER6.txt: Thought: error: tags dropped (\"tags\" is a string, not an array)");
  EXPECT_FALSE(fs::exists(outFolder_ / "Chapters/local_en/enChapter6.json"));

  // The document just refused now goes through the other importer, which drops the unusable tags
  // and carries on, so the chapter exists and the rest of the passage can be examined.
  engine::GameObject* chapter = BuildInScene("en", 6);
  ASSERT_NE(chapter, nullptr) << importer_->lastOutcome().error;
  const PassagScript& thought = Passage(*chapter, "Thought");
  EXPECT_EQ(thought.charName, "Rodizavo");
  EXPECT_EQ(thought.text, "Hmm.");
  EXPECT_EQ(thought.emotion, "SAD") << "the text block is read all the same";
  EXPECT_EQ(thought.links, std::vector<std::string>{"CHAPTEREND"});
  EXPECT_EQ(thought.charNameDisplay->text, "Rodizavo") << "without its THINKING tag, a line like any other";
  EXPECT_EQ(Passage(*chapter, "Three").options[2]->text, "C") << "the other passages are whole";
}

TEST_F(ImportTest, TheGameImporterBuildsTheChapterTheAssetHolds) {
  for (const auto& [language, n] : {std::pair{"en", 1}, {"en", 5}, {"ar", 1}}) {
    SCOPED_TRACE(std::string(language) + std::to_string(n));
    engine::GameObject* asset = Import(language, n);
    ASSERT_NE(asset, nullptr);
    // Cleared between the two imports, so that every entry found below was written while building
    // in the scene.
    engine_->log.Clear();
    engine::GameObject* built = BuildInScene(language, n);
    ASSERT_NE(built, nullptr) << importer_->lastOutcome().error;
    EXPECT_EQ(built->scene(), &engine_->scene());
    // What the game's importer writes to the log on the way.
    const auto& log = engine_->log;
    EXPECT_TRUE(log.Contains("file:///" + engine_->application().persistentDataPath() + "/" + language + "/CHAPTER" +
                             std::to_string(n) + ".txt"));
    EXPECT_TRUE(log.Contains("loaded from memory"));
    // The exchange is announced for English as well, although its names equal the default ones
    // here; Arabic skips the step and leaves the names until a passage is shown.
    EXPECT_EQ(log.Contains("Replacing Names"), std::string(language) != "ar");
    EXPECT_TRUE(log.Contains("doneParsing " + std::to_string(asset->ChildCount())));
    EXPECT_TRUE(log.Contains("CHAPTEREND")) << "a text without link markup names its passage";
    // The flag is static and outlives a chapter, so each import has to set it anew for its own
    // language.
    EXPECT_EQ(PassagScript::isArabic, std::string(language) == "ar") << "the language's name set is selected";

    // Saved, the two give the same file: every object, component, field and reference agrees. The built
    // chapter's canvas alone may differ, taking the scene's main camera.
    built->GetComponent<engine::Canvas>()->worldCamera = nullptr;
    // Comparing the saved text covers everything the format stores, so a new field that only one
    // of the two ways fills in fails here without a check of its own.
    EXPECT_EQ(engine::SavePrefabFile(*built), engine::SavePrefabFile(*asset));
    for (size_t i = 0; i < built->ChildCount(); ++i) EXPECT_FALSE(built->Child(i)->activeSelf());
    const PassagScript& linked = *built->Child(1)->GetComponent<PassagScript>();
    ASSERT_FALSE(linked.linkRefs.empty());
    // The parent shows that the link was bound to a copy inside this chapter and not to the
    // template or to a passage of the loaded asset.
    EXPECT_EQ(linked.linkRefs[0]->parent(), built) << "links lead to passages of the built chapter";
    // Removed at once and not at the end of a frame, so the next round builds into a scene without
    // this chapter. The pointer must not be used afterwards.
    engine_->scene().DestroyImmediate(built);
  }
}

}  // namespace
}  // namespace story
