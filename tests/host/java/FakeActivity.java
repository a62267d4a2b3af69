// Stands in for the host activity: records every call as "Name(argument)" or "Name()", throws from a method
// when told to, answers IsNativeAdLoaded as told, and sends messages to the game from a thread of its own.
import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

public class FakeActivity {
  // Registered by the game's bridge.
  static native void sendMessage(String receiver, String message, String text);

  private final List<String> calls = new ArrayList<>();
  private final List<WeakReference<String>> arguments = new ArrayList<>();
  private final ExecutorService sender = Executors.newSingleThreadExecutor(task -> {
    Thread thread = new Thread(task, "host-messages");
    thread.setDaemon(true);
    return thread;
  });
  private String throwingMethod = "";
  private boolean nativeAdLoaded = false;
  private boolean answerVideos = false;
  private int scheduled = 0;
  private int sent = 0;
  private long senderThreadId = -1;

  // --- set by the tests ---

  public synchronized void throwFrom(String method) { throwingMethod = method; }
  public synchronized void setNativeAdLoaded(boolean loaded) { nativeAdLoaded = loaded; }
  // When on, a video request is answered as a host with a video ready and watched to the end would.
  public synchronized void answerVideos(boolean on) { answerVideos = on; }
  public synchronized String[] calls() { return calls.toArray(new String[0]); }
  public synchronized String lastCall() { return calls.isEmpty() ? "" : calls.get(calls.size() - 1); }
  public synchronized void clearCalls() { calls.clear(); }
  public synchronized long senderThreadId() { return senderThreadId; }

  // Sends one message from the sending thread.
  public void send(String receiver, String message, String text) {
    synchronized (this) { ++scheduled; }
    sender.execute(() -> {
      synchronized (this) { senderThreadId = Thread.currentThread().getId(); }
      sendMessage(receiver, message, text);
      synchronized (this) {
        ++sent;
        notifyAll();
      }
    });
  }

  // Waits until `count` messages have gone to the game in all; false after `millis` without.
  public synchronized boolean awaitSent(int count, long millis) throws InterruptedException {
    long end = System.currentTimeMillis() + millis;
    while (sent < count) {
      long left = end - System.currentTimeMillis();
      if (left <= 0) return false;
      wait(left);
    }
    return true;
  }

  // Waits until every message this activity meant to send has gone to the game; false after `millis` without.
  public synchronized boolean awaitAllSent(long millis) throws InterruptedException {
    return awaitSent(scheduled, millis);
  }

  // How many of the argument strings the game passed are still reachable after collecting garbage: a
  // local reference the bridge forgot keeps its string alive.
  public int argumentsAlive() {
    for (int round = 0; round < 5; ++round) {
      System.gc();
      if (aliveCount() == 0) return 0;
    }
    return aliveCount();
  }

  private synchronized int aliveCount() {
    int alive = 0;
    for (WeakReference<String> argument : arguments) alive += argument.get() != null ? 1 : 0;
    return alive;
  }

  // Remembers only whether the argument object lives on, not the object itself.
  public synchronized void watchArguments() { arguments.clear(); }

  private synchronized void record(String name, String argument) {
    if (argument != null) arguments.add(new WeakReference<>(argument));
    calls.add(name + "(" + (argument == null ? "" : "\"" + argument + "\"") + ")");
    if (name.equals(throwingMethod)) throw new IllegalStateException("told to throw from " + name);
  }

  // --- the host methods ---

  public void ShowBanner(String s) { record("ShowBanner", s); }
  public void HideBanner(String s) { record("HideBanner", s); }
  public void ImaLiVideoReward(String s) {
    record("ImaLiVideoReward", s);
    if (answering()) send("AdManager", "IzAS_statusRewardVideo", "");
  }
  public void ShowRewardVide0(String s) {
    record("ShowRewardVide0", s);
    if (answering()) send("AdManager", "IzAS_OdgledaoVideo", "");
  }
  public void Rarizod_Reklame(String s) { record("Rarizod_Reklame", s); }
  public void Rarizod_Reklame_Start(String s) { record("Rarizod_Reklame_Start", s); }
  public void callFlurry_single(String s) { record("callFlurry_single", s); }
  public void callFlurry(String s) { record("callFlurry", s); }
  public void Share(String s) { record("Share", s); }
  public void Rate(String s) { record("Rate", s); }
  public void More(String s) { record("More", s); }
  public void Vibrate(String s) { record("Vibrate", s); }
  public void LogLanguageChange(String s) { record("LogLanguageChange", s); }
  public void SetNativeAdsPath(String s) { record("SetNativeAdsPath", s); }
  public void refresh_Native_AdMob() { record("refresh_Native_AdMob", null); }
  public boolean IsNativeAdLoaded() {
    record("IsNativeAdLoaded", null);
    synchronized (this) { return nativeAdLoaded; }
  }
  public void prikaziNativeP() { record("prikaziNativeP", null); }
  public void DeleteNativeAdsContent() { record("DeleteNativeAdsContent", null); }
  public void OpenStore(String s) { record("OpenStore", s); }

  private synchronized boolean answering() { return answerVideos; }
}
