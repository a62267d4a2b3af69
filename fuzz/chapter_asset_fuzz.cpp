// Feeds arbitrary story documents through the import's last steps (the passage records, then the chapter asset
// writer with the completion) and loads the asset it writes, with the templates and name sets of the import
// scene. Any document the reader takes must give an asset that loads, whose passages are the builder's: each is
// a copy of the passage template with its record's fields, its links leading to the passages they name.
// The first byte chooses the language (odd: Arabic, so lines are shaped); the rest is the document.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneFile.h"
#include "engine/SceneManager.h"
#include "host/HostComponents.h"
#include "story/ChapterScript.h"
#include "story/JsonParserScript.h"
#include "story/PassagScript.h"
#include "story/RefScript.h"
#include "story/StoryComponents.h"
#include "story/StoryImport.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "chapter_asset_fuzz: %s\n", what);
  std::abort();
}

struct Setup {
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<story::StoryImport> import;
  const story::PassagScript* base = nullptr;  // the passage template's record

  Setup() {
    engine::RegisterEngineComponents();
    host::RegisterHostComponents();
    story::RegisterGameComponents();
    engine::EngineOptions options;
    options.assetsFolder = HEARTLINE_SOURCE_DIR "/assets";
    options.dataFolder = std::filesystem::temp_directory_path() / "heartline-chapter-asset-fuzz";
    engine = std::make_unique<engine::Engine>(options);
    Require(engine->scenes().LoadScene("Scenes/Import"), "the import scene does not load");
    auto* importer = engine->scene().FindComponent<story::JsonParserScript>(true);
    auto* stage = engine->scene().FindComponent<story::RefScript>(true);
    Require(importer && stage, "the import scene has no importer or stage");
    import = std::make_unique<story::StoryImport>(story::TemplatesOf(*importer), story::NamesOf(*stage),
                                                  engine->resources());
    Require(import->setupError().empty(), "the import scene's templates cannot be written");
    base = importer->passageTemplate->GetComponent<story::PassagScript>();
  }
};

// The passage the builder would make: the template's record with what the document's record sets.
void CheckPassage(const story::PassagScript& loaded, const story::PassageFields& record,
                  const story::PassagScript& base) {
  Require(loaded.isChangeScene == (record.isChangeScene || base.isChangeScene), "isChangeScene");
  Require(loaded.itemsToActivate == (record.isChangeScene ? record.itemsToActivate : base.itemsToActivate),
          "itemsToActivate");
  Require(loaded.isChangeRoom == (record.isChangeRoom || base.isChangeRoom), "isChangeRoom");
  Require(loaded.isChangeCharsDefaultClothes ==
              record.isChangeCharsDefaultClothes.value_or(base.isChangeCharsDefaultClothes),
          "isChangeCharsDefaultClothes");
  Require(loaded.charName == record.charName.value_or(base.charName), "charName");
  Require(loaded.text == record.text.value_or(base.text), "text");
  Require(loaded.emotion == record.emotion.value_or(base.emotion), "emotion");
  Require(loaded.links == record.links.value_or(base.links), "links");
  Require(!loaded.gameObject().activeSelf(), "a passage is active at rest");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static Setup setup;
  const std::string language = (data[0] & 1) ? "ar" : "en";
  const std::string_view json(reinterpret_cast<const char*>(data + 1), size - 1);
  story::StoryImport& import = *setup.import;
  if (!import.Parse(json)) return 0;
  import.ReadRecords(language);
  const std::string asset(import.Write("fuzzChapter"));

  std::shared_ptr<engine::GameObject> chapter;
  try {
    chapter = engine::LoadPrefabFile(*setup.engine, nlohmann::json::parse(asset), "fuzzChapter");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    Require(false, "the written asset does not load");
  }
  setup.engine->log.Clear();

  const auto passages = import.document().Passages();
  const auto records = import.records();
  const size_t first = import.chapterChildren();
  Require(chapter->name() == "fuzzChapter", "the chapter's name");
  Require(chapter->ChildCount() == first + passages.size(), "one child per passage");
  int start = -1;
  for (size_t i = 0; i < passages.size(); ++i) {
    engine::GameObject& object = *chapter->Child(first + i);
    Require(object.name() == passages[i].name, "a passage is named after its document passage");
    const auto* loaded = object.GetComponent<story::PassagScript>();
    Require(loaded != nullptr, "a passage without its record");
    CheckPassage(*loaded, records[i], *setup.base);
    // Each link leads to the first passage of its name, or nowhere when there is none.
    for (size_t k = 0; k < loaded->linkRefs.size(); ++k) {
      const engine::GameObject* target = loaded->linkRefs[k].get();
      if (k >= loaded->links.size()) break;
      size_t named = 0;
      while (named < passages.size() && passages[named].name != loaded->links[k]) ++named;
      Require(target == (named < passages.size() ? chapter->Child(first + named) : nullptr),
              "a link leads to another passage than the one it names");
    }
    size_t shown = 0;
    for (const auto& option : loaded->options) shown += option ? 1 : 0;
    Require(shown <= 3 && (shown == 0 || loaded->optionsHolder), "answers without a choice panel");
    std::string upper(passages[i].name);
    for (char& c : upper) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (upper == "START") start = static_cast<int>(i);
  }
  const auto* chapterScript = chapter->GetComponent<story::ChapterScript>();
  if (chapterScript && start >= 0)
    Require(chapterScript->firstPassage.get() == chapter->Child(first + static_cast<size_t>(start)),
            "the first passage is not the last START");
  return 0;
}
