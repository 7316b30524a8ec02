// The main menu's checks on entering the map: each looks at the player's state and the features' and may queue the
// layout name of a pop-up. They run once per entry, in a fixed order; the queue then shows the last queued first.
//
// n is the entry count of the day: 0 when the player came back from an event (no entry counted), 1 on the day's
// first entry. Most forms wait for the second entry so that a new day's first look at the map stays clean.

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/UserProperties.h"
#include "Classes/map/MapPopSources.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/Analytics.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/io/Store.h"

#include <fmt/format.h>

namespace zorm {

namespace {

using map::popSources;

// The once-only forms and the daily first-reach flags the checks own.
enum Once : int {
    // GameData keeps the marks under these numbers, so they need not be sorted or contiguous;
    // changing one would make a check ask about a different mark.
    OnceEpisodeCollect = 14,
    OnceTower = 19,
    OnceDice = 3,
    OnceFirstVictory = 5,
    OnceRichRoad = 18,
    OnceDiscountOffer = 17,
    OnceTeamHome = 11,
    OnceTeamShow = 12,
};
// A separate set of numbers from Once: 17 is DailyToShop here and OnceDiscountOffer above, and the
// two go to different GameData calls.
enum Daily : int { DailyDice = 9, DailyToShop = 17, DailyExtraGift = 20 };

// Inclusive: level 15 still gets the tips, level 16 does not.
constexpr int kItemTipsLastLevel = 15;
// Tested with >= here; the icon's own test is "above 36", which is the same bound, so the two must
// be changed together.
constexpr int kExtraGiftLevel = 37;
constexpr int kCompensationPerStar = 500;
constexpr int kToShopPayId = 105;
// Compared with >= against the count of days the player has entered the game, so the form can come
// from the second day on.
constexpr int kToShopMinDays = 2;
constexpr unsigned kDiscountLaunches = 2;
constexpr const char* kCompleteTipKey = "CompleteTrip_{}";

// A question that has not been set counts as "no", so its form simply stays away. Under a negation
// this turns round: with roadGiftCycleOver not set, "!ask(...)" reads as a cycle that is still
// running.
bool ask(const map::PopSources::Question& question) {
    return question && question();
}

// True means the mark is already set, the reverse of what the GameData name suggests. A check for
// the first time is therefore written "!once(kind)".
bool once(int kind) {
    return GameData::getInstance().isFirstPopForm(kind);
}
void markOnce(int kind) {
    GameData::getInstance().setFirstPopForm(kind, true);
}
// Reads like once(): true means the form has already had its turn today.
bool daily(int kind) {
    return GameData::getInstance().isDailyFirstReach(kind);
}
void markDaily(int kind) {
    GameData::getInstance().setDailyFirstReach(kind, true);
}

int unlocked() {
    return LevelManager::getInstance().getUnlockLevelId();
}

} // namespace

// The level gate is tested first, so the source is not asked at all while the league's level has
// not been reached.
bool UIFormMainMenu_B::leagueFinished() const {
    return unlocked() >= UserProperties::getInstance().roundRobinLevel && ask(popSources().leagueFinished);
}

// Because the last queued form shows first, the table reads from least to most urgent: if both
// register and mail_get are queued, mail_get shows first and register last. A new check's place in
// the table therefore decides when its form appears. One pair also depends on the order:
// isPopRoadTip may set roadTipPending, which isPopRoadGift reads right after it.
void UIFormMainMenu_B::checkPopForm() {
    using Check = void (UIFormMainMenu_B::*)();
    static constexpr Check kChecks[] = {
        &UIFormMainMenu_B::isPopRegister,
        &UIFormMainMenu_B::isPopStandby,
        &UIFormMainMenu_B::isPopItemTips,
        &UIFormMainMenu_B::isPopReelPack,
        &UIFormMainMenu_B::isPopNewVerGift,
        &UIFormMainMenu_B::isPopUpdateCompensat,
        &UIFormMainMenu_B::isPopWeekEvent,
        &UIFormMainMenu_B::isPopHalloween,
        &UIFormMainMenu_B::isPopTask,
        &UIFormMainMenu_B::isPopBattlePassTips,
        &UIFormMainMenu_B::isPopRichRoad,
        &UIFormMainMenu_B::isPopStreak,
        &UIFormMainMenu_B::isPopFirstVictory,
        &UIFormMainMenu_B::isPopRate,
        &UIFormMainMenu_B::isPopRoadTip,
        &UIFormMainMenu_B::isPopRoadGift,
        &UIFormMainMenu_B::isPopBackNotification,
        &UIFormMainMenu_B::isPopCompleteTip,
        &UIFormMainMenu_B::isPopReturnGift,
        &UIFormMainMenu_B::isPopFirstFullGiftOrAdTips,
        &UIFormMainMenu_B::isPopDiscount,
        &UIFormMainMenu_B::isPopDiscountOffer,
        &UIFormMainMenu_B::isPopExtraGift,
        &UIFormMainMenu_B::flyAdTipToShop,
        &UIFormMainMenu_B::isPopRoundRobin,
        &UIFormMainMenu_B::isPopDiceCol,
        &UIFormMainMenu_B::isPopTeam,
        &UIFormMainMenu_B::isPopEpi_Team,
        &UIFormMainMenu_B::isPopEpisode,
        &UIFormMainMenu_B::isPopDailySignInForm,
        &UIFormMainMenu_B::isPopBackShow,
        &UIFormMainMenu_B::isPopGivePropForm,
    };
    for (Check check : kChecks)
        (this->*check)();
    // Cleared only after the whole table has run, because both discount checks read it. Clearing
    // it earlier would hide the launch from them; leaving it set would make every later entry look
    // like the launch.
    GameData::getInstance().launchMark = false;
}

// This does not wait for a counted entry: a player who is not logged in may be asked on the very
// first entry to the map.
void UIFormMainMenu_B::isPopRegister() {
    if (GameData::getInstance().isFirstEnterMap() && UserProperties::getInstance().showRegister &&
        !bridge::host().isLogin())
        queuePopForm("register");
}

void UIFormMainMenu_B::isPopStandby() {
    // A finished league skips this branch even after a win, and the dice question is then asked
    // instead. The two branches exclude each other, so the form is queued at most once per run.
    if (!leagueFinished() && GameData::getInstance().newestLevelWon)
        queuePopForm("standby_b");
    else if (ask(popSources().takeDiceStandby))
        queuePopForm("standby_b");
}

void UIFormMainMenu_B::isPopItemTips() {
    if (GameData::getInstance().isFristToMap() && unlocked() <= kItemTipsLastLevel && counted())
        queuePopForm("item_tips");
}

void UIFormMainMenu_B::isPopReelPack() {
    const auto& s = popSources();
    // Kept apart from "open" because the hard level's first showing needs the collection itself,
    // while the other two cases accept either the collection or the payment.
    const bool collection = ask(s.reelPackCollectionOpen);
    const bool open = collection || ask(s.reelPackPaymentOpen);
    // There are two ways in. The first needs a hard unlocked level, an open collection, no mark
    // yet and a counted entry. The second needs only an open pack and a counter that is ahead, so
    // it also works on return from an event.
    if ((LevelManager::getInstance().isHardMode(unlocked()) && collection && !once(OnceEpisodeCollect) && counted()) ||
        (open && ask(s.reelPackCounterAhead)))
        queuePopForm("sc_collect");
    // May be queued together with sc_collect; being queued later, the gift then shows before it.
    if (open && ask(s.reelPackGift))
        queuePopForm("sc_gift");
}

void UIFormMainMenu_B::isPopNewVerGift() {
    auto& data = GameData::getInstance();
    // The table maps a game version to whether its gift has been given. A version without an entry
    // has no gift, and an entry that is true has been dealt with, so both leave here.
    auto gift = data.getVersionGifts().find(data.getGameVersion());
    if (gift == data.getVersionGifts().end() || gift->second)
        return;
    // Marked before the mail is sent and saved further down, so the next entry with the same
    // version returns above and does not send a second mail.
    data.setVersionGift(data.getGameVersion(), true);
    if (popSources().sendVersionGiftMail)
        popSources().sendVersionGiftMail();
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RefreshOptionUITip", false);
    data.save(GameDataSaveType::NewVersionGift);
    data.setNewPlayer(false);
}

void UIFormMainMenu_B::isPopUpdateCompensat() {
    auto& data = GameData::getInstance();
    // The due flag stands for one payment: it is read here and cleared at the end.
    if (!data.getNewSaveDataBool(GameNewSaveDataBool_UpdateCompensatDue))
        return;
    const int stars = LevelManager::getInstance().countTotalStarNum();
    // The amount is 500 for each star, so 12 stars add 6000 of the secondary gold. With no stars
    // nothing is added.
    if (stars >= 1)
        data.setHaving(ItemType_SecondaryGold, kCompensationPerStar * stars, false);
    // Cleared whether or not anything was paid, so stars won later do not bring a late payment.
    data.setNewSaveDataBool(GameNewSaveDataBool_UpdateCompensatDue, false);
}

void UIFormMainMenu_B::isPopWeekEvent() {
    // The entry is tested before the mark is touched, so an entry that does not count leaves the
    // introduction for a later one.
    if (!counted() || !ask(popSources().towerOpen) || once(OnceTower))
        return;
    markOnce(OnceTower);
    GameData::getInstance().eventIntroQueued = true;
    trackEventToJava("event_level", "action,event_open");
    queuePopForm("event_op");
}

void UIFormMainMenu_B::isPopHalloween() {
    // Two marks work together. The daily one decides whether the form is queued; the once-only one
    // decides just whether it counts as an event introduction. On the first day both are set and
    // the flag is raised, and on a later day the form is queued without the flag.
    if (!ask(popSources().diceOpen) || !counted() || daily(DailyDice))
        return;
    if (!once(OnceDice)) {
        GameData::getInstance().eventIntroQueued = true;
        markOnce(OnceDice);
    }
    markDaily(DailyDice);
    queuePopForm("f_intro");
}

void UIFormMainMenu_B::isPopTask() {
    // The mark is taken only on a counted entry, so a return from an event keeps it for the next.
    if (counted() && ask(popSources().takeMissionIntro)) {
        GameData::getInstance().eventIntroQueued = true;
        queuePopForm("task_op");
    }
}

void UIFormMainMenu_B::isPopBattlePassTips() {
    // The entry is tested first so that the tip is not taken from its source on an entry that
    // could not show it.
    if (!counted() || !popSources().takePassTip)
        return;
    // The answer is itself the layout name to queue, and an empty one means there is no tip. The
    // queue gives ps_ftips and nps_ftips their own handling when they come up.
    const std::string tip = popSources().takePassTip();
    if (!tip.empty())
        queuePopForm(tip);
}

void UIFormMainMenu_B::isPopRichRoad() {
    // The source makes the decision. It is told whether this is a first showing on a counted
    // entry, and it is called even when that is false, so it can still ask for the form for a
    // reason of its own.
    const auto& due = popSources().richRoadDue;
    if (due && due(!once(OnceRichRoad) && counted()))
        queuePopForm("rich_road");
}

void UIFormMainMenu_B::isPopStreak() {
    if (counted() && ask(popSources().streakAnnouncement))
        queuePopForm("streak_op");
}

void UIFormMainMenu_B::isPopFirstVictory() {
    if (!counted())
        return;
    // Read before the source is asked: should asking set the mark, a later reading would miss that
    // this was the first time.
    const bool introduced = once(OnceFirstVictory);
    if (!ask(popSources().firstVictoryForm))
        return;
    if (!introduced)
        GameData::getInstance().eventIntroQueued = true;
    queuePopForm("daily_win");
}

void UIFormMainMenu_B::isPopRate() {
    auto& data = GameData::getInstance();
    // The level must equal the stored one, not just have passed it, and the newest level must have
    // been won. The form's second button moves the stored level on.
    if (counted() && unlocked() == data.getNextPopRateLv() && data.newestLevelWon)
        queuePopForm("doyoulike");
}

void UIFormMainMenu_B::isPopRoadTip() {
    const auto& s = popSources();
    if (!counted() || !ask(s.roadGiftOpen))
        return;
    // A new cycle raises the flag only on the map tab and not on return from an event. A flag that
    // is already up queues the form below without a new cycle.
    if (ask(s.roadGiftNewCycle) && !GameData::getInstance().backFromEvent && onMapTab_)
        roadTipPending = true;
    if (roadTipPending)
        queuePopForm("roadgift");
}

void UIFormMainMenu_B::isPopRoadGift() {
    const auto& s = popSources();
    // A chest may be claimed while the cycle runs, or after it is over if the tip is still
    // pending. Without this test a chest of an ended cycle could still be taken.
    if (!counted() || !ask(s.roadGiftOpen) || !(roadTipPending || !ask(s.roadGiftCycleOver)))
        return;
    // The service takes the first live chest standing on the unlocked level: its flag cleared and saved, the
    // statistics told.
    const int kind = s.takeReachedRoadGift ? s.takeReachedRoadGift() : -1;
    // Kind 0 is a real chest, so the test is for a negative value; -1 also stands for a source
    // that has not been set.
    if (kind < 0)
        return;
    // The queue holds only layout names, so the chest's kind travels in this member until
    // dailygift comes up and passes it to the claim.
    roadGiftIndex = kind;
    queuePopForm("dailygift");
}

void UIFormMainMenu_B::isPopBackNotification() {
    auto& pay = PaymentLogic::getInstance();
    // The reward note is cleared as the form is queued, so the next entry does not queue it again.
    // An entry that does not count leaves it in place.
    if (counted() && pay.hasNotificationReward()) {
        pay.clearNotificationReward();
        queuePopForm("back_gift");
    }
}

void UIFormMainMenu_B::isPopCompleteTip() {
    auto& levels = LevelManager::getInstance();
    auto& store = eng::KeyValueStore::getInstance();
    // The level count is part of the key: with 500 levels it is "CompleteTrip_500". When levels
    // are added the key changes, and a player who wins the new last level is told again.
    const std::string key = fmt::format(kCompleteTipKey, levels.levelCount());
    if (levels.lastLevelWon && !store.getBoolForKey(key, false)) {
        store.setBoolForKey(key, true);
        queuePopForm("tas_tips");
    }
}

void UIFormMainMenu_B::isPopReturnGift() {
    auto& data = GameData::getInstance();
    data.checkIsReturnDays();
    if (data.isNeedPopReturnGift())
        queuePopForm("gift_3");
}

void UIFormMainMenu_B::isPopFirstFullGiftOrAdTips() {
    const auto& s = popSources();
    // Without a source the count is -1, which fails the "at least one video" test below.
    const int videos = s.todayRewardVideos ? s.todayRewardVideos() : -1;
    const int mode = LevelManager::getInstance().returnMode();
    // All of these must hold, and the daily mark limits the form to one showing a day. Return mode
    // 0 is also what the queue sets once it has taken its last form.
    if (counted() && videos >= 1 && GameData::getInstance().getAllEnterGameDay() >= kToShopMinDays &&
        ADs::getInstance().isAdsDisplay() && mode != 0 && mode != 4 &&
        PaymentLogic::getInstance().isPayIDEnable(static_cast<PAY_ID>(kToShopPayId)) && !daily(DailyToShop)) {
        markDaily(DailyToShop);
        queuePopForm("toshop");
    }
}

void UIFormMainMenu_B::isPopDiscount() {
    // The launch mark is tested before checkBtnEnable, which matters because asking about the
    // discount pack can start a new sale window.
    if (counted() && GameData::getInstance().launchMark && checkBtnEnable(MapSaleProductType::DiscountPack))
        queuePopForm(UserProperties::getInstance().valueOffer.compareGift ? "compare" : "specialoff");
}

void UIFormMainMenu_B::isPopDiscountOffer() {
    auto& data = GameData::getInstance();
    // Either the second launch or a missing once-only mark is enough, provided the offer's icon
    // may show. That icon test uses a different mark, number 16, while this one reads 17.
    if (counted() && checkBtnEnable(MapSaleProductType::DiscountOffer) &&
        ((data.launchMark && data.getRestartTime() == kDiscountLaunches) || !once(OnceDiscountOffer)))
        queuePopForm("discount");
}

void UIFormMainMenu_B::isPopExtraGift() {
    // Buying must be possible before the daily mark is spent, so a day on which the gift cannot be
    // bought keeps its showing.
    if (counted() && unlocked() >= kExtraGiftLevel && ask(popSources().extraGiftBuyable) && !daily(DailyExtraGift)) {
        markDaily(DailyExtraGift);
        queuePopForm("gift_event");
    }
}

void UIFormMainMenu_B::flyAdTipToShop() {
    const auto& free = popSources().freeAdDisplay;
    // Only the second entry fits, where other checks accept any counted one, and not on the
    // player's first day. The source is asked last and with true, while the icon's test asks it
    // with false.
    if (mapEntryCount_ == 2 &&
        static_cast<unsigned>(TimeSystem::getInstance()->getDays()) > GameData::getInstance().getFirstEnterDays() &&
        free && free(true))
        queuePopForm("watchad");
}

void UIFormMainMenu_B::isPopRoundRobin() {
    // The league's form starts the settlement when it is shown, so it is kept for an entry that
    // lands on the map tab and does not come from an event.
    if (counted() && leagueFinished() && !GameData::getInstance().backFromEvent && onMapTab_)
        queuePopForm("league");
}

void UIFormMainMenu_B::isPopDiceCol() {
    const auto& s = popSources();
    // This does not wait for a counted entry, so the form can also come up straight after the dice
    // event.
    if (s.diceLevelTarget && s.diceLevelTarget() >= 1 && ask(s.diceOpen))
        queuePopForm("dice_col");
}

void UIFormMainMenu_B::isPopTeam() {
    const auto& s = popSources();
    if (!counted() || !ask(s.teamOpen))
        return;
    // Shown the first time, and after that whenever the team has rewards waiting.
    if (!once(OnceTeamHome) || ask(s.teamHasRewards))
        queuePopForm("teamhome");
    // Needs both marks missing. A player new to teams gets both forms queued, and team_show,
    // queued second, is seen before teamhome.
    if (!once(OnceTeamShow) && !once(OnceTeamHome))
        queuePopForm("team_show");
}

void UIFormMainMenu_B::isPopEpi_Team() {
    // epi_team is queued second so that it shows first, with the episode form behind it.
    if (ask(popSources().raceTeamForm)) {
        queuePopForm("episode");
        queuePopForm("epi_team");
    }
}

void UIFormMainMenu_B::isPopEpisode() {
    const auto& s = popSources();
    if (ask(s.raceProgressForm)) {
        queuePopForm("episode");
        return;
    }
    // A finished race whose result was never collected (its progress form closed before handing over, or the
    // game ended) is offered until it is, on every entry and in a season's first race too: else its prize is lost
    // and no further race starts.
    const auto& race = GameData::getInstance().features();
    // The unlocked level may be one short of the flag: with the flag at 41, an unlock level of 40
    // is enough. A flag level of 0 or less means there is no race to settle.
    if (!race.raceRewardTaken && race.raceFlagLevel > 0 && s.raceUnlockLevel &&
        s.raceUnlockLevel() >= race.raceFlagLevel - 1)
        queuePopForm("epi_end");
}

void UIFormMainMenu_B::isPopDailySignInForm() {
    const auto& offered = popSources().signInOffered;
    // The source gets the day's entry number and the unlocked level and decides by itself whether
    // to offer the sign-in.
    if (counted() && offered && offered(static_cast<int>(mapEntryCount_), unlocked()))
        queuePopForm("qiandao");
}

void UIFormMainMenu_B::isPopBackShow() {
    auto& data = GameData::getInstance();
    data.checkIsAddMove();
    // With no moves to give back neither form is queued. Otherwise back_show, queued second, comes
    // before add_move.
    if (data.isNeedPopAddMove() && data.getBackMoves() != 0) {
        queuePopForm("add_move");
        queuePopForm("back_show");
    }
}

void UIFormMainMenu_B::isPopGivePropForm() {
    // Only tests that there are rewards. The queue works the list out again and grants it when
    // mail_get comes up, so nothing is added to the player here.
    if (GameData::getInstance().newestLevelWon && !teachRewards().empty())
        queuePopForm("mail_get");
}

std::vector<RewardInfo> UIFormMainMenu_B::teachRewards() const {
    // Without loaded teach data the list is empty, which callers treat as no rewards at this
    // level.
    const auto* teach = RunDataManager::getInstance().getRunData<RDTeachData>(RunDataManager::TEACH);
    return teach ? teach->getTeachReward(unlocked()) : std::vector<RewardInfo>{};
}

} // namespace zorm
