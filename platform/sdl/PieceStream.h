// A looped piece (a place's music) played from the file's own samples, converted to the device's format a
// buffer at a time as the mixer asks: the piece is held at its rate and channels (22 kHz mono here, a quarter of
// the device's 44.1 kHz stereo) rather than decoded whole. It fills the channel of a silent looped chunk through
// SDL_mixer's effects, so the channel's volume, halting and bookkeeping stay as for any other piece.
#pragma once

#include <SDL_audio.h>

#include <cstdint>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace platform {

class PieceStream {
 public:
  // Null when the file is no WAV that SDL reads and converts to the open device's format (SDL_GetError says why).
  static std::unique_ptr<PieceStream> Open(const std::string& file);
  ~PieceStream();
  PieceStream(const PieceStream&) = delete;
  PieceStream& operator=(const PieceStream&) = delete;

  // Plays the piece, looped, on `channel` over `silence`, a looped chunk of the device's format; false (and
  // nothing playing) when the mixer refuses.
  bool PlayOn(int channel, Mix_Chunk* silence);
  // The next `bytes` of the looped piece in the device's format.
  void Fill(uint8_t* out, int bytes);

 private:
  PieceStream() = default;

  uint8_t* samples_ = nullptr;  // the file's, as SDL_LoadWAV gives them
  uint32_t length_ = 0;
  uint32_t at_ = 0;
  SDL_AudioStream* stream_ = nullptr;
  uint8_t silence_ = 0;
};

}  // namespace platform
