// A choice passage shows its answers at once; a priced answer is paid once, in gems, and is free from then
// on.
#include "tests/story/PlayerFixture.h"

namespace story::testing {
namespace {

using ::testing::ElementsAre;

class PlayerChoiceTest : public PlayerFixture {
 protected:
  // The button of an option: its label and, while the option has a price, the price tag.
  engine::GameObject* OptionButton(const std::string& passage, size_t slot) {
    return Script(passage)->options[slot]->gameObject().parent();
  }
};

TEST_F(PlayerChoiceTest, TooFewGemsOpenTheShopAndChangeNothingElseButExactlyEnoughPays) {
  OpenChapterCopy();
  MainMenuScript::totalGems = 2;
  Show("Ask");
  EXPECT_TRUE(IsShown(Script("Ask")->optionsHolder));
  EXPECT_EQ(Shown("Ask"), "Tea or cake?") << "a choice shows its line at once";
  ASSERT_EQ(OptionButton("Ask", 1)->ChildCount(), 2u);
  ClearRecords();

  Script("Ask")->SelectOption1();
  EXPECT_TRUE(IsShown(menu->shopPanel));
  EXPECT_EQ(MainMenuScript::totalGems, 2);
  EXPECT_FALSE(store().HasKey("Cake for two"));
  EXPECT_EQ(store().GetInt("gems"), 5) << "the balance of the first start, not written again";
  EXPECT_TRUE(Active("Ask"));
  EXPECT_FALSE(Active("Cake"));
  EXPECT_EQ(OptionButton("Ask", 1)->ChildCount(), 2u);
  EXPECT_TRUE(Effects().empty());
  EXPECT_THAT(HostCalls(), ElementsAre("ImaLiVideoReward(\"\")", "HideBanner(\"\")"));
  RunSeconds(0.25);
  EXPECT_FALSE(IsShown(menu->watchVideoButtonShop)) << "no reward video to offer in the shop";

  menu->CloseShopPanel();
  MainMenuScript::totalGems = 3;
  Script("Ask")->SelectOption1();
  EXPECT_EQ(MainMenuScript::totalGems, 0) << "exactly enough is enough";
  EXPECT_TRUE(Active("Cake"));
  EXPECT_FALSE(IsShown(menu->shopPanel));
}

TEST_F(PlayerChoiceTest, PayingTakesThePriceStoresTheLabelAndFreesEveryChoiceWithThatLabel) {
  OpenChapterCopy();
  MainMenuScript::totalGems = 5;
  Show("Ask");
  ClearRecords();

  Script("Ask")->SelectOption1();
  EXPECT_EQ(MainMenuScript::totalGems, 2);
  EXPECT_EQ(store().GetInt("gems"), 2);
  EXPECT_EQ(store().GetInt("Cake for two"), 1);
  EXPECT_EQ(SavedStore()->GetInt("gems"), 2) << "the balance and the purchase are saved";
  EXPECT_EQ(SavedStore()->GetInt("Cake for two"), 1);
  EXPECT_EQ(menu->gemDisplay->text, "2");
  EXPECT_FALSE(IsShown(menu->shopPanel));
  EXPECT_TRUE(Active("Cake"));
  EXPECT_FALSE(Active("Ask"));
  EXPECT_THAT(Effects(), ElementsAre("oneshot ClickChoice"));

  // Another choice with the same label is paid for as well; the tag goes when the passage is shown.
  MainMenuScript::totalGems = 0;
  Show("AskAgain");
  RunFrames(1);
  EXPECT_EQ(OptionButton("AskAgain", 1)->ChildCount(), 1u);
  Script("AskAgain")->SelectOption1();
  EXPECT_TRUE(Active("Walk"));
  EXPECT_FALSE(IsShown(menu->shopPanel));

  // The same passage shown again: free.
  Show("Ask");
  RunFrames(1);
  EXPECT_EQ(OptionButton("Ask", 1)->ChildCount(), 1u);
  EXPECT_EQ(OptionButton("Ask", 0)->ChildCount(), 1u) << "an option without a price keeps its label";
  Script("Ask")->SelectOption1();
  EXPECT_EQ(MainMenuScript::totalGems, 0);
  EXPECT_TRUE(Active("Cake"));
  EXPECT_FALSE(IsShown(menu->shopPanel));

  // An answer without a price goes on with the choice click.
  Show("Ask");
  ClearRecords();
  Script("Ask")->SelectOption0();
  EXPECT_TRUE(Active("Tea"));
  EXPECT_FALSE(Active("Ask"));
  EXPECT_THAT(Effects(), ElementsAre("oneshot ClickChoice"));
}

TEST_F(PlayerChoiceTest, ADamagedPriceIsLoggedAndTheChoiceGoesOnWithoutPaying) {
  OpenChapterCopy();
  OptionButton("Ask", 1)->Child(1)->Child(0)->GetComponent<engine::Text>()->text = "three";
  MainMenuScript::totalGems = 1;
  Show("Ask");
  Script("Ask")->SelectOption1();
  EXPECT_TRUE(Logged("Price of Ask option 1 is not a number: three"));
  EXPECT_EQ(MainMenuScript::totalGems, 1);
  EXPECT_FALSE(store().HasKey("Cake for two"));
  EXPECT_FALSE(IsShown(menu->shopPanel));
  EXPECT_TRUE(Active("Cake"));
}

}  // namespace
}  // namespace story::testing
