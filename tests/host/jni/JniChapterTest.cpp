// A whole chapter played headless with the JNI bridge in place of the recording one: the game's host calls
// reach the Java activity, and the reward video's messages come back from the activity's own thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/AdManager.h"
#include "host/HostMessagePump.h"
#include "host/JniBridge.h"
#include "tests/host/jni/FakeActivity.h"
#include "tests/host/jni/TestJvm.h"
#include "tests/story/PlayerFixture.h"

namespace host::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using story::testing::PlayerFixture;

class JniChapterTest : public PlayerFixture {
 protected:
  HostBridge& GameBridge() override { return jni; }
  void SetUp() override {
    ASSERT_TRUE(jni.ReceiveMessagesFrom(TestEnv(), fake.type()));
    PlayerFixture::SetUp();
    scene().CreateObject("AdManager")->AddComponent<AdManager>();
    fake.ClearCalls();
    fake.AnswerVideos(true);
  }
  void TearDown() override { AdManager::SetBridge(nullptr); }

  // Each frame waits until every answer the activity has scheduled is queued, so game time never runs past a
  // message still on its way.
  void Play(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5); ++frame) {
      ASSERT_TRUE(fake.AwaitAllSent());
      RunFrames(1);
    }
  }
  void TapAndPlay() {
    Tap();
    Play(0.1);
  }

  std::vector<std::string> diagnostics;  // main thread only: calls are made there and no message is dropped
  FakeActivity fake;
  JniBridge jni{TestJvm(), fake.object(), [this](const std::string& line) { diagnostics.push_back(line); }};
  HostMessagePump pump{engine(), jni};
};

TEST_F(JniChapterTest, AChapterAndARewardVideoThroughTheJavaActivity) {
  const int gemsAtStart = menu->totalGems;
  chapters->StartChapter(0);
  EXPECT_THAT(fake.Calls(), ElementsAre("ImaLiVideoReward(\"\")", "HideBanner(\"\")", "callFlurry(\"ChapterStart***1\")"));
  Play(2);
  EXPECT_TRUE(AdManager::isVideoAvailable) << "the host's answer from its own thread";

  TapAndPlay();  // the whole first line
  TapAndPlay();  // on to the café: the splash covers the change and an interstitial
  Play(3.2);
  EXPECT_THAT(fake.Calls(), Contains("Rarizod_Reklame(\"\")"));
  ASSERT_TRUE(Active("Hello"));
  TapAndPlay();
  TapAndPlay();
  ASSERT_TRUE(Active("Ask"));
  Script("Ask")->SelectOption0();
  Play(0.1);
  ASSERT_TRUE(Active("Tea"));
  TapAndPlay();
  TapAndPlay();
  ASSERT_TRUE(Active("CHAPTEREND"));
  TapAndPlay();
  TapAndPlay();  // the end: home
  EXPECT_THAT(fake.Calls(), Contains("callFlurry(\"ChapterFinished***1\")"));
  EXPECT_THAT(fake.Calls(), Contains("ShowBanner(\"\")"));
  Play(3);
  EXPECT_EQ(menu->totalGems, gemsAtStart + 1) << "the first completion's gem";

  fake.ClearCalls();
  menu->ShowVideo();
  EXPECT_THAT(fake.Calls(), ElementsAre("ShowRewardVide0(\"\")"));
  EXPECT_FALSE(AdManager::didFinishWatchingVideo);
  Play(1.25);
  EXPECT_TRUE(AdManager::didFinishWatchingVideo) << "watched to the end, before the menu looks";
  EXPECT_EQ(menu->totalGems, gemsAtStart + 1);
  Play(0.1);
  EXPECT_EQ(menu->totalGems, gemsAtStart + 3) << "two gems for the video, 1.3 s after asking";
  EXPECT_EQ(SavedStore()->GetInt("gems"), gemsAtStart + 3);
  EXPECT_TRUE(IsShown(menu->videoFinished));
  EXPECT_THAT(diagnostics, IsEmpty());
}

}  // namespace
}  // namespace host::testing
