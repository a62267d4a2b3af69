// What the story keeps for one run of the engine, in one place: every shared field of the story's classes
// and the menu values the story reads. The engine owns it (engine().shared<GameState>()), so it starts clean
// with every engine and survives scene changes; each class keeps its own name for its fields
// (engine/SharedField.h), so `ChapterControl::currentChapterID` still reads that way. Grouped by the class
// that names the field; a field named differently there says so. See docs/architecture.md, "Shared state".
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "story/NameSet.h"

namespace engine {
class Component;
}

namespace story {

class ChapterControl;
class ChapterScript;
class CharacterScript;
class PassagScript;
class RefScript;
class StoryDocument;

using MyDelegate = std::function<void()>;

struct GameState {
  // --- PassagScript ---
  engine::CompRef<PassagScript> passage;  // Instance: the passage activated for the first time most recently
  float topLimit = 0;                     // taps at or above this height (pixels) are ignored
  // Overlays: while any of them is shown, taps do not reach the story.
  engine::ObjectRef shopPanel, videoFinished, videoNotFinished, askTowatchVideo, dropDownMenu, changeroom;

  // --- ChapterScript ---
  engine::CompRef<ChapterScript> chapter;        // Instance: the chapter object that became active last
  engine::CompRef<PassagScript> currentPassage;  // the passage that became active last

  // --- ChapterControl ---
  engine::CompRef<ChapterControl> chapterControl;  // Instance
  int currentChapterID = 0;

  // --- RefScript ---
  engine::CompRef<RefScript> stage;  // Instance
  NameSet currNameset;               // all names absent until the first selection
  MyDelegate OnChangeDelegate;
  std::optional<std::string> currentActiveBg;  // absent when an engine starts
  engine::CompRef<CharacterScript> rodizavoCharScr, emilyCharScr, loganCharScr, michaelCharScr,
      grandpaCharScr, lucasCharScr, catherineCharScr;

  // --- JsonParserScript: the import in progress ---
  std::shared_ptr<StoryDocument> importDocument;  // _data
  NameSet importNames;                            // tmp
  bool importIsArabic = false;                    // isArabic

  // --- StoryMenu: the main menu's values the story reads and writes too ---
  engine::CompRef<engine::Component> menu;  // the menu set up last (StoryMenu::Current)
  int totalGems = 0;
  bool showingAd = false;
  bool isDebug = false;
};

}  // namespace story
