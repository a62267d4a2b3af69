/*
 * Builds chapter objects from story documents. An entry operation names the chapter, resets the
 * outcome and starts ReadChapter, which waits for the file and calls ParseData; that parses the
 * text through a new pipeline, creates the chapter object and has GetPassages fill it. The steps
 * hand over through members such as fileRead, pipeline_, parent and outcome_, so the component has
 * room for one import at a time. The document and the names go into the shared game state.
 */
#include "story/JsonParserScript.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/TextCase.h"
#include "localisation/ArabicShaper.h"
#include "story/ChapterScript.h"
#include "story/NameReplacement.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"
#include "story/StoryImport.h"

namespace story {

namespace {
constexpr int kChapterFiles = 11;
}  // namespace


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
  // Chapter 2 gets delay 1 and chapter 8 delay 7. The gaps matter because each StartReading
  // overwrites the members of the import before it. Invoke is given the operation's name as text,
  // so a renamed operation must be changed here as well.
  for (int n = 2; n <= 8; ++n) Invoke("ImportChapter" + std::to_string(n), static_cast<float>(n - 1));
}

void JsonParserScript::ImportChapter(int n) {
  // A number outside 1 to 11 starts nothing and leaves outcome_ as it was.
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
  // The old object goes before the range check, so an id out of range just removes it. The id
  // counts from zero: 0 reads CHAPTER1.txt and 6 reads CHAPTER7.txt.
  if (engine::GameObject* old = engine().scene().FindByName("StoryJson")) engine().scene().Destroy(old);
  if (chapID < 0 || chapID > 6) return;
  StartReading("CHAPTER" + std::to_string(chapID + 1) + ".txt", "StoryJson");
}

void JsonParserScript::StartReading(const std::string& fileName, const std::string& name) {
  chapterName = name;
  // Reset before the sequence starts: ReadChapter can fail before its first wait, and a later
  // reset could wipe that result.
  outcome_ = Outcome{fileName, nullptr, "", false};
  StartSequence(ReadChapter(fileName));
}


// --- reading and preparing ---

engine::Sequence JsonParserScript::ReadChapter(std::string fileName) {
  // The lower-cased copy serves the check and the folder name, so "EN" is read from the folder
  // "en".
  std::string language = chaptersToImport;
  std::transform(language.begin(), language.end(), language.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (!IsKnownLanguageCode(language)) {
    // The language becomes part of a path: only the game's own codes may.
    Fail("unknown import language \"" + chaptersToImport + "\"");
    co_return;
  }
  std::string address = "file:///" + engine().application().persistentDataPath() + "/" + language + "/" + fileName;
  fileRead = engine().application().ReadLocalFile(address, engine().time.frameCount);
  engine().log.Write(address);
  // The wait holds its own share of the request, which keeps it valid even if another import
  // replaces fileRead meanwhile.
  std::shared_ptr<engine::FileRequest> read = fileRead;
  // Named, not a temporary: g++ 12 destroys a temporary awaitable that holds a std::function twice.
  engine::WaitUntil readFinished{[read] { return read->isDone; }};
  co_await readFinished;
  // A read error is only logged here; ParseData turns it into the failed outcome.
  engine().log.Write(read->error.empty() ? "Success" : read->error);
  ParseData();
}

void JsonParserScript::Fail(std::string error) {
  outcome_.error = std::move(error);
  // A failure counts as finished too. ImportOneChapter polls this flag and would otherwise run
  // through all its frames.
  outcome_.finished = true;
  engine().log.Write("Import of " + outcome_.file + " failed: " + outcome_.error);
}

void JsonParserScript::ParseData() {
  engine().log.Write("loaded from memory");
  // "cannot open file" is matched by its exact text and reported as "missing file"; other read
  // errors pass through unchanged.
  if (!fileRead || !fileRead->error.empty())
    return Fail(fileRead ? (fileRead->error == "cannot open file" ? "missing file" : fileRead->error) : "no read");
  RefScript* stage = RefScript::Instance.get();
  if (!stage) return Fail("no stage director in the scene (its name sets are needed)");
  // A new pipeline for each import, so no records or problems carry over from the one before.
  pipeline_ = std::make_shared<StoryImport>(TemplatesOf(*this), NamesOf(*stage), engine().resources());
  if (!pipeline_->setupError().empty()) return Fail(pipeline_->setupError());

  stage->SwapNameset("local_" + chaptersToImport);
  isArabic = chaptersToImport == "ar";
  // Arabic skips this and leaves tmp with what it held. Another language without a name set gets
  // an empty one.
  if (!isArabic) {
    engine().log.Write("Replacing Names");
    const NameSet* names = stage->NameSetForLanguage("local_" + chaptersToImport);
    tmp = names ? *names : NameSet{};
  }
  // The bytes are moved out of fileRead, so running ParseData again needs a fresh read.
  if (!pipeline_->Parse(pipeline_->Prepare(std::move(fileRead->bytes), chaptersToImport)))
    return Fail(pipeline_->document().Error());
  // Set only after a successful parse: a document that fails to parse leaves the previous one in
  // _data.
  _data = pipeline_->sharedDocument();
  for (const std::string& dropped : pipeline_->DroppedBlockLines())
    engine().log.Write("Import of " + outcome_.file + ": " + dropped);

  // Created only now, so none of the failures above leaves a chapter object in the scene.
  engine::GameObject* chapter = engine().scene().Instantiate(*passageParent);
  if (auto* canvas = chapter->GetComponent<engine::Canvas>()) canvas->worldCamera = engine::Camera::main();
  // Name and parent must be set before GetPassages, which finds the chapter through parent and
  // gives its name to the pipeline's Write.
  chapter->SetName(chapterName);
  parent = chapter;
  GetPassages();
  // GetPassages may have left an error in outcome_. The import is finished all the same, and
  // succeeded() tells the two cases apart.
  outcome_.chapter = chapter;
  outcome_.finished = true;
}

// The story:: qualifier picks the free function; without it the member would call itself without
// end.
std::string JsonParserScript::FixBGNames(std::string text) { return story::FixBGNames(std::move(text)); }

// --- building ---

void JsonParserScript::GetPassages() {
  engine::GameObject* chapter = parent.get();
  if (!chapter || !pipeline_) return;
  pipeline_->ReadRecords(chaptersToImport);
  const auto passages = pipeline_->document().Passages();
  const auto records = pipeline_->records();
  // Records and passages run in the same order, so records[i] belongs to passages[i].
  for (size_t i = 0; i < records.size(); ++i)
    if (records[i].noLinkMarkup) engine().log.Write(std::string(passages[i].name));
  engine().log.Write("doneParsing " + std::to_string(records.size()));

  // The passages are those of the chapter asset: written, loaded, and moved under the chapter object.
  const std::string_view asset = pipeline_->Write(chapter->name());
  // Problems are only logged here and the chapter is still built, whereas ImportOneChapter stores
  // nothing when its completion has problems.
  for (const std::string& problem : pipeline_->problems())
    engine().log.Write("Import of " + outcome_.file + ": " + problem);
  std::shared_ptr<engine::GameObject> loaded;
  try {
    loaded = engine::LoadPrefabFile(engine(), nlohmann::json::parse(asset), outcome_.file);
  } catch (const std::exception& e) {
    outcome_.error = e.what();
    engine().log.Write("Import of " + outcome_.file + " failed: " + outcome_.error);
    return;
  }
  // All pointers are collected before any passage is moved, because taking a child away shifts the
  // ones after it. With two chapter children, record 0 is child 2 and record 1 is child 3; once
  // child 2 had moved, record 1 would be at index 2.
  std::vector<engine::GameObject*> built;
  for (size_t i = 0; i < records.size(); ++i) built.push_back(loaded->Child(pipeline_->chapterChildren() + i));
  auto* chapterScript = chapter->GetComponent<ChapterScript>();
  for (size_t i = 0; i < built.size(); ++i) {
    engine::GameObject* passage = built[i];
    // A missing passage keeps its place as null, so built[i] still pairs with records[i].
    if (!passage) continue;
    passage->SetParent(chapter);
    // A passage without this component stays in the chapter without Init; ChapterScript::CanShow
    // turns it away when it is due to be shown.
    if (auto* record = passage->GetComponent<PassagScript>()) {
      const PassageTagValues& values = records[i].tagValues;
      record->Init(values.hasSms, values.hasCall, std::string(values.callTag), values.isThinking,
                   values.suspenseMusic);
    }
  }
  for (engine::GameObject* passage : built) {
    if (!passage) continue;
    passage->SetActive(false);
    // Matched without regard to case, so "Start" counts. If several passages match, the last one
    // wins; if none does, firstPassage is left alone.
    if (chapterScript && engine::UpperInvariantEquals(passage->name(), "START")) chapterScript->firstPassage = passage;
  }
}

// --- names ---

std::string JsonParserScript::ReplaceNames(const std::string& lng, const std::string& text) {
  RefScript* stage = RefScript::Instance.get();
  // Cleared first, so names from an earlier call cannot linger. A language without a set leaves
  // tmp empty, and its absent names then remove the default ones from the text.
  tmp = NameSet{};
  if (!stage) return text;
  if (const NameSet* names = stage->NameSetForLanguage("local_" + lng)) tmp = *names;
  return story::ReplaceNames(text, stage->defaultNames, tmp);
}

void JsonParserScript::FixNames() {
  RefScript* stage = RefScript::Instance.get();
  if (!stage) return;
  // The shaped form is written back over the stage's own Arabic name.
  stage->arabicNames.Aya = localisation::ShapeArabic(stage->arabicNames.Aya, {.rightToLeft = false});
}

}  // namespace story
