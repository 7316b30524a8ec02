#pragma once
// The callback slots through which the host app answers the game. The game's services put their handlers here at
// start-up; the bridge never knows who they are. A result from the host arrives on one of the host's threads, is
// copied and posted to the main thread (see Natives.h), and there calls its slot; an empty slot swallows it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>

class ZormSDK {
public:
    ZormSDK() = delete;

    // Set when the game is ready for the host's results (the first preload step); results that arrive earlier are
    // dropped. Atomic because the host's threads read it.
    static std::atomic<bool> isInit_;
    // Whether the screen has a notch, as the host said once: -1 until asked.
    static int32_t notchState_;

    static std::function<void(int status, int payId)> paymentCallback_;
    static std::function<void(bool success, int adId)> rewardAdCallback_;
    static std::function<void(const char* path, const char* url)> onTrumbeleIconClickedCallback_;
    static std::function<void(const char* data)> receiveNotificationDataCallback_;
    static std::function<void(int code, const char* tag)> adshowdCallback_;
    static std::function<void(int code, const char* tag)> adclickedCallback_;
    static std::function<void(int code, const char* tag)> adclosedCallback_;
    static std::function<void(int kind, bool success, int extra)> snsCallback_;
    static std::function<void(bool connected)> onNetworkStatusChanged_Globle_;
    static std::function<void(int kind)> onADLoaded_Globle_;
    static std::function<void(int, bool)> achieveCallBack_;
    static std::function<void(bool)> protocolCallBack_;
    static std::function<void(bool, bool, const char*, const char*)> leaderBoardCallback_;
    static std::function<void(int, bool, const char*)> serverCallback_;
    static std::function<void(int, bool, const char*)> cacheCallback_;
    static std::function<void(const char*, bool)> adloadCallback_;
    static std::function<void(const char*)> paymentErrorCallback_;
    static std::function<void(const char*)> receiveBillPricesCallback_;

    // One-shot listeners of one purchase (called with whether it succeeded) and of one video (called on success).
    static std::map<int, std::function<void(bool success)>> paymentListeners_;
    static std::map<int, std::function<void()>> rewardListeners_;

    // Empties every slot and listener and clears `isInit_` and `notchState_` (tests, and the end of the program).
    static void reset();
};
