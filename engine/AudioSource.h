// A sound source: one assigned piece that plays and stops, pieces played once over it, and a mute switch.
// Every source keeps a short record of what it was asked to play, which headless runs and tests read.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Registry.h"

namespace engine {

class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& t);
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // Starts the assigned piece from its beginning.
  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& piece);
  // The source keeps "playing" a looped piece until stopped; a piece played once ends by itself (the
  // backend reports it), which headless runs never see.
  bool isPlaying() const { return playing_; }
  void ReportEnded() { playing_ = false; }

  struct Record {
    std::string what;  // "play", "oneshot", "stop"
    std::string piece;
    bool muted;
  };
  const std::deque<Record>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }

 protected:
  void Awake() override;

 private:
  void Remember(const char* what, const AudioClip& piece);
  bool mute_ = false;
  bool playing_ = false;
  std::deque<Record> history_;
};

}  // namespace engine
