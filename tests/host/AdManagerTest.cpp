/*
 * Checks the traffic between AdManager and the host in both directions. Outgoing calls go through
 * a recording bridge, which shows the method name and argument that were sent. Incoming messages
 * are posted to the bridge, and a pump hands them over when a frame runs, where they set
 * AdManager's flags. The flags and the bridge pointer are static, so they are shared between tests
 * and each test is given its own bridge first.
 */
#include "host/AdManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/HostMessagePump.h"
#include "tests/engine/EngineFixture.h"

namespace host {
namespace {

struct CallCase {
  const char* operation;
  std::function<void()> call;
  // The name sent over the bridge, which may differ from the operation: ShowRewardVideo goes out
  // as "ShowRewardVide0", ending in a zero. It is compared letter for letter, so the spelling must
  // be kept.
  const char* method;
  // No value means the method is called without an argument, which is not the same as passing an
  // empty string.
  std::optional<std::string> argument;
};

class AdManagerTest : public engine::EngineFixture {
 protected:
  void SetUp() override { AdManager::SetBridge(&bridge); }
  RecordingBridge bridge;
};

TEST_F(AdManagerTest, EveryCallUsesItsExactMethodNameAndArgumentForm) {
  // A stacked event travels as one argument, its two parts joined by three asterisks:
  // "ChapterStart" and "1" become "ChapterStart***1".
  const std::vector<CallCase> cases = {
      {"ShowBanner", [] { AdManager::ShowBanner(); }, "ShowBanner", ""},
      {"HideBanner", [] { AdManager::HideBanner(); }, "HideBanner", ""},
      {"CheckIfVideoAvailable", [] { AdManager::CheckIfVideoAvailable(); }, "ImaLiVideoReward", ""},
      {"ShowRewardVideo", [] { AdManager::ShowRewardVideo(); }, "ShowRewardVide0", ""},
      {"ShowInterstitial", [] { AdManager::ShowInterstitial(); }, "Rarizod_Reklame", ""},
      {"ShowInterstitialOnStart", [] { AdManager::ShowInterstitialOnStart(); }, "Rarizod_Reklame_Start", ""},
      {"FlurrySingle", [] { AdManager::FlurrySingle("AppOpened"); }, "callFlurry_single", "AppOpened"},
      {"FlurryStackedEvent", [] { AdManager::FlurryStackedEvent("ChapterStart", "1"); }, "callFlurry",
       "ChapterStart***1"},
      {"Share", [] { AdManager::Share(); }, "Share", ""},
      {"Rate", [] { AdManager::Rate(); }, "Rate", ""},
      {"More", [] { AdManager::More(); }, "More", ""},
      {"Vibrate", [] { AdManager::Vibrate(); }, "Vibrate", ""},
      {"LogLanguageChange", [] { AdManager::LogLanguageChange("local_it"); }, "LogLanguageChange", "local_it"},
      {"SetNativeAdsPath", [] { AdManager::SetNativeAdsPath("/data/NativeAds"); }, "SetNativeAdsPath",
       "/data/NativeAds"},
      {"RefreshNativeAd", [] { AdManager::RefreshNativeAd(); }, "refresh_Native_AdMob", std::nullopt},
      {"IsNativeAdLoaded", [] { AdManager::IsNativeAdLoaded(); }, "IsNativeAdLoaded", std::nullopt},
      {"ShowNativeAd", [] { AdManager::ShowNativeAd(); }, "prikaziNativeP", std::nullopt},
      {"DeleteNativeAdsContent", [] { AdManager::DeleteNativeAdsContent(); }, "DeleteNativeAdsContent", std::nullopt},
      {"OpenStore", [] { AdManager::OpenStore("com.example.game"); }, "OpenStore", "com.example.game"},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so a count of 1 proves that the operation made exactly one call.
    bridge.Clear();
    c.call();
    ASSERT_EQ(bridge.calls().size(), 1u) << c.operation;
    EXPECT_EQ(bridge.calls()[0].method, c.method) << c.operation;
    EXPECT_EQ(bridge.calls()[0].argument, c.argument) << c.operation;
  }
}

TEST_F(AdManagerTest, WithoutAHostCallsAreSkippedAndNoNativeAdIsLoaded) {
  NoHostBridge none;
  AdManager::SetBridge(&none);
  // Both flags start true, so that the clearing can be seen.
  AdManager::isVideoAvailable = true;
  AdManager::didFinishWatchingVideo = true;
  AdManager::ShowRewardVideo();
  EXPECT_FALSE(AdManager::isVideoAvailable) << "the flags are cleared host or not";
  EXPECT_FALSE(AdManager::didFinishWatchingVideo);
  EXPECT_FALSE(AdManager::IsNativeAdLoaded());
  AdManager::SetBridge(nullptr);
  AdManager::ShowBanner();  // no bridge at all: skipped, no crash
  EXPECT_FALSE(AdManager::IsNativeAdLoaded());
}

TEST_F(AdManagerTest, NativeAdAnswerComesFromTheHost) {
  // The answer is set under the method name that is sent, not under the C++ function.
  bridge.SetAnswer("IsNativeAdLoaded", true);
  EXPECT_TRUE(AdManager::IsNativeAdLoaded());
}

TEST_F(AdManagerTest, HostMessagesReachTheFlagsOnTheMainThreadAtTheStartOfAFrame) {
  scene().CreateObject("AdManager")->AddComponent<AdManager>();
  // Ties the bridge to the engine's frames; it has to be alive while the frames below run.
  HostMessagePump pump(engine(), bridge);
  // The third field is empty here and names the object in the next message; both reach the
  // component. The text in the second field has no effect on the flag.
  bridge.PostMessage({"IzAS_statusRewardVideo", "ignored text", ""});
  EXPECT_FALSE(AdManager::isVideoAvailable) << "nothing is delivered between frames";
  RunFrames(1);
  EXPECT_TRUE(AdManager::isVideoAvailable);
  EXPECT_FALSE(AdManager::didFinishWatchingVideo);
  bridge.PostMessage({"IzAS_OdgledaoVideo", "", "AdManager"});
  RunFrames(1);
  EXPECT_TRUE(AdManager::didFinishWatchingVideo);
  // Asking for a video uses up the availability, even though the host is there to show it.
  AdManager::ShowRewardVideo();
  EXPECT_FALSE(AdManager::isVideoAvailable) << "available until the next video request";
}

TEST_F(AdManagerTest, AMessageWithoutReceiverIsLogged) {
  HostMessagePump pump(engine(), bridge);
  bridge.PostMessage({"IzAS_statusRewardVideo", "", ""});  // no AdManager in the scene
  RunFrames(1);
  EXPECT_TRUE(engine().log.Contains("Host message IzAS_statusRewardVideo has no receiver"));
}

}  // namespace
}  // namespace host
