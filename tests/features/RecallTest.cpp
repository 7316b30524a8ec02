// The reminder switch: off at every start, stored on each change but never read back; and the scheduling that waits
// for reminders to be registered: at most two types at once, cancelled or pushed again with the switch.

#include "MetaFeatureFixture.h"

#include "Classes/features/recall/RecallSystem.h"

namespace {

using qbfeatures::FeatureTest;

// Writes each push and cancel as one line of text into a list owned by the test, which must
// outlive this host. The sound and the other unnamed arguments are left out of the line.
class RecallHost : public qbgame::TestHost {
public:
    RecallHost(std::map<int, std::string>* config, std::vector<std::string>* calls) : TestHost(config), calls_(calls) {}
    void pushLocalMessage(const std::string& key, const std::string& title, const std::string& body, int delay, int,
                          bool, const std::string&, const std::string&) override {
        calls_->push_back("push " + key + " " + title + " " + body + " " + std::to_string(delay));
    }
    void cancelLocalMessage(const std::string& key) override { calls_->push_back("cancel " + key); }
    std::string getExtraData() override { return R"({"notificationsound":true})"; }

private:
    std::vector<std::string>* calls_;
};

class RecallTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        bridge::setHost(std::make_unique<RecallHost>(&hostConfig_, &calls_));
        // The system is a singleton, so the switch and reminders of an earlier test are cleared
        // once the recording host is in place.
        recall().reset();
    }
    void TearDown() override {
        recall().reset();
        FeatureTest::TearDown();
    }
    static RecallSystem& recall() { return RecallSystem::getInstance(); }
    std::vector<std::string> calls_;
};

TEST_F(RecallTest, TheSwitchStartsOffIsStoredAndIsNotReadBack) {
    EXPECT_FALSE(recall().getRecallButtonState());
    recall().setRecallButtonState(true);
    EXPECT_EQ(onDisk("RecallButtonState"), "true");
    recall().setIsPopRecallUI(true);
    EXPECT_EQ(onDisk("IsPopRecallUI"), "true");
    restartGame();
    // The process lives on through restartGame(), so the singleton is reset by hand to stand for a
    // new start.
    recall().reset();
    EXPECT_FALSE(recall().getRecallButtonState()) << "off at every start";
    EXPECT_TRUE(calls_.empty()) << "nothing registered, nothing scheduled";
}

// Types 0 and 1 fill both waiting places. Type 1 may be pushed again, and its new delay of 90 is
// the last call recorded; the refused types 2 and 5 leave no call behind.
TEST_F(RecallTest, AtMostTwoTypesWaitAndTheSwitchCancelsOrPushesThemAgain) {
    recall().readConfig(R"({"0":{"key":"k0","titles":["t"],"contents":["c"]},
                            "1":{"key":"k1","titles":["t"],"contents":["c"],"soundName":"s"},
                            "2":{"key":"k2","titles":["t"],"contents":["c"]},
                            "3":{"key":"k3","titles":["t"]}})");
    EXPECT_EQ(recall().reminders().size(), 3u) << "an entry without contents is dropped";
    EXPECT_TRUE(recall().pushMessage(0, 60, false));
    EXPECT_TRUE(recall().pushMessage(1, 60, false));
    EXPECT_TRUE(recall().pushMessage(1, 90, false)) << "a waiting type may be pushed again";
    EXPECT_FALSE(recall().pushMessage(2, 60, false)) << "a third type is refused";
    EXPECT_FALSE(recall().pushMessage(5, 60, false));
    EXPECT_EQ(calls_.back(), "push k1 t c 90");

    int built = 0;
    // Only type 0 gets a function, so turning the switch on cancels k0 and leaves k1 alone. The
    // function merely counts, which is why no push follows the cancel.
    recall().registerMessageFunc(0, [&built] { ++built; });
    calls_.clear();
    recall().setRecallButtonState(true);
    EXPECT_EQ(calls_, std::vector<std::string>{"cancel k0"});
    EXPECT_EQ(built, 1);
    recall().setRecallButtonState(true);
    EXPECT_EQ(built, 1) << "no change, nothing pushed";
    recall().setRecallButtonState(false);
    // Turning the switch off does not run the function; only the change from off to on does.
    EXPECT_EQ(built, 1);
    recall().readNotificationSound();
    EXPECT_TRUE(recall().isNotificationSound());
    calls_.clear();
    recall().cleanAllRecall();
    // Three calls for the three reminders kept, although k2 was never pushed.
    EXPECT_EQ(calls_.size(), 3u);
    EXPECT_TRUE(recall().reminders().empty());
}

} // namespace
