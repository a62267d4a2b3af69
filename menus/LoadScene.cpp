/*
 * Runs a visible count and a scene load side by side, neither waiting for the other. Update drives
 * the count and ends it by showing Continue, while Check starts the load and watches its progress.
 * Showing Continue therefore does not prove that the load is complete; showAd and then sceneL
 * merely permit activation.
 */
#include "menus/LoadScene.h"

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "host/AdManager.h"
#include "menus/MainMenuScript.h"

namespace menus {

using host::AdManager;

namespace {

constexpr float kCountStep = 0.4f;
// After 247 steps from 1 the count shows 100%; the next frame shows Continue.
constexpr float kCountEnd = 99.6f;
constexpr float kCoverSeconds = 0.6f;
// Check stops waiting at 0.9 rather than 1, because activation may still be held back at that
// point.
constexpr float kLoadedProgress = 0.9f;

void SetShown(const engine::ObjectRef& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void LoadScene::Describe(engine::TypeBuilder<LoadScene>& t) {
  t.Name("LoadScene")
      .Field("ContinueBtn", &LoadScene::ContinueBtn)
      .Field("loadingBar", &LoadScene::loadingBar)
      .Field("text", &LoadScene::text)
      .Field("BlackScreen", &LoadScene::BlackScreen)
      .Op("showAd", &LoadScene::showAd)
      .Op("sceneL", &LoadScene::sceneL);
}

LoadScene::LoadScene() { WantsUpdate(); }

void LoadScene::Awake() {
  AdManager::HideBanner();
  SetShown(ContinueBtn, false);
}

void LoadScene::Start() {
  counter = 1;
  StartSequence(Check());
  AdOk = false;
  SetShown(BlackScreen, false);
  SetShown(ContinueBtn, false);
}

engine::Sequence LoadScene::Check() {
  engine().log.Write("Ienumerator");
  co_await oneFrame;
  asyncLoad = engine().scenes().LoadSceneAsyncNamed(kMainSceneName);
  // Takes over a permission that sceneL gave before the operation existed; otherwise activation
  // stays held back.
  asyncLoad->allowSceneActivation = activationAllowed_;
  while (asyncLoad->progress < kLoadedProgress) {
    // A failed load never gets there; the engine's log says why.
    if (asyncLoad->isDone) co_return;
    co_await oneFrame;
  }
  engine().log.Write("Ucitana scena");
}

void LoadScene::Update() {
  if (counter < kCountEnd) {
    counter += kCountStep;
    // A count of 1.4 shows 1%, and 1.8 shows 2%.
    if (text) text->text = std::to_string(static_cast<int>(std::nearbyint(counter))) + "%";  // halves to even
    return;
  }
  // Also true once showAd has run, so Continue is not shown again after it was pressed.
  if (AdOk) return;
  AdOk = true;
  if (loadingBar) loadingBar->gameObject().SetActive(false);
  if (text) text->gameObject().SetActive(false);
  SetShown(ContinueBtn, true);
}

void LoadScene::showAd() {
  // Lets checkMusic in the game scene set up the music once.
  MainMenuScript::firstEntry = true;
  SetShown(ContinueBtn, false);
  AdOk = true;
  AdManager::ShowInterstitialOnStart();
  engine().log.Write("How many times");
  SetShown(BlackScreen, true);
  Invoke("sceneL", kCoverSeconds);
}

void LoadScene::sceneL() {
  activationAllowed_ = true;
  if (asyncLoad) asyncLoad->allowSceneActivation = true;
  engine().log.Write("Scene loaded");
}

}  // namespace menus
