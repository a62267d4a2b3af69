/*
 * Turns play, stop and mute requests into calls on the audio backend. Play, Stop and PlayOneShot
 * first write a record, then reach the backend only if an engine exists and has one, so the
 * history also fills in headless runs. The playing flag follows the assigned piece alone.
 */
#include "engine/AudioSource.h"

#include "engine/AudioBackend.h"
#include "engine/Engine.h"

namespace engine {

namespace {
// Per source; Remember drops the oldest record once this many are held.
constexpr size_t kHistoryLimit = 256;
}

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Name("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Op("Play", &AudioSource::Play)
      .Op("Stop", &AudioSource::Stop)
      .Op("SetMute", &AudioSource::SetMute);
}

// A copy takes over the settings and the mute state but starts silent: the playing flag and the
// history keep their initial values.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop), playOnAwake(other.playOnAwake),
      mute_(other.mute_) {}

AudioSource::~AudioSource() {
  // TryGet allows for a source destroyed when no engine exists. Forget lets the backend drop its
  // reference before the object is gone.
  if (Engine* e = Engine::TryGet(); e && e->audio()) e->audio()->Forget(*this);
}

void AudioSource::Awake() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Remember(const char* what, const AudioClip& piece) {
  if (history_.size() >= kHistoryLimit) history_.pop_front();
  // An absent piece is recorded with an empty name. The mute state is stored as it was at the
  // request, so later switches do not alter old records.
  history_.push_back({what, piece ? piece->path : std::string(), mute_});
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (Engine* e = Engine::TryGet(); e && e->audio()) e->audio()->Update(*this);
}

void AudioSource::Play() {
  Remember("play", clip);
  if (!clip) {
    playing_ = false;
    return;
  }
  playing_ = true;
  if (Engine* e = Engine::TryGet(); e && e->audio()) e->audio()->Play(*this, clip, false);
}

void AudioSource::Stop() {
  Remember("stop", clip);
  playing_ = false;
  if (Engine* e = Engine::TryGet(); e && e->audio()) e->audio()->Stop(*this);
}

void AudioSource::PlayOneShot(const AudioClip& piece) {
  // Recorded even without a piece. A one-shot leaves playing_ alone, so isPlaying() does not show
  // it.
  Remember("oneshot", piece);
  if (!piece) return;
  if (Engine* e = Engine::TryGet(); e && e->audio()) e->audio()->Play(*this, piece, true);
}

}  // namespace engine
