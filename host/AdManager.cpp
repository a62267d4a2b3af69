/*
 * Forwards the game's advertising, sharing and analytics requests to the host as a method name
 * with at most one text. Calls without a result go through Send, which drops them when no bridge
 * is available. Answers come back later as the two IzAS_ messages, which raise shared flags until
 * ShowRewardVideo clears them.
 */
#include "host/AdManager.h"

namespace host {

void AdManager::Describe(engine::TypeBuilder<AdManager>& t) {
  t.Name("AdManager")
      .Op("IzAS_statusRewardVideo", &AdManager::IzAS_statusRewardVideo)
      .Op("IzAS_OdgledaoVideo", &AdManager::IzAS_OdgledaoVideo);
}

// An empty argument and std::nullopt are different calls: a bridge can tell a present empty text
// from none.
void AdManager::Send(const char* method, std::optional<std::string_view> argument) {
  if (bridge_ && bridge_->Available()) bridge_->Call(method, argument);
}

void AdManager::ShowBanner() { Send("ShowBanner", ""); }
void AdManager::HideBanner() { Send("HideBanner", ""); }
void AdManager::CheckIfVideoAvailable() { Send("ImaLiVideoReward", ""); }

void AdManager::ShowRewardVideo() {
  // Both flags are cleared before the call, so one raised by an earlier video cannot count for
  // this one.
  isVideoAvailable = false;
  didFinishWatchingVideo = false;
  Send("ShowRewardVide0", "");
}

void AdManager::ShowInterstitial() { Send("Rarizod_Reklame", ""); }
void AdManager::ShowInterstitialOnStart() { Send("Rarizod_Reklame_Start", ""); }
void AdManager::FlurrySingle(const std::string& event) { Send("callFlurry_single", event); }

void AdManager::FlurryStackedEvent(const std::string& name, const std::string& value) {
  // The host gets a single text: name "level" and value "3" travel as "level***3".
  Send("callFlurry", name + "***" + value);
}

void AdManager::Share() { Send("Share", ""); }
void AdManager::Rate() { Send("Rate", ""); }
void AdManager::More() { Send("More", ""); }
void AdManager::Vibrate() { Send("Vibrate", ""); }
void AdManager::LogLanguageChange(const std::string& languageFile) { Send("LogLanguageChange", languageFile); }
void AdManager::SetNativeAdsPath(const std::string& path) { Send("SetNativeAdsPath", path); }
void AdManager::RefreshNativeAd() { Send("refresh_Native_AdMob", std::nullopt); }

bool AdManager::IsNativeAdLoaded() {
  return bridge_ && bridge_->Available() && bridge_->CallBool("IsNativeAdLoaded");
}

void AdManager::ShowNativeAd() { Send("prikaziNativeP", std::nullopt); }
void AdManager::DeleteNativeAdsContent() { Send("DeleteNativeAdsContent", std::nullopt); }
void AdManager::OpenStore(const std::string& packageName) { Send("OpenStore", packageName); }

void AdManager::IzAS_statusRewardVideo(const std::string&) { isVideoAvailable = true; }
void AdManager::IzAS_OdgledaoVideo(const std::string&) { didFinishWatchingVideo = true; }

}  // namespace host
