// The loading screen the game opens on: a percentage counts up with the frames while the game scene loads in
// the background with its activation held back; Continue asks the host for the opening advertisement, covers
// the screen with black and 0.6 s later lets the game scene take over.
#pragma once

#include <memory>

#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/Sequence.h"
#include "engine/Text.h"

namespace engine {
struct AsyncOperation;
}

namespace menus {

class LoadScene : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<LoadScene>& t);
  // The game scene's name in the scene-name table.
  static constexpr const char* kMainSceneName = "mainScene";

  // --- designed ---
  engine::ObjectRef ContinueBtn;
  engine::CompRef<engine::Image> loadingBar;
  engine::CompRef<engine::Text> text;  // the percentage
  engine::ObjectRef BlackScreen;

  // --- state ---
  std::shared_ptr<engine::AsyncOperation> asyncLoad;
  float counter = 0;  // the percentage before rounding
  bool AdOk = false;  // the count is done and Continue shown, or Continue pressed

  LoadScene();

  // The Continue button's action: the main menu's first entry, the opening advertisement, the black cover,
  // and sceneL 0.6 s later.
  void showAd();
  // Lets the game scene become active as soon as its load is complete.
  void sceneL();

 protected:
  // Creation: no banner over the loading screen, Continue hidden.
  void Awake() override;
  // Screen start: the count from 1 and the background load.
  void Start() override;
  // One step of the count per frame; Continue once it reaches 100%.
  void Update() override;

 private:
  engine::Sequence Check();
  engine::WaitForEndOfFrame oneFrame;
  bool activationAllowed_ = false;  // sceneL ran, possibly before Check began the load
};

}  // namespace menus
