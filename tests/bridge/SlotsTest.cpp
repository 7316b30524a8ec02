/*
 * Calls the host natives and chat result functions directly, with recording slots installed, and
 * compares the recorded lines with what should have reached the game. An accepted call posts a
 * closure to the main queue, and its slot is reached only when drain() runs that closure. Slots,
 * listener maps, the isInit_ flag and the queue are static state that outlives a test, so the
 * fixture clears them before and after each one. Host natives need isInit_ set before the call,
 * while the chat functions post without it.
 */
#include "Classes/bridge/ChatNatives.h"
#include "Classes/bridge/NativeTable.h"
#include "Classes/bridge/Natives.h"
#include "SlotRecorder.h"

#include "engine/core/MainQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace nv = bridge::natives;
namespace chat = bridge::chat;
using Lines = std::vector<std::string>;

namespace {

class SlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        clear();
        // Must follow clear(), which resets the SDK state holding the slots.
        slots_.installAll();
    }
    void TearDown() override { clear(); }
    // The resets come before the drain, so closures still queued run against the reset state and
    // not against the previous test's listeners, which capture locals such as heard by reference.
    static void clear() {
        ZormSDK::reset();
        ChatSDK::reset();
        eng::mainQueue::drain();
    }
    // Plain values of each kind, enough to call any native.
    static std::vector<bridge::NativeArg> sampleArgs(const bridge::NativeEntry& entry) {
        // Follows the order of kinds, so an Int followed by a Bool gives -1, true. Every other
        // kind is sent as a present text "x", never as an empty optional.
        std::vector<bridge::NativeArg> args;
        for (auto kind : entry.kinds) {
            switch (kind) {
            case bridge::ArgKind::Int: args.emplace_back(-1); break;
            case bridge::ArgKind::Bool: args.emplace_back(true); break;
            default: args.emplace_back(std::optional<std::string>("x"));
            }
        }
        return args;
    }
    // rfind with position 0 can match only at the start, so this is a prefix test: "onInit" counts
    // as chat, "oag" does not. A host native whose name began with "on" would be skipped by the
    // loops below.
    static bool isChat(const bridge::NativeEntry& entry) { return std::string(entry.name).rfind("on", 0) == 0; }

    SlotRecorder slots_;
};

} // namespace

TEST_F(SlotsTest, HostNativesPostNothingBeforeInitAndOneClosureEachAfter) {
    for (const auto& entry : bridge::nativeTable()) {
        if (isChat(entry))
            continue;
        entry.call(sampleArgs(entry));
        EXPECT_EQ(eng::mainQueue::size(), 0u) << entry.name << " posted before the bridge was ready";
    }
    // Draining an empty queue shows that the early calls were dropped, not kept somewhere for
    // later.
    eng::mainQueue::drain();
    EXPECT_TRUE(slots_.calls.empty());

    ZormSDK::isInit_ = true;
    for (const auto& entry : bridge::nativeTable()) {
        if (isChat(entry))
            continue;
        // The queue isn't drained inside this loop, so it grows with each native and only the
        // difference tells what this call added.
        std::size_t before = eng::mainQueue::size();
        entry.call(sampleArgs(entry));
        // These two post nothing even after init, which is why neither has a line in the expected
        // list below.
        bool silent = std::string(entry.name) == "hal" || std::string(entry.name) == "pv";
        EXPECT_EQ(eng::mainQueue::size() - before, silent ? 0u : 1u) << entry.name;
    }
    EXPECT_TRUE(slots_.calls.empty()) << "a slot ran before the main thread drained its queue";
    eng::mainQueue::drain();
    // The lines come in table order, because the queue runs closures in the order they were
    // posted. A new host native in the table needs its line here at the same place.
    EXPECT_EQ(slots_.lines(),
              (Lines{"pr -1 -1", "rr true -1", "networkstatus true", "adloaded -1", "trumbeleiconclicked x x",
                     "oag true", "gr -1 true", "sns -1 true -1", "lb true true x x", "sr -1 true x", "url -1 true x",
                     "aws -1 x", "awc -1 x", "awd -1 x", "lar x true", "pe x", "ps x", "nd x"}));
}

TEST_F(SlotsTest, ResultsFromAnotherThreadRunOnTheMainThreadInPostingOrderWithTheirOwnCopies) {
    ZormSDK::isInit_ = true;
    std::thread host([] {
        std::string tag = "passlevel";
        nv::sns(1, true, 0);
        // Posted while tag still reads "passlevel"; the expected line keeps that text although tag
        // is overwritten before the drain.
        nv::aws(1, tag);
        // The caller's text may change or die at once; the closure holds its own copy.
        tag.assign("overwritten");
        nv::sns(1, false, 0);
        // Both strings are temporaries that die at the end of this statement, long before the
        // drain. The bytes outside ASCII must come through unchanged.
        nv::trumbeleiconclicked(std::string("pic/\xC3\xBC.png"), std::string("https://x"));
    });
    // After the join all four posts are in the queue, so the checks don't race with the host
    // thread.
    host.join();
    EXPECT_TRUE(slots_.calls.empty());
    eng::mainQueue::drain();
    EXPECT_EQ(slots_.lines(), (Lines{"sns 1 true 0", "aws 1 passlevel", "sns 1 false 0",
                                     "trumbeleiconclicked pic/\xC3\xBC.png https://x"}));
    // The recorder notes the thread a slot ran on; it must be the one that called drain(), not the
    // one that posted.
    for (const auto& call : slots_.calls)
        EXPECT_EQ(call.thread, std::this_thread::get_id());
}

TEST_F(SlotsTest, ASlotIsLookedUpWhenItsClosureRunsAndAnEmptyOneSwallowsTheResult) {
    ZormSDK::isInit_ = true;
    // Empty at the time of the post, which must still queue the closure: the slot is not examined
    // until the drain.
    ZormSDK::snsCallback_ = nullptr;
    nv::sns(1, true, 0);
    nv::networkstatus(false);
    slots_.installAll(); // installed after the post, before the drain: it still runs
    // Has to come after installAll(), which would fill it again. The closure posted by
    // networkstatus then finds no slot and leaves no line.
    ZormSDK::onNetworkStatusChanged_Globle_ = nullptr;
    eng::mainQueue::drain();
    EXPECT_EQ(slots_.lines(), (Lines{"sns 1 true 0"}));
}

TEST_F(SlotsTest, PurchaseAndVideoListenersAreOneShot) {
    ZormSDK::isInit_ = true;
    Lines heard;
    // Listeners are keyed by the id that the native reports: the first argument of pr, the second
    // of rr.
    ZormSDK::paymentListeners_[7] = [&](bool ok) { heard.push_back(fmt::format("pay 7 {}", ok)); };
    ZormSDK::paymentListeners_[8] = [&](bool ok) { heard.push_back(fmt::format("pay 8 {}", ok)); };
    ZormSDK::paymentListeners_[9] = [&](bool ok) { heard.push_back(fmt::format("pay 9 {}", ok)); };
    ZormSDK::rewardListeners_[3] = [&] { heard.push_back("video 3"); };
    ZormSDK::rewardListeners_[4] = [&] { heard.push_back("video 4"); };

    nv::pr(7, 0); // success: the slot, then the listener with true
    nv::pr(8, 3); // failure: the slot with its status, then the listener with false
    nv::pr(7, 0); // the listener of 7 is gone
    nv::rr(true, 3);
    nv::rr(false, 4); // removed without being called
    nv::rr(true, 4);
    eng::mainQueue::drain();

    // The slot hears every result, including the repeated 7 and the false video result; only the
    // listeners are used up.
    EXPECT_EQ(slots_.lines(), (Lines{"pr 7 0", "pr 8 3", "pr 7 0", "rr true 3", "rr false 4", "rr true 4"}));
    EXPECT_EQ(heard, (Lines{"pay 7 true", "pay 8 false", "video 3"}));
    // No result was reported for 9, so its listener stays registered.
    EXPECT_EQ(ZormSDK::paymentListeners_.size(), 1u);
    EXPECT_EQ(ZormSDK::paymentListeners_.count(9), 1u);
    EXPECT_TRUE(ZormSDK::rewardListeners_.empty());

    // The main-thread half tells the sandbox whether a handler took the purchase.
    ZormSDK::paymentCallback_ = nullptr;
    // Called directly, without the queue. The slot is empty and the listener of 7 was used up
    // above, so nobody takes the purchase.
    EXPECT_FALSE(bridge::deliverPurchase(7, 0));
    slots_.installAll();
    // The slot alone is enough for true; no listener has been registered again.
    EXPECT_TRUE(bridge::deliverPurchase(7, 0));
}

// Code -1 means success and any other value failure, even 0, as the histories case shows. A
// failure replaces the arguments with defaults: null for texts, 0 for numbers and true for the
// flag of onTalking.
TEST_F(SlotsTest, ChatResultsPostTheirCodeOnFailureAndNothingForAMissingTextOnSuccess) {
    using Text = chat::Text;
    const Text none;
    struct Case {
        const char* what;
        std::function<void()> call;
        Lines expected;
    };
    // The talk stamp travels as text and arrives as a number: " 12abc" gives 12, since leading
    // blanks are skipped and reading stops at the first non-digit, and "x" gives 0.
    const std::vector<Case> cases = {
        {"init posts any code", [] { chat::onInit(3); }, {"onInit 3"}},
        {"join", [] { chat::onJoinRoom(Text("r1"), -1); }, {"onJoinRoom r1 -1"}},
        {"join without a room", [&] { chat::onJoinRoom(none, -1); }, {}},
        {"join fails", [] { chat::onJoinRoom(Text("r1"), 5); }, {"onJoinRoom null 5"}},
        {"auto room fails", [] { chat::onJoinAutoAddRoom(Text("r"), 2); }, {"onJoinAutoAddRoom null 2"}},
        {"leave", [] { chat::onLeaveRoom(Text("r"), -1); }, {"onLeaveRoom r -1"}},
        {"talk",
         [] { chat::onTalking(Text("a"), Text("b"), false, Text("c"), Text(" 12abc"), -1); },
         {"onTalking a b false c 12 -1"}},
        {"talk with a stamp that is no number",
         [] { chat::onTalking(Text("a"), Text("b"), false, Text("c"), Text("x"), -1); },
         {"onTalking a b false c 0 -1"}},
        {"talk with a missing text", [&] { chat::onTalking(Text("a"), none, false, Text("c"), Text("1"), -1); }, {}},
        {"talk fails",
         [] { chat::onTalking(Text("a"), Text("b"), false, Text("c"), Text("9"), 7); },
         {"onTalking null null true null 0 7"}},
        {"users", [] { chat::onGetUserList(Text("[]"), -1); }, {"onGetUserList [] -1"}},
        {"count", [] { chat::onGetUserCount(Text("r"), 4, -1); }, {"onGetUserCount r 4 -1"}},
        {"count fails", [] { chat::onGetUserCount(Text("r"), 4, 1); }, {"onGetUserCount null 0 1"}},
        {"histories fail", [] { chat::onGetTalkHistories(Text("h"), 0); }, {"onGetTalkHistories null 0"}},
        {"rooms", [] { chat::onGetRoomInfoByPrefix(Text("p"), -1); }, {"onGetRoomInfoByPrefix p -1"}},
        {"set cloud", [] { chat::onSetCloudData(Text("k"), Text("v"), 2, -1); }, {"onSetCloudData k v 2 -1"}},
        {"set cloud fails", [] { chat::onSetCloudData(Text("k"), Text("v"), 2, 4); }, {"onSetCloudData null null 0 4"}},
        {"get cloud without a value", [&] { chat::onGetCloudData(Text("k"), none, -1); }, {}},
        {"get cloud fails", [&] { chat::onGetCloudData(none, none, 6); }, {"onGetCloudData null null 6"}},
        {"simple id", [] { chat::onGetSimpleId(Text("a"), Text("b"), -1); }, {"onGetSimpleId a b -1"}},
    };
    // The chat modules do not wait for the game's start-up.
    ASSERT_FALSE(ZormSDK::isInit_);
    for (const auto& c : cases) {
        // Each case is compared with its own lines only; without this the lines of earlier cases
        // would still be there.
        slots_.calls.clear();
        c.call();
        eng::mainQueue::drain();
        EXPECT_EQ(slots_.lines(), c.expected) << c.what;
    }

    // Lost while the slot is empty; installing it later replays nothing.
    ChatSDK::_onJoinRoomResult = nullptr;
    chat::onJoinRoom(Text("r"), -1);
    eng::mainQueue::drain();
    slots_.installAll();
    slots_.calls.clear();
    // The closure was used up by the first drain, so this one has nothing left to hand to the new
    // slot.
    eng::mainQueue::drain();
    EXPECT_TRUE(slots_.calls.empty());
}
