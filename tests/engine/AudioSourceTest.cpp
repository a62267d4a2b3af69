/*
 * Checks the two records a source leaves: its own history, and the calls it makes on the platform
 * backend. FakeBackend turns each call into a short text, so order and content can be compared as
 * a list. The two differ on purpose: a mute change reaches the backend without a history entry,
 * and a play without a piece enters the history without reaching the backend.
 */
#include <gtest/gtest.h>

#include "engine/AudioBackend.h"
#include "engine/AudioSource.h"
#include "tests/engine/EngineFixture.h"

namespace engine {
namespace {

// Writes down what the sources ask of the platform.
class FakeBackend : public AudioBackend {
 public:
  void Play(AudioSource&, const AudioClip& clip, bool oneShot) override {
    calls.push_back((oneShot ? "oneshot " : "play ") + clip->path);
  }
  void Stop(AudioSource&) override { calls.push_back("stop"); }
  // Update carries no reason for the call, so the source's present mute state is written down
  // instead.
  void Update(AudioSource& source) override { calls.push_back(source.mute() ? "mute" : "unmute"); }
  void Forget(AudioSource&) override { calls.push_back("forget"); }
  std::vector<std::string> calls;
};

AudioClip Piece(const std::string& path) {
  return std::make_shared<const AudioClipAsset>(AudioClipAsset{path, path + ".ogg"});
}

class AudioSourceTest : public EngineFixture {
 protected:
  // The backend is attached before any source exists, so no call is missed.
  void SetUp() override { engine().SetAudioBackend(&backend); }
  void TearDown() override { engine().SetAudioBackend(nullptr); }  // the backend goes before the engine
  FakeBackend backend;
};

TEST_F(AudioSourceTest, HistoryRecordsPlaysOneShotsAndStopsWithTheMuteSwitch) {
  auto* source = scene().CreateObject("Music")->AddComponent<AudioSource>();
  source->clip = Piece("Music/Theme");
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->PlayOneShot(Piece("Sfx/Kiss"));
  source->SetMute(true);
  source->PlayOneShot(Piece("Sfx/Door"));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());

  struct Entry {
    std::string what, piece;
    bool muted;
  };
  // Each entry keeps the mute state of its own moment, so the kiss stays unmuted after the switch.
  // The stop names the source's clip, not the one-shot heard last.
  const Entry expected[] = {{"play", "Music/Theme", false},
                            {"oneshot", "Sfx/Kiss", false},
                            {"oneshot", "Sfx/Door", true},
                            {"stop", "Music/Theme", true}};
  ASSERT_EQ(source->history().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(source->history()[i].what, expected[i].what) << i;
    EXPECT_EQ(source->history()[i].piece, expected[i].piece) << i;
    EXPECT_EQ(source->history()[i].muted, expected[i].muted) << i;
  }
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"play Music/Theme", "oneshot Sfx/Kiss", "mute",
                                                     "oneshot Sfx/Door", "stop"}));

  // Destroying the object must make the backend let go of the source, which it would otherwise
  // still refer to; the frame lets the destruction happen.
  scene().Destroy(&source->gameObject());
  RunFrames(1);
  EXPECT_EQ(backend.calls.back(), "forget");
}

TEST_F(AudioSourceTest, PlayWithoutAPieceIsRecordedButSilent) {
  auto* source = scene().CreateObject("Empty")->AddComponent<AudioSource>();
  source->Play();
  // A one-shot with no piece is passed over just as quietly as Play with no clip: two entries in
  // the history, no call to the backend.
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  ASSERT_EQ(source->history().size(), 2u);
  EXPECT_EQ(source->history()[0].what, "play");
  EXPECT_EQ(source->history()[0].piece, "");
  EXPECT_TRUE(backend.calls.empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheFirstActivationOnly) {
  GameObject* object = scene().CreateObject("Ambience");
  // Kept inactive until clip and playOnAwake are set, since the first activation is what reads
  // them.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->clip = Piece("Music/Rain");
  source->playOnAwake = true;
  EXPECT_TRUE(source->history().empty());
  object->SetActive(true);
  // Hiding and showing the object again must not start the piece a second time, so one entry
  // remains.
  object->SetActive(false);
  object->SetActive(true);
  ASSERT_EQ(source->history().size(), 1u);
  EXPECT_EQ(source->history()[0].what, "play");
  EXPECT_EQ(source->history()[0].piece, "Music/Rain");
}

TEST_F(AudioSourceTest, HistoryStaysShort) {
  auto* source = scene().CreateObject("Chatter")->AddComponent<AudioSource>();
  // Of 1000 plays at most 256 entries may remain, and the newest must be among them, at the end:
  // old entries make way for new ones.
  for (int i = 0; i < 1000; ++i) source->PlayOneShot(Piece("Sfx/" + std::to_string(i)));
  EXPECT_LE(source->history().size(), 256u);
  EXPECT_EQ(source->history().back().piece, "Sfx/999");
}

}  // namespace
}  // namespace engine
