// Sound sources through SDL2_mixer, on SDL's dummy audio driver unless another one is chosen.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/AudioSource.h"
#include "platform/sdl/PieceStream.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlError.h"
#include "tests/engine/EngineFixture.h"

namespace platform {
namespace {

using engine::AudioSource;

// A mono 16-bit PCM WAV of a quiet tone.
void WriteWav(const std::filesystem::path& file, double seconds) {
  const uint32_t rate = 22050;
  // Fractions of a sample are dropped: 0.05 s at 22050 Hz gives 1102 samples, so 2204 bytes of
  // data and a RIFF size of 2240.
  const uint32_t samples = static_cast<uint32_t>(seconds * rate);
  std::ofstream out(file, std::ios::binary);
  // Writes the value's bytes as they lie in memory, which is the order WAV expects on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 36 bytes of remaining headers plus two bytes a
  // sample.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  // The format block in its fixed order: its size, PCM, one channel, the sample rate, bytes per
  // second, bytes per sample frame and bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  // A square wave with a period of 50 samples, 441 Hz at this rate. The cast keeps the bit pattern
  // of -2000, so it reads back as a signed sample.
  for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(i % 50 < 25 ? 2000 : -2000));
}

// Gives each test an audio device attached to the engine and a folder with a short and a long
// piece. The dummy driver makes no sound but still takes time to play, so tests that wait for a
// piece have to sleep as well as run frames.
class SdlAudioTest : public engine::EngineFixture {
 protected:
  void SetUp() override {
    // Has to be set before SdlAudio opens the device; a driver already chosen in the environment
    // is left alone.
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    try {
      audio_ = std::make_unique<SdlAudio>(engine());
    } catch (const SdlError& e) {
      // A machine that cannot open audio skips the test. The macro returns from SetUp, so no
      // folder or files are made.
      GTEST_SKIP() << e.what();
    }
    // The process id keeps test processes running side by side out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("heartline-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    WriteWav(folder_ / "short.wav", 0.05);
    WriteWav(folder_ / "long.wav", 2);
  }
  void TearDown() override {
    // The audio goes first, before the files its pieces come from are deleted.
    audio_.reset();
    std::filesystem::remove_all(folder_);
  }

  // The path is the name a clip goes by in the log, while the file is where its sound is read
  // from. The file need not exist, which the missing-file test relies on.
  engine::AudioClip Clip(const std::string& name) {
    auto clip = std::make_shared<engine::AudioClipAsset>();
    clip->path = "Test/" + name;
    clip->file = (folder_ / name).string();
    return clip;
  }

  // The source belongs to an object in the scene, so the returned pointer is good only until that
  // object is destroyed.
  AudioSource* MakeSource(const std::string& clip, bool loop = false) {
    auto* source = scene().CreateObject("Source")->AddComponent<AudioSource>();
    source->clip = Clip(clip);
    source->loop = loop;
    return source;
  }

  // Runs frames until the condition holds, giving up after a generous while.
  template <class Condition>
  bool FramesUntil(Condition condition) {
    // Up to 1000 waits of 10 ms, so at least ten seconds before giving up. The frames matter as
    // much as the waiting: a source is expected to learn of its piece's end while frames run.
    for (int i = 0; i < 1000 && !condition(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      RunFrames(1);
    }
    return condition();
  }

  SdlAudio& audio() { return *audio_; }

 private:
  std::unique_ptr<SdlAudio> audio_;
  std::filesystem::path folder_;
};

TEST_F(SdlAudioTest, APiecePlayedOnceEndsByItselfAndTheSourceHearsOfIt) {
  EXPECT_EQ(engine().audio(), &audio());
  AudioSource* source = MakeSource("short.wav");
  source->Play();
  int channel = audio().ChannelOf(*source);
  // Fatal, because Mix_Playing(-1) would count every playing channel instead of asking about one.
  ASSERT_GE(channel, 0);
  EXPECT_TRUE(Mix_Playing(channel));
  EXPECT_TRUE(FramesUntil([&] { return !source->isPlaying(); }));
  EXPECT_FALSE(Mix_Playing(channel));
}

TEST_F(SdlAudioTest, LoopedPiecesPlayUntilStoppedAndEverySourceHasItsOwnChannel) {
  AudioSource* music = MakeSource("short.wav", true);
  AudioSource* effects = MakeSource("long.wav");
  music->Play();
  effects->Play();
  int channel = audio().ChannelOf(*music);
  EXPECT_NE(channel, audio().ChannelOf(*effects));
  // 200 ms is four lengths of the 0.05 s piece, so one that did not loop would have ended by now.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // several times the piece's length
  RunFrames(1);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(Mix_Playing(channel));
  music->Stop();
  EXPECT_FALSE(Mix_Playing(channel));
  EXPECT_TRUE(Mix_Playing(audio().ChannelOf(*effects))) << "stopping one source leaves the others playing";
}

TEST_F(SdlAudioTest, MutingSetsTheVolumeToZeroAndBack) {
  AudioSource* source = MakeSource("long.wav", true);
  source->volume = 0.5f;
  source->Play();
  int channel = audio().ChannelOf(*source);
  // A volume of -1 only asks for the current one. Half of the mixer's maximum of 128 is 64.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  source->SetMute(true);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  EXPECT_TRUE(Mix_Playing(channel)) << "a muted piece keeps its place";
  source->SetMute(false);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);

  source->SetMute(true);
  source->PlayOneShot(Clip("long.wav"));
  // Counts all playing channels: the muted looped piece and the one-shot started over it.
  EXPECT_EQ(Mix_Playing(-1), 2);
  // Passing -1 returns the number of channels without changing it. The one-shot's channel is not
  // known here, so each playing one is checked for silence.
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
    if (Mix_Playing(c)) {
      EXPECT_EQ(Mix_Volume(c, -1), 0) << "channel " << c;
    }
  }
}

TEST_F(SdlAudioTest, OneShotsPlayOverTheSourcesPieceAndStopWithIt) {
  AudioSource* source = MakeSource("long.wav", true);
  source->Play();
  source->PlayOneShot(Clip("long.wav"));
  source->PlayOneShot(Clip("long.wav"));
  EXPECT_EQ(Mix_Playing(-1), 3);
  EXPECT_TRUE(Mix_Playing(audio().ChannelOf(*source)));
  source->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, AMissingFileIsLoggedAndTheSourceStopsPlaying) {
  AudioSource* source = MakeSource("none.wav", true);
  source->Play();
  RunFrames(1);
  EXPECT_FALSE(source->isPlaying());
  // A second attempt at the same missing file must not add a second line to the log.
  source->Play();
  int reports = 0;
  for (const std::string& line : engine().log.Lines())
    if (line.find("Test/none.wav") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

TEST_F(SdlAudioTest, ADestroyedSourceFallsSilentAndFreesItsChannel) {
  AudioSource* first = MakeSource("long.wav", true);
  first->Play();
  int channel = audio().ChannelOf(*first);
  // This destroys the source as well, so `first` must not be used afterwards; its channel was read
  // beforehand for the comparison below.
  scene().DestroyImmediate(&first->gameObject());
  EXPECT_EQ(Mix_Playing(-1), 0);
  AudioSource* second = MakeSource("long.wav", true);
  second->Play();
  EXPECT_EQ(audio().ChannelOf(*second), channel);
}

TEST_F(SdlAudioTest, ALoopedPieceConvertedAsItPlaysSoundsAsTheWholeDecodedPieceAndLoopsWithoutAGap) {
  // The reference: SDL_mixer decodes the whole file into the format the device was opened with, so
  // the fixture's audio must be open. The chunk is freed at the end of the test.
  Mix_Chunk* whole = Mix_LoadWAV(Clip("long.wav")->file.c_str());
  ASSERT_NE(whole, nullptr) << Mix_GetError();
  std::unique_ptr<PieceStream> piece = PieceStream::Open(Clip("long.wav")->file);
  ASSERT_NE(piece, nullptr) << SDL_GetError();
  // Twice the piece, in the odd sizes the mixer asks for.
  std::vector<uint8_t> played(size_t{whole->alen} * 2);
  for (size_t at = 0; at < played.size();) {
    // Sizes run from 1500 to 1524 bytes in steps of 4, beginning 1500, 1508, 1520, so requests do
    // not line up with the piece's end. The last is cut to what remains.
    const size_t step = std::min<size_t>(played.size() - at, 1500 + at % 7 * 4);
    piece->Fill(played.data() + at, static_cast<int>(step));
    at += step;
  }
  // Copies the two bytes out rather than casting the pointer, which would assume alignment.
  auto sample = [](const uint8_t* bytes, size_t i) {
    int16_t value;
    std::memcpy(&value, bytes + i * 2, 2);
    return value;
  };
  // The two converters may round apart: compare the samples' mean distance.
  const size_t samples = whole->alen / 2;
  double first = 0, second = 0;
  for (size_t i = 0; i < samples; ++i) {
    first += std::abs(sample(played.data(), i) - sample(whole->abuf, i));
    // The second half of the buffer is held against the start of the piece, so a gap at the loop
    // would shift it. A shift of one file sample moves 1 in 25 across an edge of the tone, 4000
    // apart, for a mean near 160, far over the limit of 2.
    second += std::abs(sample(played.data(), samples + i) - sample(whole->abuf, i));
  }
  EXPECT_LT(first / samples, 2) << "of a tone of amplitude 2000";
  EXPECT_LT(second / samples, 2) << "the second time round";
  Mix_FreeChunk(whole);
}

}  // namespace
}  // namespace platform
