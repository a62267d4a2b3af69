// The JNI bridge against a real JVM and a Java stand-in for the host activity.
#include "host/JniBridge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>

#include "host/AdManager.h"
#include "host/HostMessagePump.h"
#include "tests/engine/EngineFixture.h"
#include "tests/host/jni/FakeActivity.h"
#include "tests/host/jni/TestJvm.h"

namespace host::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Stands in for the native-ad receiver: notes the messages it receives and the thread it received them on.
class MessageProbe : public engine::Component {
 public:
  // The name and the op are the receiver and method strings the tests pass to fake.Send, so a
  // message to "NativeADControl" finds this probe rather than a type called MessageProbe.
  static void Describe(engine::TypeBuilder<MessageProbe>& t) {
    t.Name("NativeADControl").Op("GetNativeAdContent", &MessageProbe::NativeAdContent);
  }
  void NativeAdContent(const std::string& text) { received.push_back({"GetNativeAdContent", text, std::this_thread::get_id()}); }

  struct Received {
    std::string message;
    std::string text;
    std::thread::id thread;
  };
  std::vector<Received> received;
};

// Each test gets a fresh Java activity and a real bridge to it, with AdManager's static calls
// routed through that bridge. Calls run from the game through AdManager and the bridge to the
// fake, which records them; messages run from the fake's own thread into the bridge's queue, where
// a test takes them directly or lets a HostMessagePump deliver them.
class JniBridgeTest : public engine::EngineFixture {
 protected:
  JniBridgeTest() { engine::Registry::Global().Ensure<MessageProbe>(); }
  void SetUp() override {
    ASSERT_TRUE(bridge.ReceiveMessagesFrom(TestEnv(), fake.type()));
    AdManager::SetBridge(&bridge);
  }
  // AdManager keeps the bridge in static state that outlives the fixture, so it is cleared before
  // the bridge member is destroyed; otherwise it would point at a dead object.
  void TearDown() override { AdManager::SetBridge(nullptr); }

  // Returns a copy made under the lock, because a dropped message can be reported from the
  // activity's thread while the test reads on the main one.
  std::vector<std::string> Diagnostics() {
    std::lock_guard lock(mutex);
    return lines;
  }
  void Note(const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  }

  // Declaration order matters from here on: the bridge is built last, from fake.object(), and
  // destroyed first, so the mutex and lines its callback writes to, and the fake, outlive it.
  std::mutex mutex;
  std::vector<std::string> lines;
  FakeActivity fake;
  JniBridge bridge{TestJvm(), fake.object(), [this](const std::string& line) { Note(line); }};
};

TEST_F(JniBridgeTest, TheGamesCallsReachTheActivityByExactNameWithTheirArgument) {
  struct Case {
    std::function<void()> call;
    const char* received;
  };
  // The expected names are the activity's own method names, which often differ from AdManager's.
  // ("") marks a method given an empty string and () one that takes no argument.
  // FlurryStackedEvent joins its two values with ***, so "ChapterStart" and "1" arrive as one
  // string.
  const std::vector<Case> cases = {
      {[] { AdManager::ShowBanner(); }, "ShowBanner(\"\")"},
      {[] { AdManager::HideBanner(); }, "HideBanner(\"\")"},
      {[] { AdManager::CheckIfVideoAvailable(); }, "ImaLiVideoReward(\"\")"},
      {[] { AdManager::ShowRewardVideo(); }, "ShowRewardVide0(\"\")"},
      {[] { AdManager::ShowInterstitial(); }, "Rarizod_Reklame(\"\")"},
      {[] { AdManager::ShowInterstitialOnStart(); }, "Rarizod_Reklame_Start(\"\")"},
      {[] { AdManager::FlurrySingle("AppOpened"); }, "callFlurry_single(\"AppOpened\")"},
      {[] { AdManager::FlurryStackedEvent("ChapterStart", "1"); }, "callFlurry(\"ChapterStart***1\")"},
      {[] { AdManager::Share(); }, "Share(\"\")"},
      {[] { AdManager::Rate(); }, "Rate(\"\")"},
      {[] { AdManager::More(); }, "More(\"\")"},
      {[] { AdManager::Vibrate(); }, "Vibrate(\"\")"},
      {[] { AdManager::LogLanguageChange("local_it"); }, "LogLanguageChange(\"local_it\")"},
      {[] { AdManager::SetNativeAdsPath("/data/NativeAds"); }, "SetNativeAdsPath(\"/data/NativeAds\")"},
      {[] { AdManager::RefreshNativeAd(); }, "refresh_Native_AdMob()"},
      {[] { AdManager::IsNativeAdLoaded(); }, "IsNativeAdLoaded()"},
      {[] { AdManager::ShowNativeAd(); }, "prikaziNativeP()"},
      {[] { AdManager::DeleteNativeAdsContent(); }, "DeleteNativeAdsContent()"},
      {[] { AdManager::OpenStore("com.example.game"); }, "OpenStore(\"com.example.game\")"},
  };
  for (const Case& c : cases) {
    // Clearing first lets ElementsAre prove that the call made exactly one Java call, with nothing
    // extra before or after it.
    fake.ClearCalls();
    c.call();
    EXPECT_THAT(fake.Calls(), ElementsAre(c.received));
  }
  EXPECT_THAT(Diagnostics(), IsEmpty());
}

TEST_F(JniBridgeTest, TheNativeAdAnswerIsTheActivitysBoolean) {
  EXPECT_FALSE(AdManager::IsNativeAdLoaded());
  fake.SetNativeAdLoaded(true);
  EXPECT_TRUE(AdManager::IsNativeAdLoaded());
  // Going back to false shows that the answer is asked for each time and not remembered from the
  // earlier true.
  fake.SetNativeAdLoaded(false);
  EXPECT_FALSE(AdManager::IsNativeAdLoaded());
}

TEST_F(JniBridgeTest, AJavaExceptionIsLoggedAndClearedAndTheNextCallWorks) {
  fake.ThrowFrom("Vibrate");
  AdManager::Vibrate();
  EXPECT_THAT(Diagnostics(),
              ElementsAre("host method Vibrate threw java.lang.IllegalStateException: told to throw from Vibrate"));
  // JNI allows hardly any calls while an exception is pending, so this one getting through shows
  // that the bridge cleared the exception.
  AdManager::ShowBanner();
  EXPECT_EQ(fake.LastCall(), "ShowBanner(\"\")");

  // The activity would answer true here, so the false below can come only from the failed call.
  fake.SetNativeAdLoaded(true);
  fake.ThrowFrom("IsNativeAdLoaded");
  EXPECT_FALSE(AdManager::IsNativeAdLoaded()) << "a failed answer counts as no ad";
  EXPECT_EQ(Diagnostics().size(), 2u);
  fake.ThrowFrom("");
  // The method that just threw answers again: a throw does not put it out of use, unlike a method
  // the activity lacks.
  EXPECT_TRUE(AdManager::IsNativeAdLoaded());
}

TEST_F(JniBridgeTest, AMethodTheActivityLacksIsLoggedOnceAndSkipped) {
  JNIEnv* env = TestEnv();
  jclass type = env->FindClass("java/lang/Object");
  jobject plain = env->AllocObject(type);
  JniBridge lacking(TestJvm(), plain, [this](const std::string& line) { Note(line); });
  // The calls below come after these local references are gone, so the bridge needs a reference of
  // its own to the object.
  env->DeleteLocalRef(plain);
  env->DeleteLocalRef(type);
  // Three rounds of two calls must leave two lines, one for each missing method, in the order they
  // were first called.
  for (int i = 0; i < 3; ++i) {
    lacking.Call("ShowBanner", "");
    EXPECT_FALSE(lacking.CallBool("IsNativeAdLoaded"));
  }
  EXPECT_THAT(Diagnostics(), ElementsAre("host activity has no method ShowBanner(Ljava/lang/String;)V: its calls are skipped",
                                         "host activity has no method IsNativeAdLoaded()Z: its calls are skipped"));
}

TEST_F(JniBridgeTest, ALongRunOfCallsLeavesNoLocalReferenceBehind) {
  fake.WatchArguments();
  // This thread is not inside a native method called from Java, so no return to Java frees its
  // local references; the bridge must release each argument string itself.
  for (int i = 0; i < 100000; ++i) {
    AdManager::FlurrySingle("event " + std::to_string(i));
    AdManager::IsNativeAdLoaded();
  }
  // The path through an exception must release the argument too. The 1000 diagnostics expected
  // below are these throws alone, so the long run before them logged nothing.
  fake.ThrowFrom("callFlurry_single");
  for (int i = 0; i < 1000; ++i) AdManager::FlurrySingle("thrown " + std::to_string(i));
  EXPECT_EQ(fake.ArgumentsAlive(), 0) << "every argument string can be collected once its call is done";
  EXPECT_EQ(Diagnostics().size(), 1000u);
}

TEST_F(JniBridgeTest, TextOutsideTheBasicPlaneAndArabicCrossBothWays) {
  // JNI's modified UTF-8 differs from standard UTF-8 outside the basic plane: 💎 (U+1F48E) is four
  // bytes in standard form but two three-byte surrogates in JNI's. Passing the bytes through
  // unconverted would therefore garble the emoji, while the Arabic letters take two bytes in both.
  const std::string text = "Gems 💎 for you, حبيبي 😀!";
  AdManager::FlurrySingle(text);
  EXPECT_EQ(fake.LastCall(), "callFlurry_single(\"" + text + "\")");

  fake.Send("NativeADControl", "GetNativeAdContent", text);
  ASSERT_TRUE(fake.AwaitSent(1));
  std::vector<HostMessage> queued = bridge.TakeMessages();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].method, "GetNativeAdContent");
  EXPECT_EQ(queued[0].text, text);
}

TEST_F(JniBridgeTest, MessagesFromAJavaThreadReachTheirReceiversOnTheMainThreadAtTheNextFrame) {
  auto* probe = scene().CreateObject("Probe")->AddComponent<MessageProbe>();
  scene().CreateObject("AdManager")->AddComponent<AdManager>();
  HostMessagePump pump(engine(), bridge);
  const std::thread::id mainThread = std::this_thread::get_id();

  fake.Send("AdManager", "IzAS_statusRewardVideo", "ignored");
  fake.Send("NativeADControl", "GetNativeAdContent", "{\"title\":\"Ad\"}");
  // Once this returns, both messages have reached the bridge, so the empty probe below means they
  // are held for the frame and not merely late.
  ASSERT_TRUE(fake.AwaitSent(2));
  EXPECT_THAT(probe->received, IsEmpty()) << "nothing is delivered between frames";
  EXPECT_FALSE(AdManager::isVideoAvailable);
  RunFrames(1);
  ASSERT_EQ(probe->received.size(), 1u) << "each message reaches its own receiver only";
  EXPECT_EQ(probe->received[0].message, "GetNativeAdContent");
  EXPECT_EQ(probe->received[0].text, "{\"title\":\"Ad\"}");
  for (const auto& r : probe->received) EXPECT_EQ(r.thread, mainThread) << r.message;
  EXPECT_TRUE(AdManager::isVideoAvailable);

  // A long run from the Java thread: every message arrives, in order.
  probe->received.clear();
  for (int i = 0; i < 2000; ++i) fake.Send("NativeADControl", "GetNativeAdContent", std::to_string(i));
  // The count runs over the fake's whole life: the 2 messages above plus these 2000. The single
  // frame that follows must then deliver the entire queue.
  ASSERT_TRUE(fake.AwaitSent(2002));
  RunFrames(1);
  ASSERT_EQ(probe->received.size(), 2000u);
  EXPECT_EQ(probe->received.back().text, "1999");
}

TEST_F(JniBridgeTest, UnknownReceiversAndMessagesAreLoggedAndDropped) {
  struct Case {
    const char* receiver;
    const char* message;
  };
  // A message is accepted by receiver and method together: the second and third cases pair a real
  // receiver with a method that belongs to the other one.
  const std::vector<Case> cases = {
      {"Nobody", "IzAS_statusRewardVideo"},
      {"AdManager", "GetNativeAdContent"},  // a known message for another receiver
      {"NativeADControl", "IzAS_OdgledaoVideo"},
      {"AdManager", "NoSuchMessage"},
      {"", ""},
  };
  int sent = 0;
  for (const Case& c : cases) {
    fake.Send(c.receiver, c.message, "text");
    ASSERT_TRUE(fake.AwaitSent(++sent));
    EXPECT_THAT(bridge.TakeMessages(), IsEmpty()) << c.receiver << " " << c.message;
    // Contains, because the lines of earlier cases stay in the list.
    EXPECT_THAT(Diagnostics(), Contains(std::string("host message ") + c.message + " for " + c.receiver +
                                        " dropped: the game has no such message"));
  }
  fake.Send("AdManager", "IzAS_OdgledaoVideo", "");
  ASSERT_TRUE(fake.AwaitSent(++sent));
  EXPECT_EQ(bridge.TakeMessages().size(), 1u) << "a known one still goes through";
}

}  // namespace
}  // namespace host::testing
