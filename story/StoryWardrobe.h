// What the story asks of the wardrobe controller when a change-room passage becomes active. The wardrobe
// (wardrobe/GameControl) implements it; the story never includes a wardrobe header, so wardrobe/ stands on
// story/ and not the other way round. A scene without a wardrobe controller has none (tests, tools).
#pragma once

namespace story {

class PassagScript;

class StoryWardrobe {
 public:
  virtual ~StoryWardrobe() = default;

  // The scene's wardrobe controller (its first, active or not), or null.
  static StoryWardrobe* InScene();

  // Opens the change room and records the stage.
  virtual void ShowChangeRoom() = 0;
  // The passage the story goes on from when the player confirms; null for none.
  virtual void SetNodeToContinueFromAfterChange(PassagScript* passage) = 0;
};

}  // namespace story
