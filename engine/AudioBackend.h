// What a platform does with the sound sources' requests. With no backend (headless) sources only keep a
// record of what they played.
#pragma once

#include "engine/Assets.h"

namespace engine {

class AudioSource;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Play(AudioSource& source, const AudioClip& clip, bool oneShot) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual void Update(AudioSource& source) = 0;  // mute, volume or loop changed
  virtual void Forget(AudioSource& source) = 0;  // the source is going away
};

}  // namespace engine
