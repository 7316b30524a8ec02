// The game's side of the JVM test, loaded beside the JNI library and sharing its bridge: it fills the callback
// slots, stands in for the main loop by draining the main queue, and calls every host method the way the game does.

#include "../SlotRecorder.h"
#include "Classes/bridge/HostBridge.h"
#include "proj.android/app/jni/JniEnv.h"

#include "engine/core/MainQueue.h"

#include <jni.h>

#include <fmt/format.h>

#include <thread>

namespace {

SlotRecorder recorder;
std::thread::id pumpThread;

jstring toJava(JNIEnv* env, const std::string& text) {
    return jni::newString(env, text);
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines)
        out += line + "\n";
    return out;
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_quillenbry_bridgetest_Probe_installSlots(JNIEnv*, jclass) {
    recorder.installAll();
    ZormSDK::paymentListeners_[8] = [](bool ok) { recorder.add(fmt::format("listener pay 8 {}", ok)); };
    ZormSDK::rewardListeners_[5] = [] { recorder.add("listener video 5"); };
}

JNIEXPORT void JNICALL Java_com_quillenbry_bridgetest_Probe_setInit(JNIEnv*, jclass, jboolean on) {
    ZormSDK::isInit_ = on == JNI_TRUE;
}

// One tick's worth of the main loop: what the host's threads posted, run here, in order.
JNIEXPORT jstring JNICALL Java_com_quillenbry_bridgetest_Probe_pump(JNIEnv* env, jclass) {
    pumpThread = std::this_thread::get_id();
    recorder.calls.clear();
    eng::mainQueue::drain();
    std::vector<std::string> lines;
    for (const auto& call : recorder.calls)
        lines.push_back(call.thread == pumpThread ? call.line : call.line + " (not on the main thread)");
    return toJava(env, join(lines));
}

JNIEXPORT jstring JNICALL Java_com_quillenbry_bridgetest_Probe_callHost(JNIEnv* env, jclass) {
    auto& h = bridge::host();
    std::vector<std::string> out;
    auto answer = [&out](const char* what, const auto& value) { out.push_back(fmt::format("{}={}", what, value)); };

    h.pay(7);
    answer("getPaymentData", h.getPaymentData(7));
    answer("getPaymentDatas", h.getPaymentDatas());
    h.queryPurchases();
    h.showRewardAd("freevideo", 3);
    answer("hasRewardAd ready", h.hasRewardAd("ready"));
    answer("hasRewardAd other", h.hasRewardAd("other"));
    h.showFullAd("passlevel");
    h.showBanner(1);
    h.closeBanner();
    answer("showNativeBanner", h.showNativeBanner("tag", 1, 2, 3, 4, "cfg"));
    h.closeNativeBanner("tag");
    answer("hasTrumbelBannerAd", h.hasTrumbelBannerAd());
    h.showTrumbelBannerAd(5, 6, 7, 8, "t");
    h.closeTrumbelBannerAd();
    h.trackEvent("emoji", "\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80");
    h.setUserProperty("k", "v");
    h.logFinishTutorial("t1");
    h.logFinishLevel("12");
    answer("getRemoteConfigString a", h.getRemoteConfigString("a"));
    answer("getRemoteConfigString null", h.getRemoteConfigString("null"));
    answer("getRemoteConfigString throw", h.getRemoteConfigString("throw"));
    answer("getRemoteConfigBoolean", h.getRemoteConfigBoolean("b"));
    answer("getRemoteConfigInt", h.getRemoteConfigInt("n"));
    answer("getRemoteConfigDouble", h.getRemoteConfigDouble("d"));
    answer("getConfig 9", h.getConfig(bridge::ConfigKey::GameVersion));
    answer("getConfig 99", h.getConfig(99));
    answer("getExtraData", h.getExtraData());
    h.getApp("pkg");
    answer("isLogin", h.isLogin());
    h.login();
    h.logout();
    answer("me", h.me());
    answer("friends", h.friends());
    h.share();
    answer("isNetworkConnected", h.isNetworkConnected());
    h.pushLocalMessage("k", "T", "B", 60, 0, true, "s", "e");
    h.cancelLocalMessage("k");
    h.rate(); // throws on the Java side
    answer("hasNotch", h.hasNotch());
    h.trackEvent("after", "throw");
    return toJava(env, join(out));
}

// A thread the JVM has never seen calls the host; it is attached for the call and detached when it ends.
JNIEXPORT jstring JNICALL Java_com_quillenbry_bridgetest_Probe_callHostFromNativeThread(JNIEnv* env, jclass) {
    std::string version;
    std::thread game([&version] {
        bridge::host().trackEvent("native-thread", "attached");
        version = bridge::host().getConfig(bridge::ConfigKey::GameVersion);
    });
    game.join();
    return toJava(env, version);
}

} // extern "C"
