/*
 * Starts the change-room music when the component is enabled and stops it when it is disabled;
 * without an AudioManager instance both do nothing.
 */
#include "wardrobe/ChangeroomSoundControl.h"

#include "host/AudioManager.h"

namespace wardrobe {

void ChangeroomSoundControl::Describe(engine::TypeBuilder<ChangeroomSoundControl>& t) {
  t.Name("ChangeroomSoundControl");
}

void ChangeroomSoundControl::OnEnable() {
  if (host::AudioManager* audio = host::AudioManager::Instance.get()) audio->PlayChangeroomBgMusic();
}

void ChangeroomSoundControl::OnDisable() {
  if (host::AudioManager* audio = host::AudioManager::Instance.get()) audio->StopChangeroomBgMusic();
}

}  // namespace wardrobe
