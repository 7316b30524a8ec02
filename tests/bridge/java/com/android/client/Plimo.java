package com.android.client;

import java.util.ArrayList;
import java.util.List;

/**
 * A stand-in for the host app's bridge class: every static method the game calls, each recording its call and
 * giving a fixed answer, and the natives the host calls back. A few answers are null or throw, as a careless SDK
 * might.
 */
public final class Plimo {
    private Plimo() {}

    public static final List<String> calls = new ArrayList<>();

    private static synchronized void record(String name, Object... args) {
        StringBuilder line = new StringBuilder(name);
        for (Object arg : args) {
            line.append(' ').append(arg);
        }
        calls.add(line.toString());
    }

    public static synchronized List<String> takeCalls() {
        List<String> out = new ArrayList<>(calls);
        calls.clear();
        return out;
    }

    /** When set, a purchase is confirmed by a store thread of the host's own, as the phone's store does. */
    public static volatile boolean storeConfirms = false;
    private static Thread store;

    public static void pay(int payId) {
        record("pay", payId);
        if (storeConfirms) {
            store = new Thread(() -> pr(payId, 0), "host-store");
            store.start();
        }
    }

    /** Waits until the store thread of the last purchase has answered. */
    public static void awaitStore() throws InterruptedException {
        if (store != null) {
            store.join();
        }
    }
    public static String getPaymentData(int payId) { record("getPaymentData", payId); return "{\"price\":\"$0.99\"}"; }
    public static String getPaymentDatas() { record("getPaymentDatas"); return "{\"7\":{\"price\":\"$0.99\"}}"; }
    public static void showRewardAd(String placement, int adId) { record("showRewardAd", placement, adId); }
    public static boolean hasRewardAd(String placement) { record("hasRewardAd", placement); return placement.equals("ready"); }
    public static void showFullAd(String placement) { record("showFullAd", placement); }
    public static void showBanner(int position) { record("showBanner", position); }
    public static void closeBanner() { record("closeBanner"); }
    public static boolean showNativeBanner(String tag, int x, int y, int w, int h, String config) {
        record("showNativeBanner", tag, x, y, w, h, config);
        return true;
    }
    public static void closeNativeBanner(String tag) { record("closeNativeBanner", tag); }
    public static boolean hasTrumbelBannerAd() { record("hasTrumbelBannerAd"); return true; }
    public static void showTrumbelBannerAd(int x, int y, int w, int h, String config) {
        record("showTrumbelBannerAd", x, y, w, h, config);
    }
    public static void closeTrumbelBannerAd() { record("closeTrumbelBannerAd"); }
    public static void trackEvent(String name, String params) {
        record("trackEvent", name, params, Thread.currentThread().getName());
    }
    public static void setUserProperty(String key, String value) { record("setUserProperty", key, value); }
    public static void logFinishTutorial(String tutorial) { record("logFinishTutorial", tutorial); }
    public static void logFinishLevel(String level) { record("logFinishLevel", level); }
    public static String getRemoteConfigString(String key) {
        record("getRemoteConfigString", key);
        if (key.equals("null")) {
            return null;
        }
        if (key.equals("throw")) {
            throw new IllegalStateException("remote configuration is not ready");
        }
        return "rc:" + key;
    }
    public static boolean getRemoteConfigBoolean(String key) { record("getRemoteConfigBoolean", key); return true; }
    public static int getRemoteConfigInt(String key) { record("getRemoteConfigInt", key); return 42; }
    public static double getRemoteConfigDouble(String key) { record("getRemoteConfigDouble", key); return 2.5; }
    public static String getConfig(int key) { record("getConfig", key); return key == 9 ? "2.0.0" : null; }
    public static String getExtraData() { record("getExtraData"); return "{\"dicepack\":1}"; }
    public static void getApp(String target) { record("getApp", target); }
    public static boolean isLogin() { record("isLogin"); return true; }
    public static void login() { record("login"); }
    public static void logout() { record("logout"); }
    public static String me() { record("me"); return "{\"id\":\"u1\"}"; }
    public static String friends() { record("friends"); return "[]"; }
    public static void share() { record("share"); }
    public static boolean isNetworkConnected() { record("isNetworkConnected"); return true; }
    public static void pushLocalMessage(String key, String title, String body, int delay, int repeat, boolean flag,
                                        String sound, String extra) {
        record("pushLocalMessage", key, title, body, delay, repeat, flag, sound, extra);
    }
    public static void cancelLocalMessage(String key) { record("cancelLocalMessage", key); }
    public static void rate() {
        record("rate");
        throw new UnsupportedOperationException("no store on this device");
    }
    public static boolean hasNotch() { record("hasNotch"); return true; }

    public static native void pr(int payId, int status);
    public static native void rr(boolean success, int adId);
    public static native void networkstatus(boolean connected);
    public static native void adloaded(int kind);
    public static native void trumbeleiconclicked(String path, String url);
    public static native void oag(boolean value);
    public static native void gr(int value, boolean flag);
    public static native void sns(int kind, boolean success, int extra);
    public static native void lb(boolean a, boolean b, String c, String d);
    public static native void sr(int code, boolean flag, String text);
    public static native void url(int code, boolean flag, String text);
    public static native void aws(int code, String tag);
    public static native void awc(int code, String tag);
    public static native void awd(int code, String tag);
    public static native void lar(String tag, boolean loaded);
    public static native void pe(String text);
    public static native void ps(String text);
    public static native void nd(String data);
    public static native void hal();
    public static native void pv();
}
