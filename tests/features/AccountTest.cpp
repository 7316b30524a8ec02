// The account's login and cloud save against a scripted game API server: a server that fails, answers slowly or
// answers rubbish at any step of the login leaves both saves as they were and gives the screen back; an empty cloud
// takes this device's record; a cloud copy further along raises the conflict dialog, whose three answers do what
// they say; uploads wait while a login runs. Then the save record's JSON, and the avatar picker and the greeting by
// touch.

#include "MetaFeatureFixture.h"

#include "tests/net/NetFixture.h"

#include "Classes/data/GameData.h"
#include "Classes/data/ItemType.h"
#include "Classes/features/account/UIFormDataConflict.h"
#include "Classes/features/account/UIFormPortraits.h"
#include "Classes/features/account/UIFormRegister.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/Network.h"
#include "Classes/zormCore/component/ui/widget/UIEditBox.h"
#include "Classes/zormCore/component/ui/widget/UIFlowLayoutPanel.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

#include <chrono>
#include <thread>

namespace {

using zorm::DataServerManager;
using zorm::UserDefaultInfo;
using LoginState = DataServerManager::LoginState;

// The social side: signed in or not, who, and how often the game signed it out.
class AccountHost : public qbfeatures::RecordingHost {
public:
    using RecordingHost::RecordingHost;
    bool loggedIn = true;
    int logouts = 0;
    std::string person = R"({"id":"fb42","name":"Ann","picture":""})";
    bool isLogin() override { return loggedIn; }
    void logout() override {
        loggedIn = false;
        ++logouts;
    }
    std::string me() override { return loggedIn ? person : "{}"; }
    std::string friends() override { return R"([{"id":"fb7","name":"Bo","picture":""}])"; }
};

// How the scripted server answers one path.
struct Answer {
    int status = 200;
    std::string body = R"({"status":1,"msg":""})";
    int delayMs = 0;
};

// A cloud record this game would have written, at a reached level with some coins.
std::string cloudRecord(int level, int coins) {
    UserDefaultInfo r;
    r.unlockLevelId = level;
    r.items[ItemType_Gold] = coins;
    r.levelStars.assign(static_cast<std::size_t>(level), 3);
    r.nickname = "Cloudy";
    return zorm::buildUserDefaultInfoJson(r);
}

std::string withData(const std::string& record) {
    return R"({"status":1,"msg":"","data":)" + record + "}";
}

class AccountTest : public qbfeatures::FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        auto host = std::make_unique<AccountHost>(&hostConfig_, &hostEvents_);
        host_ = host.get();
        bridge::setHost(std::move(host));
        form<zq::UICustomBase>(DataServerManager::kLoginTipForm);
        form<zorm::UIFormDataConflict>(zorm::UIFormDataConflict::kForm);
        form<zorm::UIFormPortraits>(zorm::UIFormPortraits::kForm);
        form<zorm::UIFormRegister>(zorm::UIFormRegister::kForm);
        Network::AppConfig config;
        config.baseUrl = server_.url();
        config.appId = "1001";
        config.userId = "device1";
        Network::getInstance().setAppConfig(config);
        server_.answer([this](const httplib::Request& req, httplib::Response& res) {
            Answer a;
            {
                std::lock_guard lock(mutex_);
                if (auto it = answers_.find(req.path); it != answers_.end())
                    a = it->second;
            }
            if (a.delayMs)
                std::this_thread::sleep_for(std::chrono::milliseconds(a.delayMs));
            res.status = a.status;
            res.set_content(a.body, "application/json");
        });
        connectWorld();
        GameData::getInstance().setHaving(ItemType_Gold, 500, false);
        // The account is one for the process: what other tests see of it is put back afterwards.
        kept_ = account().getLocalRecord();
        account().logout();
        account().load();
        settle();
        host_->loggedIn = true;
        host_->logouts = 0;
        server_.forget();
        // The screen's own listeners of the login's end.
        auto& ui = zq::UIManager::getInstance();
        zq::UIBase* listener = zq::UIBase::create();
        scene_->addChild(listener);
        for (const char* name : {"LoginFailCallback", "LoginSuccessSpecialCallback"})
            ui.registerUIRefreshFunctionWithName(name, listener, [this, name] { heard_.push_back(name); });
    }
    void TearDown() override {
        account().logout();
        settle();
        zorm::accountWorld() = {};
        account().setLocalNickname(kept_.nickname);
        account().setCurrentIcon(kept_.iconInfo.currentIcon);
        account().setCurrentFrame(kept_.iconInfo.currentFrame);
        // Taking a cloud record gives the player its gold landmarks, which the player data keeps past a new run.
        GameData::getInstance().setUserGoldLandmarkMap({});
        // And what a fetched cloud record changes of a new player.
        GameData::getInstance().setNewPlayer(true);
        GameData::getInstance().setFirstEnterDays(0);
        GameData::getInstance().setNewSaveData(GameNewSaveData_StarBoxLimit, 0);
        GameData::getInstance().setNewSaveData(GameNewSaveData_SaveStarNum, 0);
        // And the stars of every level, which the catalogue keeps likewise.
        LevelManager::getInstance().takeProgress(qbfeatures::kPlayerLevel, {}, {});
        eng::HttpClient::getInstance().waitForIdle(20);
        eng::mainQueue::drain();
        eng::HttpClient::getInstance().shutdown();
        FeatureTest::TearDown();
    }

    static DataServerManager& account() { return DataServerManager::getInstance(); }

    static void connectWorld() {
        auto& world = zorm::accountWorld();
        world.unlockLevelId = [] { return LevelManager::getInstance().getUnlockLevelId(); };
        world.levelStars = [] { return LevelManager::getInstance().getLevelStars(); };
        world.levelScores = [] { return LevelManager::getInstance().getLevelScores(); };
        world.levelCount = [] { return LevelManager::getInstance().levelCount(); };
        world.takeLevels = [](int reached, const std::vector<int8_t>& stars, const std::vector<int32_t>& scores) {
            LevelManager::getInstance().takeProgress(reached, stars, scores);
        };
        world.showConflict = [](std::function<void(bool)> decided, std::function<void()> cancelled) {
            auto* dialog = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormDataConflict>(
                zorm::UIFormDataConflict::kForm, true);
            if (dialog)
                dialog->initUI(std::move(decided), std::move(cancelled));
            return dialog != nullptr;
        };
    }

    void script(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    // Replies in, the next-tick work run, and a few frames drawn.
    void settle() {
        for (int i = 0; i < 4; ++i) {
            eng::HttpClient::getInstance().waitForIdle(20);
            eng::mainQueue::drain();
            ticks(2);
        }
    }
    // The host's social login succeeded; the chain runs until it waits for the player or is done.
    void login() {
        account().login();
        settle();
    }
    zq::UIBase* popup(const char* name) { return zq::UIManager::getInstance().getPopUpForm(name); }
    static zq::UIBase* child(zq::UIBase* form, const char* name) { return form ? form->getChildByName(name) : nullptr; }
    void tap(zq::UIBase* element) {
        ASSERT_NE(element, nullptr);
        // Touches wait for a pop-up's entrance.
        seconds(0.6f);
        eng::Director::getInstance().getEventDispatcher().injectTap(element->getWorldPosition());
        seconds(1.0f);
        settle();
    }
    // The success or failure tip closed by its button, which lets the login go on.
    void closeTip() { tap(child(popup(DataServerManager::kLoginTipForm), "bt1")); }
    int uploads() {
        int n = 0;
        for (const auto& seen : server_.seen())
            n += seen.path == "/cloud/setUserData";
        return n;
    }
    bool heard(const std::string& name) const { return std::find(heard_.begin(), heard_.end(), name) != heard_.end(); }

    UserDefaultInfo kept_;
    nettest::CannedServer server_;
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    AccountHost* host_ = nullptr;
    std::vector<std::string> heard_;
};

// Every step of the login, every kind of bad answer: the login fails visibly, nothing goes up over a cloud copy,
// this device's game is as it was, and a later good login still works.
TEST_F(AccountTest, ABadServerAtAnyStepLosesNeitherSaveAndGivesTheScreenBack) {
    struct Fault {
        const char* name;
        Answer answer;
        bool pullOnly; // a bad record means something only in the cloud's answer
    };
    const std::vector<Fault> faults = {
        {"error status", {500, "oops"}, false},
        {"not json", {200, "<html>busy</html>"}, false},
        {"no status", {200, R"({"msg":"x"})"}, false},
        {"refused by status", {200, R"({"status":-1,"msg":"no"})"}, false},
        {"slow", {200, R"({"status":1,"msg":""})", 1500}, false},
        {"rubbish data", {200, R"({"status":1,"msg":"","data":"garbage"})"}, true},
        {"record of nonsense", {200, R"({"status":1,"msg":"","data":{"UnlockLevelId":"12"}})"}, true},
        {"error with a record", {200, R"({"status":2,"msg":"","data":)" + cloudRecord(60, 9000) + "}"}, true},
    };
    const std::vector<std::string> steps = {"/rank/setUserInfo", "/cloud/getUserData", "/cloud/setUserData"};
    for (const auto& step : steps) {
        for (const auto& fault : faults) {
            if (fault.pullOnly && step != "/cloud/getUserData")
                continue;
            SCOPED_TRACE(step + ": " + fault.name);
            {
                std::lock_guard lock(mutex_);
                answers_.clear();
            }
            // The cloud holds a game further along, unless the step under test is the upload to an empty cloud.
            if (step != "/cloud/setUserData")
                script("/cloud/getUserData", {200, withData(cloudRecord(60, 9000))});
            else
                script("/cloud/getUserData", {200, R"({"status":1,"msg":""})"});
            script(step, fault.answer);
            account().logout();
            settle();
            account().load();
            host_->loggedIn = true;
            heard_.clear();
            server_.forget();

            if (fault.answer.delayMs) {
                // The quick steps answer, the slow one keeps the login waiting past its time-out, then arrives.
                account().login();
                for (int i = 0; i < 20; ++i) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    ticks(1);
                }
                seconds(DataServerManager::kLoginTimeoutSeconds + 1);
                settle();
            } else {
                login();
            }
            EXPECT_NE(account().getLoginState(), LoginState::LoggedIn);
            EXPECT_TRUE(heard("LoginFailCallback"));
            zq::UIBase* tip = popup(DataServerManager::kLoginTipForm);
            ASSERT_NE(tip, nullptr);
            EXPECT_TRUE(child(tip, "tb2")->isVisible());
            EXPECT_FALSE(account().isLoginRunning());
            EXPECT_FALSE(popup(zorm::UIFormDataConflict::kForm));
            if (step != "/cloud/setUserData") {
                EXPECT_EQ(uploads(), 0);
            }
            EXPECT_EQ(LevelManager::getInstance().getUnlockLevelId(), qbfeatures::kPlayerLevel);
            EXPECT_EQ(GameData::getInstance().getHaving(ItemType_Gold), 500);
            closeTip();
            EXPECT_FALSE(popup(zorm::UIFormDataConflict::kForm));
        }
    }
    // The server is well again: the next login reaches the conflict.
    {
        std::lock_guard lock(mutex_);
        answers_.clear();
    }
    script("/cloud/getUserData", {200, withData(cloudRecord(60, 9000))});
    account().logout();
    settle();
    host_->loggedIn = true;
    login();
    EXPECT_EQ(account().getLoginState(), LoginState::LoggedIn);
    closeTip();
    EXPECT_TRUE(popup(zorm::UIFormDataConflict::kForm));
}

TEST_F(AccountTest, AnEmptyCloudTakesThisDevicesRecordAndTheLoginEndsWithoutADialog) {
    script("/cloud/getUserData", {200, R"({"status":1,"msg":"","data":[]})"});
    login();
    EXPECT_EQ(account().getLoginState(), LoginState::LoggedIn);
    ASSERT_EQ(uploads(), 1);
    const auto sent = server_.seen();
    auto upload = std::find_if(sent.begin(), sent.end(), [](const auto& s) { return s.path == "/cloud/setUserData"; });
    const UserDefaultInfo up = zorm::parseUserDefaultInfo(upload->params.find("udata")->second);
    EXPECT_EQ(up.unlockLevelId, qbfeatures::kPlayerLevel);
    EXPECT_EQ(up.getItemCount(ItemType_Gold), 500);
    EXPECT_EQ(upload->params.find("uid")->second, "fb42");
    closeTip();
    EXPECT_FALSE(popup(zorm::UIFormDataConflict::kForm));
    EXPECT_TRUE(heard("LoginSuccessSpecialCallback"));
    EXPECT_TRUE(account().isLastLoginSuccess());
    EXPECT_EQ(account().getLastLoginId(), "fb42");
}

TEST_F(AccountTest, ACloudCopyLevelWithThisDeviceIsNoConflict) {
    script("/cloud/getUserData", {200, withData(cloudRecord(qbfeatures::kPlayerLevel, 9000))});
    login();
    closeTip();
    EXPECT_FALSE(popup(zorm::UIFormDataConflict::kForm));
    EXPECT_FALSE(account().isConflictPending());
    EXPECT_EQ(GameData::getInstance().getHaving(ItemType_Gold), 500);
}

TEST_F(AccountTest, TakingTheCloudCopyBringsItsLevelsAndCoinsUpToThisBuildsLastLevel) {
    script("/cloud/getUserData", {200, withData(cloudRecord(qbfeatures::kLevels + 40, 9000))});
    login();
    closeTip();
    zq::UIBase* dialog = popup(zorm::UIFormDataConflict::kForm);
    ASSERT_NE(dialog, nullptr);
    auto number = [dialog](const char* label) {
        return dynamic_cast<zq::UILabelBase*>(child(dialog, label))->getString();
    };
    EXPECT_EQ(number("tb6"), std::to_string(qbfeatures::kPlayerLevel));
    EXPECT_EQ(number("tb8"), "500");
    EXPECT_EQ(number("tb9"), std::to_string(qbfeatures::kLevels + 40));
    EXPECT_EQ(number("tb11"), "9000");
    // An upload after a purchase while the dialog waits would decide for the player.
    account().synchronizeToCloud(nullptr);
    settle();
    EXPECT_EQ(uploads(), 0);

    LevelManager::getInstance().setLevelScore(1, 4200);
    tap(child(dialog, "bt2"));
    EXPECT_FALSE(popup(zorm::UIFormDataConflict::kForm));
    auto& levels = LevelManager::getInstance();
    EXPECT_EQ(levels.getUnlockLevelId(), qbfeatures::kLevels);
    EXPECT_EQ(levels.getLevelStarCount(qbfeatures::kLevels), 3);
    EXPECT_EQ(levels.getLevelScore(1), 0) << "a cloud record carries no scores";
    EXPECT_EQ(GameData::getInstance().getHaving(ItemType_Gold), 9000);
    EXPECT_EQ(account().getLocalRecord().nickname, "Cloudy");
    EXPECT_FALSE(account().isConflictPending());
    EXPECT_FALSE(account().isLoginRunning());
}

TEST_F(AccountTest, KeepingThisDeviceUploadsItOverTheCloudCopy) {
    script("/cloud/getUserData", {200, withData(cloudRecord(60, 9000))});
    login();
    closeTip();
    tap(child(popup(zorm::UIFormDataConflict::kForm), "bt3"));
    settle();
    EXPECT_FALSE(popup(zorm::UIFormDataConflict::kForm));
    ASSERT_EQ(uploads(), 1);
    EXPECT_EQ(LevelManager::getInstance().getUnlockLevelId(), qbfeatures::kPlayerLevel);
    EXPECT_EQ(GameData::getInstance().getHaving(ItemType_Gold), 500);
    EXPECT_FALSE(account().isConflictPending());
    // Uploads after wins go out again once the player has chosen.
    account().synchronizeToCloud(nullptr);
    settle();
    EXPECT_EQ(uploads(), 2);
}

TEST_F(AccountTest, ClosingTheDialogLogsOutAndTheNextLoginJudgesItsOwnCloudCopy) {
    script("/cloud/getUserData", {200, withData(cloudRecord(60, 9000))});
    login();
    closeTip();
    tap(child(popup(zorm::UIFormDataConflict::kForm), "bt1"));
    EXPECT_EQ(host_->logouts, 1);
    EXPECT_FALSE(account().isConflictPending());
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(GameData::getInstance().getHaving(ItemType_Gold), 500);
    EXPECT_TRUE(heard("LoginFailCallback"));
    closeTip();

    // The cloud copy was replaced meanwhile by one behind this device: no conflict now.
    script("/cloud/getUserData", {200, withData(cloudRecord(10, 1))});
    host_->loggedIn = true;
    login();
    closeTip();
    EXPECT_FALSE(popup(zorm::UIFormDataConflict::kForm));
    EXPECT_EQ(account().getLoginState(), LoginState::LoggedIn);
}

TEST_F(AccountTest, AnotherAccountOnThisDeviceEmptiesTheBoardsAfterItsIdIsRead) {
    std::vector<std::string> resets;
    zorm::accountWorld().resetRankCaches = [&resets] { resets.push_back(account().getOwnSocialInfo().id); };
    script("/cloud/getUserData", {200, R"({"status":1,"msg":""})"});
    login();
    closeTip();
    account().logout();
    settle();
    host_->loggedIn = true;
    login(); // the same account: the boards stay
    closeTip();
    account().logout();
    settle();
    host_->loggedIn = true;
    host_->person = R"({"id":"fb99","name":"Cy","picture":""})";
    login();
    EXPECT_EQ(resets, (std::vector<std::string>{"fb42", "fb99"}));
}

TEST_F(AccountTest, AnUploadPostsTheScoreAndNothingGoesUpWithoutTheAccount) {
    int posts = 0;
    zorm::accountWorld().postToAllRank = [&posts] { ++posts; };
    host_->loggedIn = false;
    account().synchronizeToCloud(nullptr);
    settle();
    EXPECT_EQ(posts, 0);
    script("/cloud/getUserData", {200, R"({"status":1,"msg":""})"});
    host_->loggedIn = true;
    login();
    closeTip();
    const int before = uploads();
    bool answered = false;
    account().synchronizeToCloud([&answered](bool ok, const std::string&) { answered = ok; });
    settle();
    EXPECT_TRUE(answered);
    EXPECT_EQ(uploads(), before + 1);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(account().getNeedRequestFuncFlag(DataServerManager::NeedRequestType::PostAllRank));
}

TEST(UserDefaultInfoTest, TheRecordReadsBackAndToleratesWhatItCannotUse) {
    UserDefaultInfo r;
    r.unlockLevelId = 12;
    r.items = {{0, 300}, {15, 7}};
    r.levelStars = {3, 2, 1};
    r.iconInfo = {{1, 5}, {2}, 5, 2};
    r.nickname = "Zo\xC3\xAB&\"Co";
    r.goldLandmarks = {{10, 2}};
    const UserDefaultInfo back = zorm::parseUserDefaultInfo(zorm::buildUserDefaultInfoJson(r));
    EXPECT_EQ(back.unlockLevelId, 12);
    EXPECT_EQ(back.items, r.items);
    EXPECT_EQ(back.levelStars, r.levelStars);
    EXPECT_EQ(back.iconInfo.iconIds, r.iconInfo.iconIds);
    EXPECT_EQ(back.iconInfo.currentIcon, 5);
    EXPECT_EQ(back.nickname, r.nickname);
    EXPECT_EQ(back.goldLandmarks, r.goldLandmarks);

    const UserDefaultInfo odd = zorm::parseUserDefaultInfo(R"({"Item_7":-5,"HasFirstBuyLifeLongVIPGift":3})");
    EXPECT_EQ(odd.getItemCount(7), 0);
    EXPECT_TRUE(odd.hasFBGift);
    EXPECT_FALSE(odd.hasFirstBuyLifeLongVIPGift);
    const UserDefaultInfo none = zorm::parseUserDefaultInfo("not json");
    EXPECT_EQ(none.unlockLevelId, 0);
    EXPECT_TRUE(none.hasFBGift && none.hasFirstBuyNormalVIPGift);
}

TEST(UserDefaultInfoTest, StarChestsAndPictureNames) {
    for (auto [stars, limit] : {std::pair{10, 0}, {11, 1}, {60, 2}, {61, 3}, {101, 4}})
        EXPECT_EQ(DataServerManager::starBoxLimitFor(stars), limit) << stars;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"})
        EXPECT_EQ(DataServerManager::getFBImagePath(bad), "") << bad;
    EXPECT_EQ(DataServerManager::getFBImagePath(std::string("a\0b", 3)), "");
    EXPECT_NE(DataServerManager::getFBImagePath("fb42"), "");
}

// The picker: nine portraits in rows of three, a tap wears one and keeps it; a locked frame is never worn.
TEST_F(AccountTest, PortraitsAndFramesAreChosenByTouch) {
    auto* picker =
        zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormPortraits>(zorm::UIFormPortraits::kForm, false);
    ASSERT_NE(picker, nullptr);
    seconds(1.0f);
    zq::UIListView* icons = picker->iconList();
    ASSERT_NE(icons, nullptr);
    const auto iconCount = account().getIconTable().size();
    ASSERT_GE(iconCount, 9u);
    EXPECT_EQ(icons->getCells().size(), (iconCount + 2) / 3);

    host_->loggedIn = false;
    const int other = account().getIconAndIconFrameInfo().currentIcon == 2 ? 3 : 2;
    // Rows of the list hold the cells in id order: the cell of `other` is row other / 3, place other % 3.
    auto* row = dynamic_cast<zq::UIFlowLayoutPanel*>(icons->getCells()[other / 3]->getChildren().front());
    ASSERT_NE(row, nullptr);
    tap(row->getItems()[other % 3]->getChildByName(zorm::UIFormPortraits::kIconButton));
    EXPECT_EQ(account().getIconAndIconFrameInfo().currentIcon, other);
    EXPECT_EQ(eng::KeyValueStore::getInstance().getIntegerForKey("NowCheckedIconID", -1), other);
    EXPECT_TRUE(row->getItems()[other % 3]->getChildByName(zorm::UIFormPortraits::kIconMark)->isVisible());

    tap(picker->getChildByName(zorm::UIFormPortraits::kFramesTabButton));
    EXPECT_FALSE(picker->isShowingIcons());
    zq::UIListView* frames = picker->frameList();
    ASSERT_TRUE(frames && frames->isVisible());
    // Frames 0, 1, 2, 3, 5, ...: frame 4 is never offered; the first row's third cell is the locked frame 2.
    auto* firstRow = dynamic_cast<zq::UIFlowLayoutPanel*>(frames->getCells()[0]->getChildren().front());
    zq::UIBase* locked = firstRow->getItems()[2];
    EXPECT_TRUE(locked->getChildByName(zorm::UIFormPortraits::kFrameLock)->isVisible());
    tap(locked->getChildByName(zorm::UIFormPortraits::kFrameButton));
    EXPECT_EQ(account().getIconAndIconFrameInfo().currentFrame, 0);
    account().setHeadIconFramesUnlock(2);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::UIFormPortraits::kFrameRefresh, false);
    tap(locked->getChildByName(zorm::UIFormPortraits::kFrameButton));
    EXPECT_EQ(account().getIconAndIconFrameInfo().currentFrame, 2);
}

TEST_F(AccountTest, TheGreetingKeepsTheNameItShowsAndEndsForGood) {
    script("/rank/upNickName", {200, R"({"status":1,"error":""})"});
    account().setLocalNickname("Bartholomew the Brave");
    GameData::getInstance().setIsFirstEnterMap(true);
    auto* greeting =
        zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormRegister>(zorm::UIFormRegister::kForm, false);
    ASSERT_NE(greeting, nullptr);
    seconds(1.0f);
    EXPECT_EQ(greeting->enteredName(), "Bartholome...");
    auto* box = greeting->getChildByName<zq::UIEditBox>(zorm::UIFormRegister::kNameBox);
    ASSERT_NE(box, nullptr);
    box->setText("Zo\xC3\xAB&\"Co");
    tap(greeting->getChildByName(zorm::UIFormRegister::kConfirmButton));
    EXPECT_EQ(account().getLocalRecord().nickname, "Zo\xC3\xAB&\"Co");
    EXPECT_EQ(eng::KeyValueStore::getInstance().getStringForKey("NickName"), "Zo\xC3\xAB&\"Co");
    EXPECT_FALSE(GameData::getInstance().isFirstEnterMap());
    const auto sent = server_.seen();
    auto post = std::find_if(sent.begin(), sent.end(), [](const auto& s) { return s.path == "/rank/upNickName"; });
    ASSERT_NE(post, sent.end());
    EXPECT_EQ(post->params.find("nick")->second, "Zo\xC3\xAB&\"Co");
    EXPECT_EQ(post->params.find("uid")->second, "device1");
    seconds(1.0f);
    EXPECT_FALSE(popup(zorm::UIFormRegister::kForm));
}

} // namespace
