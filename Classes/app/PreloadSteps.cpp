// The numbered steps of the preload, one a frame, in the order the game brings its services up. A line that names
// a service of a later feature marks where that service's call goes when it arrives.

#include "Classes/app/AppDelegate.h"
#include "Classes/app/GameStateManager.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/app/ResourceManager.h"
#include "Classes/app/RuntimeConfigManager.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/bridge/ZormSDK.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/ActivityResets.h"
#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/daily/DailyEventMapManegr.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/outfits/ClothesManager.h"
#include "Classes/events/race/ChapterSystem.h"
#include "Classes/events/richroad/RichRoadSystem.h"
#include "Classes/events/timed/ChallengeEventManager.h"
#include "Classes/events/tower/EventManager.h"
#include "Classes/features/firstvictory/FirstVictoryManager.h"
#include "Classes/features/league/RankSystem.h"
#include "Classes/features/mail/MailSystem.h"
#include "Classes/features/missions/MissionSystem.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/features/roadgift/RoadGiftManager.h"
#include "Classes/features/signin/SignInManager.h"
#include "Classes/features/streak/StreakManager.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/net/DataServerManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/Network.h"
#include "Classes/net/stats/PlayerClassify.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/net/stats/UserTagManager.h"
#include "Classes/play/GuideManager.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/shop/items/ReelPackSystem.h"
#include "Classes/zormCore/component/action/PlimoActionCreater.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "Classes/zormCore/component/i18n/MultiLanguageManager.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleDataManager.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelTTF.h"
#include "engine/action/Action.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"
#include "engine/render/SpriteFrame.h"

#include "engine/core/MainQueue.h"

#include <fmt/format.h>

#include <array>

namespace zorm {

namespace {

// Appended to the server URL as it stands: no slash is added or dropped at the joint, so the
// leading one here is the separator.
constexpr auto kDotPath = "/api/Dot/";
constexpr std::array<const char*, 4> kSpriteSheets = {"bubbles.plist", "img/sidebar.plist", "flag/flag.plist",
                                                      "plist/targets.plist"};
// The one kind of social answer that goes on to the log-in; an answer of another kind only takes
// down the loading form.
constexpr int kSnsLogin = 1;
constexpr auto kNetLoadingForm = "loading";
// The analytics of a player's first week: days 1 to 7 after the first day.
constexpr int kFirstWeekFrom = 1, kFirstWeekTo = 7;

// The parameters travel as one flat string of names and values split by commas: "level,level_12"
// is the name "level" with the value "level_12".
void track(const std::string& event, const std::string& params) {
    bridge::host().trackEvent(event, params);
}

// Step 8: the host's answer to a social log-in.
void installLoginHandler() {
    // Replaces whatever callback stood there. It captures nothing and looks its services up when
    // it runs, so it depends on no object of this step.
    ZormSDK::snsCallback_ = [](int kind, bool success, int) {
        // Stands before the kind check, so that success, failure and an answer of another kind all
        // end the wait.
        zq::UIManager::getInstance().removePopUpFormByName(kNetLoadingForm);
        if (kind != kSnsLogin)
            return;
        if (success) {
            // Queued rather than called, so the log-in starts from the main queue and not from
            // inside the host's callback.
            eng::mainQueue::post([] { zorm::DataServerManager::getInstance().login(); });
            return;
        }
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName("LoginFailCallback", true);
    };
}

void stepNetworkAndStatistics() {
    ZormSDK::isInit_ = true;
    auto& network = Network::getInstance();
    // Must come first, as the server URL is read from this configuration just below. With an empty
    // URL, dotUrl keeps the value it had.
    network.initConfig();
    // The statistics server sits beside the game API; without a server there is nowhere to send them.
    if (std::string server = network.getAppConfig().serverUrl(); !server.empty())
        DcUtil::dotUrl = server + kDotPath;
    GameInfoStats::getInstance().statsEnterGameEventWithTime();
    UserBehaviorAnalyze::getInstance().init();
}

void stepEditorTables() {
    auto& editor = zq::EditorDataManager::getInstance();
    editor.initGameDataWithFile("gamedata.bin");
    editor.initSystemVariatesAndQuestVarWithFile("Scene/questvar.bin");
    zq::ParticleDataManager::getInstance().initWithFile("Scene/flyer.bin");
    zq::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
    zq::SoundManager::getInstance().initWithFile("Scene/music.bin");
}

void stepParticlesRunDataLayouts() {
    zq::ExtendParticleDataManager::getInstance().initWithFile("ParticleEx/particle.bin");
    RunDataManager::getInstance().initDatas();
    auto& ui = zq::UIManager::getInstance();
    ui.initUIDataWithFile("UI/uiform.bin");
    ui.initUIControlDataWithFile("UI/uicontrol.bin");
}

void stepRegistryAndActions() {
    zq::TeachDataManager::getInstance().initWithFile("teachData.bin");
    auto& registry = RuntimeConfigManager::getInstance();
    registry.registerTeachType();
    registry.registerUI();
    registry.registerScenes();
    zq::PlimoActionDataManager::getInstance().initWithFile("gameaction.bin");
    zq::PlimoActionCreater::getInstance().init();
}

void stepPaymentsSheetsPlayerData() {
    PaymentLogic::getInstance().init();
    for (const char* sheet : kSpriteSheets)
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
    ResourceManager::getInstance().loadResourceConfig(ResourceManager::kConfigFile);
    auto& data = GameData::getInstance();
    // Must precede the new-player question below, which is asked of the loaded data.
    data.load();
    auto& store = eng::KeyValueStore::getInstance();
    // A missing key reads as false and is set to true; on a later launch it reads true and the
    // store is not written again. For a player who is not new the key is left as it is, even when
    // absent.
    if (data.isNewPlayer() && !store.getBoolForKey(PreloadScene::kNewPlayerKey, false))
        store.setBoolForKey(PreloadScene::kNewPlayerKey, true);
}

void stepLanguageTablesLevels() {
    // DataConfigs::readConfigs (the language table 35, which nothing reads yet) goes here.
    LevelManager::getInstance().load();
    GuideManager::getInstance()->load();
}

void stepGuides() {
    GameData::getInstance().loadGuideType();
    RoadGiftManager::getInstance().load();
}

void stepAdsMailSignIn() {
    // ADs::init also registers the ad callbacks, after the player data gave it the display switch.
    ADs::getInstance().init();
    CommonTools::getInstance().initPopFormName();
    MailSystem::getInstance().load();
    SignInManager::getInstance().load();
}

void stepAccount() {
    ClothesManager::getInstance().load();
    MissionSystem::getInstance().load();
    zorm::DataServerManager::getInstance().load();
    // Comes last because the callback ends in DataServerManager::login(), and that manager has
    // been loaded by then.
    installLoginHandler();
}

// Runs top to bottom within one frame, and the order matters: the remote records load, then the
// slots are connected, then come the services that read through them, and the resets are
// registered at the end. A new service that reads the remote records belongs below connectSeams.
void stepFeatures() {
    zorm::EventManager::getInstance().load();
    DailyEventMapManegr::getInstance().loadData();
    UserTagManager::getInstance().load();
    UserProperties::getInstance().loadSDK();
    // The services below the remote records read them through their slots from here on.
    UserProperties::connectSeams();
    NewBattlePassManager::getInstance().load();
    ActivityTimeSystem::getInstance().loadServiceTime();
    StreakManager::getInstance().load();
    zorm::Activity2Manager::getInstance().InitAllactivity();
    FirstVictoryManager::getInstance().load();
    ChallengeEventManager::getInstance().load();
    RankSystem::getInstance().load();
    RichRoadSystem::instance().load();
    TeamPointSystem::getInstance().init();
    // Before the resets: each reset reaches its feature through the feature's slots.
    ReelPackSystem::getInstance().load();
    ChapterSystem::getInstance().load();
    // What a new season of "battlepass", "newbattlepass", "first_victory", "fivesome_team" and "reel_pack" does.
    activity_resets::registerAll();
}

void stepLevelsNewPlayer() {
    LevelManager::getInstance().initLevelInfo();
    UserBehaviorAnalyze::getInstance().loadCombinationEvent();
    auto& data = GameData::getInstance();
    // The first day stamped here is what initDay and userData later subtract from today, so on
    // this day the difference is 0. The second call sets the mark without which initDay sends no
    // first-week event.
    if (data.isNewPlayer()) {
        data.setFirstEnterGameDay(TimeSystem::getInstance()->getDays());
        data.setNewVerPlayer(true);
    }
}

void stepPaymentsLanguageActivities() {
    PaymentLogic::getInstance().registerPaymentEvent();
    // PaymentLogic::query (the host's list of owned purchases) goes here.
    DcUtil::trackUserInfo();
    auto& behaviour = UserBehaviorAnalyze::getInstance();
    behaviour.combinationEvent(UserBehaviorAnalyze::CombinationEventType::Type0);
    behaviour.combinationEvent(UserBehaviorAnalyze::CombinationEventType::Type1);
    // Done before the cover opens, so that the labels created there already follow the font
    // choice.
    PreloadScene::initLanguage();
    ActConfig::getInstance().resquestActConfig(ActConfig::kStartTags);
}

void stepCover() {
    // Needs the Cover factory, which registerScenes put in at step 3.
    zq::GameStateManager::getInstance().setGameState(zq::GameState::Cover, false, {});
}

// One row of the schedule: the number that runStep is called with, and the function that runs on
// it.
struct Step {
    int frame;
    void (*run)();
};

// Each row carries its own frame number, so gaps are allowed: the frames between 10 and 49 have no
// row and do nothing. initDay has to stay behind step 10, which fills the level information and
// stamps a new player's first day. An added row needs the array size raised too, or the table does
// not compile.
constexpr std::array<Step, 14> kSteps = {{
    {0, stepNetworkAndStatistics},
    {1, stepEditorTables},
    {2, stepParticlesRunDataLayouts},
    {3, stepRegistryAndActions},
    {4, stepPaymentsSheetsPlayerData},
    {5, stepLanguageTablesLevels},
    {6, stepGuides},
    {7, stepAdsMailSignIn},
    {8, stepAccount},
    {9, stepFeatures},
    {10, stepLevelsNewPlayer},
    {49, stepPaymentsLanguageActivities},
    {50, PreloadScene::initDay},
    {PreloadScene::kLastStep, stepCover},
}};

} // namespace

// Runs the first row that matches, so of two rows with the same frame number only the upper one
// would run. A number without a row is passed over silently.
void PreloadScene::runStep(int step) {
    for (const auto& entry : kSteps) {
        if (entry.frame == step) {
            entry.run();
            return;
        }
    }
}

void PreloadScene::initLanguage() {
    auto& languages = zq::MultiLanguageManager::getInstance();
    // Any language but the first draws its labels with the system font.
    zq::UILabelTTF::globalUseSystemFont = languages.initLanguage();
    // Read after initLanguage has made its choice. A negative index becomes 0 before the cast;
    // cast as it is, -1 would turn into 4294967295.
    GameData::getInstance().setLanguage(static_cast<unsigned>(std::max(0, languages.getCurrentLanguageIndex())));
}

// Has two parts: a block for the first launch of a day, which reports the day that ended and then
// clears its counters, and a tail that runs on each call. The player data, the levels and the
// remote records must have been loaded by the earlier steps.
void PreloadScene::initDay() {
    auto& data = GameData::getInstance();
    data.launchMark = true;
    int today = TimeSystem::getInstance()->getDays();
    std::string todayText = fmt::format("{}", today);
    // Tests for a different day, not a later one, so a day number lower than the stored one also
    // counts as a new day.
    if (todayText != data.getDay()) {
        data.setDay(todayText);
        // Must precede the lines that clear or count: the report reads the ended day's launches,
        // spent coins and payments, and the number of played days before today is added.
        userData();
        // Zero here plus the one added near the end makes 1 for the day's first launch; a third
        // launch on the same day makes 3.
        data.setRestartTime(0);
        data.addAllEnterGameDay(1);
        // With a first day of 100, day 103 gives 3 and sends "newplayer_passlevel_3". Day 100
        // gives 0 and day 108 gives 8, both outside the range.
        int sinceFirst = today - data.getFirstEnterGameDay();
        if (sinceFirst >= kFirstWeekFrom && sinceFirst <= kFirstWeekTo && data.isNewVerPlayer())
            track(fmt::format("newplayer_passlevel_{}", sinceFirst),
                  fmt::format("level,level_{}", LevelManager::getInstance().getUnlockLevelId()));
        // Has to be read before clearTimes on the next line.
        track("enter_level_times", fmt::format("action,times_{}", data.getTimes("enterLevelTimes")));
        data.clearTimes();
        auto& remote = UserProperties::getInstance();
        remote.clearDailyPayNum();
        DailyEventMapManegr::getInstance().refreshData();
        data.clearDailyFristReach();
        auto& dice = zorm::Activity2Manager::getInstance();
        dice.PushHalloweenDailyDotValue();
        dice.resetHallweenDailyWheel();
        remote.setGiftPayEveryDayFristLose(true);
        track("coins_num", fmt::format("action,num_{}", data.getGold()));
        track("spend_coins_num", fmt::format("action,num_{}", data.getDailyUseGold()));
        // Zeroed only after the event above has sent it; the other way round that event would
        // report 0 each day.
        data.setDailyUseGold(0);
    }
    PlayerClassify::getInstance().load();
    // Stands outside the day block, so a repeated launch on the same day is counted as well.
    data.setRestartTime(static_cast<int>(data.getRestartTime()) + 1);
    // Names and values are parallel lists: "time" goes with the single value, the clock in
    // seconds.
    DcUtil::aiTrackEvent("ml_player_login_time", {"time"},
                         std::vector<int>{static_cast<int>(eng::clock::nowSeconds())});
}

void PreloadScene::userData() {
    auto& data = GameData::getInstance();
    // Zero means that no day has been counted yet, as on the very first one, so there is no ended
    // day to report.
    if (data.getAllEnterGameDay() == 0)
        return;
    int today = TimeSystem::getInstance()->getDays();
    int level = LevelManager::getInstance().getUnlockLevelId();
    float todayPay = UserProperties::getInstance().dailyPayNum;
    // The arguments fill the placeholders by position, so both must change together. game_day runs
    // up to today while login_day stops before it: a first day of 100, play on 100 and 101, and a
    // launch on 103 give game_day 3 and login_day 2. The payment is printed with six decimals, 1.5
    // as "1.500000".
    track("user_data",
          fmt::format("game_day,{},login_day,{},game_open,{},level,{},coins,{},coins_num,{},coins_spend_num,{},"
                      "enter_level,{},today_pay,{:f}",
                      today - data.getFirstEnterGameDay(), data.getAllEnterGameDay(), data.getRestartTime(), level,
                      data.getGold(), data.getTimes("dailyAddGold"), data.getDailyUseGold(),
                      data.getTimes("normalEnterLevelTimes"), todayPay));
    // One value made of three: level 12 with 300 coins held and 50 spent gives "level,12_300_50".
    track("level_coins", fmt::format("level,{}_{}_{}", level, data.getGold(), data.getDailyUseGold()));
}

} // namespace zorm
