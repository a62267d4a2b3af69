// Sound out through SDL2_mixer: every sound source gets a channel of its own, pieces played once over a
// source take spare channels, and pieces are decoded once per file; a looped WAV piece (a place's music) is
// instead played from the file's own samples as it goes (`PieceStream`). Muting sets a source's channels to volume
// 0. It attaches itself to the engine as its audio backend; the engine must outlive it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "platform/sdl/PieceStream.h"

struct Mix_Chunk;

namespace engine {
class Engine;
}

namespace platform {

class SdlAudio : public engine::AudioBackend {
 public:
  // Throws SdlError when no audio device opens (SDL_AUDIODRIVER=dummy works without a sound card).
  explicit SdlAudio(engine::Engine& engine);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void Play(engine::AudioSource& source, const engine::AudioClip& clip, bool oneShot) override;
  void Stop(engine::AudioSource& source) override;
  void Update(engine::AudioSource& source) override;
  void Forget(engine::AudioSource& source) override;

  // Tells sources whose piece ended by itself; runs at the start of every frame.
  void ReportEndedPieces();
  // The source's own channel, or -1 before it first played.
  int ChannelOf(const engine::AudioSource& source) const;
  // The mixer volume (0..128) a source plays at now.
  static int VolumeFor(const engine::AudioSource& source);

 private:
  struct Channel {
    engine::AudioSource* owner = nullptr;  // null: free
    bool oneShot = false;
  };

  Mix_Chunk* Chunk(const engine::AudioClip& clip);
  // Plays the clip looped from its own samples; false when it is no WAV that can be (a chunk plays it instead).
  bool PlayStreamed(int channel, const engine::AudioClip& clip);
  void Halt(int channel);
  int TakeChannel(engine::AudioSource& source, bool oneShot);
  void ReleaseUnusedChunks();

  engine::Engine& engine_;
  int frameHandler_ = 0;
  std::vector<Channel> channels_;
  std::map<engine::AudioSource*, int, std::less<>> sourceChannels_;
  std::map<std::string, Mix_Chunk*> chunks_;  // null when the file would not load
  size_t chunkBytes_ = 0;                       // decoded bytes of `chunks_`
  std::map<int, std::unique_ptr<PieceStream>> streams_;  // by channel
  Mix_Chunk* silence_ = nullptr;  // what a streamed piece's channel plays under it
  std::vector<uint8_t> silenceBytes_;
};

}  // namespace platform
