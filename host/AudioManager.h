// All sound of the game on three sources: music (one piece at a time, chosen per place), effects (played
// once over everything else) and ringing. One audio manager plays for the whole run; the switch in the
// settings turns all of it off and on.
//
// Sections: the one instance, sources and pieces, switching, music, ringing and effects.
#pragma once

#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/AudioSource.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/SharedField.h"
#include "host/HostState.h"

namespace host {

class AudioManager : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AudioManager>& t);

  // --- the one instance ---
  // The first audio manager set up; it is carried across scene changes. A later one removes its own object.
  static constexpr engine::SharedField<&HostState::audioManager> Instance{};

  // --- sources and pieces (designed) ---
  engine::CompRef<engine::AudioSource> musicAsrc;
  engine::CompRef<engine::AudioSource> effectsAsrc;
  engine::CompRef<engine::AudioSource> ringingAsrc;

  engine::AudioClip clickSound, textClickSound, ClickChoice;
  std::vector<engine::AudioClip> flipSnds;
  engine::AudioClip ringingSound, outgoingSound, schoolRingSound, knockingSound;
  engine::AudioClip mainMenuAudio, changeroomBgMusic, suspensfulAudio;
  engine::AudioClip cafeAudio, rodizavoRoomAudio, libraryAudio, loganHomeAudio, lucasRoomAudio, schoolAudio,
      schoolFrontAudio, schoolRoomAudio, streetAudio, mountainAudio, behindHouse, LakeSunset, Woods,
      PoliceStation, IHOME, STREET2, Pool;

  // --- run-time state ---
  // While false every play, music and ringing operation does nothing, except PlayPageFlipSounds (silent on
  // the muted effects source) and StopRinging.
  bool isAudioOn = false;
  // The music to return to after the change-room or suspense music; both pairs share it.
  engine::AudioClip tmpAudioClipRef;

  // --- switching ---
  void MuteAudio();
  // Also restarts the music source's current piece from its beginning.
  void EnableAudio();

  // --- music ---
  // The place music of a background code as the stage upper-cased it, played by Instance. False when the code
  // names no place music or there is no audio manager.
  static bool PlayMusicForBackground(const std::string& code);

  void PlayMainMenuMusic();
  void PlayCafeMusic();
  void PlayRodizavoMusic();
  void PlayLibraryAudioMusic();
  void PlayLoganHomeAudioMusic();
  void PlayLucasRoomAudioMusic();
  void PlaySchoolMusic();
  void PlaySchoolFrontMusic();
  void PlaySchoolRoomMusic();
  void PlayStreetMusic();
  void PlayMountainMusic();
  void PlayBehindHouseMusic();
  void PlayWoodsMusic();
  void PlayIHOMEMusic();
  void PlayPoolMusic();
  void PlayLakeSunsetMusic();
  void PlayPoliceStationMusic();
  void PlaySTREET2Music();

  // Music with return: the start remembers the piece that played, the stop goes back to it.
  void PlayChangeroomBgMusic();
  void StopChangeroomBgMusic();
  void PlaySuspensfulMusic();
  void StopSuspensfulMusic();

  // --- ringing and effects ---
  void PlayRingingSound();
  void PlayOutgoingSound();
  void PlaySchoolRingSound();
  void PlayKnockingSound();
  // Works whether or not the sound is on.
  void StopRinging();

  void PlayClickSound();
  void PlayTextClickSound();
  void PlayChoice();
  // One of flipSnds with equal chances, whether or not the sound is on.
  void PlayPageFlipSounds();

 protected:
  void Awake() override;

 private:
  void PlayPlaceMusic(const engine::AudioClip& piece);
  void StartMusicWithReturn(const engine::AudioClip& piece);
  void ReturnToRememberedMusic();
  void PlayRinging(const engine::AudioClip& piece);
  void PlayEffect(const engine::AudioClip& piece);
};

}  // namespace host
