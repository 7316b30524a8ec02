/*
 * Carries results of the host from the calling thread to the game's handlers. A native moves its
 * arguments into a closure, postWhenReady queues it, and callSlot runs the slot on the main
 * thread. Purchases and rewarded videos go on from the slot to a listener registered for one id,
 * which is used up by the result. The slots and listener maps are touched only in the closures and
 * deliverPurchase, so deliverPurchase must also run on the main thread.
 */
#include "Classes/bridge/Natives.h"
#include "Classes/bridge/ZormSDK.h"

#include "engine/core/MainQueue.h"

#include <utility>

namespace bridge {

namespace {

// Posts `fn` for the main thread, unless the game is not ready for the host yet.
template <class Fn>
void postWhenReady(Fn&& fn) {
    // Tested on the calling thread when the result comes in; a closure already queued still runs
    // if the flag is cleared afterwards.
    if (!ZormSDK::isInit_)
        return;
    eng::mainQueue::post(std::forward<Fn>(fn));
}

// Calls `slot` with `args` when it is set. The slot is read when the closure runs, not when it was posted.
template <class Slot, class... Args>
void callSlot(Slot& slot, Args&&... args) {
    // Calling an empty std::function would throw std::bad_function_call, so an unset slot is
    // skipped.
    if (slot)
        slot(std::forward<Args>(args)...);
}

} // namespace

// The arguments swap places on the way to the slot: pay id 7 with status 0 calls
// paymentCallback_(0, 7), then listener 7 with true. The listener is looked up after the slot has
// returned, so one that the handler has just registered for this id is called too. A listener
// alone leaves the result false.
bool deliverPurchase(int payId, int status) {
    bool reached = static_cast<bool>(ZormSDK::paymentCallback_);
    callSlot(ZormSDK::paymentCallback_, status, payId);
    auto& listeners = ZormSDK::paymentListeners_;
    if (auto it = listeners.find(payId); it != listeners.end()) {
        // Taken out before the call, so a listener may register the next one for the same pay id.
        auto listener = std::move(it->second);
        listeners.erase(it);
        if (listener)
            listener(status == 0);
    }
    return reached;
}

namespace natives {

void pr(int payId, int status) {
    postWhenReady([payId, status] { deliverPurchase(payId, status); });
}

void rr(bool success, int adId) {
    postWhenReady([success, adId] {
        callSlot(ZormSDK::rewardAdCallback_, success, adId);
        auto& listeners = ZormSDK::rewardListeners_;
        if (auto it = listeners.find(adId); it != listeners.end()) {
            // Removed whether or not the video succeeded: on a failure the listener is dropped
            // uncalled, so the next attempt has to register again.
            auto listener = std::move(it->second);
            listeners.erase(it);
            if (success && listener)
                listener();
        }
    });
}

void networkstatus(bool connected) {
    postWhenReady([connected] { callSlot(ZormSDK::onNetworkStatusChanged_Globle_, connected); });
}

void adloaded(int kind) {
    postWhenReady([kind] { callSlot(ZormSDK::onADLoaded_Globle_, kind); });
}

void trumbeleiconclicked(std::string path, std::string url) {
    // The closure owns both texts, so the pointers given to the slot are valid only until it
    // returns; a handler that needs them later must copy them.
    postWhenReady([path = std::move(path), url = std::move(url)] {
        callSlot(ZormSDK::onTrumbeleIconClickedCallback_, path.c_str(), url.c_str());
    });
}

void oag(bool value) {
    postWhenReady([value] { callSlot(ZormSDK::protocolCallBack_, value); });
}

void gr(int value, bool flag) {
    postWhenReady([value, flag] { callSlot(ZormSDK::achieveCallBack_, value, flag); });
}

void sns(int kind, bool success, int extra) {
    postWhenReady([kind, success, extra] { callSlot(ZormSDK::snsCallback_, kind, success, extra); });
}

void lb(bool first, bool second, std::string a, std::string b) {
    postWhenReady([first, second, a = std::move(a), b = std::move(b)] {
        callSlot(ZormSDK::leaderBoardCallback_, first, second, a.c_str(), b.c_str());
    });
}

void sr(int code, bool flag, std::string text) {
    postWhenReady(
        [code, flag, text = std::move(text)] { callSlot(ZormSDK::serverCallback_, code, flag, text.c_str()); });
}

void url(int code, bool flag, std::string text) {
    postWhenReady(
        [code, flag, text = std::move(text)] { callSlot(ZormSDK::cacheCallback_, code, flag, text.c_str()); });
}

void aws(int code, std::string tag) {
    postWhenReady([code, tag = std::move(tag)] { callSlot(ZormSDK::adshowdCallback_, code, tag.c_str()); });
}

void awc(int code, std::string tag) {
    postWhenReady([code, tag = std::move(tag)] { callSlot(ZormSDK::adclickedCallback_, code, tag.c_str()); });
}

void awd(int code, std::string tag) {
    postWhenReady([code, tag = std::move(tag)] { callSlot(ZormSDK::adclosedCallback_, code, tag.c_str()); });
}

void lar(std::string tag, bool loaded) {
    postWhenReady([tag = std::move(tag), loaded] { callSlot(ZormSDK::adloadCallback_, tag.c_str(), loaded); });
}

void pe(std::string text) {
    postWhenReady([text = std::move(text)] { callSlot(ZormSDK::paymentErrorCallback_, text.c_str()); });
}

void ps(std::string text) {
    postWhenReady([text = std::move(text)] { callSlot(ZormSDK::receiveBillPricesCallback_, text.c_str()); });
}

void nd(std::string data) {
    postWhenReady([data = std::move(data)] { callSlot(ZormSDK::receiveNotificationDataCallback_, data.c_str()); });
}

// Nothing is posted, so the table rows hal and pv can be played without effect.
void hal() {}
void pv() {}

} // namespace natives
} // namespace bridge
