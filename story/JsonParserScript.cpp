#include "story/JsonParserScript.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/TextCase.h"
#include "localisation/ArabicShaper.h"
#include "story/ChapterScript.h"
#include "story/NameReplacement.h"
#include "story/PassagScript.h"
#include "story/PassageText.h"
#include "story/RefScript.h"

namespace story {

namespace {
constexpr const char* kLanguageCodes[] = {"en", "it", "fr", "tr", "ru", "de", "pt", "es", "ar", "pl"};
constexpr int kChapterFiles = 11;
}  // namespace

bool IsKnownLanguageCode(const std::string& code) {
  return std::any_of(std::begin(kLanguageCodes), std::end(kLanguageCodes), [&](const char* c) { return code == c; });
}

void JsonParserScript::Describe(engine::TypeBuilder<JsonParserScript>& t) {
  t.Name("JsonParserScript")
      .Field("chaptersToImport", &JsonParserScript::chaptersToImport)
      .Field("passageParent", &JsonParserScript::passageParent)
      .Field("passageTemplate", &JsonParserScript::passageTemplate)
      .Field("choicePanelTemplate", &JsonParserScript::choicePanelTemplate)
      .Op("ImportAllAtOnce", &JsonParserScript::ImportAllAtOnce)
      .Op("ImportChapter1", &JsonParserScript::ImportChapter1)
      .Op("ImportChapter2", &JsonParserScript::ImportChapter2)
      .Op("ImportChapter3", &JsonParserScript::ImportChapter3)
      .Op("ImportChapter4", &JsonParserScript::ImportChapter4)
      .Op("ImportChapter5", &JsonParserScript::ImportChapter5)
      .Op("ImportChapter6", &JsonParserScript::ImportChapter6)
      .Op("ImportChapter7", &JsonParserScript::ImportChapter7)
      .Op("ImportChapter8", &JsonParserScript::ImportChapter8)
      .Op("ImportChapter9", &JsonParserScript::ImportChapter9)
      .Op("ImportChapter10", &JsonParserScript::ImportChapter10)
      .Op("ImportChapter11", &JsonParserScript::ImportChapter11)
      .Op("GetText", &JsonParserScript::GetText)
      .Op("FixNames", &JsonParserScript::FixNames);
}

// --- entry operations ---

void JsonParserScript::ImportAllAtOnce() {
  ImportChapter1();
  for (int n = 2; n <= 8; ++n) Invoke("ImportChapter" + std::to_string(n), static_cast<float>(n - 1));
}

void JsonParserScript::ImportChapter(int n) {
  if (n < 1 || n > kChapterFiles) return;
  StartReading("CHAPTER" + std::to_string(n) + ".txt", chaptersToImport + "Chapter" + std::to_string(n));
}

void JsonParserScript::ImportChapter1() { ImportChapter(1); }
void JsonParserScript::ImportChapter2() { ImportChapter(2); }
void JsonParserScript::ImportChapter3() { ImportChapter(3); }
void JsonParserScript::ImportChapter4() { ImportChapter(4); }
void JsonParserScript::ImportChapter5() { ImportChapter(5); }
void JsonParserScript::ImportChapter6() { ImportChapter(6); }
void JsonParserScript::ImportChapter7() { ImportChapter(7); }
void JsonParserScript::ImportChapter8() { ImportChapter(8); }
void JsonParserScript::ImportChapter9() { ImportChapter(9); }
void JsonParserScript::ImportChapter10() { ImportChapter(10); }
void JsonParserScript::ImportChapter11() { ImportChapter(11); }

void JsonParserScript::GetText(int chapID) {
  if (engine::GameObject* old = engine().scene().FindByName("StoryJson")) engine().scene().Destroy(old);
  if (chapID < 0 || chapID > 6) return;
  StartReading("CHAPTER" + std::to_string(chapID + 1) + ".txt", "StoryJson");
}

void JsonParserScript::StartReading(const std::string& fileName, const std::string& name) {
  chapterName = name;
  outcome_ = Outcome{fileName, nullptr, "", false};
  StartSequence(ReadChapter(fileName));
}

// --- reading and preparing ---

engine::Sequence JsonParserScript::ReadChapter(std::string fileName) {
  std::string language = chaptersToImport;
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!IsKnownLanguageCode(language)) {
    // The language becomes part of a path: only the game's own codes may.
    outcome_.error = "unknown import language \"" + chaptersToImport + "\"";
    outcome_.finished = true;
    engine().log.Write("Import of " + fileName + " failed: " + outcome_.error);
    co_return;
  }
  std::string address = "file:///" + engine().application().persistentDataPath() + "/" + language + "/" + fileName;
  fileRead = engine().application().ReadLocalFile(address, engine().time.frameCount);
  engine().log.Write(address);
  std::shared_ptr<engine::FileRequest> read = fileRead;
  // Named, not a temporary: g++ 12 destroys a temporary awaitable that holds a std::function twice.
  engine::WaitUntil readFinished{[read] { return read->isDone; }};
  co_await readFinished;
  engine().log.Write(read->error.empty() ? "Success" : read->error);
  ParseData();
}

void JsonParserScript::ParseData() {
  engine().log.Write("loaded from memory");
  if (!fileRead || !fileRead->error.empty()) {
    outcome_.error = fileRead ? (fileRead->error == "cannot open file" ? "missing file" : fileRead->error) : "no read";
    outcome_.finished = true;
    engine().log.Write("Import of " + outcome_.file + " failed: " + outcome_.error);
    return;
  }
  ImportFromText(std::move(fileRead->bytes), chapterName, outcome_.file);
}

std::string JsonParserScript::FixBGNames(std::string text) { return story::FixBGNames(std::move(text)); }

engine::GameObject* JsonParserScript::ImportFromText(std::string text, const std::string& name,
                                                     const std::string& fileLabel) {
  outcome_ = Outcome{fileLabel, nullptr, "", false};
  chapterName = name;
  auto fail = [&](std::string error) -> engine::GameObject* {
    outcome_.error = std::move(error);
    outcome_.finished = true;
    engine().log.Write("Import of " + fileLabel + " failed: " + outcome_.error);
    return nullptr;
  };
  rawText_ = std::move(text);
  RefScript* stage = RefScript::Instance.get();
  if (!stage) return fail("no stage director in the scene (its name sets are needed)");
  stage->SwapNameset("local_" + chaptersToImport);
  isArabic = chaptersToImport == "ar";
  const NameSet noNames;
  const NameSet* found = stage->NameSetForLanguage("local_" + chaptersToImport);
  const NameSet& languageNames = found ? *found : noNames;
  if (chaptersToImport != "ar") {
    engine().log.Write("Replacing Names");
    tmp = languageNames;
  }
  // FixLucasSpelling, FixBGNames and ReplaceNames (not in Arabic) in one or two passes, with the same text.
  PreparationFor(chaptersToImport, stage->defaultNames, languageNames).Apply(rawText_);
  if (!_data) _data = std::make_shared<StoryDocument>();
  if (!_data->Read(rawText_, rawText_.capacity())) return fail(_data->Error());
  engine::GameObject* chapterTemplate = passageParent.get();
  if (!chapterTemplate || !passageTemplate) return fail("the import has no chapter or passage template");
  if (!buildPassageObjects) {
    parent = nullptr;
    ReadPassageRecords();
    outcome_.finished = true;
    return nullptr;
  }
  engine::GameObject* chapter = engine().scene().Instantiate(*chapterTemplate);
  if (auto* canvas = chapter->GetComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
  chapter->SetName(chapterName);
  parent = chapter;
  GetPassages();
  outcome_.chapter = chapter;
  outcome_.finished = true;
  return chapter;
}

// --- building ---

void JsonParserScript::GetPassages() {
  engine::GameObject* chapter = parent.get();
  if (!chapter || !passageTemplate || !_data) return;
  ReadPassageRecords();
  BuildPassageObjects(*chapter);
}

void JsonParserScript::ReadPassageRecords() {
  if (!_data) {
    records_.clear();
    return;
  }
  const PassageTextOptions options = textOptions();
  const auto passages = _data->Passages();
  // Kept from the chapter before: their texts' memory is reused.
  records_.resize(passages.size());
  for (size_t i = 0; i < passages.size(); ++i) {
    ReadPassageFields(passages[i], options, records_[i]);
    if (records_[i].noLinkMarkup) engine().log.Write(passages[i].name);
  }
  engine().log.Write("doneParsing " + std::to_string(records_.size()));
}

void JsonParserScript::BuildPassageObjects(engine::GameObject& chapter) {
  engine::GameObject* templateObject = passageTemplate.get();
  if (!templateObject) return;
  const auto passages = _data->Passages();
  std::vector<PassagScript*> built;
  built.reserve(records_.size());
  engine::Scene& scene = engine().scene();
  for (size_t i = 0; i < records_.size(); ++i) {
    engine::GameObject* copy = scene.Instantiate(*templateObject, &chapter);
    copy->SetName(std::string(passages[i].name));
    copy->transform.localScale = {1, 1, 1};
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) {
      rect->SetOffsetMax({0, 0});
      rect->SetOffsetMin({0, 0});
      rect->anchoredPosition = {0, 0};
    }
    PassagScript* record = copy->GetComponent<PassagScript>();
    if (!record) continue;
    PassageFields& fields = records_[i];
    if (fields.isChangeScene) {
      record->isChangeScene = true;
      record->itemsToActivate = fields.itemsToActivate;
    }
    if (fields.isChangeRoom) record->isChangeRoom = true;
    if (fields.isChangeCharsDefaultClothes) record->isChangeCharsDefaultClothes = *fields.isChangeCharsDefaultClothes;
    if (fields.charName) record->charName = *fields.charName;
    if (fields.text) record->text = *fields.text;
    if (fields.emotion) record->emotion = *fields.emotion;
    if (fields.links) record->links = *fields.links;
    const PassageTagValues& values = fields.tagValues;
    record->Init(values.hasSms, values.hasCall, std::string(values.callTag), values.isThinking, values.suspenseMusic);
    built.push_back(record);
  }
  auto* chapterScript = chapter.GetComponent<ChapterScript>();
  for (PassagScript* record : built) {
    record->gameObject().SetActive(false);
    if (chapterScript && engine::UpperInvariantEquals(record->gameObject().name(), "START"))
      chapterScript->firstPassage = &record->gameObject();
  }
}

StoryTextPreparation& JsonParserScript::PreparationFor(const std::string& language, const NameSet& defaults,
                                                       const NameSet& languageNames) {
  for (CachedPreparation& cached : preparations_)
    if (cached.language == language && cached.defaults == defaults && cached.languageNames == languageNames)
      return cached.preparation;
  // The name sets are designed data and may be changed: a changed set makes a new preparation.
  std::erase_if(preparations_, [&](const CachedPreparation& cached) { return cached.language == language; });
  preparations_.push_back(
      {language, defaults, languageNames, StoryTextPreparation(language, defaults, languageNames)});
  return preparations_.back().preparation;
}

PassageTextOptions JsonParserScript::textOptions() const {
  PassageTextOptions options;
  options.isArabic = isArabic;
  if (isArabic)
    options.shapeArabic = [](std::string_view utf8, ArabicShapeOptions o) {
      return localisation::ShapeArabic(utf8, {o.rightToLeft, o.hideDiacritics, o.easternArabicDigits});
    };
  return options;
}

// --- names ---

std::string JsonParserScript::ReplaceNames(const std::string& lng, const std::string& text) {
  RefScript* stage = RefScript::Instance.get();
  tmp = NameSet{};
  if (!stage) return text;
  if (const NameSet* names = stage->NameSetForLanguage("local_" + lng)) tmp = *names;
  return story::ReplaceNames(text, stage->defaultNames, tmp);
}

void JsonParserScript::FixNames() {
  RefScript* stage = RefScript::Instance.get();
  if (!stage) return;
  stage->arabicNames.Aya = localisation::ShapeArabic(stage->arabicNames.Aya, {.rightToLeft = false});
}

}  // namespace story
