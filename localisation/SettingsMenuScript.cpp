/*
 * Drives the settings panel from the engine's settings store. The stored "musicOn" value decides
 * which sprites the two sound icons show, and MusicToggle changes that value, the audio and the
 * icons together. Awake sets the icons from the store, while OnEnable closes the language list
 * whenever the panel becomes active. Language markers are switched by index, and the other buttons
 * pass their request on to the host or the application. Image and object references that are not
 * set are skipped.
 */
#include "localisation/SettingsMenuScript.h"

#include <array>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "host/AdManager.h"
#include "host/AudioManager.h"

namespace localisation {

namespace {

constexpr const char* kMusicOn = "musicOn";  // 1 means the sound is off
constexpr const char* kRated = "rated";

// The order differs from kLanguageNames: "local_ru" is 1 here but 4 there, so an index into one
// list must not be used with the other.
constexpr std::array<std::string_view, 10> kMarkerLanguages{"local_en", "local_ru", "local_fr", "local_de",
                                                            "local_it", "local_tr", "local_ar", "local_es",
                                                            "local_pt", "local_pl"};

bool HostPresent() {
  host::HostBridge* bridge = host::AdManager::bridge();
  return bridge && bridge->Available();
}

}  // namespace

// The position in kMarkerLanguages is the index into lngIcons: "local_de" gives 3. The -1 for an
// unknown name can go straight to SwitchLngIcon, which then shows no marker.
int MarkerOfLanguage(const std::string& languageName) {
  for (size_t i = 0; i < kMarkerLanguages.size(); ++i)
    if (kMarkerLanguages[i] == languageName) return static_cast<int>(i);
  return -1;
}

void SettingsMenuScript::Describe(engine::TypeBuilder<SettingsMenuScript>& t) {
  t.Name("SettingsMenuScript")
      .Field("musicOnSprite", &SettingsMenuScript::musicOnSprite)
      .Field("musicOffSprite", &SettingsMenuScript::musicOffSprite)
      .Field("musicImage", &SettingsMenuScript::musicImage)
      .Field("dropDownOnS", &SettingsMenuScript::dropDownOnS)
      .Field("dropDownOffS", &SettingsMenuScript::dropDownOffS)
      .Field("dropDownSoundRend", &SettingsMenuScript::dropDownSoundRend)
      .Field("languagesHolder", &SettingsMenuScript::languagesHolder)
      .Field("lngIcons", &SettingsMenuScript::lngIcons)
      .Field("privacyPolicyUrl", &SettingsMenuScript::privacyPolicyUrl)
      .Op("InitDropdownSoundIcons", &SettingsMenuScript::InitDropdownSoundIcons)
      .Op("MusicToggle", &SettingsMenuScript::MusicToggle)
      .Op("SwitchLngIcon", &SettingsMenuScript::SwitchLngIcon)
      .Op("ToggleLanguageList", &SettingsMenuScript::ToggleLanguageList)
      .Op("Rate", &SettingsMenuScript::Rate)
      .Op("Share", &SettingsMenuScript::Share)
      .Op("MoreGames", &SettingsMenuScript::MoreGames)
      .Op("OpenPrivacyPolicy", &SettingsMenuScript::OpenPrivacyPolicy)
      .Op("OpenUrl", &SettingsMenuScript::OpenUrl);
}

void SettingsMenuScript::Awake() { ShowSoundIcons(engine().store().GetInt(kMusicOn) != 0); }

void SettingsMenuScript::OnEnable() {
  if (languagesHolder) languagesHolder->SetActive(false);
}

void SettingsMenuScript::ShowSoundIcons(bool soundOff) {
  if (musicImage) musicImage->sprite = soundOff ? musicOffSprite : musicOnSprite;
  if (dropDownSoundRend) dropDownSoundRend->sprite = soundOff ? dropDownOffS : dropDownOnS;
}

void SettingsMenuScript::InitDropdownSoundIcons() {
  if (dropDownSoundRend)
    dropDownSoundRend->sprite = engine().store().GetInt(kMusicOn) != 0 ? dropDownOffS : dropDownOnS;
}

void SettingsMenuScript::MusicToggle() {
  engine::SettingsStore& store = engine().store();
  host::AudioManager* audio = host::AudioManager::Instance.get();
  // Read before the store changes, because the audio call and the icons are both chosen from the
  // old state. With 1 stored, 0 is written, EnableAudio runs and the icons show sound on.
  const bool soundWasOff = store.GetInt(kMusicOn) != 0;
  store.SetInt(kMusicOn, soundWasOff ? 0 : 1);
  if (audio) soundWasOff ? audio->EnableAudio() : audio->MuteAudio();
  ShowSoundIcons(!soundWasOff);
}

void SettingsMenuScript::SwitchLngIcon(int id) {
  // Hiding all markers first means the previous one need not be remembered.
  for (auto& marker : lngIcons)
    if (marker) marker->SetActive(false);
  if (id >= 0 && static_cast<size_t>(id) < lngIcons.size() && lngIcons[static_cast<size_t>(id)])
    lngIcons[static_cast<size_t>(id)]->SetActive(true);
}

void SettingsMenuScript::ToggleLanguageList() {
  if (languagesHolder) languagesHolder->SetActive(!languagesHolder->activeSelf());
}

void SettingsMenuScript::Rate() {
  // "rated" stays untouched when no host is there to take the request.
  if (!HostPresent()) return;
  host::AdManager::Rate();
  engine().store().SetInt(kRated, 1);
}

void SettingsMenuScript::Share() { host::AdManager::Share(); }

void SettingsMenuScript::MoreGames() { host::AdManager::More(); }

void SettingsMenuScript::OpenPrivacyPolicy() { OpenUrl(privacyPolicyUrl); }

void SettingsMenuScript::OpenUrl(const std::string& url) {
  if (!engine().application().OpenURL(url))
    engine().log.Write("Not an http or https address, not opened: \"" + url + "\"");
}

}  // namespace localisation
