#pragma once
// What the host app's natives do, callable from any thread. Each takes its own copies of the arguments and posts a
// closure to the main thread (eng::mainQueue), which calls one slot of `ZormSDK` when the slot is set. Results that
// arrive before `ZormSDK::isInit_` are dropped without a trace.
//
// The JNI natives of the phone and the desktop's sandbox host both come through here, so the game sees the same
// order and timing from either: a result posted during tick N runs at the start of tick N + 1.

#include <string>

namespace bridge::natives {

// A purchase ended; status 0 is success, anything else a failure or cancel.
void pr(int payId, int status);
// A rewarded video ended.
void rr(bool success, int adId);
void networkstatus(bool connected);
void adloaded(int kind);
void trumbeleiconclicked(std::string path, std::string url);
void oag(bool value);
void gr(int value, bool flag);
void sns(int kind, bool success, int extra);
void lb(bool first, bool second, std::string a, std::string b);
void sr(int code, bool flag, std::string text);
void url(int code, bool flag, std::string text);
// An ad was shown, clicked or closed; code 1 is an interstitial.
void aws(int code, std::string tag);
void awc(int code, std::string tag);
void awd(int code, std::string tag);
void lar(std::string tag, bool loaded);
void pe(std::string text);
void ps(std::string text);
void nd(std::string data);
// Two signals of the host that the game does not use.
void hal();
void pv();

} // namespace bridge::natives

namespace bridge {

// The main-thread half of `natives::pr`: the payment slot, then the one-shot listener of that pay id. True when the
// payment slot was set, so the purchase reached the game's handler.
bool deliverPurchase(int payId, int status);

} // namespace bridge
