// The game's importer: reads the story documents of one language from the persistent data folder and builds
// each into a chapter object of inactive passage objects, through the same steps as `heartline import`
// (story/StoryImport): the passages it builds are those of the chapter asset the import would store.
//
// Sections: entry operations, reading and preparing, building (GetPassages), name replacement.
#pragma once

#include <memory>
#include <string>

#include "engine/Application.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "story/GameState.h"
#include "story/NameSet.h"
#include "story/StoryDocument.h"

namespace story {

class StoryImport;

class JsonParserScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<JsonParserScript>& t);

  std::string chaptersToImport = "en";  // the import language's two-letter code
  static constexpr engine::SharedField<&GameState::importDocument> _data{};
  engine::ObjectRef passageParent;    // the chapter template
  engine::ObjectRef passageTemplate;  // copied once per passage
  engine::ObjectRef choicePanelTemplate;  // copied into each passage that offers a choice
  std::shared_ptr<engine::FileRequest> fileRead;
  std::string chapterName;
  engine::ObjectRef parent;  // the chapter object of the import in progress
  static constexpr engine::SharedField<&GameState::importNames> tmp{};
  static constexpr engine::SharedField<&GameState::importIsArabic> isArabic{};

  // --- entry operations ---
  void ImportAllAtOnce();
  void ImportChapter1();
  void ImportChapter2();
  void ImportChapter3();
  void ImportChapter4();
  void ImportChapter5();
  void ImportChapter6();
  void ImportChapter7();
  void ImportChapter8();
  void ImportChapter9();
  void ImportChapter10();
  void ImportChapter11();
  void GetText(int chapID);

  // --- reading and preparing ---
  // Reads "CHAPTER<n>.txt" of the import language, then ParseData.
  engine::Sequence ReadChapter(std::string fileName);
  void ParseData();
  static std::string FixBGNames(std::string text);

  // --- building ---
  void GetPassages();

  // --- names ---
  std::string ReplaceNames(const std::string& lng, const std::string& text);
  void FixNames();

  // What the last import made or why it could not (for tools and tests).
  struct Outcome {
    std::string file;
    engine::ObjectRef chapter;
    std::string error;
    bool finished = false;

    bool succeeded() const { return finished && error.empty(); }
  };
  const Outcome& lastOutcome() const { return outcome_; }
  // Starts the import of chapter n (1..11) as ImportChapter<n> does.
  void ImportChapter(int n);

 private:
  void StartReading(const std::string& fileName, const std::string& name);
  void Fail(std::string error);

  Outcome outcome_;
  std::shared_ptr<StoryImport> pipeline_;  // of the import in progress
};

}  // namespace story
