package org.heartline.game;

import android.content.Context;
import android.content.pm.PackageManager;
import android.content.res.AssetManager;
import android.util.Log;

import java.io.File;
import java.io.FileInputStream;
import java.io.FileNotFoundException;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;

/**
 * Copies the APK's assets to files/assets once per installed version: the game reads its assets as files,
 * and APK assets are not files.
 */
final class AssetCopier {
    private static final String TAG = "Heartline";

    private AssetCopier() {}

    static void copyIfUpdated(Context context) {
        File target = new File(context.getFilesDir(), "assets");
        File stamp = new File(context.getFilesDir(), "assets.version");
        String version = installedVersion(context);
        if (version.equals(read(stamp))) return;
        try {
            deleteTree(target);
            copy(context.getAssets(), "", target);
            write(stamp, version);
        } catch (IOException e) {
            Log.e(TAG, "cannot copy the assets: " + e);
        }
    }

    @SuppressWarnings("deprecation")  // getPackageInfo(String, PackageInfoFlags) needs API 33
    private static String installedVersion(Context context) {
        try {
            return Long.toString(context.getPackageManager().getPackageInfo(context.getPackageName(), 0).lastUpdateTime);
        } catch (PackageManager.NameNotFoundException e) {
            return "";  // never equal to a stamp: copy again
        }
    }

    // A path with no children is a file; AssetManager lists folders only.
    private static void copy(AssetManager assets, String path, File target) throws IOException {
        String[] children = assets.list(path);
        if (children == null || children.length == 0) {
            try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(target)) {
                byte[] buffer = new byte[64 * 1024];
                for (int n; (n = in.read(buffer)) > 0; ) out.write(buffer, 0, n);
            } catch (FileNotFoundException e) {
                // Some devices list the system's own asset folders at the root; they cannot be opened.
                Log.w(TAG, "skipped asset " + path);
            }
            return;
        }
        if (!target.isDirectory() && !target.mkdirs()) throw new IOException("cannot make " + target);
        for (String child : children) {
            copy(assets, path.isEmpty() ? child : path + "/" + child, new File(target, child));
        }
    }

    private static void deleteTree(File file) {
        File[] children = file.listFiles();
        if (children != null) for (File child : children) deleteTree(child);
        if (file.exists() && !file.delete()) Log.w(TAG, "cannot delete " + file);
    }

    private static String read(File file) {
        try (InputStream in = new FileInputStream(file)) {
            byte[] bytes = new byte[64];
            int n = in.read(bytes);
            return n > 0 ? new String(bytes, 0, n, StandardCharsets.UTF_8) : "";
        } catch (IOException e) {
            return "";
        }
    }

    private static void write(File file, String text) throws IOException {
        try (OutputStream out = new FileOutputStream(file)) {
            out.write(text.getBytes(StandardCharsets.UTF_8));
        }
    }
}
