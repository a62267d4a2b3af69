// Calls on the host activity by their exact method names, and the two reward-video flags the host's
// messages set. The calls are shared: any part of the game makes them without finding this object.
#pragma once

#include <string>

#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "host/HostBridge.h"
#include "host/HostState.h"

namespace host {

class AdManager : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AdManager>& t);

  // Set by the host's messages; both false when an engine starts.
  static constexpr engine::SharedField<&HostState::isVideoAvailable> isVideoAvailable{};
  static constexpr engine::SharedField<&HostState::didFinishWatchingVideo> didFinishWatchingVideo{};

  // The bridge every call of this engine's run goes through; without one (or with NoHostBridge) calls are
  // skipped.
  static void SetBridge(HostBridge* bridge) { bridge_ = bridge; }
  static HostBridge* bridge() { return bridge_; }

  static void ShowBanner();
  static void HideBanner();
  static void CheckIfVideoAvailable();
  // Clears both video flags first, whether or not a host is there.
  static void ShowRewardVideo();
  static void ShowInterstitial();
  static void ShowInterstitialOnStart();
  static void FlurrySingle(const std::string& event);
  static void FlurryStackedEvent(const std::string& name, const std::string& value);
  static void Share();
  static void Rate();
  static void More();
  static void Vibrate();
  static void LogLanguageChange(const std::string& languageFile);
  static void SetNativeAdsPath(const std::string& path);
  static void RefreshNativeAd();
  static bool IsNativeAdLoaded();
  static void ShowNativeAd();
  static void DeleteNativeAdsContent();
  static void OpenStore(const std::string& packageName);

  // Receivers of the host's messages; their text is ignored.
  void IzAS_statusRewardVideo(const std::string& text);
  void IzAS_OdgledaoVideo(const std::string& text);

 private:
  static void Send(const char* method, std::optional<std::string_view> argument);
  static constexpr engine::SharedField<&HostState::bridge> bridge_{};
};

}  // namespace host
