/*
 * Checks which piece AudioManager starts, on which of its three sources, and what happens when
 * sound is switched off and on. The main fixture builds a manager by hand and gives its pieces
 * their field names as paths, so results can be compared as plain strings. Source histories tell
 * what was asked for, while a small backend tells what would still be sounding. A second fixture
 * writes the same fields into a scene file and loads it twice, to follow one manager through a
 * scene switch. The manager starts switched off, so tests that expect music call EnableAudio
 * first.
 */
#include "host/AudioManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AudioBackend.h"
#include "engine/AudioSource.h"
#include "engine/EngineComponents.h"
#include "engine/SceneManager.h"
#include "host/HostComponents.h"
#include "tests/engine/EngineFixture.h"

namespace host {
namespace {

using Lines = std::vector<std::string>;

// Every designed piece but the page flips; the tests name each piece after its field.
const std::pair<const char*, engine::AudioClip AudioManager::*> kPieceFields[] = {
    {"clickSound", &AudioManager::clickSound},
    {"textClickSound", &AudioManager::textClickSound},
    {"ClickChoice", &AudioManager::ClickChoice},
    {"ringingSound", &AudioManager::ringingSound},
    {"outgoingSound", &AudioManager::outgoingSound},
    {"schoolRingSound", &AudioManager::schoolRingSound},
    {"knockingSound", &AudioManager::knockingSound},
    {"mainMenuAudio", &AudioManager::mainMenuAudio},
    {"changeroomBgMusic", &AudioManager::changeroomBgMusic},
    {"suspensfulAudio", &AudioManager::suspensfulAudio},
    {"cafeAudio", &AudioManager::cafeAudio},
    {"rodizavoRoomAudio", &AudioManager::rodizavoRoomAudio},
    {"libraryAudio", &AudioManager::libraryAudio},
    {"loganHomeAudio", &AudioManager::loganHomeAudio},
    {"lucasRoomAudio", &AudioManager::lucasRoomAudio},
    {"schoolAudio", &AudioManager::schoolAudio},
    {"schoolFrontAudio", &AudioManager::schoolFrontAudio},
    {"schoolRoomAudio", &AudioManager::schoolRoomAudio},
    {"streetAudio", &AudioManager::streetAudio},
    {"mountainAudio", &AudioManager::mountainAudio},
    {"behindHouse", &AudioManager::behindHouse},
    {"LakeSunset", &AudioManager::LakeSunset},
    {"Woods", &AudioManager::Woods},
    {"PoliceStation", &AudioManager::PoliceStation},
    {"IHOME", &AudioManager::IHOME},
    {"STREET2", &AudioManager::STREET2},
    {"Pool", &AudioManager::Pool},
};

// A null piece becomes "(none)", the same word the backend gives for a silent source, so both can
// be compared with one expected string.
std::string PathOf(const engine::AudioClip& piece) { return piece ? piece->path : "(none)"; }

// What a source was asked to start, one line each ("play cafeAudio", "oneshot flip0 muted"); stops left out.
Lines Starts(const engine::AudioSource& source) {
  Lines lines;
  for (const auto& record : source.history()) {
    // Leaving stops out keeps the expected lists the same whether or not a source is stopped
    // before it plays. Tests that care about a stop read the history directly.
    if (record.what == "stop") continue;
    // A one-shot of "flip" on a muted source becomes "oneshot flip muted".
    lines.push_back(record.what + " " + (record.piece.empty() ? "(none)" : record.piece) +
                    (record.muted ? " muted" : ""));
  }
  return lines;
}

// What a platform would be sounding on each source right now: pieces played once are left out.
class SoundingBackend : public engine::AudioBackend {
 public:
  void Play(engine::AudioSource& source, const engine::AudioClip& clip, bool oneShot) override {
    // A lasting piece replaces the one before it on the same source. A one-shot plays over it and
    // changes nothing here, so the entry stays.
    if (!oneShot) sounding_[&source] = clip->path;
  }
  // Erasing a source without an entry does nothing, so a stop before any play is fine.
  void Stop(engine::AudioSource& source) override { sounding_.erase(&source); }
  void Update(engine::AudioSource&) override {}
  // Drops the entry too, so the map keeps no key for a source that is being given up.
  void Forget(engine::AudioSource& source) override { sounding_.erase(&source); }
  std::string Sounding(engine::AudioSource& source) const {
    auto it = sounding_.find(&source);
    return it == sounding_.end() ? "(none)" : it->second;
  }

 private:
  // The pointers serve as identities and are not dereferenced. No entry means silence.
  std::map<const engine::AudioSource*, std::string> sounding_;
};

class AudioManagerTest : public engine::EngineFixture {
 protected:
  void SetUp() override {
    // Set before the manager is made, so a piece it might start during set-up would be seen as
    // well.
    engine().SetAudioBackend(&backend);
    audio = MakeManager("Audio");
  }
  // The backend is a member of this fixture and is destroyed before the base fixture with its
  // engine, so the engine must let go of it first.
  void TearDown() override { engine().SetAudioBackend(nullptr); }

  // Built inactive, so its set-up sees the designed fields as a scene file would give them. Every piece is
  // named after its field.
  AudioManager* MakeManager(const std::string& name) {
    engine::GameObject* root = scene().CreateObject(name);
    root->SetActive(false);
    auto* manager = root->AddComponent<AudioManager>();
    auto source = [&](const char* child) {
      return scene().CreateObject(child, root)->AddComponent<engine::AudioSource>();
    };
    manager->musicAsrc = source("Music");
    manager->effectsAsrc = source("Effects");
    manager->ringingAsrc = source("Ringing");
    // Writes through the member pointer: the row "cafeAudio" gives manager->cafeAudio a piece with
    // the path "cafeAudio". The page flips are not in the table and stay empty until a test fills
    // them.
    for (const auto& [field, member] : kPieceFields) manager->*member = Piece(field);
    root->SetActive(true);
    return manager;
  }

  // Each call makes a separate asset with a path and no file behind it; two pieces of the same
  // path are still different objects.
  static engine::AudioClip Piece(const std::string& path) {
    return std::make_shared<engine::AudioClipAsset>(engine::AudioClipAsset{path, ""});
  }

  // These three go through `audio` and its references, so they can be used only while the manager
  // made in SetUp and its sources exist.
  engine::AudioSource& music() { return *audio->musicAsrc; }
  engine::AudioSource& effects() { return *audio->effectsAsrc; }
  engine::AudioSource& ringing() { return *audio->ringingAsrc; }
  // Clears the records only; the current piece, the mute state and whether a source is playing
  // stay as they are.
  void ClearHistories() {
    music().ClearHistory();
    effects().ClearHistory();
    ringing().ClearHistory();
  }

  SoundingBackend backend;
  AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, EveryBackgroundCodeAndMusicOperationPlaysItsPiece) {
  audio->EnableAudio();
  // Several codes may share a piece, and a code need not lead to the piece of the same name:
  // LAKESUNSET and STREET2 play mountainAudio and POLICESTATION plays lucasRoomAudio. Their own
  // pieces are reached through the operations further down.
  const std::vector<std::pair<std::string, std::string>> codes = {
      {"CAFE", "cafeAudio"},
      {"IROOM", "rodizavoRoomAudio"},
      {"LIBRARY", "libraryAudio"},
      {"LOGHOME", "loganHomeAudio"},
      {"LOGROOM", "loganHomeAudio"},
      {"LHOME", "loganHomeAudio"},
      {"LROOM", "lucasRoomAudio"},
      {"DOOR", "lucasRoomAudio"},
      {"POLICESTATION", "lucasRoomAudio"},
      {"MOUNTAIN", "mountainAudio"},
      {"LAKESUNSET", "mountainAudio"},
      {"STREET2", "mountainAudio"},
      {"SCHOOL", "schoolAudio"},
      {"SCHOOLFRONT", "schoolFrontAudio"},
      {"SCHOOLBACK", "schoolFrontAudio"},
      {"SCHOOLROOM", "schoolRoomAudio"},
      {"STREET", "streetAudio"},
      {"BEHINDHOUSE", "behindHouse"},
      {"WOODS", "Woods"},
      {"IHOME", "IHOME"},
      {"POOL", "Pool"},
  };
  for (const auto& [code, piece] : codes) {
    music().clip = nullptr;  // so that a piece shared with the previous code shows as well
    EXPECT_TRUE(AudioManager::PlayMusicForBackground(code)) << code;
    EXPECT_EQ(PathOf(music().clip), piece) << code;
    EXPECT_TRUE(music().isPlaying()) << code;
  }
  // Codes are matched with their case, so "cafe" is unknown. A refused code leaves the piece as it
  // was, which is "Pool" because POOL is the last row above; a new last row changes this
  // expectation.
  for (const char* unknown : {"NOWHERE", "cafe", "", "CHANGEROOM"}) {
    EXPECT_FALSE(AudioManager::PlayMusicForBackground(unknown)) << unknown;
    EXPECT_EQ(PathOf(music().clip), "Pool") << unknown;
  }

  const std::vector<std::pair<std::string, std::string>> operations = {
      {"PlayMainMenuMusic", "mainMenuAudio"},
      {"PlayCafeMusic", "cafeAudio"},
      {"PlayRodizavoMusic", "rodizavoRoomAudio"},
      {"PlayLibraryAudioMusic", "libraryAudio"},
      {"PlayLoganHomeAudioMusic", "loganHomeAudio"},
      {"PlayLucasRoomAudioMusic", "lucasRoomAudio"},
      {"PlaySchoolMusic", "schoolAudio"},
      {"PlaySchoolFrontMusic", "schoolFrontAudio"},
      {"PlaySchoolRoomMusic", "schoolRoomAudio"},
      {"PlayStreetMusic", "streetAudio"},
      {"PlayMountainMusic", "mountainAudio"},
      {"PlayBehindHouseMusic", "behindHouse"},
      {"PlayWoodsMusic", "Woods"},
      {"PlayIHOMEMusic", "IHOME"},
      {"PlayPoolMusic", "Pool"},
      {"PlayLakeSunsetMusic", "LakeSunset"},
      {"PlayPoliceStationMusic", "PoliceStation"},
      {"PlaySTREET2Music", "STREET2"},
  };
  // The piece is not cleared between rows, as it is for the codes. Neighbouring rows name
  // different pieces, so an operation that did nothing would still show.
  for (const auto& [operation, piece] : operations) {
    ASSERT_TRUE(audio->Call(operation)) << operation;
    EXPECT_EQ(PathOf(music().clip), piece) << operation;
  }
}

TEST_F(AudioManagerTest, PlaceMusicStartsOnlyWhenThePieceChanges) {
  audio->EnableAudio();
  ClearHistories();
  // All three codes lead to loganHomeAudio, so the first starts it and the other two find it
  // already set.
  for (const char* code : {"LOGHOME", "LHOME", "LOGROOM"}) AudioManager::PlayMusicForBackground(code);
  EXPECT_EQ(Starts(music()), Lines{"play loganHomeAudio"}) << "backgrounds sharing a piece do not restart it";

  // Stops the source behind the manager's back. The piece stays set, so the next LHOME counts as
  // no change and starts nothing.
  music().Stop();
  // Comes after the stop, so that its record is removed too and an empty history means nothing at
  // all was asked.
  music().ClearHistory();
  AudioManager::PlayMusicForBackground("LHOME");
  EXPECT_TRUE(music().history().empty()) << "the same piece stays stopped";
  EXPECT_FALSE(music().isPlaying());

  AudioManager::PlayMusicForBackground("CAFE");
  EXPECT_EQ(Starts(music()), Lines{"play cafeAudio"});
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(AudioManagerTest, WhileOffOnlyPageFlipsAndStopRingingActAndSwitchingOnReplaysTheLastPiece) {
  EXPECT_FALSE(audio->isAudioOn) << "off until the first EnableAudio";
  audio->EnableAudio();
  AudioManager::PlayMusicForBackground("CAFE");
  // Gives MuteAudio a ringing piece to stop, otherwise the check that ringing has ended would
  // prove nothing.
  audio->PlayRingingSound();
  ClearHistories();

  // The three sources are treated differently: music is stopped but not muted, ringing is stopped
  // and muted, and effects are muted.
  audio->MuteAudio();
  EXPECT_FALSE(audio->isAudioOn);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_FALSE(music().mute()) << "the music is stopped, not muted";
  EXPECT_TRUE(effects().mute());
  EXPECT_FALSE(ringing().isPlaying());
  EXPECT_TRUE(ringing().mute());

  ClearHistories();
  // Ignored while off, and not kept for later either: switching on again below brings back CAFE,
  // not LIBRARY.
  AudioManager::PlayMusicForBackground("LIBRARY");
  for (const char* operation :
       {"PlayMainMenuMusic", "PlayChangeroomBgMusic", "StopChangeroomBgMusic", "PlaySuspensfulMusic",
        "StopSuspensfulMusic", "PlayRingingSound", "PlayOutgoingSound", "PlaySchoolRingSound",
        "PlayKnockingSound", "PlayClickSound", "PlayTextClickSound", "PlayChoice"})
    audio->Call(operation);
  // The raw histories are read here, so even a stop sent to a source by one of these operations
  // would fail the test.
  EXPECT_TRUE(music().history().empty());
  EXPECT_TRUE(ringing().history().empty());
  EXPECT_TRUE(effects().history().empty());
  EXPECT_EQ(PathOf(music().clip), "cafeAudio") << "a change of place while off leaves the piece";

  audio->flipSnds = {Piece("flip")};
  audio->PlayPageFlipSounds();
  // The flip does reach its source while sound is off; it is the mute on the source that keeps it
  // silent.
  EXPECT_EQ(Starts(effects()), Lines{"oneshot flip muted"});
  audio->StopRinging();
  // Read directly, because Starts leaves stops out.
  ASSERT_EQ(ringing().history().size(), 1u);
  EXPECT_EQ(ringing().history()[0].what, "stop");

  ClearHistories();
  audio->EnableAudio();
  EXPECT_TRUE(audio->isAudioOn);
  EXPECT_FALSE(effects().mute());
  EXPECT_FALSE(ringing().mute());
  EXPECT_EQ(Starts(music()), Lines{"play cafeAudio"}) << "the last piece again, from its beginning";
  // CAFE is the piece just replayed, so asking for it adds no second start; LIBRARY is a change
  // and does.
  AudioManager::PlayMusicForBackground("CAFE");
  EXPECT_EQ(Starts(music()), Lines{"play cafeAudio"});
  AudioManager::PlayMusicForBackground("LIBRARY");
  EXPECT_EQ(Starts(music()), (Lines{"play cafeAudio", "play libraryAudio"}));
}

TEST_F(AudioManagerTest, MusicWithReturnGoesBackToTheOneRememberedPiece) {
  // The operations run in order on a manager that is switched on, with no piece set and none
  // remembered. An expected piece of "(none)" stands for a source left without one.
  struct Case {
    const char* what;
    Lines operations;
    std::string piece;
    bool playing;
  };
  // There is one place to remember a piece, not a stack. In the second case the change room
  // remembers cafeAudio, then suspense overwrites that with changeroomBgMusic. Both stops return
  // to the remembered piece, so the second one gives changeroomBgMusic again and the café is lost.
  // In the third case the second start of suspense must not overwrite, or suspense would return to
  // itself.
  const std::vector<Case> cases = {
      {"the change room returns to the place",
       {"PlayCafeMusic", "PlayChangeroomBgMusic", "StopChangeroomBgMusic"},
       "cafeAudio",
       true},
      {"suspense over the change room returns to it and loses the place",
       {"PlayCafeMusic", "PlayChangeroomBgMusic", "PlaySuspensfulMusic", "StopSuspensfulMusic",
        "StopChangeroomBgMusic"},
       "changeroomBgMusic",
       true},
      {"starting suspense twice keeps the first remembered piece",
       {"PlayCafeMusic", "PlaySuspensfulMusic", "PlaySuspensfulMusic", "StopSuspensfulMusic"},
       "cafeAudio",
       true},
      {"a stop before any start falls silent", {"PlayCafeMusic", "StopSuspensfulMusic"}, "(none)", false},
      {"the change-room stop before any start too",
       {"PlayCafeMusic", "StopChangeroomBgMusic"},
       "(none)",
       false},
      {"silent until the next place music",
       {"PlayCafeMusic", "StopChangeroomBgMusic", "PlayCafeMusic"},
       "cafeAudio",
       true},
      {"a stop while off is ignored",
       {"PlayCafeMusic", "PlayChangeroomBgMusic", "MuteAudio", "StopChangeroomBgMusic", "EnableAudio"},
       "changeroomBgMusic",
       true},
  };
  for (const Case& c : cases) {
    // The remembered piece and the current one outlast a case. Left over, they would give the
    // "stop before any start" cases something to return to.
    audio->tmpAudioClipRef = nullptr;
    music().clip = nullptr;
    audio->EnableAudio();
    for (const std::string& operation : c.operations) ASSERT_TRUE(audio->Call(operation)) << c.what;
    EXPECT_EQ(PathOf(music().clip), c.piece) << c.what;
    EXPECT_EQ(music().isPlaying(), c.playing) << c.what;
    // The history could show a start that was later stopped; the backend shows what is left
    // sounding at the end, and must agree with the source.
    EXPECT_EQ(backend.Sounding(music()), c.playing ? c.piece : "(none)") << c.what;
  }
}

TEST_F(AudioManagerTest, RingingAndEffectsPlayTheirOwnPiecesOnTheirOwnSources) {
  engine::AudioSource* ring = &ringing();
  engine::AudioSource* effect = &effects();
  // The four ringing sounds are played as the source's own piece, so a new one replaces the last.
  // The clicks are one-shots, which leave the source's piece alone.
  const std::vector<std::tuple<const char*, engine::AudioSource*, std::string>> cases = {
      {"PlayRingingSound", ring, "play ringingSound"},
      {"PlayOutgoingSound", ring, "play outgoingSound"},
      {"PlaySchoolRingSound", ring, "play schoolRingSound"},
      {"PlayKnockingSound", ring, "play knockingSound"},
      {"PlayClickSound", effect, "oneshot clickSound"},
      {"PlayTextClickSound", effect, "oneshot textClickSound"},
      {"PlayChoice", effect, "oneshot ClickChoice"},
  };
  audio->EnableAudio();
  AudioManager::PlayMusicForBackground("CAFE");
  for (const auto& [operation, source, start] : cases) {
    // Cleared for each row, so the list holds just the start made by this operation.
    ClearHistories();
    ASSERT_TRUE(audio->Call(operation)) << operation;
    EXPECT_EQ(Starts(*source), Lines{start}) << operation;
    EXPECT_EQ(PathOf(music().clip), "cafeAudio") << operation << " leaves the music alone";
  }
  // PlayKnockingSound is the last of the ringing rows; the effect rows after it go to another
  // source and leave this piece set.
  EXPECT_EQ(PathOf(ringing().clip), "knockingSound") << "one ringing piece at a time, the last one asked for";
  EXPECT_TRUE(ringing().isPlaying());
  audio->StopRinging();
  EXPECT_FALSE(ringing().isPlaying());
}

TEST_F(AudioManagerTest, PageFlipsChooseAmongAllEntriesAlike) {
  // An empty list must be handled before an entry is chosen, as there is no valid index in it.
  audio->flipSnds.clear();
  audio->PlayPageFlipSounds();
  EXPECT_TRUE(effects().history().empty()) << "no page-flip sounds, nothing to play";

  audio->EnableAudio();
  audio->flipSnds = {Piece("flip0"), Piece("flip1"), Piece("flip2"), Piece("flip3")};
  std::map<std::string, int> counts;
  constexpr int kFlips = 400;
  for (int i = 0; i < kFlips; ++i) {
    effects().ClearHistory();
    audio->PlayPageFlipSounds();
    // One record per flip keeps the counts adding up to kFlips.
    ASSERT_EQ(effects().history().size(), 1u);
    ++counts[effects().history()[0].piece];
  }
  ASSERT_EQ(counts.size(), 4u) << "every entry, the last included, is chosen";
  for (const auto& [piece, count] : counts) {
    // With four entries chosen alike, about 100 of the 400 flips fall on each. The limits are 50
    // and 200, far outside the chance spread of about 9, so a fair choice does not fail by luck
    // while a strongly uneven one does.
    EXPECT_GT(count, kFlips / 4 / 2) << piece;
    EXPECT_LT(count, kFlips / 4 * 2) << piece;
  }
}

TEST_F(AudioManagerTest, TheFirstManagerStaysAndALaterOneRemovesItself) {
  EXPECT_EQ(AudioManager::Instance.get(), audio);
  // Its set-up runs when MakeManager activates it; it finds an instance in place and marks its own
  // object destroyed at once.
  AudioManager* later = MakeManager("LaterAudio");
  EXPECT_EQ(AudioManager::Instance.get(), audio);
  EXPECT_TRUE(later->gameObject().IsDestroyed());
  // The object is marked before this frame, and after it can no longer be found by name.
  RunFrames(1);
  EXPECT_EQ(scene().FindByName("LaterAudio"), nullptr);
  EXPECT_EQ(AudioManager::Instance.get(), audio);

  // From here `audio` points at an object on its way out, so it and the three source helpers must
  // not be used again in this test.
  scene().Destroy(&audio->gameObject());
  RunFrames(1);
  EXPECT_FALSE(AudioManager::Instance);
  EXPECT_FALSE(AudioManager::PlayMusicForBackground("CAFE")) << "no audio manager, nothing to play";

  // A manager designed without sources takes over, says what is missing and stays silent without failing.
  auto* bare = scene().CreateObject("Bare")->AddComponent<AudioManager>();
  EXPECT_EQ(AudioManager::Instance.get(), bare);
  EXPECT_TRUE(engine().log.Contains("AudioManager Bare: no musicAsrc, those sounds stay off"));
  bare->EnableAudio();
  bare->flipSnds = {Piece("flip")};
  // Calls all registered operations with no arguments on a manager without sources. Nothing is
  // compared: the check is that none of them fails on a missing source.
  for (const engine::OperationInfo& operation : bare->type().operations) operation.call(*bare, {});
  // True although nothing can be heard: the result says that there is a manager and that it knows
  // the code, not that music is sounding.
  EXPECT_TRUE(AudioManager::PlayMusicForBackground("CAFE"));
}

// A scene file designs the manager by its field names, and the same scene is loaded twice.
class AudioSceneSwitchTest : public ::testing::Test {
 protected:
  AudioSceneSwitchTest() {
    // The process id keeps test runs side by side apart, and the counter does so for fixtures
    // within one process.
    folder_ = std::filesystem::temp_directory_path() /
              ("heartline-audio-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "assets/Scenes");
    std::filesystem::create_directories(folder_ / "assets/Music");
    // Every piece field is designed by name, so a name the manager does not register stops the load.
    nlohmann::json manager = {{"type", "AudioManager"},
                              {"musicAsrc", "Audio/Music"},
                              {"effectsAsrc", "Audio/Effects"},
                              {"ringingAsrc", "Audio/Ringing"},
                              {"flipSnds", {"Music/flip"}}};
    for (const auto& [field, member] : kPieceFields) {
      manager[field] = std::string("Music/") + field;
      // The temporary stream creates an empty file and closes it at once. The file gives the
      // designed path something to point to.
      std::ofstream(folder_ / "assets/Music" / (std::string(field) + ".wav"));
    }
    std::ofstream(folder_ / "assets/Music/flip.wav");
    // The outer braces around the type make a list with one component in it; with one pair fewer
    // the value would be an object, not a list.
    auto source = [](const char* name) {
      return nlohmann::json{{"name", name}, {"components", {{{"type", "AudioSource"}}}}};
    };
    // The manager's references are paths from the root, such as "Audio/Music", so this name and
    // the names of the children have to match them.
    nlohmann::json audio = {{"name", "Audio"},
                            {"components", {manager}},
                            {"children", {source("Music"), source("Effects"), source("Ringing")}}};
    std::ofstream(folder_ / "assets/Scenes/Story.json") << nlohmann::json{{"objects", {audio}}}.dump(2);
    // Both registrations come before a scene is loaded, since the file names its components by
    // type and those names must be known by then.
    engine::RegisterEngineComponents();
    RegisterHostComponents();
    engine::EngineOptions options;
    options.assetsFolder = folder_ / "assets";
    options.dataFolder = folder_ / "data";
    engine_ = std::make_unique<engine::Engine>(options);
  }
  ~AudioSceneSwitchTest() override {
    // The engine goes first, so that nothing in it still uses the folder when the folder is
    // removed.
    engine_.reset();
    std::filesystem::remove_all(folder_);
  }

  engine::Engine& engine() { return *engine_; }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine_->RunFrame(1.0f / 60);
  }
  // Counts root objects with a manager somewhere below them, inactive ones included. Two managers
  // under one root would count once, which is enough here because the scene file gives each its
  // own root.
  int AudioManagersInScene() {
    int count = 0;
    for (const auto& root : engine_->scene().roots())
      if (root->GetComponentInChildren<AudioManager>(true)) ++count;
    return count;
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path folder_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AudioSceneSwitchTest, TheFirstManagerPlaysOnThroughASceneSwitch) {
  // On failure the last log line is printed, as that is where the reason for a refused load is
  // likely to stand.
  ASSERT_TRUE(engine().scenes().LoadScene("Scenes/Story")) << engine().log.Lines().back();
  AudioManager* first = AudioManager::Instance.get();
  ASSERT_NE(first, nullptr);
  first->EnableAudio();
  ASSERT_TRUE(AudioManager::PlayMusicForBackground("CAFE"));
  // Taken as a plain pointer across the scene switch. It stays valid only if the first manager and
  // its children survive, which the check on Instance below confirms before it is used again.
  engine::AudioSource* music = first->musicAsrc.get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(PathOf(music->clip), "Music/cafeAudio");
  RunFrames(1);
  // Removes the start made by CAFE, so that anything recorded later comes from the switch.
  music->ClearHistory();

  ASSERT_TRUE(engine().scenes().LoadScene("Scenes/Story"));
  // Gives the second scene's manager the frame it needs to be gone before managers are counted.
  RunFrames(1);
  ASSERT_EQ(AudioManager::Instance.get(), first);
  EXPECT_EQ(AudioManagersInScene(), 1) << "the new scene's own manager removed itself";
  EXPECT_TRUE(first->isAudioOn);
  EXPECT_TRUE(music->history().empty()) << "the music played on through the switch";
  EXPECT_TRUE(music->isPlaying());

  EXPECT_TRUE(AudioManager::PlayMusicForBackground("LIBRARY"));
  // Shows that the surviving manager still has its designed pieces and its source after the
  // switch. Paths carry the "Music/" prefix here, as they come from the scene file.
  EXPECT_EQ(PathOf(music->clip), "Music/libraryAudio");
}

}  // namespace
}  // namespace host
