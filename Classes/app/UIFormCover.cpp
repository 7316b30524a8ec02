/*
 * Runs the cover from its first frame until the player leaves it. init sets up the controls and
 * starts the preload, onPreloadDone settles the log-in state and reveals the buttons, and a start
 * button leads through beginStart to the loading scene. What follows is decided in
 * continueAfterCover, which is static and works on the shared managers alone, so it does not need
 * the form. Account facts come through the slots of CoverAccount, which are tested before they are
 * called because they may be empty.
 */
#include "Classes/app/UIFormCover.h"

#include "Classes/app/AppDelegate.h"
#include "Classes/app/GameStateManager.h"
#include "Classes/app/Scenes.h"
#include "Classes/app/VersionText.h"
#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/EnergyTimerManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/InstantActions.h"
#include "engine/action/Sequence.h"
#include "engine/core/Clock.h"
#include "engine/io/Store.h"
#include "engine/render/Sprite.h"

#include <algorithm>

namespace zorm {

namespace {

constexpr float kTitleMusicVolume = 1.0f;
constexpr auto kPrivacyForm = "privacy";
constexpr auto kUpdateForm = "update";
// The first-pop mark of the privacy form: set once the player agreed.
constexpr int kPrivacyAgreedForm = 13;
// Players who launched on two days or more see the opening interstitial when they start.
constexpr int kOpenAdFromDays = 2;
// The title plays its intro (action 0, the layout's) once, then sways between actions 1 and 2.
constexpr int kTitleSwayA = 1, kTitleSwayB = 2;
// The boosters a new player starts with: one each of the in-level ones that can be granted (kind 3 never is).
constexpr GamePropsType kStarterBoosters[] = {GamePropsType_Hammer, GamePropsType_CrossHammer,
                                              GamePropsType_ColorHammer, GamePropsType_Refresh, GamePropsType_Exchange};
// A new player is owed no compensation.
constexpr GameNewSaveDataBool kFreshSaveFlags[] = {GameNewSaveDataBool_UpdateCompensatDue,
                                                   GameNewSaveDataBool_EnergyRedressDue};
// Saved together at the end of the new-player setup, after all the values have been changed.
constexpr GameDataSaveType kNewPlayerSaves[] = {GameDataSaveType::Boosters, GameDataSaveType::NewPlayer,
                                                GameDataSaveType::NewVersionGift, GameDataSaveType::FirstEnterDays,
                                                GameDataSaveType::Energy};
constexpr auto kFirstEnterDaysKey = "FirstEnterDays";
constexpr int kFirstLevel = 1;

// The intro's action 0 also leads to the first sway, so the sequence is 0, 1, 2, 1, 2 and so on.
int nextTitleAction(int action) {
    return action == kTitleSwayA ? kTitleSwayB : kTitleSwayA;
}

} // namespace

// One set of slots for the whole program, made on first use; it outlives each cover, so the
// installed functions serve a later one too.
CoverAccount& UIFormCover::account() {
    static CoverAccount slots;
    return slots;
}

bool UIFormCover::init() {
    if (!UICustomBase::init())
        return false;
    EnergyTimerManager::getInstance().init();
    if (auto* general = RunDataManager::getInstance().getRunData<RDGeneralData>(RunDataManager::GENERAL))
        zq::SoundManager::getInstance().playMusic(general->getGeneralData().titleMusic, true, kTitleMusicVolume,
                                                  nullptr, false);
    // Comes before startPreload, since initUI hides the start button that onPreloadDone shows
    // again.
    initUI();
    PaymentLogic::getInstance().readLocalPrice();
    if (element(kProgressBar))
        startPreload();
    // Needed for the title: update is where it changes from one action to the next.
    scheduleUpdate();
    return true;
}

void UIFormCover::initUI() {
    show(kStartButton, false);
    onTap(kStartButton, [this] { beginStart(); });
    initFB();
    setText(kVersionLabel, "Ver:" + GameData::getInstance().getGameVersion());

    if (auto* box = dynamic_cast<zq::UIAniBox*>(element(kTitle)))
        title_ = box->getAniPlayer();
    if (title_) {
        // Each action plays once and hands over to the next (see `update`).
        if (auto* player = title_->getPlayer())
            player->setPlayState(zq::AniPlayState::Once, true);
        title_->setPlayOverFunction([this](void*) { titleEnded_ = true; });
    }

    // The version check runs at once for a player who already agreed; otherwise it hangs on the
    // privacy form's exit.
    if (GameData::getInstance().isFirstPopForm(kPrivacyAgreedForm)) {
        showNewVer();
        return;
    }
    auto* privacy = zq::UIManager::getInstance().popUpFormByName(kPrivacyForm, false);
    if (!privacy) {
        // Nothing to agree to in this build: go on as if it had been closed.
        showNewVer();
        return;
    }
    // The cover may be gone by the time the privacy form exits, so the watch is asked before
    // `this` is used.
    privacy->onExitDelegate += [this, watch = watch()](zq::UIBase*) {
        if (watch.alive())
            showNewVer();
    };
}

void UIFormCover::initFB() {
    // It runs again when the preload is done and when the account service is ready; each run replaces the last.
    auto& ui = zq::UIManager::getInstance();
    // Drops this form's earlier registration first, so repeated runs do not pile up failure
    // handlers.
    ui.removeUIRefreshByNameFunction(this);
    ui.registerUIRefreshFunctionWithName(kLoginFailRefresh, this, [this] {
        // After a failed log-in the form stays untouchable for another 1.8 seconds, which spaces
        // out the attempts.
        runAction(eng::Sequence::create({eng::DelayTime::create(kLoginRetryDelay), eng::CallFunc::create([this] {
                                             setTouchEnable(true);
                                             starting_ = false;
                                         })}));
    });
    onTap(kLoginButton, [this] {
        // Touch stays off while the log-in runs; the failure refresh or checkLogin turns it back
        // on.
        setTouchEnable(false);
        zq::Tools::pushFunctionToPlimoThread([] {
            auto& host = bridge::host();
            bool lastOk = account().lastLoginSuccess && account().lastLoginSuccess();
            // The log-in is skipped only when the host is logged in and the account's last log-in
            // also succeeded; either one missing asks for it again.
            if (!host.isLogin() || !lastOk)
                host.login();
        });
    });
    onTap(kSavedStartButton, [this] { beginStart(); });

    // Hidden before the log-in test, so a run that finds the player logged out does not leave an
    // old name plate showing.
    show(kNamePlate, false);
    if (!loggedIn())
        return;
    if (auto* avatar = element(kAvatar); avatar && account().avatarPath)
        showAvatar(avatar, account().avatarPath());
    showName();
    show(kGiftBadge, account().hasFbGift && account().hasFbGift());
}

void UIFormCover::showAvatar(zq::UIBase* holder, const std::string& path) {
    constexpr int kAvatarTag = 10002;
    // The old picture goes before the new one is tried, so an empty path or a failed load leaves
    // the holder without a picture.
    holder->removeChildByTag(kAvatarTag);
    auto* picture = path.empty() ? nullptr : eng::Sprite::create(path);
    if (!picture)
        return;
    eng::Size box = holder->getContentSize(), size = picture->getContentSize();
    // The larger factor makes the picture cover the box, overhanging on one axis if the shapes
    // differ: a 200 by 50 picture in a 100 by 100 box gets max(0.5, 2) = 2 and becomes 400 by 100.
    // The size test avoids dividing by zero.
    if (size.width > 0 && size.height > 0)
        picture->setScale(std::max(box.width / size.width, box.height / size.height));
    picture->setPosition(box.width / 2, box.height / 2);
    picture->setTag(kAvatarTag);
    holder->addChild(picture);
}

void UIFormCover::showName() {
    setText(kNameLabel, account().nickname ? account().nickname() : std::string());
}

// Both sides have to agree: a host that reports a log-in still counts as logged out here while the
// account's slot is empty or answers false.
bool UIFormCover::loggedIn() const {
    return bridge::host().isLogin() && account().lastLoginSuccess && account().lastLoginSuccess();
}

bool UIFormCover::shouldPromptUpdate(const std::string& remote, const std::string& version, int64_t declinedAt,
                                     int64_t now) {
    // Declined at second 1000, the prompt is held back at 87400 and allowed from 87401. A player
    // who never declined has 0 stored, which leaves the wait long past.
    return compareVersions(remote, version) > 0 && now - declinedAt >= kUpdatePromptWait;
}

void UIFormCover::showNewVer() {
    std::string remote = UserBehaviorAnalyze::getInstance().getValueString(ControlTypeString::NewVersion);
    if (compareVersions(remote, GameData::getInstance().getGameVersion()) > 0)
        showNewVerTips();
}

void UIFormCover::showNewVerTips() {
    int64_t declined = eng::KeyValueStore::getInstance().getIntegerForKey(kUpdatePromptKey, 0);
    if (shouldPromptUpdate(UserBehaviorAnalyze::getInstance().getValueString(ControlTypeString::NewVersion),
                           GameData::getInstance().getGameVersion(), declined, eng::clock::nowSeconds()))
        zq::UIManager::getInstance().popUpFormByName(kUpdateForm, false);
}

void UIFormCover::startPreload() {
    // The callbacks hold a bare `this`; the processor belongs to the form, so it is destroyed
    // along with it.
    preload_ = std::make_unique<LoadResourceProcessor>([this] { onPreloadDone(); },
                                                       [this](float percent) { setBarPercent(kProgressBar, percent); });
    preload_->start(0);
}

void UIFormCover::onPreloadDone() {
    show(kMascot, false);
    // Precedes initFB, which reads the log-in state to fill the name plate, avatar and gift badge.
    if (account().initLoginForRestart)
        account().initLoginForRestart();
    initFB();
    AppDelegate::EveryManagerIsInited = true;
    preloadDone_ = true;
    bool lastOk = account().lastLoginSuccess && account().lastLoginSuccess();
    // A host log-in without a successful account log-in is ended here, before showStartButtons
    // chooses the buttons from that state.
    if (bridge::host().isLogin() && !lastOk && account().logout)
        account().logout();
    show(kStartButton, true);
    bridge::host().trackEvent("enter", "action,start_show");
    showStartButtons();
    show(kProgressBar, false);
}

// The saved start and the log-in button are opposites, so exactly one of them is switched on. This
// also brings back the name plate that initFB hides.
void UIFormCover::showStartButtons() {
    bool in = loggedIn();
    show(kNamePlate, in);
    show(kSavedStartButton, in);
    show(kLoginButton, !in);
}

void UIFormCover::checkLogin() {
    initFB();
    // Before the preload is done the buttons stay hidden; onPreloadDone shows them later from the
    // log-in state of that moment.
    if (preloadDone_)
        showStartButtons();
    setTouchEnable(true);
}

// The player's callback only raises a flag and the action is changed here, on a later tick, rather
// than from inside the callback.
void UIFormCover::update(float) {
    if (!titleEnded_ || !title_)
        return;
    // Cleared before the next action starts, so one ending causes one change.
    titleEnded_ = false;
    auto* player = title_->getPlayer();
    if (!player)
        return;
    player->setActionID(nextTitleAction(player->getActionID()), true);
    title_->setPlayOverFunction([this](void*) { titleEnded_ = true; });
}

void UIFormCover::beginStart() {
    // Keeps a second tap from starting the game twice while the scene changes.
    setTouchEnable(false);
    starting_ = true;
    startGame();
}

void UIFormCover::startGame() {
    if (GameData::getInstance().getAllEnterGameDay() >= kOpenAdFromDays)
        ADs::getInstance().showOpenInter();
    // The callback is handed the loading scene and has to return it. Giving it a static function
    // as continuation means nothing in it refers to this form.
    zq::GameStateManager::getInstance().setGameState(zq::GameState::Loading, false, [](eng::Scene* scene) {
        if (auto* loading = dynamic_cast<LoadingScene*>(scene))
            loading->setContinuation(continueAfterCover);
        return scene;
    });
}

void UIFormCover::continueAfterCover() {
    auto& data = GameData::getInstance();
    auto& states = zq::GameStateManager::getInstance();
    if (!data.isNewPlayer()) {
        // Zero, also the default for a missing key, means no first day was stored. A returning
        // player then gets the day before the current count: at 100, 99 is stored.
        if (eng::KeyValueStore::getInstance().getIntegerForKey(kFirstEnterDaysKey, 0) == 0) {
            data.setFirstEnterDays(static_cast<unsigned>(TimeSystem::getInstance()->getDays() - 1));
            data.save(GameDataSaveType::FirstEnterDays);
        }
        states.setGameState(zq::GameState::MainMap, false, {});
        return;
    }
    // Sets each count to 1 rather than adding to it.
    for (auto kind : kStarterBoosters)
        data.setProp(kind, 1);
    // A version without an entry among the gifts is skipped, so no new entry is made for it.
    if (data.getVersionGifts().count(data.getGameVersion()))
        data.setVersionGift(data.getGameVersion(), true);
    data.setNewPlayer(false);
    for (auto flag : kFreshSaveFlags)
        data.setNewSaveDataBool(flag, false);
    // The time is stamped and one unit of power taken before the save loop below: 5 would become
    // 4.
    data.setLastTowerPowerTime(eng::clock::nowSeconds());
    data.setTowerPower(data.getTowerPower() - 1);
    data.energySpent = true; // the first-game mark that the level-end forms read
    for (auto type : kNewPlayerSaves)
        data.save(type);
    // Battle type and level are chosen before the switch, since the game scene asks LevelManager
    // for its form when it is built.
    LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::Main);
    LevelManager::getInstance().setSelectedLevel(kFirstLevel);
    states.setGameState(zq::GameState::Game, false, {});
}

} // namespace zorm

namespace zorm {

void UIFormCover::setBarPercent(const char* name, float percent) {
    // A layout without this element, or with another kind of widget under its name, gives null and
    // the progress is ignored.
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(element(name)))
        bar->setPercent(percent, true);
}

} // namespace zorm
