// The main menu's small parts in a scene of their own: the camera the game uses (at (0, 0, -10), half-height
// 9.6, so 100 canvas units are one world unit on a 1080 x 1920 screen), one canvas, and a main menu with only
// its gem counter and reward popup, started before each test. Parts are added by the tests.
#pragma once

#include <string>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Clock.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"
#include "host/AdManager.h"
#include "host/HostBridge.h"
#include "menus/MainMenuScript.h"
#include "tests/engine/EngineFixture.h"

namespace menus::testing {

class MenuPartsFixture : public engine::EngineFixture {
 protected:
  static constexpr int kStartingGems = 5;  // a fresh store's balance

  void SetUp() override {
    host::AdManager::SetBridge(&bridge);
    // Thursday 2026-01-01 12:00 on the device.
    engine().clock.SetUtc(engine::TicksFromCivil(2026, 1, 1, 12), engine().time.time);
    engine().clock.SetFixedOffset(0);
    engine::GameObject* cameraObject = scene().CreateObject("Main Camera");
    cameraObject->transform.localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->isMain = true;
    camera->orthographicSize = 9.6f;
    canvas = scene().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();

    engine::GameObject* menuObject = scene().CreateObject("Menu");
    menuObject->SetActive(false);
    menu = menuObject->AddComponent<MainMenuScript>();
    menu->gemDisplay = Element("Gems", canvas, {0.5f, 0.5f})->AddComponent<engine::Text>();
    menu->afterRateOrLikeReward = Element("AfterReward", canvas, {0.5f, 0.5f});
    menu->afterRateOrLikeReward->SetActive(false);
    BeforeMenuStarts();
    menuObject->SetActive(true);
    RunFrames(1);
  }
  void TearDown() override { host::AdManager::SetBridge(nullptr); }

  // For a test's parts that the menu's start must find.
  virtual void BeforeMenuStarts() {}

  // A UI element of the given size with its pivot at an anchor point of its parent.
  engine::GameObject* Element(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                              engine::Vec2 size = {100, 100}) {
    engine::GameObject* object = scene().CreateObject(name, parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->sizeDelta = size;
    return object;
  }

  int StoredGems() { return engine().store().GetInt("gems"); }

  host::RecordingBridge bridge;
  engine::GameObject* canvas = nullptr;
  MainMenuScript* menu = nullptr;
};

}  // namespace menus::testing
