// The menus' ad slots: keeps the native ad the host delivers (a picture and two texts) and fills the slots
// with it, or with cross-promotion entries in rotation when the host has none.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/Sequence.h"
#include "engine/SharedField.h"
#include "engine/Text.h"
#include "host/CrossPromo.h"
#include "host/HostState.h"

namespace host {

class NativeADUnit;

class NativeADControl : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<NativeADControl>& t);

  // Designed with the scene.
  engine::CompRef<NativeADUnit> _mainMenuAd, _settingsMenuAd, _shopMenuAd;
  std::vector<engine::CompRef<NativeADUnit>> _chaptersMenuAd;  // one per chapter card
  std::vector<CrossPromo> _crossPromos;                        // at least one
  std::string adInfoUrl;  // the advertising information page, a build setting

  static constexpr engine::SharedField<&HostState::mainMenuAd> mainMenuAd{};
  static constexpr engine::SharedField<&HostState::settingsMenuAd> settingsMenuAd{};
  static constexpr engine::SharedField<&HostState::shopMenuAd> shopMenuAd{};
  static constexpr engine::SharedField<&HostState::chaptersMenuAd> chaptersMenuAd{};
  static constexpr engine::SharedField<&HostState::crossPromos> crossPromos{};
  static constexpr engine::SharedField<&HostState::crossPromoId> crossPromoId{};
  static constexpr engine::SharedField<&HostState::nativeAdTexture> nativeAdTexture{};
  static constexpr engine::SharedField<&HostState::headlineContent> headlineContent{};
  static constexpr engine::SharedField<&HostState::callToActionContent> callToActionContent{};
  static constexpr engine::SharedField<&HostState::nativeAdsInited> isInited{};
  static constexpr char splitChars[] = {'*'};

  std::string nativeAdsPath;  // the persistent data folder + "/NativeAds", or what the host sets

  static bool IsNativeAdLoaded();
  void RefreshAd();
  void ShowMainMenuNativeAD();
  void ShowSettingsMenuNativeAD();
  void ShowShopMenuNativeAD();
  void ShowChaptersMenuNativeAD();
  void HideMainMenuNativeAD();
  void HideShopMenuNativeAd();
  static const CrossPromo* NextCrossPromo();
  static void GetNewCrossPromo(NativeADUnit& slot);
  void ClickOnNativeAd();
  void OpenApp(const std::string& package);
  void AdInfo();
  static void PopulateAdOnRequest(engine::Image* image, engine::Text* headline, engine::Text* action);
  void DeleteNativeAdContentFromMemory();
  // The controller of the scene, for its slots; null (logged once) when there is none.
  static NativeADControl* InScene();

  // The host's messages.
  void SetNativeAdsPath(const std::string& path);
  void GetNativeAdContent(const std::string& content);

  // The headline and the call-to-action text: the pieces between "*", empty ones dropped.
  static std::vector<std::string> SplitContent(const std::string& content);

  static constexpr const char* kPictureFile = "mainImageNativeAd";

 protected:
  void Awake() override;

 private:
  static void FillSlot(NativeADUnit* slot);
  engine::Sequence LoadPicture(std::shared_ptr<engine::FileRequest> request, std::string address);
  engine::WaitForEndOfFrame oneFrame;
};

}  // namespace host
