/*
 * Checks the community actions that pay one gem the first time each is used. An action marks its
 * key in the store and opens a page or asks the host to share; the gem, the save and the reward
 * panels follow one second later, and the used buttons disappear half a second after that. The
 * store keys decide whether an action still pays and which buttons are shown, so tests set them
 * directly to stand for earlier visits. The real menu from the fixture takes part, because it
 * holds the gem total and one of the reward panels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "menus/CheckComunity.h"
#include "tests/menus/MenuPartsFixture.h"

namespace menus::testing {
namespace {

// The five actions in their order.
void UseEveryAction(CheckComunity& community) {
  // The call order matches the indices of the button rows, 0 for Facebook up to 4 for Instagram.
  // Share is 2 and has no address, which is why only four pages open.
  community.OpenFacebook();
  community.OpenYoutube();
  community.Share();
  community.OpenPinterest();
  community.OpenInstagram();
}

class CommunityTest : public MenuPartsFixture {
 protected:
  void BeforeMenuStarts() override {
    engine::GameObject* object = scene().CreateObject("Community");
    community = object->AddComponent<CheckComunity>();
    for (size_t i = 0; i < CheckComunity::kActions; ++i) {
      // Both rows are filled for every action before the scripts start, so each index has an
      // object to show or hide.
      community->CommButtons[i] = scene().CreateObject("Comm" + std::to_string(i), object);
      community->ShopButtons[i] = scene().CreateObject("Shop" + std::to_string(i), object);
    }
    community->PanelGet = scene().CreateObject("PanelGet", object);
    // Hidden first, so that finding it shown later proves a reward was paid.
    community->PanelGet->SetActive(false);
    community->facebookAddress = "https://facebook.example/heartline";
    community->youtubeAddress = "https://youtube.example/heartline";
    community->pinterestAddress = "https://pinterest.example/heartline";
    community->instagramAddress = "https://instagram.example/heartline";
  }

  // Turns a row into the indices of its visible buttons, so that one comparison checks both the
  // shown and the hidden ones.
  static std::vector<int> Shown(const std::array<engine::ObjectRef, CheckComunity::kActions>& buttons) {
    std::vector<int> shown;
    for (size_t i = 0; i < buttons.size(); ++i)
      if (buttons[i]->activeSelf()) shown.push_back(static_cast<int>(i));
    return shown;
  }

  CheckComunity* community = nullptr;
};

TEST_F(CommunityTest, EachActionPaysOneGemOnItsFirstUseAndOpensItsPageEveryTime) {
  UseEveryAction(*community);
  // All five rewards are still pending here. They must add up instead of replacing one another,
  // giving five gems after 1.1 s.
  EXPECT_EQ(MainMenuScript::totalGems, kStartingGems) << "the reward comes 1 s later";
  RunSeconds(1.1);
  EXPECT_EQ(MainMenuScript::totalGems, kStartingGems + 5);
  EXPECT_EQ(StoredGems(), kStartingGems + 5) << "saved with the reward";
  EXPECT_TRUE(community->PanelGet->activeSelf());
  EXPECT_TRUE(menu->afterRateOrLikeReward->activeSelf());
  for (std::string_view key : CheckComunity::kActionKeys) EXPECT_EQ(engine().store().GetInt(key), 1) << key;
  EXPECT_EQ(engine().application().openedAddresses(),
            (std::vector<std::string>{community->facebookAddress, community->youtubeAddress,
                                      community->pinterestAddress, community->instagramAddress}));
  const std::vector<std::string> calls = bridge.Describe();
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Share(\"\")"), 1) << "the host shares, with an empty text";

  // Brings the total to 1.6 s, just past the 1.5 s at which the buttons go.
  RunSeconds(0.5);
  EXPECT_TRUE(Shown(community->CommButtons).empty()) << "every action used: its buttons hidden 1.5 s later";
  EXPECT_TRUE(Shown(community->ShopButtons).empty());

  community->OpenYoutube();
  community->Share();
  // Long enough for a delayed second reward to arrive, if one had been started.
  RunSeconds(2);
  EXPECT_EQ(MainMenuScript::totalGems, kStartingGems + 5) << "a second use pays nothing";
  EXPECT_EQ(engine().application().openedAddresses().back(), community->youtubeAddress) << "but opens again";
}

TEST_F(CommunityTest, TheMenusFacebookRewardCountsForThePanelToo) {
  // The menu and this panel share one key for Facebook, so a visit rewarded there is already used
  // here. The page still opens, but no gem is paid and no panel appears.
  engine().store().SetInt("clickedFB", 1);
  community->OpenFacebook();
  RunSeconds(2);
  EXPECT_EQ(MainMenuScript::totalGems, kStartingGems);
  EXPECT_FALSE(community->PanelGet->activeSelf());
  EXPECT_EQ(engine().application().openedAddresses().size(), 1u);
}

TEST_F(CommunityTest, APageThatCannotBeOpenedStillCountsAsVisited) {
  // Not a web address, so nothing is opened. The reward depends on the use of the action and not
  // on whether a page appeared.
  community->pinterestAddress = "file:///etc/passwd";
  community->OpenPinterest();
  RunSeconds(1.1);
  EXPECT_TRUE(engine().application().openedAddresses().empty()) << "only web addresses are opened";
  EXPECT_EQ(MainMenuScript::totalGems, kStartingGems + 1);
}

TEST_F(CommunityTest, CheckCommunityShowsExactlyTheUnusedActionsAndOnlyHidesTheShopRow) {
  // The starting states differ from the expected ones in both directions. In the first row, button
  // 3 must come back while 1 stays hidden, because its action is used. In the shop row, 0 and 2
  // stay hidden although unused, and 4 is newly hidden, which leaves 3.
  for (size_t i : {0u, 2u, 4u}) community->ShopButtons[i]->SetActive(false);  // as a scene may place them
  for (size_t i : {1u, 3u}) community->CommButtons[i]->SetActive(false);
  engine().store().SetInt("clickedyt", 1);
  engine().store().SetInt("clickedInsta", 1);
  community->CheckCommunity();
  EXPECT_EQ(Shown(community->CommButtons), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(Shown(community->ShopButtons), (std::vector<int>{3})) << "the shop row is never shown here";

  // Valid actions are 0 to 4; a number outside them must leave the rows as they were.
  community->DisableButtons(7);  // no such action: logged, nothing hidden
  EXPECT_EQ(Shown(community->CommButtons), (std::vector<int>{0, 2, 3}));
}

}  // namespace
}  // namespace menus::testing
