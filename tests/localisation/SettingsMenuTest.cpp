/*
 * Drives the settings panel through a real scene, with a recording bridge in place of the host.
 * MakePanel builds the panel inactive with its images, sprites and language markers, and most
 * tests then activate it, since opening is what sets the icons and closes the language list.
 * Results are read from the sprites shown, the settings store, the calls the bridge recorded and
 * the engine's log. The bridge is set on AdManager itself, outside the scene, so it is installed
 * before each test and removed after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "host/AdManager.h"
#include "host/AudioManager.h"
#include "localisation/SettingsMenuScript.h"
#include "tests/engine/EngineFixture.h"

namespace localisation {
namespace {

using ::testing::ElementsAre;

// The name goes into the path, which is what Icons reads back to tell the pictures apart.
engine::Sprite Picture(const char* name) {
  auto sprite = std::make_shared<engine::SpriteAsset>();
  sprite->path = name;
  return sprite;
}

class SettingsMenuTest : public engine::EngineFixture {
 protected:
  void SetUp() override { host::AdManager::SetBridge(&bridge); }
  // The bridge is a member of the fixture, so AdManager must let go of it before the fixture is
  // destroyed.
  void TearDown() override { host::AdManager::SetBridge(nullptr); }

  // The panel, made inactive as designed; each language marker is a child of the list.
  SettingsMenuScript* MakePanel() {
    audio = scene().CreateObject("Audio")->AddComponent<host::AudioManager>();
    // This object stands outside the panel, so switching the panel off does not switch its icon
    // off.
    engine::GameObject* dropDown = scene().CreateObject("DropDownSound");
    panelObject = scene().CreateObject("Settings");
    // Must come before the script is added and its fields are filled: the tests activate the panel
    // themselves once everything, including the stored settings, is in place.
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<SettingsMenuScript>();
    panel->musicOnSprite = Picture("musicOn");
    panel->musicOffSprite = Picture("musicOff");
    panel->dropDownOnS = Picture("dropDownOn");
    panel->dropDownOffS = Picture("dropDownOff");
    panel->musicImage = scene().CreateObject("Switch", panelObject)->AddComponent<engine::Image>();
    panel->dropDownSoundRend = dropDown->AddComponent<engine::Image>();
    panel->languagesHolder = scene().CreateObject("Languages", panelObject);
    // A marker's position in lngIcons is its language id, the number that MarkerOfLanguage returns
    // and SwitchLngIcon takes.
    for (int i = 0; i < 10; ++i)
      panel->lngIcons.push_back(
          scene().CreateObject("Marker" + std::to_string(i), panel->languagesHolder.get()));
    panel->privacyPolicyUrl = "https://example.org/privacy";
    return panel;
  }
  // Gives the panel's icon first and the drop-down's second. A missing sprite reads as "-", so a
  // failed comparison shows it instead of crashing.
  std::pair<std::string, std::string> Icons(const SettingsMenuScript& panel) const {
    return {panel.musicImage->sprite ? panel.musicImage->sprite->path : "-",
            panel.dropDownSoundRend->sprite ? panel.dropDownSoundRend->sprite->path : "-"};
  }

  // The two pointers below stay null until MakePanel has run.
  host::RecordingBridge bridge;
  host::AudioManager* audio = nullptr;
  engine::GameObject* panelObject = nullptr;
};

TEST_F(SettingsMenuTest, MusicToggleSwitchesSoundOffThenBackWithBothIcons) {
  SettingsMenuScript* panel = MakePanel();
  panelObject->SetActive(true);
  EXPECT_EQ(Icons(*panel), std::make_pair(std::string("musicOn"), std::string("dropDownOn")))
      << "no musicOn key: sound on";
  panel->MusicToggle();
  // The key runs opposite to its name: 1 means sound off, and 0 or no key means sound on.
  EXPECT_EQ(engine().store().GetInt("musicOn"), 1);
  EXPECT_FALSE(audio->isAudioOn);
  EXPECT_EQ(Icons(*panel), std::make_pair(std::string("musicOff"), std::string("dropDownOff")));
  panel->MusicToggle();
  EXPECT_EQ(engine().store().GetInt("musicOn"), 0);
  EXPECT_TRUE(audio->isAudioOn);
  EXPECT_EQ(Icons(*panel), std::make_pair(std::string("musicOn"), std::string("dropDownOn")));
}

TEST_F(SettingsMenuTest, IconsFollowTheStoredSoundSettingFromTheStart) {
  engine().store().SetInt("musicOn", 1);
  SettingsMenuScript* panel = MakePanel();
  panelObject->SetActive(true);
  EXPECT_EQ(Icons(*panel), std::make_pair(std::string("musicOff"), std::string("dropDownOff")));
  // Changing the store does not call the panel, so the icon is refreshed by hand; only the
  // drop-down's icon is checked after this.
  engine().store().SetInt("musicOn", 0);
  panel->InitDropdownSoundIcons();
  EXPECT_EQ(Icons(*panel).second, "dropDownOn");
}

TEST_F(SettingsMenuTest, SwitchLngIconLeavesExactlyOneMarkerShown) {
  SettingsMenuScript* panel = MakePanel();
  panelObject->SetActive(true);
  // Arabic is chosen twice in a row to show that a repeat does not hide the marker again, and id 0
  // covers the first marker.
  for (int id :
       {MarkerOfLanguage("local_ar"), MarkerOfLanguage("local_ar"), MarkerOfLanguage("local_pl"), 0}) {
    panel->SwitchLngIcon(id);
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i)
      if (panel->lngIcons[static_cast<size_t>(i)]->activeSelf()) shown.push_back(i);
    EXPECT_THAT(shown, ElementsAre(id));
  }
  EXPECT_EQ(MarkerOfLanguage("local_ar"), 6);
  EXPECT_EQ(MarkerOfLanguage("local_pt"), 8);
  // An unknown language has no marker and gives -1, which is not a valid index into lngIcons.
  EXPECT_EQ(MarkerOfLanguage("local_xx"), -1);
}

TEST_F(SettingsMenuTest, OpeningThePanelStartsWithTheLanguageListClosed) {
  SettingsMenuScript* panel = MakePanel();
  panelObject->SetActive(true);
  EXPECT_FALSE(panel->languagesHolder->activeSelf());
  panel->ToggleLanguageList();
  EXPECT_TRUE(panel->languagesHolder->activeSelf());
  // The list was left open, so closing and reopening the panel shows that the reset happens on
  // each opening, not just the first.
  panelObject->SetActive(false);
  panelObject->SetActive(true);
  EXPECT_FALSE(panel->languagesHolder->activeSelf());
}

TEST_F(SettingsMenuTest, HostButtonsCallTheHostAndRatingIsRememberedOnlyWithOne) {
  SettingsMenuScript* panel = MakePanel();
  panel->Rate();
  panel->Share();
  panel->MoreGames();
  EXPECT_THAT(bridge.Describe(), ElementsAre("Rate(\"\")", "Share(\"\")", "More(\"\")"));
  EXPECT_EQ(engine().store().GetInt("rated"), 1);

  host::NoHostBridge none;
  host::AdManager::SetBridge(&none);
  // The first Rate has already stored 1, so the key is cleared to show that rating without a host
  // leaves it alone.
  engine().store().SetInt("rated", 0);
  panel->Rate();
  EXPECT_EQ(engine().store().GetInt("rated"), 0);
}

TEST_F(SettingsMenuTest, OnlyWebAddressesAreOpened) {
  SettingsMenuScript* panel = MakePanel();
  panel->OpenPrivacyPolicy();
  panel->OpenUrl("http://example.org/page");
  panel->OpenUrl("file:///etc/passwd");
  panel->OpenUrl("javascript:alert(1)");
  // The list is exact and in order, so the file and javascript addresses must have left no entry.
  EXPECT_THAT(engine().application().openedAddresses(),
              ElementsAre("https://example.org/privacy", "http://example.org/page"));
  EXPECT_TRUE(engine().log.Contains("Not an http or https address, not opened: \"file:///etc/passwd\""));
}

}  // namespace
}  // namespace localisation
