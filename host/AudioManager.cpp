/*
 * Plays the game's sound through three sources and decides which piece the music source holds. The
 * first manager to awake becomes Instance, and PlayMusicForBackground uses it to turn a background
 * code into one of the Play methods. Place music, music with return and ringing all end in
 * StartFromBeginning, while effects are one-shots. The music source's clip doubles as the record
 * of the current piece, so the guards compare it before switching. MuteAudio and EnableAudio keep
 * isAudioOn in step with the sources.
 */
#include "host/AudioManager.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace host {

namespace {

// One row of the table below: play is a member pointer, so a row names a method and runs it on
// whichever manager is Instance at the time of the call.
struct PlaceMusic {
  // Compared whole and case-sensitively: "STREET" does not match "STREET2", so the order of the
  // rows does not matter while the codes stay unique.
  std::string_view code;
  void (AudioManager::*play)();
};

// Several backgrounds share a piece; no background plays the pieces LakeSunset, STREET2 or PoliceStation.
constexpr std::array<PlaceMusic, 21> kPlaceMusic = {{
    {"CAFE", &AudioManager::PlayCafeMusic},
    {"IROOM", &AudioManager::PlayRodizavoMusic},
    {"LIBRARY", &AudioManager::PlayLibraryAudioMusic},
    {"LOGHOME", &AudioManager::PlayLoganHomeAudioMusic},
    {"LOGROOM", &AudioManager::PlayLoganHomeAudioMusic},
    {"LHOME", &AudioManager::PlayLoganHomeAudioMusic},
    {"LROOM", &AudioManager::PlayLucasRoomAudioMusic},
    {"DOOR", &AudioManager::PlayLucasRoomAudioMusic},
    {"POLICESTATION", &AudioManager::PlayLucasRoomAudioMusic},
    {"SCHOOL", &AudioManager::PlaySchoolMusic},
    {"SCHOOLFRONT", &AudioManager::PlaySchoolFrontMusic},
    {"SCHOOLBACK", &AudioManager::PlaySchoolFrontMusic},
    {"SCHOOLROOM", &AudioManager::PlaySchoolRoomMusic},
    {"STREET", &AudioManager::PlayStreetMusic},
    {"MOUNTAIN", &AudioManager::PlayMountainMusic},
    {"LAKESUNSET", &AudioManager::PlayMountainMusic},
    {"STREET2", &AudioManager::PlayMountainMusic},
    {"BEHINDHOUSE", &AudioManager::PlayBehindHouseMusic},
    {"WOODS", &AudioManager::PlayWoodsMusic},
    {"IHOME", &AudioManager::PlayIHOMEMusic},
    {"POOL", &AudioManager::PlayPoolMusic},
}};

// Stops first: a source handed no piece would otherwise leave the old one sounding on a backend.
void StartFromBeginning(engine::AudioSource& source, const engine::AudioClip& piece) {
  source.Stop();
  // Assigned even when the piece is empty, because the music methods compare this clip to decide
  // whether a later request changes anything.
  source.clip = piece;
  source.Play();
}

}  // namespace

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& t) {
  t.Name("AudioManager")
      .Field("musicAsrc", &AudioManager::musicAsrc)
      .Field("effectsAsrc", &AudioManager::effectsAsrc)
      .Field("ringingAsrc", &AudioManager::ringingAsrc)
      .Field("clickSound", &AudioManager::clickSound)
      .Field("textClickSound", &AudioManager::textClickSound)
      .Field("ClickChoice", &AudioManager::ClickChoice)
      .Field("flipSnds", &AudioManager::flipSnds)
      .Field("ringingSound", &AudioManager::ringingSound)
      .Field("outgoingSound", &AudioManager::outgoingSound)
      .Field("schoolRingSound", &AudioManager::schoolRingSound)
      .Field("knockingSound", &AudioManager::knockingSound)
      .Field("mainMenuAudio", &AudioManager::mainMenuAudio)
      .Field("changeroomBgMusic", &AudioManager::changeroomBgMusic)
      .Field("suspensfulAudio", &AudioManager::suspensfulAudio)
      .Field("cafeAudio", &AudioManager::cafeAudio)
      .Field("rodizavoRoomAudio", &AudioManager::rodizavoRoomAudio)
      .Field("libraryAudio", &AudioManager::libraryAudio)
      .Field("loganHomeAudio", &AudioManager::loganHomeAudio)
      .Field("lucasRoomAudio", &AudioManager::lucasRoomAudio)
      .Field("schoolAudio", &AudioManager::schoolAudio)
      .Field("schoolFrontAudio", &AudioManager::schoolFrontAudio)
      .Field("schoolRoomAudio", &AudioManager::schoolRoomAudio)
      .Field("streetAudio", &AudioManager::streetAudio)
      .Field("mountainAudio", &AudioManager::mountainAudio)
      .Field("behindHouse", &AudioManager::behindHouse)
      .Field("LakeSunset", &AudioManager::LakeSunset)
      .Field("Woods", &AudioManager::Woods)
      .Field("PoliceStation", &AudioManager::PoliceStation)
      .Field("IHOME", &AudioManager::IHOME)
      .Field("STREET2", &AudioManager::STREET2)
      .Field("Pool", &AudioManager::Pool)
      .Op("MuteAudio", &AudioManager::MuteAudio)
      .Op("EnableAudio", &AudioManager::EnableAudio)
      .Op("PlayMainMenuMusic", &AudioManager::PlayMainMenuMusic)
      .Op("PlayCafeMusic", &AudioManager::PlayCafeMusic)
      .Op("PlayRodizavoMusic", &AudioManager::PlayRodizavoMusic)
      .Op("PlayLibraryAudioMusic", &AudioManager::PlayLibraryAudioMusic)
      .Op("PlayLoganHomeAudioMusic", &AudioManager::PlayLoganHomeAudioMusic)
      .Op("PlayLucasRoomAudioMusic", &AudioManager::PlayLucasRoomAudioMusic)
      .Op("PlaySchoolMusic", &AudioManager::PlaySchoolMusic)
      .Op("PlaySchoolFrontMusic", &AudioManager::PlaySchoolFrontMusic)
      .Op("PlaySchoolRoomMusic", &AudioManager::PlaySchoolRoomMusic)
      .Op("PlayStreetMusic", &AudioManager::PlayStreetMusic)
      .Op("PlayMountainMusic", &AudioManager::PlayMountainMusic)
      .Op("PlayBehindHouseMusic", &AudioManager::PlayBehindHouseMusic)
      .Op("PlayWoodsMusic", &AudioManager::PlayWoodsMusic)
      .Op("PlayIHOMEMusic", &AudioManager::PlayIHOMEMusic)
      .Op("PlayPoolMusic", &AudioManager::PlayPoolMusic)
      .Op("PlayLakeSunsetMusic", &AudioManager::PlayLakeSunsetMusic)
      .Op("PlayPoliceStationMusic", &AudioManager::PlayPoliceStationMusic)
      .Op("PlaySTREET2Music", &AudioManager::PlaySTREET2Music)
      .Op("PlayChangeroomBgMusic", &AudioManager::PlayChangeroomBgMusic)
      .Op("StopChangeroomBgMusic", &AudioManager::StopChangeroomBgMusic)
      .Op("PlaySuspensfulMusic", &AudioManager::PlaySuspensfulMusic)
      .Op("StopSuspensfulMusic", &AudioManager::StopSuspensfulMusic)
      .Op("PlayRingingSound", &AudioManager::PlayRingingSound)
      .Op("PlayOutgoingSound", &AudioManager::PlayOutgoingSound)
      .Op("PlaySchoolRingSound", &AudioManager::PlaySchoolRingSound)
      .Op("PlayKnockingSound", &AudioManager::PlayKnockingSound)
      .Op("StopRinging", &AudioManager::StopRinging)
      .Op("PlayClickSound", &AudioManager::PlayClickSound)
      .Op("PlayTextClickSound", &AudioManager::PlayTextClickSound)
      .Op("PlayChoice", &AudioManager::PlayChoice)
      .Op("PlayPageFlipSounds", &AudioManager::PlayPageFlipSounds);
}

// --- the one instance ---

void AudioManager::Awake() {
  engine::Scene* scene = gameObject().scene();
  // An Instance that is this very object passes, so a repeated Awake would not remove the manager
  // that is playing.
  if (Instance && Instance.get() != this) {
    // Every scene may bring an audio manager along; the one from the start keeps playing.
    if (scene) scene->Destroy(&gameObject());
    // Leaves before Instance is written, so the duplicate never takes over and its missing sources
    // are not reported.
    return;
  }
  Instance = this;
  if (scene) scene->DontDestroyOnLoad(&gameObject());
  const std::pair<const char*, bool> sources[] = {{"musicAsrc", static_cast<bool>(musicAsrc)},
                                                  {"effectsAsrc", static_cast<bool>(effectsAsrc)},
                                                  {"ringingAsrc", static_cast<bool>(ringingAsrc)}};
  // A missing source is reported but is no error: the methods test a source before using it, so
  // just that source's sounds drop out.
  for (const auto& [field, present] : sources) {
    if (!present)
      engine().log.Write("AudioManager " + gameObject().Path() + ": no " + field + ", those sounds stay off");
  }
}

// --- switching ---

void AudioManager::MuteAudio() {
  // The music is stopped rather than muted; its clip stays in the source, which lets EnableAudio
  // start the same piece again.
  if (musicAsrc) musicAsrc->Stop();
  if (effectsAsrc) effectsAsrc->SetMute(true);
  isAudioOn = false;
  if (ringingAsrc) {
    // Stopped as well as muted, so a sound that was ringing does not become audible again when
    // EnableAudio lifts the mute.
    ringingAsrc->Stop();
    ringingAsrc->SetMute(true);
  }
}

// Ringing is unmuted but not started again. PlayPlaceMusic drops requests while the sound is off,
// so the piece that starts here is the one the music source held at muting.
void AudioManager::EnableAudio() {
  if (effectsAsrc) effectsAsrc->SetMute(false);
  if (ringingAsrc) ringingAsrc->SetMute(false);
  // Play is called directly, since PlayPlaceMusic would return early for a clip that has not
  // changed.
  if (musicAsrc) musicAsrc->Play();
  isAudioOn = true;
}

// --- music ---

bool AudioManager::PlayMusicForBackground(const std::string& code) {
  AudioManager* manager = Instance.get();
  if (!manager) return false;
  for (const PlaceMusic& entry : kPlaceMusic) {
    if (entry.code == code) {
      (manager->*entry.play)();
      // True means the code was found, not that something started: with the sound off or the piece
      // already held, the method returns without a change.
      return true;
    }
  }
  return false;
}

// Shared step of the place and menu music. Going from "MOUNTAIN" to "LAKESUNSET" asks for
// mountainAudio twice, so the second request returns and the music is not interrupted.
// tmpAudioClipRef is left alone.
void AudioManager::PlayPlaceMusic(const engine::AudioClip& piece) {
  // The same piece is never restarted, even when the source was stopped: backgrounds sharing music play on.
  if (!isAudioOn || !musicAsrc || musicAsrc->clip == piece) return;
  StartFromBeginning(*musicAsrc, piece);
}

void AudioManager::PlayMainMenuMusic() { PlayPlaceMusic(mainMenuAudio); }
void AudioManager::PlayCafeMusic() { PlayPlaceMusic(cafeAudio); }
void AudioManager::PlayRodizavoMusic() { PlayPlaceMusic(rodizavoRoomAudio); }
void AudioManager::PlayLibraryAudioMusic() { PlayPlaceMusic(libraryAudio); }
void AudioManager::PlayLoganHomeAudioMusic() { PlayPlaceMusic(loganHomeAudio); }
void AudioManager::PlayLucasRoomAudioMusic() { PlayPlaceMusic(lucasRoomAudio); }
void AudioManager::PlaySchoolMusic() { PlayPlaceMusic(schoolAudio); }
void AudioManager::PlaySchoolFrontMusic() { PlayPlaceMusic(schoolFrontAudio); }
void AudioManager::PlaySchoolRoomMusic() { PlayPlaceMusic(schoolRoomAudio); }
void AudioManager::PlayStreetMusic() { PlayPlaceMusic(streetAudio); }
void AudioManager::PlayMountainMusic() { PlayPlaceMusic(mountainAudio); }
void AudioManager::PlayBehindHouseMusic() { PlayPlaceMusic(behindHouse); }
void AudioManager::PlayWoodsMusic() { PlayPlaceMusic(Woods); }
void AudioManager::PlayIHOMEMusic() { PlayPlaceMusic(IHOME); }
void AudioManager::PlayPoolMusic() { PlayPlaceMusic(Pool); }
void AudioManager::PlayLakeSunsetMusic() { PlayPlaceMusic(LakeSunset); }
void AudioManager::PlayPoliceStationMusic() { PlayPlaceMusic(PoliceStation); }
void AudioManager::PlaySTREET2Music() { PlayPlaceMusic(STREET2); }

// For example, cafeAudio plays and PlaySuspensfulMusic is called: cafeAudio is remembered and
// suspensfulAudio starts. A second call finds suspensfulAudio in the source and returns, so
// StopSuspensfulMusic can still go back to cafeAudio.
void AudioManager::StartMusicWithReturn(const engine::AudioClip& piece) {
  // Starting again while it plays keeps the first remembered piece.
  if (!isAudioOn || !musicAsrc || musicAsrc->clip == piece) return;
  // Must be read before StartFromBeginning, which overwrites the source's clip.
  tmpAudioClipRef = musicAsrc->clip;
  StartFromBeginning(*musicAsrc, piece);
}

// The remembered piece is not cleared afterwards, so a second stop finds it already in the source
// and does nothing. The piece starts from its beginning, not from where it was interrupted.
void AudioManager::ReturnToRememberedMusic() {
  // With nothing remembered yet this switches to no piece: silence until the next place music.
  if (!isAudioOn || !musicAsrc || musicAsrc->clip == tmpAudioClipRef) return;
  StartFromBeginning(*musicAsrc, tmpAudioClipRef);
}

void AudioManager::PlayChangeroomBgMusic() { StartMusicWithReturn(changeroomBgMusic); }
void AudioManager::StopChangeroomBgMusic() { ReturnToRememberedMusic(); }
void AudioManager::PlaySuspensfulMusic() { StartMusicWithReturn(suspensfulAudio); }
void AudioManager::StopSuspensfulMusic() { ReturnToRememberedMusic(); }

// --- ringing and effects ---

void AudioManager::PlayRinging(const engine::AudioClip& piece) {
  // Unlike the music there is no test for the same piece: a repeated call starts the sound over,
  // and a new ringing sound replaces the one before it, as all four share this source.
  if (!isAudioOn || !ringingAsrc) return;
  StartFromBeginning(*ringingAsrc, piece);
}

void AudioManager::PlayRingingSound() { PlayRinging(ringingSound); }
void AudioManager::PlayOutgoingSound() { PlayRinging(outgoingSound); }
void AudioManager::PlaySchoolRingSound() { PlayRinging(schoolRingSound); }
void AudioManager::PlayKnockingSound() { PlayRinging(knockingSound); }

void AudioManager::StopRinging() {
  if (ringingAsrc) ringingAsrc->Stop();
}

void AudioManager::PlayEffect(const engine::AudioClip& piece) {
  if (!isAudioOn || !effectsAsrc) return;
  effectsAsrc->PlayOneShot(piece);
}

void AudioManager::PlayClickSound() { PlayEffect(clickSound); }
void AudioManager::PlayTextClickSound() { PlayEffect(textClickSound); }
void AudioManager::PlayChoice() { PlayEffect(ClickChoice); }

// Bypasses PlayEffect and its isAudioOn test, so a random number is drawn even while the sound is
// off.
void AudioManager::PlayPageFlipSounds() {
  // The muted effects source keeps it silent while the sound is off.
  if (flipSnds.empty() || !effectsAsrc) return;
  // Range must leave out its upper end for the index to stay valid: with three sounds the call is
  // Range(0, 3) and the choices are 0, 1 and 2.
  int chosen = engine().random.Range(0, static_cast<int>(flipSnds.size()));
  effectsAsrc->PlayOneShot(flipSnds[static_cast<size_t>(chosen)]);
}

}  // namespace host
