// The desktop host: what it answers, when, what it holds, and what it writes, without a window.
#include "host/DesktopHostBridge.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "host/AdManager.h"
#include "host/HostMessagePump.h"
#include "tests/engine/EngineFixture.h"

namespace host {
namespace {

using engine::Vec2;

// The menu's reward video as the game plays it: ask, then read the flag 1.3 s of game time later.
class VideoMenuStandIn : public engine::Component {
 public:
  // Registers Award by name, because ShowVideo schedules it with that string rather than a
  // function pointer.
  static void Describe(engine::TypeBuilder<VideoMenuStandIn>& t) {
    t.Name("DesktopHostVideoMenuStandIn").Op("Award", &VideoMenuStandIn::Award);
  }
  // The timer starts whether or not a video came up, so Award runs in both cases and only the flag
  // decides the payment.
  void ShowVideo() {
    AdManager::ShowRewardVideo();
    Invoke("Award", 1.3f);
  }
  void Award() {
    ++awards;
    // The flag is read when the timer fires, not when the video was asked for, so a skipped video
    // leaves the gems alone although the award itself was counted.
    if (AdManager::didFinishWatchingVideo) gems += 2;
  }
  int gems = 0, awards = 0;
};

// Runs the bridge and the pump inside the engine fixture. AdManager's static calls go to the
// bridge, and the bridge's messages come back through the pump when frames run. Tests that call
// bridge->Advance themselves leave the pump out and can look at the messages first.
class DesktopHostBridgeTest : public engine::EngineFixture {
 public:  // the cases' lambdas reach in
  void SetUp() override {
    scene().CreateObject("AdManager")->AddComponent<AdManager>();
    menu = scene().CreateObject("Menu")->AddComponent<VideoMenuStandIn>();
    DesktopHostOptions options;
    options.analyticsFile = folder() / "analytics.jsonl";
    // Stands in for drawing the picture: it writes a few bytes, or reports an error while
    // pictureWrites is false. The flag is read at each call, so a test can make the writing fail
    // halfway through.
    options.writeNativeAdPicture = [this](const std::filesystem::path& file, std::string* error) {
      if (!pictureWrites) {
        *error = "disk full";
        return false;
      }
      std::ofstream(file) << "png";
      return true;
    };
    bridge = std::make_unique<DesktopHostBridge>(engine(), options);
    AdManager::SetBridge(bridge.get());
    pump = std::make_unique<HostMessagePump>(engine(), *bridge);
  }
  // The order matters: the pump was built on the bridge, and AdManager holds a raw pointer to it,
  // so both let go before the bridge is destroyed.
  void TearDown() override {
    pump.reset();
    AdManager::SetBridge(nullptr);
    bridge.reset();
  }
  std::filesystem::path folder() { return engine().application().persistentDataPath(); }
  // Pixels of the 1080 x 1920 screen for a point given in fractions, y from the bottom.
  Vec2 At(float x, float y) { return {x * 1080, y * 1920}; }
  // The control's rectangle is in fractions of the screen, so its centre is found first and then
  // scaled to pixels, as At(0.5f, 0.5f) gives (540, 960).
  Vec2 SkipCentre() {
    engine::Rect skip = DesktopHostBridge::SkipControl();
    return At(skip.x + skip.width / 2, skip.y + skip.height / 2);
  }
  // Asks for a video and runs past its loading time, which ends between 1.5 and 2.1 s. A failed
  // ASSERT leaves only this helper, so the calling test still goes on.
  void MakeVideoReady() {
    AdManager::CheckIfVideoAvailable();
    RunSeconds(2.1);
    ASSERT_TRUE(AdManager::isVideoAvailable);
  }

  VideoMenuStandIn* menu = nullptr;
  bool pictureWrites = true;
  // Declared before the pump, so that even without TearDown the pump would be destroyed first.
  std::unique_ptr<DesktopHostBridge> bridge;
  std::unique_ptr<HostMessagePump> pump;
};

TEST_F(DesktopHostBridgeTest, AVideoIsReadyAShortWhileAfterTheFirstAskAndAtOnceAfterThat) {
  AdManager::CheckIfVideoAvailable();
  RunSeconds(1.5);
  EXPECT_FALSE(AdManager::isVideoAvailable) << "still loading";
  AdManager::CheckIfVideoAvailable();  // asking again does not start it over
  // This makes 2.1 s since the first ask but only 0.6 s since the second, so the flag would still
  // be false had the second ask restarted the loading.
  RunSeconds(0.6);
  EXPECT_TRUE(AdManager::isVideoAvailable);

  // Cleared by hand, so that only a fresh report from the host can set it again. Two frames are
  // enough for that, with no second loading time.
  AdManager::isVideoAvailable = false;
  AdManager::CheckIfVideoAvailable();
  RunFrames(2);
  EXPECT_TRUE(AdManager::isVideoAvailable) << "a ready video is reported when asked";

  AdManager::ShowRewardVideo();
  EXPECT_EQ(bridge->screen(), DesktopHostBridge::Screen::RewardVideo);
  EXPECT_FALSE(bridge->videoReady()) << "shown, so no longer ready";
}

// The award comes 1.3 s of game time after the request, which stands still while the video shows: a video
// watched to the end pays, one skipped (by its control or the back key) does not, a tap beside the control
// does nothing.
TEST_F(DesktopHostBridgeTest, AWatchedVideoPaysAndASkippedOneDoesNotWhileGameTimeWaits) {
  // `during` acts on the open video 3 s after it was shown, and `gems` is what the menu must have
  // gained once Award has run.
  struct Case {
    const char* name;
    std::function<void(DesktopHostBridgeTest&)> during;
    int gems;
  };
  const Case cases[] = {
      {"watched", [](DesktopHostBridgeTest&) {}, 2},
      {"skipped with its control",
       [](DesktopHostBridgeTest& t) {
         EXPECT_TRUE(t.bridge->PressPointer(t.SkipCentre()));
         EXPECT_TRUE(t.bridge->ReleasePointer(t.SkipCentre()));
       },
       0},
      {"skipped with the back key", [](DesktopHostBridgeTest& t) { EXPECT_TRUE(t.bridge->PressBackKey()); }, 0},
      {"tapped beside the control, then watched",
       [](DesktopHostBridgeTest& t) {
         EXPECT_TRUE(t.bridge->PressPointer(t.At(0.5f, 0.5f))) << "the video takes every tap";
         // The release is on the control but the press was not, so this shows that a skip needs
         // both ends of the tap there.
         EXPECT_TRUE(t.bridge->ReleasePointer(t.SkipCentre())) << "a press elsewhere is no skip";
         EXPECT_EQ(t.bridge->screen(), DesktopHostBridge::Screen::RewardVideo);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one menu, so the counts start over; the video is also made ready again,
    // since showing it used up the last one.
    menu->gems = menu->awards = 0;
    MakeVideoReady();
    menu->ShowVideo();
    const double heldAt = engine().time.time;
    // These 3 s are more than the 1.3 s of the timer, so an award would already have come if the
    // game clock had kept running.
    RunSeconds(3);
    EXPECT_EQ(engine().time.time, heldAt) << "game time holds under the video";
    c.during(*this);
    // Runs until the video closes, which happens at once in the skipped cases. The limit of 600
    // frames turns a video that never ends into a failure instead of a hang.
    for (int frame = 0; frame < 600 && bridge->screen() != DesktopHostBridge::Screen::None; ++frame) RunFrames(1);
    ASSERT_EQ(bridge->screen(), DesktopHostBridge::Screen::None);
    // After 1 s the 1.3 s timer must still be pending, and the further 0.5 s brings the total to
    // 1.5 s and past it. Together they show the timer began counting only after the video closed.
    RunSeconds(1);
    EXPECT_EQ(menu->awards, 0) << "1.3 s of game time had not passed";
    RunSeconds(0.5);
    EXPECT_EQ(menu->awards, 1);
    EXPECT_EQ(menu->gems, c.gems);
    EXPECT_EQ(engine().time.timeScale, 1);
  }
}

TEST_F(DesktopHostBridgeTest, NoReadyVideoShowsNothingAndPaysNothing) {
  // No video was asked for beforehand, so nothing opens and game time is not held; the timer fires
  // within the 1.5 s and finds the flag unset.
  menu->ShowVideo();
  EXPECT_EQ(bridge->screen(), DesktopHostBridge::Screen::None);
  RunSeconds(1.5);
  EXPECT_EQ(menu->awards, 1);
  EXPECT_EQ(menu->gems, 0);
  EXPECT_TRUE(engine().log.Contains("Desktop host: no reward video is ready"));
}

TEST_F(DesktopHostBridgeTest, AnInterstitialHoldsTheGameUntilItEndsOrIsTappedAndComesAtMostOnceAMinute) {
  AdManager::ShowInterstitialOnStart();
  EXPECT_EQ(bridge->screen(), DesktopHostBridge::Screen::Interstitial);
  EXPECT_EQ(bridge->secondsLeft(), 4);
  const double heldAt = engine().time.time;
  // At 3.9 s the 4 s interstitial is still up; the 0.2 s below takes it to 4.1 s and closes it.
  RunSeconds(3.9);
  EXPECT_EQ(engine().time.time, heldAt);
  EXPECT_TRUE(bridge->MovePointer(At(0.5f, 0.5f))) << "the game sees no pointer under it";
  RunSeconds(0.2);
  EXPECT_EQ(bridge->screen(), DesktopHostBridge::Screen::None) << "closes by itself";
  RunFrames(1);
  EXPECT_GT(engine().time.time, heldAt);

  AdManager::ShowInterstitial();
  EXPECT_EQ(bridge->screen(), DesktopHostBridge::Screen::None) << "one a minute";
  // The refused request came only about 4 s after the first opened. Waiting 61 s passes the minute
  // whether it is counted from the opening or from the closing.
  RunSeconds(61);
  AdManager::ShowInterstitial();
  ASSERT_EQ(bridge->screen(), DesktopHostBridge::Screen::Interstitial);
  EXPECT_TRUE(bridge->PressPointer(At(0.2f, 0.2f)));
  EXPECT_TRUE(bridge->ReleasePointer(At(0.2f, 0.2f)));
  EXPECT_EQ(bridge->screen(), DesktopHostBridge::Screen::None) << "a tap closes it";
  EXPECT_FALSE(bridge->MovePointer(At(0.5f, 0.5f)));
}

TEST_F(DesktopHostBridgeTest, TheBannerStripBelowTheGameTakesPressesOnItOnlyWhileShown) {
  // The strip lies below the game's bottom edge, hence the negative y. The other point is 0.02 *
  // 1920 = 38.4 pixels above that edge, so it belongs to the game even while the banner shows.
  const Vec2 onStrip = {540, -30}, above = At(0.5f, 0.02f);
  EXPECT_FALSE(bridge->PressPointer(onStrip));
  AdManager::ShowBanner();
  EXPECT_TRUE(bridge->bannerShown());
  EXPECT_TRUE(bridge->PressPointer(onStrip));
  EXPECT_FALSE(bridge->PressPointer(above));
  AdManager::HideBanner();
  EXPECT_FALSE(bridge->PressPointer(onStrip));
}

TEST_F(DesktopHostBridgeTest, ANativeAdIsItsPictureAndContentMessageAndCountsAsLoadedOnlyAfterThem) {
  const std::filesystem::path ads = folder() / "NativeAds";
  AdManager::SetNativeAdsPath(ads.string());
  AdManager::RefreshNativeAd();
  // The bridge is advanced directly, without frames, so the pump does not take the message before
  // the test does. The ad arrives between 0.5 and 1.1 s after the request.
  bridge->Advance(0.5);
  EXPECT_TRUE(bridge->TakeMessages().empty());
  bridge->Advance(0.6);
  std::vector<HostMessage> messages = bridge->TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].method, "GetNativeAdContent");
  EXPECT_EQ(messages[0].text, "Heartline test advertisement*LEARN MORE");
  EXPECT_TRUE(std::filesystem::exists(ads / "mainImageNativeAd.png"));
  EXPECT_FALSE(AdManager::IsNativeAdLoaded()) << "not before the game took the content";
  // The ad counts as loaded only on an advance that follows the taking of its message, so a game
  // that sees it loaded already has the content.
  bridge->Advance(0.02);
  EXPECT_TRUE(AdManager::IsNativeAdLoaded());

  AdManager::DeleteNativeAdsContent();
  EXPECT_FALSE(AdManager::IsNativeAdLoaded());
  EXPECT_FALSE(std::filesystem::exists(ads / "mainImageNativeAd.png"));

  pictureWrites = false;
  AdManager::RefreshNativeAd();
  bridge->Advance(1.1);
  bridge->Advance(0.02);
  EXPECT_TRUE(bridge->TakeMessages().empty()) << "no content without its picture";
  EXPECT_FALSE(AdManager::IsNativeAdLoaded());
  EXPECT_TRUE(engine().log.Contains("Desktop host: no native ad: disk full"));
}

TEST_F(DesktopHostBridgeTest, AnalyticsAreJsonLinesWithTheEventAndItsValue) {
  AdManager::FlurryStackedEvent("ChapterStart", "1");
  AdManager::FlurrySingle("Opened");
  AdManager::LogLanguageChange("local_ar");
  AdManager::FlurrySingle("bad \xFF byte");
  // The bridge is still alive here, so each line must have reached the file by the time its call
  // returned. A line that is not valid JSON makes parse throw and fails the test.
  std::ifstream in(folder() / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["method"], "callFlurry");
  EXPECT_EQ(lines[0]["event"], "ChapterStart");
  EXPECT_EQ(lines[0]["value"], "1");
  EXPECT_TRUE(lines[0].contains("time"));
  EXPECT_EQ(lines[1]["event"], "Opened");
  EXPECT_FALSE(lines[1].contains("value"));
  EXPECT_EQ(lines[2]["value"], "local_ar");
  EXPECT_EQ(lines[3]["event"], "bad \xEF\xBF\xBD byte") << "a byte that is no UTF-8 is replaced";
}

TEST_F(DesktopHostBridgeTest, OnlyAPackageNameOpensItsStorePage) {
  AdManager::OpenStore("com.maker.othergame");
  // The bad names cover an empty name, a space, query characters, an empty segment, a slash and a
  // whole address. Each must be refused, since the list below holds a single address.
  for (const char* bad : {"", "com.maker game", "x&y=z", "com..maker", "a/b", "https://elsewhere.example"})
    AdManager::OpenStore(bad);
  const std::vector<std::string> expected{"https://play.google.com/store/apps/details?id=com.maker.othergame"};
  EXPECT_EQ(engine().application().openedAddresses(), expected);
  EXPECT_TRUE(engine().log.Contains("Desktop host: OpenStore: not a package name: \"a/b\""));
}

TEST_F(DesktopHostBridgeTest, VibratingShakesTheWindowBrieflyAndBringsItBack) {
  AdManager::Vibrate();
  // Keeps the largest swing over 0.2 s, because a single sample could fall where the offset passes
  // through zero.
  float widest = 0;
  for (int i = 0; i < 10; ++i) {
    bridge->Advance(0.02);
    widest = std::max(widest, std::abs(bridge->shakeOffset().x));
  }
  EXPECT_GT(widest, 3);
  // By 0.7 s in all the offset must be exactly zero, or the window would stay displaced.
  bridge->Advance(0.5);
  EXPECT_EQ(bridge->shakeOffset(), (Vec2{0, 0}));
}

}  // namespace
}  // namespace host
