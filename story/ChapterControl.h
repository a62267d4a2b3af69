// The chapter controller: loads the chapter assets of the language in use, starts a chapter (from its first
// passage or its resume point), owns the one playable copy of it and throws it away when the player leaves.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "story/GameState.h"

namespace story {

class ChapterScript;

// The chapter assets of one language, by chapter index; empty slots where an asset is missing.
class LngSet {
 public:
  static constexpr size_t kChapters = 10;
  std::array<engine::ObjectRef, kChapters> chapters;
};

class ChapterControl : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ChapterControl>& t);

  static constexpr engine::SharedField<&GameState::chapterControl> Instance{};
  std::vector<engine::Sprite> chapterIcons;  // by chapter index
  LngSet importedChapters;
  engine::ObjectRef currentChapter;
  int chapterGemPrice = 10;
  std::string lastPassage;
  static constexpr engine::SharedField<&GameState::currentChapterID> currentChapterID{};
  std::string currentLngForChapters;  // absent at start: the first SwapChapters always loads

  void StartChapter(int id);
  void StartOverChapter();
  void ContinueChapter();
  void StartOverWithDelay();
  void ContinueWithDelay();
  void CloseChapter();
  void SwapChapters();

  // "Chapters/" + L + "/" + C + "Chapter" + (index + 1); C is the part of L after its first "_" (all of L
  // without).
  static std::string ChapterAssetPath(const std::string& languageName, int index);

 protected:
  void Awake() override;

 private:
  // The one playable copy of a chapter asset (any earlier one is closed), seen through the main camera.
  ChapterScript* MakePlayableCopy(const engine::GameObject& asset);
  // The story screen 1.5 s later, the banner hidden, the analytics event with the chapter number.
  void Announce(const char* delayedOperation, const char* event);
  bool loadedOnce_ = false;
};

}  // namespace story
