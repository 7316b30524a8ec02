/*
 * Drives the sandbox host through console lines in both directions: `calls` reports what was asked
 * of the host, and `native` plays a result back into the callback slots. Each test starts from a
 * reset director, SDK and main queue, with a SlotRecorder in the slots and a host that leaves
 * requests unanswered. Results are queued rather than delivered at once, so a test has to tick the
 * director before it reads the recorder.
 */
#include "platform/desktop/host/HostCommands.h"
#include "SlotRecorder.h"
#include "platform/desktop/host/SandboxHost.h"

#include "engine/console/Console.h"
#include "engine/core/MainQueue.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

using desktop::host::AnswerMode;
using desktop::host::SandboxHost;
using eng::Console;
using Lines = std::vector<std::string>;

namespace {

class HostCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Director::getInstance().reset();
        ZormSDK::reset();
        eng::mainQueue::drain();
        // Results wait in the host's queue while this flag is false.
        ZormSDK::isInit_ = true;
        slots_.now = [] { return eng::Director::getInstance().getTicks(); };
        slots_.installAll();
        desktop::host::HostSettings settings;
        settings.answer = AnswerMode::Never;
        // The last two options are headless and offline.
        host_ = std::make_unique<SandboxHost>(SandboxHost::Options{settings, "http://127.0.0.1:1", true, false});
        desktop::host::registerHostCommands(Console::getInstance(), *host_);
    }
    void TearDown() override {
        // The host goes first, while the director, slots and queue it works with are still as the
        // test left them.
        host_.reset();
        eng::Director::getInstance().reset();
        ZormSDK::reset();
        eng::mainQueue::drain();
    }
    static std::string run(const std::string& line) {
        // Stays in place if the command sends no reply, so a silent command fails the comparison.
        // The reply has to come before runLine returns, since the callback writes to this local.
        std::string out = "(no answer)";
        Console::getInstance().runLine(line, [&out](const std::string& t) { out = t; });
        return out;
    }
    static void tick(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }

    SlotRecorder slots_;
    std::unique_ptr<SandboxHost> host_;
};

} // namespace

TEST_F(HostCommandsTest, CallsListsEachCallWithItsArgumentsOnceInOrder) {
    EXPECT_EQ(run("calls"), "[]");
    host_->trackEvent("enter", "action,start_show");
    host_->pay(7);
    host_->showNativeBanner("top", 1, 2, 300, 50, "{\"a\":\"b\"}");
    host_->pushLocalMessage("k", "T", "B", 3600, 0, true, "ding", "");
    host_->getConfig(9);
    EXPECT_EQ(host_->secretWord(bridge::SecretWord::ScoreToken), "");
    EXPECT_EQ(run("calls"), R"([["trackEvent","enter","action,start_show"],["pay",7],)"
                            R"(["showNativeBanner","top",1,2,300,50,"{\"a\":\"b\"}"],)"
                            R"(["pushLocalMessage","k","T","B",3600,0,true,"ding",""],["getConfig",9]])");
    // Reading the list also empties it.
    EXPECT_EQ(run("calls"), "[]");
}

TEST_F(HostCommandsTest, NativePlaysAResultInTheHostsTurn) {
    // With `never` the purchase is the console's to answer.
    host_->queryPurchases();
    host_->pay(7);
    EXPECT_EQ(run("native pr [7,0]"), "done");
    EXPECT_EQ(run("native sns [1,true,0]"), "done");
    // Accepted, yet it adds no line below: with null and -1 the join slot is not called, with null
    // and 4 it is.
    EXPECT_EQ(run("native onJoinRoom [null,-1]"), "done");
    EXPECT_EQ(run("native onJoinRoom [null,4]"), "done");
    EXPECT_EQ(run("native hal"), "done");
    EXPECT_EQ(run("native trumbeleiconclicked [\"a b\",\"\\u00fc\"]"), "done");
    tick(10);
    EXPECT_EQ(slots_.lines(),
              (Lines{"pr 7 0", "sns 1 true 0", "onJoinRoom null 4", "trumbeleiconclicked a b \xC3\xBC"}));
    // Strictly rising ticks: two results in one tick would fail here.
    for (std::size_t n = 1; n < slots_.calls.size(); ++n)
        EXPECT_GT(slots_.calls[n].tick, slots_.calls[n - 1].tick);
}

TEST_F(HostCommandsTest, NativeRefusesWhatNoNativeTakes) {
    // Types are matched strictly: 0.5 and "0" are no int, and 3 is no bool. Arguments that do not
    // parse, such as {1}, get the same reply as wrong ones.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"native", "error: usage: native NAME [ARGS]"},
        {"native nope [1]", "error: no native nope"},
        {"native pr", "error: pr takes [int, int]"},
        {"native pr [7]", "error: pr takes [int, int]"},
        {"native pr [7,\"0\"]", "error: pr takes [int, int]"},
        {"native pr [7,0.5]", "error: pr takes [int, int]"},
        {"native rr [1,3]", "error: rr takes [bool, int]"},
        {"native pe [null]", "error: pe takes [text]"},
        {"native sns {1}", "error: sns takes [int, bool, int]"},
        {"native onJoinRoom [5,-1]", "error: onJoinRoom takes [text or null, int]"},
    };
    for (const auto& [line, reply] : cases)
        EXPECT_EQ(run(line), reply) << line;
    // Gives a result queued in spite of the error reply time to show up.
    tick(10);
    EXPECT_TRUE(slots_.calls.empty());
}
