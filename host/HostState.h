// What the host layer keeps for one run of the engine: the reward-video flags the host's messages set, the
// bridge every host call goes through and the one audio manager. The engine owns it
// (engine().shared<HostState>()), so it starts clean with every engine; AdManager and AudioManager keep their
// names for these fields (engine/SharedField.h). See docs/architecture.md, "Shared state".
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Ref.h"
#include "host/CrossPromo.h"

namespace host {

class AudioManager;
class HostBridge;
class NativeADUnit;

struct HostState {
  // --- AdManager ---
  bool isVideoAvailable = false;
  bool didFinishWatchingVideo = false;
  HostBridge* bridge = nullptr;

  // --- AudioManager ---
  engine::CompRef<AudioManager> audioManager;  // AudioManager::Instance

  // --- NativeADControl ---
  engine::CompRef<NativeADUnit> mainMenuAd, settingsMenuAd, shopMenuAd;
  std::vector<engine::CompRef<NativeADUnit>> chaptersMenuAd;
  std::vector<CrossPromo> crossPromos;
  int crossPromoId = 0;
  engine::Sprite nativeAdTexture;  // none until a picture was loaded
  std::optional<std::string> headlineContent, callToActionContent;
  bool nativeAdsInited = false;  // isInited: the host was asked for a native ad in this run
};

}  // namespace host
