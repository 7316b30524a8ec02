/*
 * Stands at the game's end of the native callbacks in tests. Each slot's handler formats its
 * arguments and hands the line to add(), which appends it to `calls` in order of arrival. A test
 * can put its own handler in a slot and use add() to keep its lines in the same sequence, then
 * call installAll() to put the recorder back. The handlers point at this object, so it has to
 * outlive its time in the slots, and calls must reach it one at a time.
 */
#pragma once
// Fills every slot of ZormSDK and ChatSDK with a handler that writes one line per call ("pr 7 0": the native's
// name and its arguments, a null text as "null"), tagged with the tick it ran in when `now` tells it.

#include "Classes/bridge/ChatSDK.h"
#include "Classes/bridge/ZormSDK.h"

#include <fmt/format.h>

#include <string>
#include <thread>
#include <vector>

struct SlotRecorder {
    struct Call {
        std::string line;
        uint64_t tick;
        // The thread the handler ran on, so a test can tell whether a result came on the one it
        // expected.
        std::thread::id thread;
    };
    std::vector<Call> calls;
    // A plain function pointer, so it takes a lambda only if that captures nothing. While it is
    // null, calls are tagged with tick 0.
    uint64_t (*now)() = nullptr;

    // Formatting a null char pointer is an error in fmt, so texts go through here first. A real
    // text "null" gives the same output.
    static std::string text(const char* s) { return s ? std::string(s) : "null"; }

    void add(std::string line) { calls.push_back({std::move(line), now ? now() : 0, std::this_thread::get_id()}); }

    // Returns copies and leaves `calls` as it is; a test that wants a fresh start clears `calls`
    // itself.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.line);
        return out;
    }

    // Overwrites whatever the slots hold, so it also undoes a test's own handlers. Each lambda
    // captures `this`, so the recorder must not be moved or destroyed while the slots can still be
    // called.
    void installAll() {
        // The slot takes the status first, but the line has the product id first: a call with (0,
        // 7) is written as "pr 7 0".
        ZormSDK::paymentCallback_ = [this](int status, int payId) { add(fmt::format("pr {} {}", payId, status)); };
        // fmt writes a bool as true or false, so a call with (true, 3) becomes "rr true 3".
        ZormSDK::rewardAdCallback_ = [this](bool ok, int id) { add(fmt::format("rr {} {}", ok, id)); };
        ZormSDK::onNetworkStatusChanged_Globle_ = [this](bool on) { add(fmt::format("networkstatus {}", on)); };
        ZormSDK::onADLoaded_Globle_ = [this](int k) { add(fmt::format("adloaded {}", k)); };
        ZormSDK::onTrumbeleIconClickedCallback_ = [this](const char* a, const char* b) {
            // Texts are joined by a space without quotes, so "a b" and "c" read the same as "a"
            // and "b c".
            add(fmt::format("trumbeleiconclicked {} {}", text(a), text(b)));
        };
        ZormSDK::protocolCallBack_ = [this](bool v) { add(fmt::format("oag {}", v)); };
        ZormSDK::achieveCallBack_ = [this](int v, bool f) { add(fmt::format("gr {} {}", v, f)); };
        ZormSDK::snsCallback_ = [this](int k, bool ok, int x) { add(fmt::format("sns {} {} {}", k, ok, x)); };
        ZormSDK::leaderBoardCallback_ = [this](bool a, bool b, const char* c, const char* d) {
            add(fmt::format("lb {} {} {} {}", a, b, text(c), text(d)));
        };
        ZormSDK::serverCallback_ = [this](int c, bool f, const char* t) {
            add(fmt::format("sr {} {} {}", c, f, text(t)));
        };
        ZormSDK::cacheCallback_ = [this](int c, bool f, const char* t) {
            add(fmt::format("url {} {} {}", c, f, text(t)));
        };
        ZormSDK::adshowdCallback_ = [this](int c, const char* t) { add(fmt::format("aws {} {}", c, text(t))); };
        ZormSDK::adclickedCallback_ = [this](int c, const char* t) { add(fmt::format("awc {} {}", c, text(t))); };
        ZormSDK::adclosedCallback_ = [this](int c, const char* t) { add(fmt::format("awd {} {}", c, text(t))); };
        // Here the text comes before the flag, unlike the three ad handlers above, which start
        // with the number.
        ZormSDK::adloadCallback_ = [this](const char* t, bool f) { add(fmt::format("lar {} {}", text(t), f)); };
        ZormSDK::paymentErrorCallback_ = [this](const char* t) { add(fmt::format("pe {}", text(t))); };
        ZormSDK::receiveBillPricesCallback_ = [this](const char* t) { add(fmt::format("ps {}", text(t))); };
        ZormSDK::receiveNotificationDataCallback_ = [this](const char* t) { add(fmt::format("nd {}", text(t))); };

        ChatSDK::_onInitResult = [this](int c) { add(fmt::format("onInit {}", c)); };
        // Chat lines use the slot's name without the leading underscore and the "Result" at its
        // end.
        ChatSDK::_onJoinRoomResult = [this](const char* r, int c) { add(fmt::format("onJoinRoom {} {}", text(r), c)); };
        ChatSDK::_onJoinAutoAddRoomResult = [this](const char* r, int c) {
            add(fmt::format("onJoinAutoAddRoom {} {}", text(r), c));
        };
        ChatSDK::_onLeaveRoomResult = [this](const char* r, int c) {
            add(fmt::format("onLeaveRoom {} {}", text(r), c));
        };
        // The 64-bit number is written in full, and the result code comes last, as in the other
        // chat lines.
        ChatSDK::_onTalkingResult = [this](const char* a, const char* b, bool f, const char* c, uint64_t n, int code) {
            add(fmt::format("onTalking {} {} {} {} {} {}", text(a), text(b), f, text(c), n, code));
        };
        ChatSDK::_onGetUserListResult = [this](const char* u, int c) {
            add(fmt::format("onGetUserList {} {}", text(u), c));
        };
        ChatSDK::_onGetUserCountResult = [this](const char* r, int n, int c) {
            add(fmt::format("onGetUserCount {} {} {}", text(r), n, c));
        };
        ChatSDK::_onGetTalkHistoriesResult = [this](const char* h, int c) {
            add(fmt::format("onGetTalkHistories {} {}", text(h), c));
        };
        ChatSDK::_onGetRoomInfoByPrefixResult = [this](const char* r, int c) {
            add(fmt::format("onGetRoomInfoByPrefix {} {}", text(r), c));
        };
        ChatSDK::_onSetCloudDataResult = [this](const char* k, const char* v, int n, int c) {
            add(fmt::format("onSetCloudData {} {} {} {}", text(k), text(v), n, c));
        };
        ChatSDK::_onGetCloudDataResult = [this](const char* k, const char* v, int c) {
            add(fmt::format("onGetCloudData {} {} {}", text(k), text(v), c));
        };
        ChatSDK::_onGetSimpleIdResult = [this](const char* a, const char* b, int c) {
            add(fmt::format("onGetSimpleId {} {} {}", text(a), text(b), c));
        };
    }
};
