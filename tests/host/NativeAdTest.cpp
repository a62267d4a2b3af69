/*
 * Checks how ad slots are filled, either with content sent by the host or with cross-promotion
 * entries when no native ad is loaded. The fixture builds a controller and its slots on three
 * screen objects, and a RecordingBridge answers the game's questions and keeps its calls as text
 * to compare. A test typically sets the answer to IsNativeAdLoaded, calls a Show method or taps a
 * slot, and then reads the slot's texts and state. Slots and content are reached through static
 * members of NativeADControl, so the controller must be set up before they are used.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "host/AdManager.h"
#include "host/NativeADControl.h"
#include "host/NativeADUnit.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/TempAssets.h"

namespace host {
namespace {

using ::testing::ElementsAre;

// Builds an entry whose parts all carry its index, so a test can tell which one is shown: Entry(2)
// has "Game 2", "icon2" and "org.example.game2". The icon has only a path and no pixels.
CrossPromo Entry(int i) {
  auto icon = std::make_shared<engine::SpriteAsset>();
  icon->path = "icon" + std::to_string(i);
  return {"Game " + std::to_string(i), icon, "org.example.game" + std::to_string(i)};
}

class NativeAdTest : public engine::EngineFixture {
 protected:
  void SetUp() override {
    AdManager::SetBridge(&bridge);
    engine::Registry::Global().Ensure<NativeADControl>();
    engine::Registry::Global().Ensure<NativeADUnit>();
    mainScreen = scene().CreateObject("MainMenu");
    shopScreen = scene().CreateObject("Shop");
    chaptersScreen = scene().CreateObject("Chapters");
  }
  // The bridge is a member of the fixture while AdManager's pointer to it is static, so the
  // pointer is cleared before the member goes away.
  void TearDown() override { AdManager::SetBridge(nullptr); }

  // Builds a slot as a child of its screen, with its own picture and texts. rootObject is the
  // screen whose visibility decides whether the slot may be filled and keeps polling.
  NativeADUnit* Slot(const std::string& name, engine::GameObject* screen) {
    engine::GameObject* object = scene().CreateObject(name, screen);
    auto* slot = object->AddComponent<NativeADUnit>();
    slot->nativeAdTexture = scene().CreateObject("Picture", object)->AddComponent<engine::Image>();
    slot->headlineContent = scene().CreateObject("Headline", object)->AddComponent<engine::Text>();
    slot->callToActionContent = scene().CreateObject("Action", object)->AddComponent<engine::Text>();
    slot->rootObject = screen;
    // Slots start hidden, so one found active later was switched on by the code under test.
    object->SetActive(false);
    return slot;
  }
  // The controller with three single slots, four card slots and `entries` cross-promotion entries.
  NativeADControl* MakeControl(int entries) {
    engine::GameObject* object = scene().CreateObject("NativeAds");
    // Kept inactive until its slots and entries are assigned. Activating it last lets its start-up
    // work see them; the random start, for one, depends on the number of entries.
    object->SetActive(false);
    control = object->AddComponent<NativeADControl>();
    control->_mainMenuAd = Slot("MainAd", mainScreen);
    control->_settingsMenuAd = Slot("SettingsAd", mainScreen);
    control->_shopMenuAd = Slot("ShopAd", shopScreen);
    for (int i = 0; i < 4; ++i)
      control->_chaptersMenuAd.push_back(Slot("CardAd" + std::to_string(i), chaptersScreen));
    for (int i = 0; i < entries; ++i) control->_crossPromos.push_back(Entry(i));
    control->adInfoUrl = "https://example.org/ads";
    object->SetActive(true);
    return control;
  }
  static std::string Headline(const NativeADUnit* slot) { return slot->headlineContent->text; }

  RecordingBridge bridge;
  NativeADControl* control = nullptr;
  engine::GameObject *mainScreen = nullptr, *shopScreen = nullptr, *chaptersScreen = nullptr;
};

TEST_F(NativeAdTest, SetUpMakesTheAdFolderTellsTheHostAndStartsTheRotationAtRandom) {
  MakeControl(3);
  const std::string folder = engine().application().persistentDataPath() + "/NativeAds";
  EXPECT_EQ(control->nativeAdsPath, folder);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // The order is part of the check: the host must know the folder before it is asked for an ad
  // whose picture goes there.
  EXPECT_THAT(bridge.Describe(),
              ElementsAre("SetNativeAdsPath(\"" + folder + "\")", "refresh_Native_AdMob()"));
  // With three entries the random start must be 0, 1 or 2.
  EXPECT_GE(NativeADControl::crossPromoId, 0);
  EXPECT_LT(NativeADControl::crossPromoId, 3);
  // The host is asked for a native ad once per run, not by a second controller.
  bridge.Clear();
  scene().CreateObject("Again")->AddComponent<NativeADControl>();
  EXPECT_THAT(bridge.Describe(), ::testing::Not(::testing::Contains("refresh_Native_AdMob()")));
}

TEST_F(NativeAdTest, CrossPromotionRotatesThroughTheEntriesAndWraps) {
  MakeControl(3);
  // The index is moved on before the entry is read, so from 2, the last of three, it wraps to
  // "Game 0".
  NativeADControl::crossPromoId = 2;
  EXPECT_EQ(NativeADControl::NextCrossPromo()->name, "Game 0");
  // Starting at 1, the four cards take entries 2, 0, 1 and 2: more cards than entries simply
  // repeat.
  NativeADControl::crossPromoId = 1;
  control->ShowChaptersMenuNativeAD();
  std::vector<std::string> shown;
  for (auto& slot : NativeADControl::chaptersMenuAd.ref()) {
    shown.push_back(Headline(slot.get()));
    EXPECT_TRUE(slot->isCrossPromo);
    EXPECT_EQ(slot->callToActionContent->text, "INSTALL");
  }
  EXPECT_THAT(shown, ElementsAre("Game 2", "Game 0", "Game 1", "Game 2"));
  EXPECT_EQ(NativeADControl::chaptersMenuAd.ref()[1]->appId, "org.example.game0");
}

TEST_F(NativeAdTest, ACrossPromotionCardWaitsForItsScreen) {
  MakeControl(2);
  // With its screen hidden the slot is neither activated nor given a text, and the same call works
  // once the screen is back.
  shopScreen->SetActive(false);
  control->ShowShopMenuNativeAD();
  NativeADUnit* shop = NativeADControl::shopMenuAd.get();
  EXPECT_FALSE(shop->gameObject().activeSelf());
  EXPECT_EQ(Headline(shop), "");
  shopScreen->SetActive(true);
  control->ShowShopMenuNativeAD();
  EXPECT_TRUE(shop->gameObject().activeSelf());
  EXPECT_TRUE(shop->isCrossPromo);
}

TEST_F(NativeAdTest, TheContentMessageSetsTheTextsAndThePictureFromTheAdFolder) {
  MakeControl(1);
  const std::string picture = control->nativeAdsPath + "/mainImageNativeAd.png";
  // The temporary stream closes at the end of the statement, so the whole PNG is on disk before
  // the message makes the controller read it.
  std::ofstream(picture, std::ios::binary) << engine::TempAssets::Png(640, 360);
  // Runs of stars and stars at either end make no empty pieces, so this gives two: "Summer Sale"
  // and " Shop now", with the leading space kept.
  control->GetNativeAdContent("**Summer Sale*** Shop now*");
  EXPECT_EQ(NativeADControl::headlineContent.ref(), "Summer Sale");
  EXPECT_EQ(NativeADControl::callToActionContent.ref(), " Shop now");
  RunFrames(2);
  ASSERT_TRUE(NativeADControl::nativeAdTexture.ref());
  EXPECT_EQ(NativeADControl::nativeAdTexture.ref()->width, 640);
  EXPECT_EQ(NativeADControl::nativeAdTexture.ref()->pixelsPerUnit, 100);
  // Kept so the sprite can be compared after the two failed loads below.
  engine::Sprite first = NativeADControl::nativeAdTexture;

  // One piece: only the headline. A picture that is no PNG, then none at all: the old one stays.
  std::ofstream(picture, std::ios::binary) << "not a picture";
  control->GetNativeAdContent("Only a headline");
  RunFrames(2);
  EXPECT_EQ(NativeADControl::headlineContent.ref(), "Only a headline");
  EXPECT_EQ(NativeADControl::callToActionContent.ref(), " Shop now");
  std::filesystem::remove(picture);
  // An empty message has no pieces, so both texts keep their earlier values.
  control->GetNativeAdContent("");
  RunFrames(2);
  EXPECT_EQ(NativeADControl::nativeAdTexture.ref(), first);
  EXPECT_EQ(NativeADControl::headlineContent.ref(), "Only a headline");

  // The host moves the folder.
  control->SetNativeAdsPath("/elsewhere");
  EXPECT_EQ(control->nativeAdsPath, "/elsewhere");
}

TEST_F(NativeAdTest, ANativeAdLoadedBeforeAnyContentShowsEmptyTexts) {
  MakeControl(2);
  // The host reports an ad although no content message came, so the slot must cope with unset
  // texts and no picture instead of falling back to an entry.
  bridge.SetAnswer("IsNativeAdLoaded", true);
  control->ShowMainMenuNativeAD();
  NativeADUnit* main = NativeADControl::mainMenuAd.get();
  EXPECT_TRUE(main->gameObject().activeSelf());
  EXPECT_FALSE(main->isCrossPromo);
  EXPECT_EQ(Headline(main), "");
  EXPECT_EQ(main->nativeAdTexture->sprite, nullptr);
}

TEST_F(NativeAdTest, TappingANativeAdInTheShopHidesTheSingleSlotsThenShowsAnEntryThere) {
  MakeControl(3);
  bridge.SetAnswer("IsNativeAdLoaded", true);
  control->GetNativeAdContent("Headline*Install");
  control->ShowMainMenuNativeAD();
  control->ShowSettingsMenuNativeAD();
  control->ShowShopMenuNativeAD();
  control->ShowChaptersMenuNativeAD();
  // The answer changes after all the slots were filled with the native ad, so refilling the shop
  // after the tap has to fall back to an entry.
  bridge.SetAnswer("IsNativeAdLoaded", false);
  bridge.Clear();
  NativeADControl::shopMenuAd->AdOnClick();
  EXPECT_THAT(bridge.Describe(), ElementsAre("prikaziNativeP()"));
  EXPECT_FALSE(NativeADControl::mainMenuAd->gameObject().activeSelf());
  EXPECT_FALSE(NativeADControl::settingsMenuAd->gameObject().activeSelf());
  NativeADUnit* shop = NativeADControl::shopMenuAd.get();
  EXPECT_TRUE(shop->gameObject().activeSelf());
  EXPECT_TRUE(shop->isCrossPromo);
  EXPECT_TRUE(NativeADControl::chaptersMenuAd.ref()[0]->gameObject().activeSelf()) << "card slots stay";
  EXPECT_EQ(NativeADControl::chaptersMenuAd.ref()[0]->headlineContent->text, "Headline");

  // A tap on the entry now opens its store page and shows the next one.
  bridge.Clear();
  // Copied before the tap, because the tap replaces appId. With three entries the next one is sure
  // to differ; with a single entry it would be the same again.
  const std::string tapped = shop->appId;
  shop->AdOnClick();
  EXPECT_EQ(bridge.Describe().front(), "OpenStore(\"" + tapped + "\")");
  EXPECT_NE(shop->appId, tapped);
}

TEST_F(NativeAdTest, PollingRunsEveryTwoSecondsWhileTheScreenIsShownAndEndsWhenItHides) {
  MakeControl(1);
  NativeADUnit* shop = NativeADControl::shopMenuAd.get();
  // Counts the IsNativeAdLoaded questions recorded since the last Clear, which is how the test
  // sees each check.
  auto asks = [&] {
    size_t n = 0;
    for (const auto& call : bridge.Describe()) n += call == "IsNativeAdLoaded()";
    return n;
  };
  bridge.Clear();
  shop->DoCheckup();
  shop->DoCheckup();  // a second start replaces the pending check
  EXPECT_EQ(asks(), 2u);
  // Checks fall at 2 s and 4 s, taking the count from 2 to 4. Had both starts left a pending
  // check, it would be 6.
  RunSeconds(4.1);
  EXPECT_EQ(asks(), 4u);
  shopScreen->SetActive(false);
  // One check was already pending when the screen hid. It still runs at about 6 s and asks once,
  // but starts no further one, so the next 10 s add nothing.
  RunSeconds(2.1);
  EXPECT_EQ(asks(), 5u) << "the check after the screen hid schedules no other";
  RunSeconds(10);
  EXPECT_EQ(asks(), 5u);

  // Shown again and a native ad arrives: the slot shows it and the checks stop.
  shopScreen->SetActive(true);
  shop->DoCheckup();
  bridge.SetAnswer("IsNativeAdLoaded", true);
  RunSeconds(2.1);
  EXPECT_TRUE(shop->gameObject().activeSelf());
  EXPECT_FALSE(shop->isCrossPromo);
  const size_t after = asks();
  RunSeconds(10);
  EXPECT_EQ(asks(), after);

  // DeactivateAd cancels a pending check.
  bridge.SetAnswer("IsNativeAdLoaded", false);
  shop->DoCheckup();
  shop->DeactivateAd();
  RunSeconds(5);
  // The one extra question is the immediate one from DoCheckup; the check pending after it was
  // cancelled, so 5 s bring no more.
  EXPECT_EQ(asks(), after + 1);
}

TEST_F(NativeAdTest, InformationPageAndContentDeletionAndNoHost) {
  MakeControl(2);
  NativeADControl::mainMenuAd->AdInfo();
  EXPECT_THAT(engine().application().openedAddresses(), ElementsAre("https://example.org/ads"));
  bridge.Clear();
  control->DeleteNativeAdContentFromMemory();
  EXPECT_THAT(bridge.Describe(), ElementsAre("DeleteNativeAdsContent()"));

  NoHostBridge none;
  AdManager::SetBridge(&none);
  control->ShowMainMenuNativeAD();
  EXPECT_TRUE(NativeADControl::mainMenuAd->isCrossPromo) << "without a host only entries are shown";
}

// Needs no fixture, since SplitContent is static and works on the text alone.
TEST(NativeADControlSplit, DropsEmptyPieces) {
  EXPECT_THAT(NativeADControl::SplitContent("a*b"), ElementsAre("a", "b"));
  EXPECT_THAT(NativeADControl::SplitContent("***a***b***c"), ElementsAre("a", "b", "c"));
  EXPECT_TRUE(NativeADControl::SplitContent("").empty());
  EXPECT_TRUE(NativeADControl::SplitContent("***").empty());
}

}  // namespace
}  // namespace host
