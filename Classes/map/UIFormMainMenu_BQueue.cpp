// The main menu's pop-up queue once filled: shown one form at a time, the last queued first, each only when no
// other pop-up, tutorial, wait or icon flight is on. Touch comes back when the queue has run empty.
//
// A form that cannot be created is dropped from the queue at once, and nothing then waits on it, so a missing
// layout never leaves the menu frozen.

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/common/RewardPopup.h"
#include "Classes/common/StandbyOpener.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/map/MapPopSources.h"
#include "Classes/map/MapScrollViewNode.h"
#include "Classes/map/ScrollMap.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "engine/action/Action.h"
#include "engine/io/Store.h"

#include <fmt/format.h>

namespace zorm {

namespace {

using map::popSources;

constexpr float kMusicPauseSeconds = 13.0f;
constexpr float kLeagueSettleDelay = 1.5f;
constexpr float kRankTipSeconds = 4.0f;
constexpr const char* kResumeMusicTimer = "delayresumemusic";
constexpr const char* kLeagueTimer = "leaguesettle";
constexpr const char* kRankTipTimer = "ranktipclose";
constexpr const char* kRankTipForm = "change_tip";
constexpr const char* kLeagueForm = "league";
constexpr const char* kIconFlyForm = "icon_fly";
constexpr const char* kFirstShowKey = "FirstShow{}";
// The value roadGiftIndex is put back to once a claim has been opened; isPopRoadGift stores the
// next real kind.
constexpr int kNoRoadGift = 3;

bool isPassTip(const std::string& name) {
    return name == "ps_ftips" || name == "nps_ftips";
}

} // namespace

void UIFormMainMenu_B::startPopForm() {
    // An empty queue needs no timer, so touch is given back at once.
    if (popQueue.empty()) {
        setTouchEnable(true);
        return;
    }
    // A second call while the timer runs adds nothing: forms queued meanwhile are picked up by the
    // running one.
    if (queueRunning_)
        return;
    queueRunning_ = true;
    schedule([this](float dt) { updatePopForm(dt); }, kPopQueueTimer);
}

void UIFormMainMenu_B::updatePopForm(float) {
    auto& ui = zq::UIManager::getInstance();
    // Each tick gives up while anything is still on. This test comes before the one for an empty
    // queue, so touch returns only after the last form and whatever it started are done.
    if (waitingForm || iconFlying || zq::TeachManager::getInstance().isTeachRunning() || ui.isPopUpFormExit())
        return;
    if (popQueue.empty()) {
        endQueue();
        return;
    }
    // Copied, because pop_back destroys the string that back() refers to. The name leaves the
    // queue before the form is opened, so a form that fails to open is not tried again on the next
    // tick.
    const std::string name = popQueue.back();
    popQueue.pop_back();
    showPopForm(name);
    // Reset as soon as the last form has been taken, not when it closes. The checks have already
    // read the mode by then.
    if (popQueue.empty())
        LevelManager::getInstance().setReturnMode(0);
}

void UIFormMainMenu_B::endQueue() {
    unschedule(kPopQueueTimer);
    // Must be cleared along with the timer, or the next startPopForm would take the queue for a
    // running one and not start it.
    queueRunning_ = false;
    setTouchEnable(true);
}

// Names without a case of their own fall to the last branch and simply open. The others need data
// passed in, a wait that outlasts the form or some work of their own. While waitingForm is true
// the queue stands still, so each path that sets it must also lead to its being cleared.
void UIFormMainMenu_B::showPopForm(const std::string& name) {
    auto& ui = zq::UIManager::getInstance();
    const auto& s = popSources();
    if (name == standby::kForm) {
        standby::open(LevelManager::getInstance().getUnlockLevelId(), standby::kMainLevel);
    } else if (isPassTip(name)) {
        zq::UIBase* form = ui.popUpFormByName(name, false);
        if (form && s.passTipOpened)
            s.passTipOpened(form);
        // The music stops only for a tip that really opened, and comes back after 13 seconds
        // whether or not the tip is still there.
        if (form) {
            zq::SoundManager::getInstance().setMusicPause();
            scheduleOnce([](float) { zq::SoundManager::getInstance().setMusicResume(); }, kMusicPauseSeconds,
                         kResumeMusicTimer);
        }
    } else if (name == "rich_road") {
        zq::UIBase* form = ui.popUpFormByName(name, false);
        // The rich road's form ends the wait through the menu when it is done.
        waitingForm = form != nullptr;
        registerExitCallbackForFlyIcon(form, name);
    } else if (name == kLeagueForm) {
        if (zq::UIBase* form = ui.popUpFormByName(name, false)) {
            waitingForm = true;
            // The form takes no touches until the settlement, so the player cannot close it in the
            // 1.5 seconds before.
            form->setTouchEnable(false);
            scheduleOnce([this](float) { settleLeague(); }, kLeagueSettleDelay, kLeagueTimer);
        }
    } else if (name == "doyoulike") {
        if (auto* form = dynamic_cast<zq::UICustomBase*>(ui.popUpFormByName(name, false))) {
            // Touch goes off first so that a second tap cannot ask for the rating again while the
            // form runs out.
            form->onTap("bt1", [form] {
                form->setTouchEnable(false);
                ADs::getInstance().PlayerRate();
                form->runOutAction();
            });
            // The layout's own click action closes the form; the request comes back 30 levels later.
            form->onTap("bt2", [] { GameData::getInstance().setNextPopRateLv(); });
        }
    } else if (name == "dailygift") {
        // The claim needs the chest's kind, which isPopRoadGift left in roadGiftIndex; without the
        // service the bare layout is opened.
        if (s.openRoadGiftClaim)
            s.openRoadGiftClaim(roadGiftIndex);
        else
            ui.popUpFormByName(name, false);
        roadGiftIndex = kNoRoadGift;
    } else if (name == "roadgift") {
        zq::UIBase* form = s.openRoadGiftPresent ? s.openRoadGiftPresent(0) : ui.popUpFormByName(name, false);
        // Only a form that opened can end the wait: its close calls back into the menu.
        if (form) {
            waitingForm = true;
            // The menu is held weakly because the form may close after the menu has gone; the
            // callback then does nothing.
            whenClosed(form, [self = eng::Weak<UIFormMainMenu_B>(this)] {
                if (UIFormMainMenu_B* menu = self.get())
                    menu->waitingForm = false;
            });
        }
        registerExitCallbackForFlyIcon(form, name);
    } else if (name == "qiandao") {
        if (zq::UIBase* form = ui.popUpFormByName(name, false)) {
            waitingForm = true;
            whenClosed(form, [self = eng::Weak<UIFormMainMenu_B>(this)] {
                if (UIFormMainMenu_B* menu = self.get())
                    menu->waitingForm = false;
            });
        }
    } else if (name == RewardPopup::kFormName) {
        // Worked out again at showing time from the current unlock level, so an empty list is
        // possible here and opens no form.
        const std::vector<RewardInfo> rewards = teachRewards();
        if (rewards.empty())
            return;
        if (auto* page = dynamic_cast<MapScrollViewNode*>(tabPage(MapBottomNode::Map)))
            page->setRefreshRoadGift(true);
        if (ScrollMap* map = scrollMap())
            map->refreshTeachIconTileMap();
        TitleNode::setAllMoneyNodeRefresh(false);
        auto& data = GameData::getInstance();
        // The rewards are added before the pop-up is created, so the player has them even if it
        // fails to open. The pop-up is only handed the list.
        for (const RewardInfo& reward : rewards)
            data.setHaving(reward);
        if (auto* popup = dynamic_cast<RewardPopup*>(ui.popUpFormByName(name, false)))
            popup->initWithRewardData(rewards, false, false, false, FromUIName_None);
    } else {
        // gift_event comes this way, so its first showing also gets the icon flight.
        registerExitCallbackForFlyIcon(ui.popUpFormByName(name, false), name);
    }
}

// --- the league's settlement, 1.5 s after its form shows

void UIFormMainMenu_B::settleLeague() {
    const auto& collect = popSources().collectLeague;
    // With no service to settle the round, the wait is ended here; otherwise the queue would stand
    // still for good.
    if (!collect) {
        waitingForm = false;
        return;
    }
    // The answer may come after the menu has gone, hence the weak handle. Until then waitingForm
    // stays true and holds back the rest of the queue.
    collect([self = eng::Weak<UIFormMainMenu_B>(this)](bool started, int rank, int group) {
        UIFormMainMenu_B* menu = self.get();
        if (!menu)
            return;
        auto& ui = zq::UIManager::getInstance();
        if (ui.isPopUpFormExit(kLeagueForm))
            ui.removePopUpFormByName(kLeagueForm);
        // No settlement was started, so no reward form or rank tip will follow to end the wait.
        if (!started) {
            menu->waitingForm = false;
            return;
        }
        // The round's rewards show first; the rank tip follows when they close.
        whenClosed(ui.getPopUpForm(RewardPopup::kFormName), [self, rank, group] {
            if (UIFormMainMenu_B* m = self.get())
                m->showRankTip(rank, group);
        });
    });
}

// Last step of the settlement: the tip stays for 4 seconds, then the league form is opened again
// and the queue is released.
void UIFormMainMenu_B::showRankTip(int rank, int group) {
    auto& ui = zq::UIManager::getInstance();
    zq::UIBase* tip = ui.popUpFormByName(kRankTipForm, false);
    if (tip && popSources().initRankTip)
        popSources().initRankTip(tip, rank, group);
    // Shared by both ways out, so the wait ends whether or not the tip could be opened. The
    // refresh at the end lets the map's icons follow the settled league.
    auto done = [this] {
        zq::UIManager::getInstance().popUpFormByName(kLeagueForm, false);
        waitingForm = false;
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName("UpdateMapSaleProducts", false);
    };
    if (!tip) {
        done();
        return;
    }
    scheduleOnce(
        [tip = eng::Weak<zq::UIBase>(tip), done](float) {
            if (zq::UIBase* t = tip.get())
                t->runOutAction();
            done();
        },
        kRankTipSeconds, kRankTipTimer);
}

// --- icon fly-ins (an anchor's icon is found as a plain child: the anchor's own lookup finds layout elements)

void UIFormMainMenu_B::registerExitCallbackForFlyIcon(zq::UIBase* form, const std::string& formName) {
    MapSaleProductType type;
    // Only these two forms have an icon to fly to; for any other name the call does nothing.
    if (formName == "gift_event")
        type = MapSaleProductType::ExtraGift;
    else if (formName == "rich_road")
        type = MapSaleProductType::RichRoad;
    else
        return;
    if (!form)
        return;
    auto& store = eng::KeyValueStore::getInstance();
    const std::string key = fmt::format(kFirstShowKey, formName);
    // The stored value means "first showing still to come", so a missing key reads as true. It is
    // set to false below, and later showings of the form skip the flight.
    if (!store.getBoolForKey(key, true))
        return;
    // Raised while the form is still open. If it waited for the close, the queue could take its
    // next form in the gap before the flight begins.
    iconFlying = true;
    store.setBoolForKey(key, false);
    whenClosed(form, [self = eng::Weak<UIFormMainMenu_B>(this), type] {
        if (UIFormMainMenu_B* menu = self.get())
            menu->flyIcon(type, 0);
    });
}

void UIFormMainMenu_B::flyIcon(MapSaleProductType type, float) {
    auto anchor = flyIconAnchors.find(type);
    eng::Node* icon =
        anchor == flyIconAnchors.end() ? nullptr : static_cast<eng::Node*>(anchor->second)->getChildByName("mapicon");
    // The kind may have no anchor on record, or its icon may be gone since the last rebuild. The
    // flag raised at registration must then be taken back, or the queue would wait for a flight
    // that does not happen.
    if (!icon) {
        iconFlying = false;
        return;
    }
    iconFlying = true;
    CommonTools::getInstance().runUIFunction(true);
    // The real icon is hidden while the flying form plays, so that it is not seen twice, and shown
    // again when that form closes.
    icon->setVisible(false);
    zq::UIBase* form = popUpThen(kIconFlyForm, false, [self = eng::Weak<UIFormMainMenu_B>(this), type] {
        UIFormMainMenu_B* menu = self.get();
        if (!menu)
            return;
        // Looked up afresh, because the anchor may have been cancelled or the icon rebuilt during
        // the flight; the earlier pointer could be stale.
        auto it = menu->flyIconAnchors.find(type);
        if (it != menu->flyIconAnchors.end())
            if (eng::Node* node = static_cast<eng::Node*>(it->second)->getChildByName("mapicon"))
                node->setVisible(true);
        menu->iconFlying = false;
        // Touch comes back here only when nothing is left to show. With forms still queued it
        // stays as it is until the queue ends.
        if (menu->popQueue.empty())
            menu->setTouchEnable(true);
    });
    if (form && popSources().initIconFly)
        popSources().initIconFly(form, icon, static_cast<int>(type));
}

void UIFormMainMenu_B::cancelflyIcon(MapSaleProductType type) {
    // With the anchor forgotten, a later flyIcon for this kind finds no icon, lowers iconFlying
    // and lets the queue go on.
    flyIconAnchors.erase(type);
}

} // namespace zorm
