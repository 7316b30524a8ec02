/*
 * Builds a running game for each feature test and takes it down again. SetUp goes from the base
 * fixture to the host, the data tables, the UI with its forms, a scene, the levels and last the
 * mailbox, because later steps use what earlier ones loaded. The managers are singletons that
 * outlive a test, so SetUp and TearDown both clear state in them. restartGame stands for closing
 * and reopening the game in the middle of a test, and the small helpers run frames and read
 * pop-ups, labels and sent events.
 */
#pragma once
// The meta features over the real game: player data on a scratch database with a fixed clock (GameTest), the built
// editor tables, layouts, widgets and editor actions, the feature forms registered, 300 levels with the player at
// level 40, and the behaviour store holding the mailbox. `seconds` runs the director on the game's clock.

#include "GameFixture.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"
#include "Classes/features/firstvictory/UIFormFirstVictory.h"
#include "Classes/features/mail/MailSystem.h"
#include "Classes/features/notices/UIFormStandbyEnterItem.h"
#include "Classes/features/notices/UIFormUpNotice.h"
#include "Classes/features/rewardpopup/UIFormMailTip.h"
#include "Classes/features/streak/UIFormStreakOp.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/zormCore/component/action/PlimoActionCreater.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIWidgets.h"
#include "engine/action/Actions.h"
#include "engine/core/Missing.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qbfeatures {

// Handed to the level manager as its level count, so the tests do not depend on how many levels
// the assets hold.
inline constexpr int kLevels = 300;
inline constexpr int kPlayerLevel = 40;

// The test host, also keeping the analytics events sent to it ("name params").
class RecordingHost : public qbgame::TestHost {
public:
    // Keeps a plain pointer to the caller's list and does not own it, so the list must live as
    // long as events can arrive.
    RecordingHost(std::map<int, std::string>* config, std::vector<std::string>* events)
        : TestHost(config), events_(events) {}
    void trackEvent(const std::string& name, const std::string& params) override {
        // The space is added even when params is empty, so an event without params is stored as
        // its name followed by a space.
        events_->push_back(name + " " + params);
    }

private:
    std::vector<std::string>* events_;
};

// Derived fixtures call this SetUp first and their own cleanup before this TearDown, since
// registering forms and sending mails need the managers prepared here.
class FeatureTest : public qbgame::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Replaces the host after the base set-up, so events are recorded from this point on.
        bridge::setHost(std::make_unique<RecordingHost>(&hostConfig_, &hostEvents_));
        auto& director = eng::Director::getInstance();
        // Frame and design size are the same, so layout positions need no scaling when tests tap
        // at them.
        director.getView().setFrameSize({720, 1280});
        director.getView().setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FixedWidth);
        // The file names below are relative and are found through this path, so it has to be set
        // before the first load.
        eng::files::setSearchPaths({QB_BUILT_ASSETS});
        zq::EditorDataManager::getInstance().initGameDataWithFile("gamedata.bin");
        zq::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
        zorm::RunDataManager::getInstance().initDatas();
        auto& ui = zq::UIManager::getInstance();
        // The UI manager may still hold the scene and layouts of the test before; both are dropped
        // before the layouts are loaded again.
        ui.forgetScene();
        ui.resetLayoutData();
        ui.initUIDataWithFile("UI/uiform.bin");
        ui.initUIControlDataWithFile("UI/uicontrol.bin");
        zq::registerUIWidgets();
        zq::PlimoActionDataManager::getInstance().initWithFile("gameaction.bin");
        zq::PlimoActionCreater::getInstance().init();
        // Pop-ups are opened by name, so these forms must be registered before a test or a feature
        // asks for one.
        form<zorm::UIFormMailTip>(zorm::UIFormMailTip::kForm);
        form<zorm::UIFormFirstVictory>(zorm::UIFormFirstVictory::kForm);
        form<zorm::UIFormStreakOp>(zorm::UIFormStreakOp::kForm);
        form<zorm::UIFormStandbyEnterItem>(zorm::UIFormStandbyEnterItem::kForm);
        form<zorm::UIFormUpNotice>(zorm::UIFormUpNotice::kForm);
        scene_ = eng::Scene::create();
        director.runWithScene(scene_.get());
        ui.initUISystem(scene_.get());
        // One frame lets the director take up the new scene before the test begins.
        director.tick();
        eng::missing::clear();
        auto& levels = LevelManager::getInstance();
        // The source is set before load, so the count is already there if loading asks for it.
        levels.setLevelCountSource([] { return kLevels; });
        levels.load();
        levels.setCurrentLevel(kPlayerLevel);
        levels.setSelectedLevel(kPlayerLevel);
        LevelManager::_nowBattleType = 0;
        // The hooks come before the behaviour store's init, which hands stored mails over through
        // them.
        connectMailbox();
        zorm::UserBehaviorAnalyze::getInstance().init();
        MailSystem::getInstance().reset();
        MailSystem::getInstance().load();
    }
    void TearDown() override {
        // The UI lets go of the scene before the fixture releases it, so the manager is not left
        // pointing into a destroyed scene.
        zq::UIManager::getInstance().forgetScene();
        scene_ = nullptr;
        eng::Director::getInstance().reset();
        stats::resetStatsHooks();
        MailSystem::getInstance().reset();
        zorm::UserBehaviorAnalyze::getInstance().reset();
        // An empty function removes the lambda set by SetUp, so the count of 300 does not reach
        // later tests.
        LevelManager::getInstance().setLevelCountSource({});
        zorm::TitleNode::sources() = {};
        eng::files::setSearchPaths({});
        // The base goes last, as the resets above still work on the game it set up.
        GameTest::TearDown();
    }

    // A new run: the database reopened, player data and the behaviour store (with the mailbox) read again.
    void restartGame() {
        restart();
        // The new run's screen.
        auto& ui = zq::UIManager::getInstance();
        // As in TearDown, the UI forgets the old scene first, because the assignment below drops
        // the fixture's hold on it. Registered forms and mailbox hooks are not set again here.
        ui.forgetScene();
        scene_ = eng::Scene::create();
        eng::Director::getInstance().runWithScene(scene_.get());
        ui.initUISystem(scene_.get());
        eng::Director::getInstance().tick();
        zorm::UserBehaviorAnalyze::getInstance().reset();
        // The mailbox is reset and loaded before the store's init, which then fills it with the
        // stored mails. In the other order the reset would throw away what init had just restored.
        MailSystem::getInstance().reset();
        MailSystem::getInstance().load();
        zorm::UserBehaviorAnalyze::getInstance().init();
    }

    // Registers a form class under one name for both keys. The cast gives the lambda the base
    // pointer type that the UI manager expects, so Form must derive from zq::UIBase.
    template <class Form>
    static void form(const char* name) {
        zq::UIManager::getInstance().registUICustomControlCreateFunc(
            name, name,
            [](zq::CustomControlCreateFuncParameters p) { return static_cast<zq::UIBase*>(Form::create(p)); });
    }
    static void connectMailbox() {
        // Copies each mail, flag and rewards, into the store's own type. The mail system is looked
        // up at the time of the call, so the hook stays usable across a restart.
        stats::hooks().mails = [] {
            std::vector<stats::StoredMail> mails;
            for (const auto& mail : MailSystem::getInstance().userMails())
                mails.push_back({mail.flag, mail.rewards});
            return mails;
        };
        // The way back: the list arrives by value, so its rewards can be moved out, and the result
        // replaces the whole mailbox instead of being added to it.
        stats::hooks().setMails = [](std::vector<stats::StoredMail> stored) {
            std::vector<MailSystem::UserMail> mails;
            for (auto& mail : stored)
                mails.push_back({mail.flag, std::move(mail.rewards)});
            MailSystem::getInstance().setUserMails(std::move(mails));
        };
    }
    // Opens an activity tag for that many seconds in season 1.
    static void openActivity(const std::string& tag, int seconds, int season = 1) {
        // Plays the server's reply instead of setting state directly. For tag "a" and 60 seconds
        // the data entry is {"tag":"a","ttl":60,"season":1}. The tag goes in without escaping, so
        // it must not contain quotes or backslashes.
        ActConfig::getInstance().onReply(ActConfig::kStartTags, 200,
                                         R"({"status":1,"msg":"","data":[{"tag":")" + tag + R"(","ttl":)" +
                                             std::to_string(seconds) + R"(,"season":)" + std::to_string(season) +
                                             "}]}");
    }
    // Counts 60 frames to the second plus one, so the run goes just past the time asked for: 3.5
    // gives 210 + 1 = 211 frames.
    static void seconds(float s) { ticks(int(s * 60.0f) + 1); }
    static zq::UIBase* popup(const std::string& name) { return zq::UIManager::getInstance().getPopUpForm(name); }
    // Also answers false when the owner is null or has no element of that name, so a check for
    // false does not prove that the element exists.
    static bool shown(zq::UIBase* owner, const std::string& name) {
        zq::UIBase* element = owner ? owner->getChildByName(name) : nullptr;
        return element && element->isVisible();
    }
    static std::string text(zq::UIBase* owner, const std::string& name) {
        auto* label = owner ? owner->getChildByName<zq::UILabelBase>(name) : nullptr;
        // The marker keeps a label that was not found apart from one whose text is empty.
        return label ? label->getString() : "<no label>";
    }

    bool sent(const std::string& event) const {
        // Compares the whole stored text, so the event must be given with its params exactly as
        // sent; a bare name does not match.
        return std::find(hostEvents_.begin(), hostEvents_.end(), event) != hostEvents_.end();
    }

    // Holds a reference to the running scene, replaced by restartGame and released in TearDown.
    eng::Ptr<eng::Scene> scene_;
    // restartGame does not clear this list, so events sent before a restart can still be found
    // after it.
    std::vector<std::string> hostEvents_;
};

} // namespace qbfeatures
