#include "Classes/app/ConnectServices.h"

#include "Classes/app/GameStateManager.h"
#include "Classes/app/RuntimeConfigManager.h"
#include "Classes/app/Scenes.h"
#include "Classes/app/UIFormCover.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/events/daily/DailyEventMapManegr.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/dice/DicePopups.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/events/richroad/RichRoadSystem.h"
#include "Classes/events/tab/EventListViewNode.h"
#include "Classes/events/timed/ChallengeEventManager.h"
#include "Classes/events/timed/ChallengeForms.h"
#include "Classes/events/timed/UIFormChipClearing.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/events/tower/UIFormIconFly.h"
#include "Classes/features/account/UIFormDataConflict.h"
#include "Classes/features/account/UIFormPortraits.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"
#include "Classes/features/league/LeagueForms.h"
#include "Classes/features/league/RankSystem.h"
#include "Classes/features/league/UIFormRankTips.h"
#include "Classes/features/mail/MailSystem.h"
#include "Classes/features/mail/MailboxNode.h"
#include "Classes/features/missions/DailyTaskNode.h"
#include "Classes/features/missions/MissionSystem.h"
#include "Classes/features/missions/UIFormTaskTips.h"
#include "Classes/features/notices/UIFormUpNotice.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/features/ranking/RankBoards.h"
#include "Classes/features/roadgift/RoadGiftManager.h"
#include "Classes/features/roadgift/RoadGiftPopups.h"
#include "Classes/features/roadgift/UIFormDailyGift.h"
#include "Classes/features/roadgift/UIFormRoadGift.h"
#include "Classes/features/signin/SignInManager.h"
#include "Classes/features/streak/StreakManager.h"
#include "Classes/features/streak/StreakShow.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/features/team/TeamPointsPopup.h"
#include "Classes/features/team/UIFormTeamAddPoint.h"
#include "Classes/features/wheel/UIFormTurntable.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/map/MapIconSources.h"
#include "Classes/map/MapPopSources.h"
#include "Classes/map/UIFormSideBar.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/Network.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/net/stats/UserTagManager.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/LevelFeatures.h"
#include "Classes/play/LossList.h"
#include "Classes/play/OperateBookManager.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/StandbyMainUINode.h"
#include "Classes/play/UIFormStandby_B.h"
#include "Classes/play/UIFormWinCoin_B.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/code/CDKeyNode.h"
#include "Classes/shop/code/RedeemCode.h"
#include "Classes/shop/items/ReelPackSystem.h"
#include "Classes/shop/items/UIFormPropShop.h"
#include "Classes/shop/store/ShopListViewNode.h"
#include "Classes/shop/video/UIFormDoubleTip.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"
#include "engine/io/Store.h"

#include <optional>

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
    slots.enterLevel = [](std::function<void()> made) {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(play::State::Game), false,
                                                         [made = std::move(made)](eng::Scene* scene) {
                                                             if (made)
                                                                 made();
                                                             return scene;
                                                         });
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

void connectShop() {
    // The reward pop-up offers its doubling video through the double form.
    zorm::UIFormDoubleTip::installDoubleOffer();
    zorm::map::features().shopPage = []() -> zorm::BottomParentNode* { return zorm::ShopListViewNode::create(true); };
    // The map offers the free gift ("watchad") while today's free videos and their wait allow one.
    zorm::map::popSources().freeAdDisplay = [](bool needVideo) { return getFreeAdDisplayEnable(needVideo); };
}

void connectPlayerStanding() {
    auto& standing = net::playerData();
    standing.unlockedLevel = [] { return LevelManager::getInstance().getUnlockLevelId(); };
    standing.coins = [] { return GameData::getInstance().getGold(); };
    standing.hasPaid = [] { return GameData::getInstance().isPay(); };
}

// The catalogue's own day reset runs first; then what it does for the services it does not own.
void newDayOfLevels() {
    // The sign-in's flags of the day live in the behaviour record's every-day values, which start clear each day.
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
    GamePlayLayer::noticeInit() = [](zq::UIBase* form, int kind) {
        if (auto* notice = dynamic_cast<zorm::UIFormUpNotice*>(form))
            notice->initUI(static_cast<zorm::UpNoticeType>(kind));
    };
    // The win form settles the level that was just won: its stars and score as the play screen has them.
    zorm::UIFormWinCoin_B::services().result = [] {
        zorm::WinResult result;
        if (GamePlayLayer* layer = GamePlayLayer::_instance) {
            result.stars = std::max(1, layer->starCount());
            if (LevelController* level = layer->controller())
                result.score = level->score;
        }
        return result;
    };
    GamePlayLayer::leaveToMap() = [] {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), false, {});
    };
}

// The challenge's chips are item kinds 33-37 for the player data; a changed race record clears the race.
void connectChallenge() {
    seam::challengeEventManager().getChipNum = [](int kind) {
        return ChallengeEventManager::getInstance().getChipNum(static_cast<ItemType>(kind));
    };
    // The timed level's end hands its shells to the result form.
    zorm::challenge::initResultSlot() = [](zq::UIBase* form, int shells) {
        if (auto* result = dynamic_cast<zorm::UIFormChipClearing*>(form))
            result->initUI(shells);
    };
    play::levelFeatures().timedResult = [](int shells) { zorm::challenge::openResult(shells); };
}

// The reel pack: the energy timer's second and a new season reach it; the map asks it what to show. It is switched
// off, so both open checks answer false.
void connectReelPack() {
    auto& reels = ReelPackSystem::getInstance();
    seam::reelPackSystem().runTimeCutdown = [&reels] { reels.runTimeCutdown(); };
    seam::reelPackSystem().clear = [&reels] { reels.clear(); };
    auto& pop = zorm::map::popSources();
    pop.reelPackCollectionOpen = [&reels] { return reels.isOpenCollect(); };
    pop.reelPackPaymentOpen = [&reels] { return reels.isOpenPay(); };
    pop.reelPackCounterAhead = [&reels] { return reels.reelCount() > reels.lastReelCount(); };
    pop.reelPackGift = [&reels] { return reels.isLastChance() || reels.getPayTime() > 0; };
}

// A booster that is out, tapped in a level, opens the booster shop for that booster.
void connectBoosterShops() {
    GamePlayLayer::boosterShop() = [](GamePropsType type) { return zorm::UIFormPropShop::open(type) != nullptr; };
}

void connectRace() {
    seam::chapterSystem().clearData = [](bool all) { ChapterSystem::getInstance().clearData(all); };
}

// The daily challenge's tries at the pre-level dialog, and its levels' book at the win form: a won level gives its
// try back, and leaving moves the player on to the next step of the chain.
void connectDaily() {
    auto& standby = StandbyMainUINode::services();
    standby.dailyAttempts = [] {
        auto& daily = DailyEventMapManegr::getInstance();
        return daily.freeTries() + daily.videoTries();
    };
    standby.useDailyAttempt = [] { DailyEventMapManegr::getInstance().minusCount(); };
    standby.dailyGroupId = [] { return DailyEventMapManegr::getInstance().group(); };

    auto& book = zorm::UIFormWinCoin_B::services().daily;
    auto step = [] { return DailyEventMapManegr::getInstance().getUnLockLvNum(); };
    book.settledLevel = [] { return DailyEventMapManegr::getInstance().getLevelCode(); };
    book.stars = [step] { return DailyEventMapManegr::getInstance().getLevelStarCount(step()); };
    book.setStars = [step](int stars) { DailyEventMapManegr::getInstance().setLevelStarCount(step(), stars); };
    book.score = [step] { return DailyEventMapManegr::getInstance().getLevelScore(step()); };
    book.setScore = [step](int score) { DailyEventMapManegr::getInstance().setLevelScore(step(), score); };
    book.won = [](int) { DailyEventMapManegr::getInstance().addEnterCount(); };

    // A daily level lost or left: its losses are booked under its code, and leaving ends the chain's progress.
    auto& losses = loss::services();
    losses.dailyAttemptSpent = [] { return DailyEventMapManegr::getInstance().isLevelEntered(); };
    losses.dailyLevelCode = [] { return DailyEventMapManegr::getInstance().getLevelCode(); };
    losses.resetDailyProgress = [] {
        auto& daily = DailyEventMapManegr::getInstance();
        daily.setUnLockLvNum(0);
        daily.saveData();
        daily.justAdvanced = false;
    };
    book.leave = [step] {
        auto& daily = DailyEventMapManegr::getInstance();
        daily.justAdvanced = true;
        daily.setUnLockLvNum(step() + 1);
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::DailyEvent), false, {});
    };
}

// A main level won: the race counts the newest one, the daily challenge is announced at its level, and the league
// adds the win's points and uploads them.
void connectMainWins() {
    zorm::UIFormWinCoin_B::services().mainLevelWon = [](const zorm::MainLevelWin& win) {
        if (win.newest) {
            ChapterSystem::getInstance().ChapterAddScore();
            DailyEventMapManegr::getInstance().checkNewUnlock(win.unlockedLevel);
            // The missions and the tower announce themselves on the map once the level that opens them is reached.
            if (win.unlockedLevel == MissionSystem::kUnlockLevel)
                MissionSystem::getInstance().introPending = true;
            if (win.unlockedLevel == UserProperties::getInstance().weeklyTower.unlockLevel + 1)
                zorm::EventManager::getInstance().newBadge = true;
        }
        auto& league = RankSystem::getInstance();
        if (RankSystem::isLeagueOpen() && !league.getUserInfo().data.empty()) {
            league.colourBombs = win.colourBombs;
            league.settleWin(win.newest, win.starsGained, win.firstAttempt);
        }
        league.setFristRed(win.unlockedLevel);
    };
}

// What the map shows of the race and the daily challenge, and what looks again at every map entry.
void connectMapFeatures() {
    auto& map = zorm::map::features();
    map.raceFlagLevel = [] { return ChapterSystem::getInstance().flagLevelId(); };
    map.eventNotices.push_back([] { return DailyEventMapManegr::getInstance().newUnlock; });
    map.menuBuilt.push_back([] { RankSystem::getInstance().load(); });
    map.menuBuilt.push_back([] { ChallengeEventManager::getInstance().checkReset(); });
    map.menuBuilt.push_back(
        [] { MissionSystem::getInstance().onMapEntry(LevelManager::getInstance().getUnlockLevelId()); });
    map.eventsPage = []() -> zorm::BottomParentNode* { return zorm::EventListViewNode::create(); };
    zorm::events_tab::openers().enterScene = [](zorm::events_tab::Scene scene, int next) {
        zorm::RuntimeConfigManager::getInstance().enterToNextScene(
            [scene] { zq::GameStateManager::getInstance().setGameState(static_cast<int>(scene), false, {}); }, next);
    };
    // The side bar's marks and its pages of the features: the mailbox, the gift code and the daily tasks.
    auto& bar = zorm::UIFormSideBar::pages();
    bar.mailbox = [] { return MailboxNode::create(); };
    bar.dailyTasks = [] { return DailyTaskNode::create(); };
    bar.mailWaiting = [] { return MailSystem::getInstance().hasMail(); };
    bar.taskRewardWaiting = [] { return MissionSystem::getInstance().checkHasRewardCanGet(); };
    bar.taskHandSeen = [] { MissionSystem::getInstance().setIsAlredyShowHand(true); };
    // A gift code's mail shows at once in an open side bar's mailbox.
    bar.giftCode = [] { return CDKeyNode::create(); };
    zorm::redeem::mailboxChanged() = [] {
        if (auto* side = zq::UIManager::getInstance().getPopUpFormTo<zorm::UIFormSideBar>(zorm::UIFormSideBar::kForm))
            side->refreshMailbox();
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
    loss::services().newestLevelLost = [] {
        auto& user = UserTagManager::getInstance();
        ++user.newestLevelFails;
        user.newestLevelWins = 0;
        user.save();
    };
}

// Daily missions: the reports of player data, payments and the board, and what the win form lists.
void connectMissions() {
    seam::missionSystem().changeMissionTypeFinish = [](int type, int index, int amount) {
        return MissionSystem::getInstance().changeMissionTypeFinish(type, index, amount);
    };
    auto& missions = MissionSystem::getInstance();
    auto& win = zorm::UIFormWinCoin_B::services();
    win.missionsActive = [&missions] { return missions.isActive(); };
    win.takeCollectedPieces = [&missions] { return missions.takeCollectedShown(); };
    win.takeMissionCompleted = [&missions] { return missions.takeNewCompletion(); };
    win.openTaskTips = [](int type, int amount) { zorm::UIFormTaskTips::openFor(type, amount); };
    loss::services().openTaskTips = [](int type, int amount) { zorm::UIFormTaskTips::openFor(type, amount); };
    // A piece removed counts at once, so a level left or lost keeps what it collected. Only the piece of the
    // collecting mission is reported, so other removals store nothing.
    play::levelFeatures().collectPiece = [&missions](CandyAndTargetID kind) {
        if (missions.getMissionByGroupIndes(0).definition.targetPiece != kind)
            return;
        missions.collectEle(MissionSystem::Collect, kind, 1);
        missions.changeMissionTypeFinish(MissionSystem::Collect, MissionSystem::CollectReport, 1);
    };
    loss::services().takeMissionTips = [&missions] {
        missions.takeNewCompletion();
        return missions.takeCollectedShown();
    };
    StandbyMainUINode::services().missionRewardWaiting = [&missions] { return missions.checkHasRewardCanGet(); };
    zorm::UIFormWinCoin_B::services().completedMissionGroups = [] {
        int groups = 0;
        for (const auto& mission : MissionSystem::getInstance().getTodayMissionsToVector())
            if (mission.done && !mission.rewardTaken)
                ++groups;
        return groups;
    };
}

// The battle pass: its second of the season, the purchase of the paid pass and the season callbacks.
void connectBattlePass() {
    auto& slots = seam::newBattlePassManager();
    auto& pass = NewBattlePassManager::getInstance();
    slots.runTimeCutdown = [&pass] { pass.runTimeCutdown(); };
    slots.setPaidAndSave = [&pass] { pass.onPassBought(); };
    slots.setPassKind = [&pass](int kind) { pass.setVariant(kind == 1); };
    slots.resetBattlePass = [&pass] { pass.resetBattlePass(); };
    slots.checkNowBattlePassInfo = [&pass] { pass.checkNowBattlePassInfo(); };
    play::levelFeatures().newestLevelWon = [&pass] { pass.onNewestLevelWon(); };
    // The revive offer sells the paid pass while it is on and not bought.
    loss::services().giftPackOnSale = [&pass] { return pass.isBattlePassEnable() && !pass.paid; };
    loss::services().giftPackBought = [&pass] { pass.onPassBought(); };
}

// The revival wheel: the revive offer's video button opens it, and marks the free spin while one is due.
void connectRevivalWheel() {
    loss::services().openRevivalWheel = [] {
        return zq::UIManager::getInstance().popUpFormByName(zorm::UIFormTurntable::kForm, false) != nullptr;
    };
    loss::services().freeSpinDue = [] { return eng::clock::nowSeconds() > GameData::getInstance().getFreeSpinTime(); };
}

// Team points: the second of the season, the catch-up after the activity reply, a new season, and boosters used.
void connectTeamPoints() {
    auto& slots = seam::teamPointSystem();
    auto& team = TeamPointSystem::getInstance();
    slots.runTimeCutdown = [&team] { team.runTimeCutdown(); };
    slots.aiPoint = [&team](int seconds) { team.aiPoint(seconds); };
    slots.clear = [&team] { team.clear(); };
    stats::hooks().addScoreUseProp = [&team](int) { team.addScoreUseProp(); };
    // A win's tasks are added quietly and shown together in one pop-up.
    auto& win = zorm::UIFormWinCoin_B::services();
    win.teamOpen = [&team] { return team.isOpen(); };
    win.teamCompleted = [&team] { return team.isCompleted(); };
    win.addTeamScore = [&team](int task) { team.addScore(task, false); };
    win.openTeamPoints = [](const std::vector<int>& tasks) { team_popup::open(tasks); };
    team_popup::init() = [](const std::vector<int>& tasks) {
        if (auto* form = zq::UIManager::getInstance().getPopUpFormTo<zorm::UIFormTeamAddPoint>(team_popup::kFormName))
            form->initUI(tasks);
    };
}

// Road gifts: saved with the player data, and the chests the map's level buttons show.
void connectRoadGifts() {
    auto& gifts = RoadGiftManager::getInstance();
    seam::roadGiftManager().save = [&gifts] { gifts.save(); };
    auto& map = zorm::map::features();
    map.roadGiftRunning = [&gifts] { return gifts.isShowing(); };
    map.roadGiftStart = [&gifts] { return gifts.timestamp(); };
    map.roadGifts = [&gifts] {
        std::vector<zorm::map::RoadGiftEntry> entries;
        for (const auto& gift : gifts.gifts())
            entries.push_back({gift.level, gift.flag});
        return entries;
    };
    map.roadGiftTimeOver = [&gifts](int kind) {
        gifts.makeTodayRoadLevelGiftTimeOver(kind);
        seam::ui::refresh("RoadGiftUIRefresh");
    };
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
    auto& losses = loss::services();
    losses.streakOpen = [] { return StreakManager::getInstance().isStreakOpen(); };
    losses.streakCount = [] { return StreakManager::getInstance().streak(); };
    losses.checkStreakForBreak = [] { StreakManager::getInstance().checkStreakForBreak(); };
    losses.streakShow = [](bool big) -> eng::Node* { return StreakShow::create(big); };
}

void connectProfile() {
    auto& slots = seam::dataServerManager();
    slots.setHeadIconFramesUnlock = [](int frame) {
        zorm::DataServerManager::getInstance().setHeadIconFramesUnlock(frame);
    };
    slots.isHeadIconFramesUnlock = [](int frame) {
        return zorm::DataServerManager::getInstance().isHeadIconFramesUnlock(frame);
    };
    slots.setLevelScoreToRank = [](int level, int score) {
        zorm::RankBoards::getInstance().setLevelScoreToRank(level, score);
    };
    zorm::CommonTools::getInstance().setAvatarSource([] {
        const auto& account = zorm::DataServerManager::getInstance();
        const auto& avatar = account.getIconAndIconFrameInfo();
        return zorm::CommonTools::Avatar{avatar.currentIcon, avatar.currentFrame, account.ownPicturePath()};
    });
}

// The account: the cover's log-in, the cloud save after wins, losses and purchases, and what the login and the taking
// of a cloud record need of the level catalogue, the payments, the scenes and the forms.
void connectAccount() {
    using zorm::DataServerManager;
    auto account = []() -> DataServerManager& { return DataServerManager::getInstance(); };
    seam::dataServerManager().synchronizeToCloud = [account] { account().synchronizeToCloud(nullptr); };
    auto& cover = zorm::UIFormCover::account();
    cover.lastLoginSuccess = [account] { return account().isLastLoginSuccess(); };
    cover.initLoginForRestart = [account] { account().initLoginForRestart(); };
    cover.logout = [account] { account().logout(); };
    cover.avatarPath = [account] { return account().ownPicturePath(); };
    cover.nickname = [account] {
        const std::string& social = account().getOwnSocialInfo().name;
        return DataServerManager::formatNickname(social.empty() ? account().getLocalRecord().nickname : social, 10);
    };
    cover.hasFbGift = [account] { return account().getLocalRecord().hasFBGift; };

    auto& world = zorm::accountWorld();
    auto levels = []() -> LevelManager& { return LevelManager::getInstance(); };
    world.unlockLevelId = [levels] { return levels().getUnlockLevelId(); };
    world.levelStars = [levels] { return levels().getLevelStars(); };
    world.levelScores = [levels] { return levels().getLevelScores(); };
    world.levelCount = [levels] { return levels().levelCount(); };
    world.takeLevels = [levels](int reached, const std::vector<int8_t>& stars, const std::vector<int32_t>& scores) {
        levels().takeProgress(reached, stars, scores);
        levels().save();
    };
    world.firstGiftCanShow = [](int payId) -> std::optional<bool> {
        auto& payments = PaymentLogic::getInstance();
        if (!payments.hasFirstGiftInfo(payId))
            return std::nullopt;
        return payments.getFirstGiftInfo(payId).canShow;
    };
    world.setFirstGiftCanShow = [](int payId, bool show) {
        PaymentLogic::getInstance().setFirstGiftCanShow(payId, show);
    };
    world.savePayments = [] { PaymentLogic::getInstance().save(); };
    world.afterCloudTaken = [] {
        RichRoadSystem::instance().refreshData();
        ChapterSystem::getInstance().clearData(false);
    };
    world.coverCheckLogin = [] {
        auto* form = zq::UIManager::getInstance().getFormByNameTo<zorm::UIFormCover>(zorm::UIFormCover::kForm);
        if (!form)
            return false;
        form->checkLogin();
        return true;
    };
    world.rebuildMap = [] {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), false, {});
    };
    world.clearUiBusy = [] { zorm::CommonTools::getInstance().setBusy(false); };
    world.showConflict = [](std::function<void(bool)> decided, std::function<void()> cancelled) {
        auto* dialog = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormDataConflict>(
            zorm::UIFormDataConflict::kForm, true);
        if (!dialog)
            return false;
        dialog->initUI(std::move(decided), std::move(cancelled));
        return true;
    };
    // The title bar's picture opens the player's profile by its click action; the profile's avatar button opens the
    // avatar picker.
    // The leaderboards: the boards read the account's friends and request flags, and the login drives the boards.
    auto& boards = zorm::rankWorld();
    boards.friends = [] { return zorm::DataServerManager::getInstance().getFriends(); };
    boards.needFlag = [](int flag) {
        return zorm::DataServerManager::getInstance().getNeedRequestFuncFlag(
            static_cast<zorm::DataServerManager::NeedRequestType>(flag));
    };
    boards.setNeedFlag = [](int flag, bool value) {
        zorm::DataServerManager::getInstance().setNeedRequestFuncFlags(
            static_cast<zorm::DataServerManager::NeedRequestType>(flag), value, true);
    };
    world.resetRankCaches = [] { zorm::RankBoards::getInstance().resetCaches(); };
    world.postToAllRank = [] { zorm::RankBoards::getInstance().postToAllRank(); };
    world.refreshBoards = [] {
        auto& ranks = zorm::RankBoards::getInstance();
        ranks.requestRankRecordCount();
        ranks.pullFromAllRank(true, nullptr);
    };
    world.downloadAvatars = [](bool own) {
        auto& ranks = zorm::RankBoards::getInstance();
        ranks.downloadIcon(false, true);
        if (own)
            ranks.downloadIcon(true, true);
    };
}

// The weekly tower: the energy and the week's wipe for player data and the server clock, the tower level's entry in
// the pre-level dialog, its win in the win form, and the way into its scene.
void connectTower() {
    using zorm::EventManager;
    auto tower = []() -> EventManager& { return EventManager::getInstance(); };
    auto& slots = seam::eventManager();
    slots.getEventEnergy = [tower] { return tower().eventEnergy; };
    slots.setEventEnergy = [tower](int energy) { tower().setEventEnergy(energy); };
    slots.save = [tower] { tower().save(); };
    slots.checkEventNeedRefresh = [tower] { tower().checkEventNeedRefresh(); };

    auto& standby = StandbyMainUINode::services();
    // The dialog asks by the tower level's 0-based id; each stage owns twenty consecutive ids.
    standby.eventDifficulty = [tower](int levelIndex) {
        return tower().getEventData(levelIndex / EventManager::kLevelsPerStage).difficulty;
    };
    standby.setEventLevel = [tower](int levelId) { tower().curLevelId = levelId; };
    standby.eventStarted = [tower] { tower().levelStarted(); };
    auto& losses = loss::services();
    losses.eventLevelCode = [tower] { return tower().getLevelCode(); };
    losses.eventDifficulty = [tower] { return tower().getEventData(tower().getUnlockStage() - 1).difficulty; };

    // The win form asks for the stage once, first; booking the win moves the tower on, so the rest reads the stage
    // that was settled.
    auto& book = zorm::UIFormWinCoin_B::services().tower;
    auto stage = [tower] { return tower().settlingStage(); };
    book.settledLevel = [tower] { return tower().beginSettlement(); };
    book.stars = [tower, stage] { return tower().getLevelStarCount(stage()); };
    book.setStars = [tower](int stars) { tower().recordWinStars(stars); };
    book.score = [tower, stage] { return tower().getLevelScore(stage()); };
    book.setScore = [tower, stage](int score) { tower().setLevelScore(stage(), score); };
    book.rewardFactor = [tower, stage] { return tower().getEventData(stage() - 1).difficulty + 1; };
    book.won = [tower](int) { tower().bookWin(); };
    book.leave = [] {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::Event), false, {});
    };

    zorm::tower::openers().enterScene = [] {
        LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::WeekEvent);
        zorm::RuntimeConfigManager::getInstance().enterToNextScene(
            [] { zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::Event), false, {}); },
            zorm::RuntimeConfigManager::Level);
    };
}

// The dice event: points granted by player data, the week's turn and the one-second tick.
void connectDice() {
    auto dice = []() -> zorm::Activity2Manager& { return zorm::Activity2Manager::getInstance(); };
    auto& slots = seam::activity2Manager();
    slots.addActivityTarget = [dice](int type, int points) { dice().addActivityTarget(type, points); };
    slots.resetActivity = [dice](int type) { dice().resetActivity(type); };
    slots.refershAllActivity = [dice] { dice().RefershAllActivity(); };

    // The level's collection: lucky moves add points to the level, which a main-level win banks with the event
    // and a loss gives up.
    constexpr int kDice = zorm::ActivityType_Dice;
    auto& level = play::levelFeatures();
    level.diceOpen = [dice] { return dice().AvtivityIsOpen(kDice); };
    level.diceLevelStart = [dice](int moves, zq::UIBase* widget, zq::UIBase* form) {
        return dice().InitHalloweenActivityLevelCollect(moves, widget, form);
    };
    level.diceStep = [dice] {
        if (!dice().CollectHalloweenTarget())
            return false;
        dice().addLevelTarget(kDice, 1);
        return true;
    };
    level.diceLevelPoints = [dice] { return dice().getLevelAddTarget(kDice); };
    level.diceClearLevel = [dice] { dice().cleraLevelTarget(kDice); };
    level.diceOutOfMoves = [dice] { dice().SetHalloweenActivityLevelIsRevive(); };
    zorm::UIFormWinCoin_B::services().bankDicePoints = [dice](int points) { dice().AddActivityTarget(kDice, points); };
    auto& losses = loss::services();
    losses.activityTargets = [dice] { return dice().AvtivityIsOpen(kDice) ? dice().getLevelAddTarget(kDice) : 0; };
    losses.clearActivityTargets = [dice] { dice().cleraLevelTarget(kDice); };
    zorm::dice::openers().initPayDice = [](zq::UIBase* form, int held) {
        if (auto* pay = dynamic_cast<zorm::UIFormHalloweenPayDice*>(form))
            pay->InitWithDiceCount(held);
    };
}

void connectRichRoad() {
    RichRoadSystem::instance().setLevelCountSource([] { return LevelManager::getInstance().levelCount(); });
    auto& slots = seam::richRoadSystem();
    slots.isOpen = [] { return RichRoadSystem::instance().isOpen(); };
    slots.refreshData = [] { RichRoadSystem::instance().refreshData(); };
    auto& losses = loss::services();
    losses.richRoadRunning = [] { return RichRoadSystem::instance().isOpen() && RichRoadSystem::instance().active(); };
    losses.setRichRoadStartLevel = [](int level) { RichRoadSystem::instance().setStartLv(level); };
    // Its give-up form comes with the road's forms; until it exists the caller goes on without it.
    losses.popRichFail = [](std::function<void()>) {
        return RichRoadSystem::instance().isOpen() &&
               zq::UIManager::getInstance().popUpFormByName("rich_fail", true) != nullptr;
    };
}

// The map's pop-up queue: which feature forms are due on entering the map, and how they open.
void connectMapPopups() {
    auto& pop = zorm::map::popSources();
    auto& ui = zq::UIManager::getInstance();
    auto dice = []() -> zorm::Activity2Manager& { return zorm::Activity2Manager::getInstance(); };
    auto& league = RankSystem::getInstance();
    pop.leagueFinished = [&league] { return !league.data.empty() && league.isLeagueFinish(); };
    pop.takeDiceStandby = [dice] { return std::exchange(dice().standbyAfterRewards, false); };
    pop.towerOpen = [] { return zorm::EventManager::getInstance().isEventOpen(); };
    pop.initIconFly = [](zq::UIBase* form, eng::Node* icon, int type) {
        if (auto* fly = dynamic_cast<zorm::UIFormIconFly*>(form))
            fly->mapBtn(icon, type);
    };
    pop.diceOpen = [dice] { return dice().AvtivityIsOpen(0); };
    pop.diceLevelTarget = [dice] { return dice().getLevelAddTarget(0); };
    pop.takeMissionIntro = [] { return std::exchange(MissionSystem::getInstance().introPending, false); };
    pop.takePassTip = [] {
        auto& pass = NewBattlePassManager::getInstance();
        const PassTip tip = pass.dueTip();
        if (tip.hours > 0)
            pass.setPopedTips(tip.hours, true);
        return tip.form;
    };
    pop.passTipOpened = [](zq::UIBase* form) {
        auto& pass = NewBattlePassManager::getInstance();
        pass.changeUIs(form);
        pass.setIsPopedBattlePassOpenTips(true);
    };
    pop.richRoadDue = [](bool) { return RichRoadSystem::instance().isOpen(false); };
    pop.streakAnnouncement = [] { return StreakManager::getInstance().shouldQueueAnnouncement(); };
    pop.firstVictoryForm = [] { return FirstVictoryManager::getInstance().shouldQueueForm(); };
    auto& gifts = RoadGiftManager::getInstance();
    pop.roadGiftOpen = [] { return RoadGiftManager::isRoadGiftOpen(); };
    pop.roadGiftNewCycle = [&gifts] { return gifts.refreshEveryCycle(); };
    pop.roadGiftCycleOver = [&gifts] { return gifts.checkIsTimeOver(RoadGiftManager::Longest); };
    pop.takeReachedRoadGift = [&gifts] { return gifts.takeReachedGift(); };
    road_gift_popup::initPresent() = [&ui](int kind) {
        if (auto* form = ui.getPopUpFormTo<zorm::UIFormRoadGift>(road_gift_popup::kPresentForm))
            form->initUI(kind);
    };
    road_gift_popup::initClaim() = [&ui](int kind) {
        if (auto* form = ui.getPopUpFormTo<zorm::UIFormDailyGift>(road_gift_popup::kClaimForm))
            form->initUI(kind);
    };
    pop.openRoadGiftPresent = [&ui](int kind) {
        road_gift_popup::openPresent(kind);
        return ui.getPopUpForm(road_gift_popup::kPresentForm);
    };
    pop.openRoadGiftClaim = [&ui](int kind) {
        road_gift_popup::openClaim(kind);
        return ui.getPopUpForm(road_gift_popup::kClaimForm);
    };
    pop.signInOffered = [](int entries, int unlocked) {
        return SignInManager::getInstance().isOffered(entries, unlocked);
    };
    pop.teamOpen = [] { return TeamPointSystem::getInstance().isOpen(); };
    pop.teamHasRewards = [] { return TeamPointSystem::getInstance().hasGetRewards(); };
    pop.raceTeamForm = [] { return ChapterSystem::getInstance().ChapterTeamFormShow(); };
    pop.raceProgressForm = [] { return ChapterSystem::getInstance().ChapterProgressFormShow(); };
    pop.raceUnlockLevel = [] { return ChapterSystem::getInstance().getUnlockLv(); };
    pop.todayRewardVideos = [] {
        const auto* behaviour = zorm::UserBehaviorAnalyze::getInstance().getData();
        return behaviour ? behaviour->get(zorm::RDGameTrait::todayRewardVideos) : -1;
    };
    pop.extraGiftBuyable = [] {
        auto& pay = PaymentLogic::getInstance();
        for (const auto& [id, offer] : pay.getPayInfos())
            if (pay.checkIsCanBeBuy(offer))
                return true;
        return false;
    };
    pop.sendVersionGiftMail = [] { MailSystem::getInstance().sendMail(MailSystem::kNewVersionGift); };
    pop.collectLeague = [&league](std::function<void(bool, int, int)> done) {
        league.collectFinishedRound(std::move(done));
    };
    zorm::league::initResultSlot() = [](zq::UIBase* form, int rank, int level) {
        if (auto* tip = dynamic_cast<zorm::UIFormRankTips*>(form))
            tip->initWithRanking(rank, level);
    };
    pop.initRankTip = zorm::league::initResultSlot();

    auto& icons = zorm::map::iconSources();
    icons.diceTimeLeft = [dice] { return dice().GetSurplusTime(0, false); };
    icons.leagueEmpty = [&league] { return league.data.empty(); };
    icons.leagueRemaining = [&league] { return league.getRemainingTime(); };
    icons.leagueRank = [&league] { return league.getSelfRank(); };
    icons.leagueGroup = [&league] { return league.level; };
    icons.leagueState = [&league] { return league.type; };
    icons.leagueNewMark = [&league] { return league.redDot; };
    icons.clearLeagueNewMark = [&league] { league.redDot = false; };
    icons.richRoadTime = [] { return RichRoadSystem::instance().getTime(); };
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
    connectShop();
    connectPlayerStanding();
    connectLevels();
    connectBackKey();
    connectPlay();
    connectPlayScenes();
    connectMail();
    connectMissions();
    connectProfile();
    connectAccount();
    connectUserTags();
    // seam::userProperties(): the remote records connect their own slots once loaded (preload step 9).
    connectTower();
    connectBattlePass();
    connectRevivalWheel();
    connectDice();
    connectFirstVictory();
    connectStreak();
    connectChallenge();
    connectTeamPoints();
    connectReelPack();
    connectBoosterShops();
    connectRace();
    connectDaily();
    connectMainWins();
    connectMapFeatures();
    connectRoadGifts();
    connectRichRoad();
    connectMapPopups();
    // BoardHost: the play screen installs its own host while a level is shown.
}
