// Stands in for the Android plug-in in the bridge test: records every call and answers with known values.
package com.helper;

import java.util.ArrayList;
import java.util.List;

public final class GameHelper {
    public static final int BANNER_WIDTH = 320;
    public static final int BANNER_HEIGHT = 50;
    public static final String ADMOB_TEST_ID = "admob-Tiếng Việt-😀";
    public static final String FB_TEST_ID = "fb-test-id";

    private static final List<String> calls = new ArrayList<>();
    // Set by the test: the next call throws instead of being recorded, as a failing plug-in would.
    public static boolean failNext = false;

    private static void record(String call) {
        if (failNext) {
            failNext = false;
            throw new IllegalStateException("plug-in failure in " + call);
        }
        calls.add(call);
    }

    // The calls so far, oldest first, as "name(descriptor) arguments..."; forgets them.
    public static String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void Vibration(int type) { record("Vibration(I) " + type); }

    public static void ShareText(String text) { record("ShareText(String) " + text); }

    public static void ShareFBImage(String path, String url, String title) {
        record("ShareFBImage(String,String,String) " + path + "|" + url + "|" + title);
    }

    public static void authenLeaderboard(String id) { record("authenLeaderboard(String) " + id); }

    public static void ShowLeaderboard() { record("ShowLeaderboard()"); }

    public static void SubmitScore(int score, String id) { record("SubmitScore(I,String) " + score + "|" + id); }

    public static int GetWithBanner() {
        record("GetWithBanner()");
        return BANNER_WIDTH;
    }

    public static int GetHeighBanner() {
        record("GetHeighBanner()");
        return BANNER_HEIGHT;
    }

    public static String GetDeviceTestAdmob() {
        record("GetDeviceTestAdmob()");
        return ADMOB_TEST_ID;
    }

    public static String GetDeviceTestFb() {
        record("GetDeviceTestFb()");
        return FB_TEST_ID;
    }
}
