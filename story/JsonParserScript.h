// The import: reads the story documents of one language from the persistent data folder, reads the record of
// every passage and builds them into a chapter object of inactive passage objects (tools that store chapter
// assets take the records alone, see buildPassageObjects).
//
// Sections: entry operations, reading and preparing, building (GetPassages), name replacement.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "story/NameReplacement.h"
#include "story/NameSet.h"
#include "story/PassageText.h"
#include "story/StoryDocument.h"

namespace story {

class JsonParserScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<JsonParserScript>& t);

  std::string chaptersToImport = "en";  // the import language's two-letter code
  static inline std::shared_ptr<StoryDocument> _data;
  engine::ObjectRef passageParent;    // the chapter template
  engine::ObjectRef passageTemplate;  // copied once per passage
  engine::ObjectRef choicePanelTemplate;  // copied into each passage that offers a choice (completion)
  std::shared_ptr<engine::FileRequest> fileRead;
  std::string chapterName;
  engine::ObjectRef parent;  // the chapter object of the import in progress
  static inline NameSet tmp;
  static inline bool isArabic = false;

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

  // What the last import made or why it could not (for tools and tests): the chapter object (none when
  // buildPassageObjects is off), or an error.
  struct Outcome {
    std::string file;
    engine::ObjectRef chapter;
    std::string error;
    bool finished = false;

    bool succeeded() const { return finished && error.empty(); }
  };
  const Outcome& lastOutcome() const { return outcome_; }
  // The passage records the builder read in the last import, in document order, with the values it gathered
  // from each passage's tags.
  const std::vector<PassageFields>& passageRecords() const { return records_; }
  // Off for tools that write chapter assets straight from the records: the import then reads, prepares,
  // parses and reads every passage's record as usual, but makes no chapter or passage objects.
  bool buildPassageObjects = true;
  PassageTextOptions textOptions() const;
  // Starts the import of chapter n (1..11) as ImportChapter<n> does.
  void ImportChapter(int n);
  // The same import from text already in memory (the tools' fast path); returns the chapter object or null.
  engine::GameObject* ImportFromText(std::string text, const std::string& name, const std::string& fileLabel);

 private:
  struct CachedPreparation {
    std::string language;
    NameSet defaults;
    NameSet languageNames;
    StoryTextPreparation preparation;
  };

  void StartReading(const std::string& fileName, const std::string& name);
  // The text preparation of a language, made once per language and name sets.
  StoryTextPreparation& PreparationFor(const std::string& language, const NameSet& defaults,
                                       const NameSet& languageNames);
  Outcome outcome_;
  std::vector<CachedPreparation> preparations_;
  // Reads every passage's record and logs as the builder does; the objects are made from these.
  void ReadPassageRecords();
  void BuildPassageObjects(engine::GameObject& chapter);

  std::string rawText_;
  std::vector<PassageFields> records_;
};

// The two-letter language codes of the game.
bool IsKnownLanguageCode(const std::string& code);

}  // namespace story
