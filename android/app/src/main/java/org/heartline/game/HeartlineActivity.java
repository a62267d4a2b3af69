package org.heartline.game;

import android.content.Context;
import android.os.Build;
import android.os.Bundle;
import android.os.VibrationEffect;
import android.os.Vibrator;
import android.util.Log;

import org.libsdl.app.SDLActivity;

/**
 * The host activity: SDL's activity running the game (libmain.so), plus the methods the game calls by name
 * through JNI. The advertising, analytics, store and share services are not part of this repository: their
 * methods log what they were asked; Vibrate vibrates.
 */
public class HeartlineActivity extends SDLActivity {
    private static final String TAG = "Heartline";
    private static final long VIBRATION_MS = 50;

    /** Hands a message to the game (registered by the game's JNI bridge); safe from any thread. */
    static native void sendMessage(String receiver, String message, String text);

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Before SDL starts the game's thread, which reads the assets as files.
        AssetCopier.copyIfUpdated(this);
        super.onCreate(savedInstanceState);
    }

    // Banners and full-screen advertisements.
    public void ShowBanner(String unused) { stub("ShowBanner", unused); }
    public void HideBanner(String unused) { stub("HideBanner", unused); }
    public void Rarizod_Reklame(String unused) { stub("Rarizod_Reklame", unused); }
    public void Rarizod_Reklame_Start(String unused) { stub("Rarizod_Reklame_Start", unused); }

    // Reward videos: an ad service answers with reportRewardVideoReady and reportRewardVideoWatched.
    public void ImaLiVideoReward(String unused) { stub("ImaLiVideoReward", unused); }
    public void ShowRewardVide0(String unused) { stub("ShowRewardVide0", unused); }

    // Analytics: "callFlurry" takes name + "***" + value.
    public void callFlurry_single(String event) { stub("callFlurry_single", event); }
    public void callFlurry(String event) { stub("callFlurry", event); }
    public void LogLanguageChange(String languageFile) { stub("LogLanguageChange", languageFile); }

    public void Share(String unused) { stub("Share", unused); }
    public void Rate(String unused) { stub("Rate", unused); }
    public void More(String unused) { stub("More", unused); }
    public void OpenStore(String packageName) { stub("OpenStore", packageName); }

    // Native advertisements: the game names the folder for their pictures; the host confirms it.
    public void SetNativeAdsPath(String folder) {
        stub("SetNativeAdsPath", folder);
        reportNativeAdsPath(folder);
    }
    public void refresh_Native_AdMob() { stub("refresh_Native_AdMob", null); }
    public boolean IsNativeAdLoaded() {
        stub("IsNativeAdLoaded", null);
        return false;
    }
    public void prikaziNativeP() { stub("prikaziNativeP", null); }
    public void DeleteNativeAdsContent() { stub("DeleteNativeAdsContent", null); }

    @SuppressWarnings("deprecation")  // VibratorManager (API 31) and VibrationEffect (26) are newer than minSdk
    public void Vibrate(String unused) {
        Vibrator vibrator = (Vibrator) getSystemService(Context.VIBRATOR_SERVICE);
        if (vibrator == null || !vibrator.hasVibrator()) return;
        if (Build.VERSION.SDK_INT >= 26) {
            vibrator.vibrate(VibrationEffect.createOneShot(VIBRATION_MS, VibrationEffect.DEFAULT_AMPLITUDE));
        } else {
            vibrator.vibrate(VIBRATION_MS);
        }
    }

    // The messages the host sends the game, for the ad services to call.
    public static void reportRewardVideoReady() { send("AdManager", "IzAS_statusRewardVideo", ""); }
    public static void reportRewardVideoWatched() { send("AdManager", "IzAS_OdgledaoVideo", ""); }
    public static void reportNativeAdsPath(String folder) { send("NativeADControl", "SetNativeAdsPath", folder); }
    public static void deliverNativeAdContent(String content) {
        send("NativeADControl", "GetNativeAdContent", content);
    }

    private static void send(String receiver, String message, String text) {
        try {
            sendMessage(receiver, message, text);
        } catch (UnsatisfiedLinkError e) {
            // Before the game has registered sendMessage there is nobody to receive the message.
            Log.w(TAG, "no game to receive " + receiver + "." + message);
        }
    }

    private static void stub(String method, String argument) {
        Log.i(TAG, argument == null ? method + "()" : method + "(\"" + argument + "\")");
    }
}
