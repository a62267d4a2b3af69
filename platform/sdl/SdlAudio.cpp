/*
 * Plays the engine's sound sources on mixer channels. `channels_` is indexed by mixer channel
 * number, and `sourceChannels_` remembers the one channel a source keeps for its main piece. Play
 * takes a channel, silences it, then feeds it a stream (looped pieces) or a decoded chunk from the
 * `chunks_` cache. At the start of a frame ReportEndedPieces compares what the sources believe is
 * playing with the mixer and recycles finished one-shots. Sources are held by raw pointer, so
 * Forget has to run before a source dies.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/AudioSource.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlError.h"

namespace platform {

namespace {
constexpr int kMostChannels = 256;
// Decoded pieces beyond these are dropped when nothing plays them. A piece is decoded at the device's rate in
// stereo (a minute is 10 MiB; looped music is streamed instead): a megabyte keeps the short sounds of taps and
// answers, and a long piece is dropped once it stops and another is read.
constexpr size_t kChunksKept = 24;
constexpr size_t kChunkBytesKept = size_t{1} << 20;
}  // namespace

SdlAudio::SdlAudio(engine::Engine& engine) : engine_(engine) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw SdlError::Last("SDL audio does not start");
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    engine_.log.Write(std::string("SDL_mixer cannot play OGG: ") + Mix_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
    // Copied before the shutdown calls, which may replace the error text. The destructor does not
    // run for a constructor that throws, so what was opened is closed here by hand.
    std::string reason = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    throw SdlError("no audio device opens: " + reason);
  }
  // The mixer starts with channels of its own; dropping them keeps its count equal to
  // `channels_.size()`, which TakeChannel relies on.
  Mix_AllocateChannels(0);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) != 0) {
    // 4096 sample frames of silence: in 16-bit stereo 4096 * 2 * 16 / 8 = 16384 bytes. Unsigned
    // samples rest at mid-range, hence 0x80.
    silenceBytes_.assign(size_t{4096} * static_cast<size_t>(channels) * SDL_AUDIO_BITSIZE(format) / 8,
                         SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80);
    // The chunk only points into `silenceBytes_`, so that buffer must not be resized or freed
    // while the chunk exists.
    silence_ = Mix_QuickLoad_RAW(silenceBytes_.data(), static_cast<Uint32>(silenceBytes_.size()));
  }
  engine_.SetAudioBackend(this);
  frameHandler_ = engine_.AddFrameStartHandler([this] { ReportEndedPieces(); });
}

SdlAudio::~SdlAudio() {
  engine_.RemoveFrameStartHandler(frameHandler_);
  if (engine_.audio() == this) engine_.SetAudioBackend(nullptr);
  // Channels stop first, as they may still read the streams and chunks freed below.
  Mix_HaltChannel(-1);
  streams_.clear();
  if (silence_) Mix_FreeChunk(silence_);
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::VolumeFor(const engine::AudioSource& source) {
  // Written as !(volume > 0) so that NaN is silent too; 0.5 gives lround(0.5 * 128) = 64, and
  // anything above 1 plays as 1.
  if (source.mute() || !(source.volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(source.volume, 1.0f) * MIX_MAX_VOLUME));
}

int SdlAudio::ChannelOf(const engine::AudioSource& source) const {
  auto it = sourceChannels_.find(&source);
  return it == sourceChannels_.end() ? -1 : it->second;
}

Mix_Chunk* SdlAudio::Chunk(const engine::AudioClip& clip) {
  if (auto it = chunks_.find(clip->file); it != chunks_.end()) return it->second;
  // Checked before loading, so the cache may overshoot: with 900,000 bytes held a long piece still
  // loads without a sweep, and the next new file triggers one.
  if (chunks_.size() >= kChunksKept || chunkBytes_ >= kChunkBytesKept) ReleaseUnusedChunks();
  Mix_Chunk* chunk = clip->file.empty() ? nullptr : Mix_LoadWAV(clip->file.c_str());
  if (chunk) chunkBytes_ += chunk->alen;
  if (!chunk)
    engine_.log.Write("Cannot play the sound " + clip->path + " (" + clip->file +
                      "): " + (clip->file.empty() ? "it names no file" : Mix_GetError()));
  // A failure is kept as null, so the file is not tried or logged again; ReleaseUnusedChunks
  // leaves null entries in place.
  chunks_.emplace(clip->file, chunk);
  return chunk;
}

void SdlAudio::ReleaseUnusedChunks() {
  std::set<const Mix_Chunk*> playing;
  // Mix_GetChunk can return a stale pointer for an idle channel, so only playing channels are
  // asked.
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    if (Mix_Playing(channel)) playing.insert(Mix_GetChunk(channel));
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second && !playing.contains(it->second)) {
      chunkBytes_ -= it->second->alen;
      Mix_FreeChunk(it->second);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

int SdlAudio::TakeChannel(engine::AudioSource& source, bool oneShot) {
  if (!oneShot)
    if (auto it = sourceChannels_.find(&source); it != sourceChannels_.end()) return it->second;
  int channel = -1;
  // A source's own channel stays reserved while silent. Free are those without an owner and
  // finished one-shots, even before ReportEndedPieces clears them.
  for (int i = 0; i < static_cast<int>(channels_.size()) && channel < 0; ++i)
    if (!channels_[i].owner || (channels_[i].oneShot && !Mix_Playing(i))) channel = i;
  if (channel < 0) {
    if (static_cast<int>(channels_.size()) >= kMostChannels) return -1;
    channel = static_cast<int>(channels_.size());
    Mix_AllocateChannels(channel + 1);
    channels_.emplace_back();
  }
  channels_[channel] = {&source, oneShot};
  if (!oneShot) sourceChannels_[&source] = channel;
  return channel;
}

// Halting a channel drops its effects, so its streamed piece, if any, is no longer read.
void SdlAudio::Halt(int channel) {
  Mix_HaltChannel(channel);
  streams_.erase(channel);
}

bool SdlAudio::PlayStreamed(int channel, const engine::AudioClip& clip) {
  if (!silence_ || clip->file.empty() || chunks_.contains(clip->file)) return false;
  std::unique_ptr<PieceStream> piece = PieceStream::Open(clip->file);
  if (!piece || !piece->PlayOn(channel, silence_)) return false;
  // The channel reads from the piece while it plays, so it is kept here until Halt erases it.
  streams_[channel] = std::move(piece);
  return true;
}

void SdlAudio::Play(engine::AudioSource& source, const engine::AudioClip& clip, bool oneShot) {
  int channel = TakeChannel(source, oneShot);
  if (channel < 0) {
    engine_.log.Write("Cannot play the sound " + clip->path + ": every channel is busy");
    return;
  }
  Halt(channel);
  const bool looped = !oneShot && source.loop;
  if (looped) {
    // Set before PlayStreamed, since that starts the channel and the channel's old volume would be
    // heard.
    Mix_Volume(channel, VolumeFor(source));
    if (PlayStreamed(channel, clip)) return;
  }
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return;  // the source hears that its piece ended at the next frame
  Mix_Volume(channel, VolumeFor(source));
  if (Mix_PlayChannel(channel, chunk, looped ? -1 : 0) < 0)
    engine_.log.Write("Cannot play the sound " + clip->path + ": " + Mix_GetError());
}

void SdlAudio::Stop(engine::AudioSource& source) {
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    if (channels_[channel].owner != &source) continue;
    Halt(channel);
    // One-shot channels go back to the pool; the source keeps its own for the next Play.
    if (channels_[channel].oneShot) channels_[channel] = {};
  }
}

void SdlAudio::Update(engine::AudioSource& source) {
  int volume = VolumeFor(source);
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    if (channels_[channel].owner == &source) Mix_Volume(channel, volume);
}

void SdlAudio::Forget(engine::AudioSource& source) {
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
    if (channels_[channel].owner != &source) continue;
    Halt(channel);
    channels_[channel] = {};
  }
  sourceChannels_.erase(&source);
}

void SdlAudio::ReportEndedPieces() {
  for (auto& [source, channel] : sourceChannels_)
    if (source->isPlaying() && !Mix_Playing(channel)) source->ReportEnded();
  for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel)
    if (channels_[channel].oneShot && !Mix_Playing(channel)) channels_[channel] = {};
}

}  // namespace platform
