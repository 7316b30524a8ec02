#include "Classes/app/ConnectServices.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/RuntimeConfigManager.h"
#include "Classes/app/Scenes.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"
#include "Classes/features/mail/MailSystem.h"
#include "Classes/features/streak/StreakManager.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/Network.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/net/stats/UserTagManager.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/OperateBookManager.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/UIFormStandby_B.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"

namespace {

using Reply = std::function<void(int, const std::string&)>;

// The game API client's callbacks hand over the HTTP status and the body only.
Network::Callback replyOf(Reply reply) {
    return [reply = std::move(reply)](eng::HttpClient&, const eng::HttpResponse& response) {
        if (reply)
            reply(static_cast<int>(response.code), response.body);
    };
}

void connectNetwork() {
    auto& slots = seam::network();
    slots.statsIds = [] {
        auto config = Network::getInstance().getAppConfig();
        return seam::Network::StatsIds{config.appId, config.userId, config.gameVersion};
    };
    slots.post = [](const std::string& url, const std::string& body) {
        Network::getInstance().send(url, body, "", nullptr);
    };
    slots.getTime = [](Reply reply) { Network::getInstance().getTime(replyOf(std::move(reply))); };
    slots.loadPaymentData = [](int kind, Reply reply) {
        Network::getInstance().loadPaymentData(kind, replyOf(std::move(reply)));
    };
    slots.downloadImage = [](const std::string& url, Reply reply) {
        Network::getInstance().downloadImage(url, replyOf(std::move(reply)));
    };
    slots.resquestActConfig = [](const std::string& tags, Reply reply) {
        Network::getInstance().resquestActConfig(tags, replyOf(std::move(reply)));
    };
}

// The level's dialogs leave through the game states and the loading scene.
void connectPlayScenes() {
    auto& slots = play::scenes();
    slots.setGameState = [](play::State state) {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(state), false, {});
    };
    slots.enterToNextScene = [](std::function<void()> continuation, play::NextScene next) {
        zorm::RuntimeConfigManager::getInstance().enterToNextScene(std::move(continuation), static_cast<int>(next));
    };
}

void connectStatistics() {
    DcUtil::installSeams();
    // The level statistics embed the record of the level's play.
    stats::hooks().playRecordJson = [] { return game::OperateBookManager::sharedInstance().text(); };
}

void connectSound() {
    auto& slots = seam::soundManager();
    slots.isMusicOn = [] { return zq::SoundManager::getInstance().isMusicCanPlay(); };
    slots.isSoundOn = [] { return zq::SoundManager::getInstance().isSoundCanPlay(); };
    slots.setMusicOn = [](bool on) { zq::SoundManager::getInstance().setMusicCanPlay(on); };
    slots.setSoundOn = [](bool on) { zq::SoundManager::getInstance().setSoundCanPlay(on); };
}

void connectUI() {
    auto& ui = zq::UIManager::getInstance();
    ui.setNotchQuery([] { return bridge::host().hasNotch(); });
    // The editor actions' form hooks are installed by the UI manager itself when it starts.
    auto& hooks = seam::ui::hooks();
    hooks.refresh = [](const std::string& name, bool deferred) {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(name, deferred);
    };
    hooks.openPopup = [](const std::string& form) { zq::UIManager::getInstance().popUpFormByName(form, true); };
    // Scene-bound caches (video players) add their scene-reset hooks when they arrive; the tutorial runner is
    // cleared by the UI manager itself.

    // While a tutorial runs, new lists start paused and the back key does nothing.
    auto tutorialRunning = [] { return zq::TeachManager::getInstance().isTeachRunning(); };
    zq::UIListView::isTutorialRunning = tutorialRunning;
    zorm::CommonTools::getInstance().backKeyManager().queries().tutorialRunning = tutorialRunning;

    // Which level has which tutorial comes from the run data's tutorial table; read at each question, since the
    // run data is built after the services are connected. Without the table no level has one.
    auto& guide = GuideManager::getInstance()->sources();
    auto teach = [] {
        return zorm::RunDataManager::getInstance().getRunData<zorm::RDTeachData>(zorm::RunDataManager::TEACH);
    };
    guide.levelTeachIndex = [teach](int level) {
        const auto* t = teach();
        return t ? t->getLevelTeachIndex(level) : zorm::RDTeachData::kNone;
    };
    guide.itemTeachIndex = [teach](int level) {
        const auto* t = teach();
        return t ? t->getItemTeachIndex(level) : zorm::RDTeachData::kNone;
    };
    guide.itemTeachItem = [teach](int level) {
        const auto* t = teach();
        return t ? t->getItemTeachItem(level) : int(GamePropsType_None);
    };
    guide.systemTeachIndex = [teach](const std::string& tag) {
        const auto* t = teach();
        return t ? t->getSystemTeachIndex(tag) : zorm::RDTeachData::kNone;
    };
    guide.systemTeachPassLevel = [teach](const std::string& tag) {
        const auto* t = teach();
        return t ? t->getSystemTeachPassLevel(tag) : 0;
    };
    guide.unlockedLevel = [] { return LevelManager::getInstance().getUnlockLevelId(); };
}

void connectPayments() {
    seam::paymentLogic().setPayIDEnable = [](int payId, bool enabled) {
        PaymentLogic::getInstance().setPayIDEnable(payId, enabled);
    };
    stats::hooks().totalPayment = [] { return static_cast<double>(PaymentLogic::getInstance().getTotalPayCount()); };
}

void connectPlayerStanding() {
    auto& standing = net::playerData();
    standing.unlockedLevel = [] { return LevelManager::getInstance().getUnlockLevelId(); };
    standing.coins = [] { return GameData::getInstance().getGold(); };
    standing.hasPaid = [] { return GameData::getInstance().isPay(); };
}

// The catalogue's own day reset runs first; then what it does for the services it does not own.
void newDayOfLevels() {
    // SignInManager's daily flag (the sign-in) is set here when the sign-in arrives.
    // The catalogue loads before the ad service reads its flags, so the stored flag is the one to look at.
    if (eng::KeyValueStore::getInstance().getBoolForKey(ADs::kFirstShowFullKey, false))
        ADs::getInstance().setIsFirstShowFull(false);
}

void connectLevels() {
    auto& levels = LevelManager::getInstance();
    levels.setLevelCountSource([] {
        auto* general =
            zorm::RunDataManager::getInstance().getRunData<zorm::RDGeneralData>(zorm::RunDataManager::GENERAL);
        return general ? general->getGeneralData().value18 : 0;
    });
    levels.setNewDayHook(newDayOfLevels);

    auto& slots = seam::levelManager();
    slots.getUnlockLevelId = [] { return LevelManager::getInstance().getUnlockLevelId(); };
    slots.getSelectLevelId = [] { return LevelManager::getInstance().selectedLevel(); };
    slots.getNowBattleType = [] { return static_cast<int>(LevelManager::_nowBattleType); };
}

void connectBackKey() {
    zorm::FormScene::funcForBack = [] { return zorm::CommonTools::getInstance().funcForBack(); };
    // tutorialRunning is connected with the UI above; levelReadyForPause is installed by the play layer while a
    // level is shown.
}

// The level the play screen runs, and where a level goes whose next form is not in this build: the map.
void connectPlay() {
    // The map and the features open the pre-level dialog by name; the dialog's class initialises it.
    zorm::standby::initSlot() = [](zq::UIBase* form, int level, int mode) {
        if (auto* standby = dynamic_cast<zorm::UIFormStandby_B*>(form))
            standby->initWithLevelId(level, mode);
    };
    GamePlayLayer::levelFactory() = makeControllerLevel;
    GamePlayLayer::leaveToMap() = [] {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), false, {});
    };
}

// The user tags keep one time: the first start, then each purchase; the days without a purchase count from it.
void connectUserTags() {
    auto& tags = seam::userTagManager();
    tags.isPayUser = [] { return UserTagManager::getInstance().isPayUser(); };
    tags.purchased = [] {
        auto& user = UserTagManager::getInstance();
        user.firstSeenTime = static_cast<int32_t>(eng::clock::nowSeconds());
        user.checkUserTag();
    };
    tags.save = [] { UserTagManager::getInstance().save(); };
    tags.lastPayTime = [] { return static_cast<int64_t>(UserTagManager::getInstance().firstSeenTime); };
}

// The avatar frames that rewards unlock, and the portrait and frame that the avatar node draws.
// The mailbox: the behaviour store keeps its mails, and the title bars show a mark while any wait.
void connectMail() {
    auto& hooks = stats::hooks();
    hooks.mails = [] {
        std::vector<stats::StoredMail> mails;
        for (const auto& mail : MailSystem::getInstance().userMails())
            mails.push_back({mail.flag, mail.rewards});
        return mails;
    };
    hooks.setMails = [](std::vector<stats::StoredMail> stored) {
        std::vector<MailSystem::UserMail> mails;
        for (auto& mail : stored)
            mails.push_back({mail.flag, std::move(mail.rewards)});
        MailSystem::getInstance().setUserMails(std::move(mails));
    };
    zorm::TitleNode::sources().mailWaiting = [] { return MailSystem::getInstance().hasMail(); };
    // The title bar's shop button counts toward the shop's opening statistics.
    zorm::TitleNode::sources().shopPressed = [] {
        using Type = zorm::UserBehaviorAnalyze::CombinationEventType;
        auto& stats = zorm::UserBehaviorAnalyze::getInstance();
        for (Type type : {Type::ShopShown2, Type::ShopShown3, Type::ShopShown5})
            stats.combinationEvent(type);
    };
}

void connectFirstVictory() {
    auto& slots = seam::firstVictoryManager();
    slots.runTimeCutdown = [] { FirstVictoryManager::getInstance().runTimeCutdown(); };
    slots.reset = [] { FirstVictoryManager::getInstance().reset(); };
    slots.countWin = [](bool newestLevel, int battleType) {
        return FirstVictoryManager::getInstance().countWin(newestLevel, battleType);
    };
}

void connectStreak() {
    auto& slots = seam::streakManager();
    slots.isStreakOpen = [] { return StreakManager::getInstance().isStreakOpen(); };
    slots.isStreakState = [] { return StreakManager::getInstance().isStreakState(); };
    slots.streak = [] { return StreakManager::getInstance().streak(); };
    slots.checkStreakForWin = [] { StreakManager::getInstance().checkStreakForWin(); };
    slots.checkStreakForBreak = [] { StreakManager::getInstance().checkStreakForBreak(); };
    slots.getStreakGift = [] { return StreakManager::getInstance().getStreakGift(); };
    slots.movesChange = [](int levelId) { return StreakManager::getInstance().movesChange(levelId); };
}

void connectProfile() {
    auto& slots = seam::dataServerManager();
    slots.setHeadIconFramesUnlock = [](int frame) {
        zorm::DataServerManager::getInstance().setHeadIconFramesUnlock(frame);
    };
    slots.isHeadIconFramesUnlock = [](int frame) {
        return zorm::DataServerManager::getInstance().isHeadIconFramesUnlock(frame);
    };
    zorm::CommonTools::getInstance().setAvatarSource([] {
        const auto& avatar = zorm::DataServerManager::getInstance().getIconAndIconFrameInfo();
        return zorm::CommonTools::Avatar{avatar.currentIcon, avatar.currentFrame, ""};
    });
}

} // namespace

void connectServices() {
    // In the order the preload brings the services up: the network and statistics (step 0), sound (1), the UI (2-3),
    // payments and the player's standing (4), the levels (5), the back key (7; the ad service connects itself
    // there), the mail and the account (7-8), the user tags, the remote records and the live features (9). A slot
    // whose service has not arrived is named where it goes, with that service.
    connectNetwork();
    connectStatistics();
    connectSound();
    connectUI();
    connectPayments();
    connectPlayerStanding();
    connectLevels();
    connectBackKey();
    connectPlay();
    connectPlayScenes();
    connectMail();
    // seam::missionSystem(): the missions (MissionSystem).
    connectProfile();
    // zorm::UIFormCover::account(): the account service's log-in and cloud save (DataServerManager).
    connectUserTags();
    // seam::userProperties(): the remote records connect their own slots once loaded (preload step 9).
    // seam::eventManager(): the weekly tower event (EventManager).
    // seam::newBattlePassManager(): the battle pass (NewBattlePassManager).
    // seam::activity2Manager(): the dice event and the counted activities (Activity2Manager).
    connectFirstVictory();
    connectStreak();
    // seam::challengeEventManager(): the challenge (ChallengeEventManager).
    // seam::teamPointSystem() and stats::hooks().addScoreUseProp: team points (TeamPointSystem).
    // seam::reelPackSystem(): the reel pack (ReelPackSystem).
    // seam::chapterSystem(): the episode race (ChapterSystem).
    // seam::roadGiftManager(): road gifts on the map (RoadGiftManager).
    // BoardHost: the play screen installs its own host while a level is shown.
}
