// The settings panel of the main menu: the music switch (and the drop-down menu's sound icon with it), the
// language list and its markers, and the buttons that rate, share, show more games and open addresses.
#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Ref.h"
#include "engine/Registry.h"

namespace localisation {

class SettingsMenuScript : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SettingsMenuScript>& t);

  engine::Sprite musicOnSprite, musicOffSprite;
  engine::CompRef<engine::Image> musicImage;
  engine::Sprite dropDownOnS, dropDownOffS;
  engine::CompRef<engine::Image> dropDownSoundRend;
  engine::ObjectRef languagesHolder;
  std::vector<engine::ObjectRef> lngIcons;  // one marker per language, in the order of MarkerOfLanguage
  std::string privacyPolicyUrl;             // a setting of the build

  // The drop-down menu's sound icon follows "musicOn" (1: sound off).
  void InitDropdownSoundIcons();
  // Switches the sound off when it is on and on when it is off; stores "musicOn" and shows both icons.
  void MusicToggle();
  // Hides every marker, then shows marker id (none for an id outside the list).
  void SwitchLngIcon(int id);
  // The language list opens when closed and closes when open.
  void ToggleLanguageList();
  // With a host: the host's rating, and "rated" becomes 1. Without one nothing happens.
  void Rate();
  void Share();
  void MoreGames();
  void OpenPrivacyPolicy();
  // Only http and https addresses are opened; anything else is logged and refused.
  void OpenUrl(const std::string& url);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void ShowSoundIcons(bool soundOff);
};

// The marker index of a language name (0 "local_en" ... 9 "local_pl"), or -1.
int MarkerOfLanguage(const std::string& languageName);

}  // namespace localisation
