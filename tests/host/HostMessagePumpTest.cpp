// Only the host's own messages, for their own receivers, reach the game; nothing a message carries ends a frame.
#include "host/HostMessagePump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "host/AdManager.h"
#include "host/NativeADControl.h"
#include "tests/engine/EngineFixture.h"

namespace host {
namespace {

// Public operations a host must not reach, and a known message's name on a class that does not receive it.
class GameStandIn : public engine::Component {
 public:
  // Two of the operations carry the names of real host messages, so a pump that looked for
  // receivers by operation name alone would call them here and raise wrongReceiverCalls.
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

// The pump is bound to the bridge member, so the bridge has to be declared before it. Tests post
// messages on the bridge, and RunFrames lets the pump deliver them.
class HostMessagePumpTest : public engine::EngineFixture {
 protected:
  void SetUp() override {
    game = scene().CreateObject("Game")->AddComponent<GameStandIn>();
    nativeAds = scene().CreateObject("NativeAds")->AddComponent<NativeADControl>();
    scene().CreateObject("AdManager")->AddComponent<AdManager>();
  }
  // Compares whole log lines, so "AddGems dropped" and "AddGems for Game dropped" are counted
  // apart.
  long LinesWith(const std::string& line) {
    const auto& lines = engine().log.Lines();
    return std::count(lines.begin(), lines.end(), line);
  }

  RecordingBridge bridge;
  HostMessagePump pump{engine(), bridge};
  GameStandIn* game = nullptr;
  NativeADControl* nativeAds = nullptr;
};

TEST_F(HostMessagePumpTest, MessagesOutsideTheHostsTableAreDroppedAndLoggedOncePerName) {
  struct Case {
    HostMessage message;
    const char* logged;
  };
  // The fields are the method, its text, the name of a target object and the name of a receiving
  // class; the last two may be left empty.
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
  // Every case is posted in two rounds yet must be logged once. AddGems appears both with and
  // without a target, and each form gets its own line, so the target is part of what counts as the
  // same message.
  for (int round = 0; round < 2; ++round) {
    for (const Case& c : cases) bridge.PostMessage(c.message);
    RunFrames(1);
  }
  for (const Case& c : cases) EXPECT_EQ(LinesWith(c.logged), 1) << c.logged;
  EXPECT_EQ(game->gems, 5);
  EXPECT_FALSE(engine().application().quitRequested());
  EXPECT_EQ(game->wrongReceiverCalls, 0);
  EXPECT_FALSE(NativeADControl::headlineContent.ref().has_value());
  EXPECT_FALSE(AdManager::isVideoAvailable);
}

TEST_F(HostMessagePumpTest, AKnownMessageReachesOnlyItsReceivingClass) {
  bridge.PostMessage({"IzAS_statusRewardVideo", "", ""});
  bridge.PostMessage({"GetNativeAdContent", "{\"title\":\"Ad\"}", "", "NativeADControl"});
  RunFrames(1);
  EXPECT_TRUE(AdManager::isVideoAvailable);
  EXPECT_EQ(NativeADControl::headlineContent.ref(), "{\"title\":\"Ad\"}");
  EXPECT_EQ(game->wrongReceiverCalls, 0) << "the same operation name on another class is not the receiver";
  // Deliver returns how many receivers took the message: one here, although GameStandIn has an
  // operation of that name too.
  EXPECT_EQ(HostMessagePump::Deliver(engine(), {"GetNativeAdContent", "again", ""}), 1);
}

TEST_F(HostMessagePumpTest, MessagesOfOneFrameReachTheirReceiverInOrder) {
  // Both are posted before the frame runs, so a single frame has to deliver the two of them.
  // "after*it" is split at the star into the headline and the call to action.
  bridge.PostMessage({"SetNativeAdsPath", "/data/NativeAds", ""});
  bridge.PostMessage({"GetNativeAdContent", "after*it", ""});
  ASSERT_NO_THROW(RunFrames(1));
  EXPECT_EQ(nativeAds->nativeAdsPath, "/data/NativeAds");
  EXPECT_EQ(NativeADControl::headlineContent.ref(), "after");
  EXPECT_EQ(NativeADControl::callToActionContent.ref(), "it");
}

}  // namespace
}  // namespace host
