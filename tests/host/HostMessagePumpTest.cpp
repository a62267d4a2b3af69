// Only the host's own messages, for their own receivers, reach the game; nothing a message carries ends a frame.
#include "host/HostMessagePump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "host/AdManager.h"
#include "tests/engine/EngineFixture.h"

namespace host {
namespace {

// Public operations a host must not reach, and a known message's name on a class that does not receive it.
class GameStandIn : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GameStandIn>& t) {
    t.Name("HostPumpGameStandIn")
        .Op("AddGems", &GameStandIn::AddGems)
        .Op("Quit", &GameStandIn::Quit)
        .Op("IzAS_statusRewardVideo", &GameStandIn::VideoStatus)
        .Op("GetNativeAdContent", &GameStandIn::NativeAdContent);
  }
  void AddGems(int amount) { gems += amount; }
  void Quit() { engine().application().Quit(); }
  void VideoStatus(const std::string&) { ++wrongReceiverCalls; }
  void NativeAdContent(const std::string&) { ++wrongReceiverCalls; }

  int gems = 5;
  int wrongReceiverCalls = 0;
};

// The native-ad receiver; its path operation takes a truth value, so most texts are a bad argument for it.
class NativeAdStandIn : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<NativeAdStandIn>& t) {
    t.Name("NativeADControl")
        .Op("GetNativeAdContent", &NativeAdStandIn::NativeAdContent)
        .Op("SetNativeAdsPath", &NativeAdStandIn::SetNativeAdsPath);
  }
  void NativeAdContent(const std::string& text) { contents.push_back(text); }
  void SetNativeAdsPath(bool value) { paths.push_back(value); }

  std::vector<std::string> contents;
  std::vector<bool> paths;
};

class HostMessagePumpTest : public engine::EngineFixture {
 protected:
  void SetUp() override {
    game = scene().CreateObject("Game")->AddComponent<GameStandIn>();
    nativeAds = scene().CreateObject("NativeAds")->AddComponent<NativeAdStandIn>();
    scene().CreateObject("AdManager")->AddComponent<AdManager>();
  }
  long LinesWith(const std::string& line) {
    const auto& lines = engine().log.Lines();
    return std::count(lines.begin(), lines.end(), line);
  }

  RecordingBridge bridge;
  HostMessagePump pump{engine(), bridge};
  GameStandIn* game = nullptr;
  NativeAdStandIn* nativeAds = nullptr;
};

TEST_F(HostMessagePumpTest, MessagesOutsideTheHostsTableAreDroppedAndLoggedOncePerName) {
  struct Case {
    HostMessage message;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {{"AddGems", "1000", ""}, "Host message AddGems dropped: not a host message"},
      {{"Quit", "", ""}, "Host message Quit dropped: not a host message"},
      {{"AddGems", "1000", "Game"}, "Host message AddGems for Game dropped: not a host message"},
      // A known message named for a receiver it does not belong to.
      {{"IzAS_statusRewardVideo", "", "", "NativeADControl"},
       "Host message IzAS_statusRewardVideo for NativeADControl dropped: not a host message"},
      {{"GetNativeAdContent", "{}", "", "AdManager"},
       "Host message GetNativeAdContent for AdManager dropped: not a host message"},
  };
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) bridge.PostMessage(c.message);
    RunFrames(1);
  }
  for (const Case& c : cases) EXPECT_EQ(LinesWith(c.logged), 1) << c.logged;
  EXPECT_EQ(game->gems, 5);
  EXPECT_FALSE(engine().application().quitRequested());
  EXPECT_EQ(game->wrongReceiverCalls, 0);
  EXPECT_THAT(nativeAds->contents, ::testing::IsEmpty());
  EXPECT_FALSE(AdManager::isVideoAvailable);
}

TEST_F(HostMessagePumpTest, AKnownMessageReachesOnlyItsReceivingClass) {
  bridge.PostMessage({"IzAS_statusRewardVideo", "", ""});
  bridge.PostMessage({"GetNativeAdContent", "{\"title\":\"Ad\"}", "", "NativeADControl"});
  RunFrames(1);
  EXPECT_TRUE(AdManager::isVideoAvailable);
  EXPECT_THAT(nativeAds->contents, ::testing::ElementsAre("{\"title\":\"Ad\"}"));
  EXPECT_EQ(game->wrongReceiverCalls, 0) << "the same operation name on another class is not the receiver";
  EXPECT_EQ(HostMessagePump::Deliver(engine(), {"GetNativeAdContent", "again", ""}), 1);
}

TEST_F(HostMessagePumpTest, ABadArgumentIsLoggedAndTheFrameGoesOn) {
  bridge.PostMessage({"SetNativeAdsPath", "/data/NativeAds", ""});
  bridge.PostMessage({"GetNativeAdContent", "after", ""});
  ASSERT_NO_THROW(RunFrames(1));
  EXPECT_THAT(nativeAds->paths, ::testing::IsEmpty());
  EXPECT_THAT(nativeAds->contents, ::testing::ElementsAre("after")) << "the next message is still delivered";
  EXPECT_TRUE(engine().log.Contains(
      "Host message SetNativeAdsPath for NativeADControl: bad argument \"/data/NativeAds\": "
      "the operation takes true or false"));
  bridge.PostMessage({"SetNativeAdsPath", "true", ""});
  RunFrames(1);
  EXPECT_THAT(nativeAds->paths, ::testing::ElementsAre(true));
}

}  // namespace
}  // namespace host
