/*
 * Open loads the whole WAV and builds a stream that converts it to the mixer's format. PlayOn
 * registers a channel effect through which the mixer calls Fill, and Fill overwrites each buffer
 * with the next converted samples. The effect keeps a bare pointer to the piece, so the channel
 * must be halted before the piece is destroyed.
 */
#include "platform/sdl/PieceStream.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The file's samples handed to the converter at a time.
constexpr uint32_t kStepBytes = 4096;

void FillChannel(int, void* stream, int length, void* piece) {
  static_cast<PieceStream*>(piece)->Fill(static_cast<uint8_t*>(stream), length);
}

}  // namespace

std::unique_ptr<PieceStream> PieceStream::Open(const std::string& file) {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&rate, &format, &channels) == 0) return nullptr;
  std::unique_ptr<PieceStream> piece(new PieceStream);
  SDL_AudioSpec wav{};
  if (!SDL_LoadWAV(file.c_str(), &wav, &piece->samples_, &piece->length_)) return nullptr;
  const uint32_t frame = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  // A partial frame at the end is cut so that the channels stay aligned when the loop wraps: with
  // frames of 4 bytes, 4098 bytes become 4096.
  piece->length_ -= frame > 0 ? piece->length_ % frame : 0;
  if (piece->length_ == 0) {
    SDL_SetError("the piece has no samples");
    return nullptr;
  }
  piece->stream_ = SDL_NewAudioStream(wav.format, wav.channels, static_cast<int>(wav.freq), format,
                                      static_cast<Uint8>(channels), rate);
  if (!piece->stream_) return nullptr;
  piece->silence_ = SDL_AUDIO_ISSIGNED(format) ? 0 : 0x80;
  return piece;
}

PieceStream::~PieceStream() {
  if (stream_) SDL_FreeAudioStream(stream_);
  if (samples_) SDL_FreeWAV(samples_);
}

bool PieceStream::PlayOn(int channel, Mix_Chunk* silence) {
  // The channel is halted: the effect is in place before the first buffer is mixed.
  if (Mix_RegisterEffect(channel, FillChannel, nullptr, this) == 0) return false;
  if (Mix_PlayChannel(channel, silence, -1) < 0) {
    Mix_UnregisterAllEffects(channel);
    return false;
  }
  return true;
}

void PieceStream::Fill(uint8_t* out, int bytes) {
  while (SDL_AudioStreamAvailable(stream_) < bytes) {
    const uint32_t step = std::min(kStepBytes, length_ - at_);
    if (SDL_AudioStreamPut(stream_, samples_ + at_, static_cast<int>(step)) != 0) break;
    // With 10000 bytes the steps are 4096, 4096 and 1808, which brings at_ back to 0.
    at_ = (at_ + step) % length_;
  }
  const int got = std::max(0, SDL_AudioStreamGet(stream_, out, bytes));
  // A failed read counts as 0 bytes, so the whole buffer becomes silence.
  if (got < bytes) std::memset(out + got, silence_, static_cast<size_t>(bytes - got));
}

}  // namespace platform
