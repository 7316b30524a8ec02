/*
 * Draws one leaderboard at a time for the type held in rankType_, with three tab groups sharing a
 * pooled list, a champion row and an own row. init builds these parts once; checkoutRank repeats
 * the type-dependent steps after a tab tap or a successful sign-in. A list refresh while signed in
 * locks touch and starts a timer that gives it back. Sign-in runs through named refresh functions,
 * with loginPending_ and refreshDone_ deciding whether a redraw request is acted on.
 */
#include "Classes/features/ranking/UIFormRanking.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace zorm {

namespace {

// Seconds before touch returns: a base plus a share for each row, counted in touchOnAfterRows.
constexpr float kTouchBackBase = 0.5f, kTouchBackPerRow = 0.1f;
constexpr const char* kDelay = "delay";
constexpr int kNicknameWidth = 18;
constexpr int kLongNickBytes = 20, kNickFontLong = 44, kNickFont = 28;
constexpr int kNoRankFont = 54;
// Added to a rank of 1 to 3 to get the medal's action number, so rank 1 plays action 5 and rank 3
// plays action 7.
constexpr int kMedalOffset = 4;
constexpr const char* kOwnPhoto = "or58";
// Above the three tab buttons, which come first among the panel's elements.
constexpr int kShownTabZ = 10;

// One board with the three buttons that open it and the panel raised while it is shown. The three
// names are registered alike, so a tap on any of them has the same result.
struct Tab {
    const char* names[3];
    RankType type;
    const char* panel;
};
constexpr Tab kTabs[] = {{{"bt1", "bt5", "bt8"}, RankType::Global, "or15"},
                         {{"bt2", "bt6", "bt9"}, RankType::Vip, "or16"},
                         {{"bt3", "bt7", "bt10"}, RankType::Friends, "or17"}};

bool signedIn() {
    return RankBoards::getInstance().isLogin();
}

} // namespace

bool UIFormRanking::init() {
    if (!UICustomBase::init())
        return false;
    auto& ui = zq::UIManager::getInstance();
    auto& boards = RankBoards::getInstance();
    // The scroll limit is worked out again before the rows are refilled. Passing false leaves the
    // list where the player has scrolled it instead of jumping to the top.
    ui.registerUIRefreshFunctionWithName(RankBoards::kReInitRankHeight, this, [this] {
        reInitRankHeight();
        refreshRowsNextTick(false);
    });
    // Everything built below reads rankType_, so it is taken from the service before the tabs,
    // rows and notes are set up.
    rankType_ = boards.shownType();
    RankingItem::_needRunAct = false;
    if (signedIn()) {
        boards.pullFromAllRank(false, nullptr);
        setFormTouch(false);
        touchOnAfterRows();
    }
    for (const Tab& tab : kTabs) {
        for (const char* name : tab.names)
            registerCheckoutBtn(name, tab.type);
    }
    showRankDesc();
    initRanking();
    initChampionNode();
    initSelfNode();
    registerLoginBtn();
    showLoginTip();
    showRankForm(rankType_, true);
    if (signedIn())
        showLoading();
    return true;
}

void UIFormRanking::onEnter() {
    UICustomBase::onEnter();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(RankBoards::kRefreshRankUI, this, [this] {
        // Only the first call gets through. The latch stays set until a successful sign-in clears
        // it, so later calls do not send a list the player is scrolling back to the top.
        if (refreshDone_)
            return;
        refreshDone_ = true;
        if (!loginPending_) {
            showLoginTip();
            initSelfNode();
            initChampionNode();
            refreshListview();
        }
    });
}

void UIFormRanking::setFormTouch(bool on) {
    setEnableUserTouch(on);
}

void UIFormRanking::touchOnAfterRows() {
    // Grows with the rows to be filled but stops at the pool size: no entries give 0.5 s, 5 give
    // 1.0 s, and 12 or 400 both give 1.7 s.
    const float delay = kTouchBackBase + kTouchBackPerRow * static_cast<float>(std::min(entryCount(), kPoolSize));
    // A second refresh within the delay replaces the waiting timer, so touch returns counted from
    // the latest refresh and not in the middle of it.
    unschedule(kDelay);
    scheduleOnce(
        [this](float) {
            // Dropped together with the touch lock, so rows refilled by the player's own scrolling
            // find the flag off.
            RankingItem::_needRunAct = false;
            setFormTouch(true);
        },
        delay, kDelay);
}

void UIFormRanking::registerCheckoutBtn(const std::string& name, RankType type) {
    zq::UIBase* button = getChildByName(name);
    if (!button)
        return;
    button->setTouchEndCallback([this, type](zq::UIBase*) {
        // A tap on the board already shown is ignored, which spares it the touch lock and the jump
        // to the top.
        if (type != rankType_)
            checkoutRank(type, true);
    });
}

// showRankForm gets the type as an argument, but the steps after the assignment read rankType_
// themselves. Moving one of them above it would draw the previous board's data.
void UIFormRanking::checkoutRank(RankType type, bool show) {
    RankBoards::getInstance().setShownType(type);
    showRankForm(type, show);
    rankType_ = type;
    showRankDesc();
    initChampionNode();
    initSelfNode();
    showLoginTip();
    reInitRankHeight();
    refreshListview();
}

void UIFormRanking::showRankForm(RankType type, bool visible) {
    for (const Tab& tab : kTabs) {
        if (zq::UIBase* panel = getChildByName(tab.panel)) {
            const bool on = tab.type == type && visible;
            panel->setVisible(on);
            panel->setLocalZOrder(on ? kShownTabZ : -1);
        }
    }
}

void UIFormRanking::showRankDesc() {
    show("or18", rankType_ == RankType::Vip);
    show("tb27", rankType_ != RankType::Vip);
}

void UIFormRanking::initRanking() {
    list_ = element<zq::UIListView>(kList);
    if (!list_)
        return;
    list_->setCascadeOpacityEnabled(true);
    // A row control is made just to measure its height. This has to come before the pool is set
    // up, because the pool's rows and the scroll limit both use rowHeight_; without the template
    // the height stays 0.
    if (zq::UIBase* probe = zq::UIManager::getInstance().createUIControlByName(kForm, RankingItem::kRowTemplate, true))
        rowHeight_ = probe->getContentSize().height;
    const float rowWidth = list_->getContentSize().width;
    // The list is told its full capacity of 499 rows from the start, however many entries have
    // been fetched. The listener further down is what keeps the player from scrolling into the
    // empty part.
    list_->setUseItemPoolMode(
        true, false, kPoolSize, kRowCapacity,
        [rowWidth, this] {
            auto* item = RankingItem::create();
            item->setContentSize({rowWidth, rowHeight_});
            item->setAnchorPoint({0.5f, 0.5f});
            item->setPosition({rowWidth / 2, rowHeight_ / 2});
            return static_cast<eng::Node*>(item);
        },
        [this](eng::Node* node, int i) { updateNodeInfo(node, i); });
    list_->jumpToPercent(0);
    reInitRankHeight();
    // Read right after the jump to the top, so it is the container's resting position, from which
    // scrollLimit_ is measured.
    if (auto* inner = list_->getInnerContainer())
        listTop_ = inner->getPositionY();
    list_->addEventListener([this](eng::ScrollView* view, eng::ScrollEventType event) {
        if (event != eng::ScrollEventType::ContainerMoved || !view)
            return;
        const eng::Vec2 at = view->getInnerContainerPosition();
        // The container's y grows as the player scrolls down. Setting it back to exactly the limit
        // fails this strict comparison, so a further move event caused by the correction ends
        // here.
        if (at.y > scrollLimit_ + listTop_)
            view->setInnerContainerPosition({at.x, scrollLimit_ + listTop_});
    });
}

void UIFormRanking::updateNodeInfo(eng::Node* node, int index) {
    // Index 0 is rank 2, since rank 1 has the champion row to itself.
    if (auto* item = dynamic_cast<RankingItem*>(node))
        item->initNode(index + kFirstListRank, rankType_);
}

void UIFormRanking::reInitRankHeight() {
    const int n = entryCount();
    // Nine rows fit without scrolling. With 12 entries the list may move by three row heights;
    // with 9 or fewer it may not move at all.
    scrollLimit_ = n > kRowsWithoutScroll ? rowHeight_ * static_cast<float>(n - kRowsWithoutScroll) : 0.f;
}

void UIFormRanking::refreshRowsNextTick(bool toTop) {
    nextTick(this, [this, toTop] {
        if (!list_)
            return;
        // The jump comes first so that the forced refresh fills the pool's rows for the top of the
        // list and not for the old position.
        if (toTop)
            list_->jumpToPercent(0);
        list_->forceRefreshInPoolMode();
    });
}

void UIFormRanking::refreshListview() {
    if (signedIn()) {
        // Set before the refresh on the next tick, so the rows filled there see it. Signed out,
        // the list is refreshed without the flag, the lock or the loading check.
        RankingItem::_needRunAct = true;
        setFormTouch(false);
        showLoading();
        refreshRowsNextTick(true);
        touchOnAfterRows();
        return;
    }
    refreshRowsNextTick(true);
}

void UIFormRanking::initChampionNode() {
    zq::UIBase* holder = element(kChampionHolder);
    if (!holder)
        return;
    // The row is found again by its tag and refilled, so repeated calls never stack a second
    // champion. The action runs only on this reuse path, not when the row is first made.
    if (auto* champion = dynamic_cast<RankingItem*>(holder->getChildByTag(kChampionTag))) {
        champion->initNode(1, rankType_);
        champion->runCheckAction(1);
        return;
    }
    auto* champion = RankingItem::create();
    champion->setTag(kChampionTag);
    champion->setPosition({0, 0});
    holder->addChild(champion);
    champion->initNode(1, rankType_);
}

void UIFormRanking::initSelfNode() {
    // Without a record at 0 the rank passed on is -1, the value initSelfNodeByInfo shows as no
    // rank.
    const RankingInfo* own = RankBoards::getInstance().getRankInfo(static_cast<int>(rankType_), 0);
    initSelfNodeByInfo(RankBoards::getInstance().getSelfRankInfo(own ? own->rank : -1));
}

void UIFormRanking::initSelfNodeByInfo(const RankingInfo& info) {
    auto& boards = RankBoards::getInstance();
    if (auto* label = element<zq::UILabelBase>("tb2")) {
        // Rank 57 shows as its number, and ranks 1 to 3 hide the label in favour of the medal.
        // Rank -1 shows "500+" when the board reports more than its maximum count, otherwise "--".
        const bool none = info.rank == -1;
        if (auto* base = label->getBaseLabel())
            base->setSystemFontSize(static_cast<float>(none ? kNoRankFont : RankingItem::rankFontSize(info.rank)));
        label->setString(none ? (boards.isRankCountBiggerMaxCount(rankType_) ? "500+" : "--")
                              : std::to_string(info.rank));
        label->setVisible(info.rank > 3 || none);
    }
    if (zq::UIBase* medal = element("or55")) {
        const bool top = info.rank >= 1 && info.rank <= 3;
        medal->setVisible(top);
        if (top)
            CommonTools::getInstance().changeAniAction(medal, info.rank + kMedalOffset, false);
    }
    RankingItem::putFlag(element("or11"), info.countryCode);
    RankingItem::setAvatarAction(element("or7"), info.extraInfo.iconId);
    RankingItem::setAvatarAction(element("or54"), info.extraInfo.frameId);
    // The tag check keeps redraws from adding a second photo. The avatar icon is hidden only once
    // a photo has really been put in place.
    if (zq::UIBase* photo = element(kOwnPhoto); photo && !photo->getChildByTag(RankingItem::kPictureTag)) {
        if (RankingItem::putPhoto(photo, info.userId, RankingItem::kAvatarWidth * 0.64f))
            hide("or7");
    }
    setText("tb4", "Lv " + std::to_string(info.level));
    if (auto* nick = element<zq::UILabelBase>("tb3")) {
        const std::string text = DataServerManager::formatNickname(info.nickname, kNicknameWidth);
        // Counted in bytes of the full nickname, not in characters of the shortened text. 20 bytes
        // keep font 28, 21 give 44 - 21 = 23, and from 24 on the size stays at 20.
        const int bytes = static_cast<int>(info.nickname.size());
        if (auto* base = nick->getBaseLabel())
            base->setSystemFontSize(static_cast<float>(
                bytes > kLongNickBytes ? std::max(kNickFont - 8, kNickFontLong - bytes) : kNickFont));
        nick->setString(text);
    }
    setText("tb5", info.stars);
}

void UIFormRanking::registerLoginBtn() {
    auto& ui = zq::UIManager::getInstance();
    onTap(kLoginButton, [this] {
        // The lock and the busy state are set before the host's login starts on the next tick, so
        // a second tap cannot slip in between.
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kLoginBefore, false);
        nextTick(this, [] { bridge::host().login(); });
    });
    ui.registerUIRefreshFunctionWithName(kLoginBefore, this, [this] {
        loginPending_ = true;
        setFormTouch(false);
        CommonTools::getInstance().setBusy(true);
        auto& events = eng::Director::getInstance().getEventDispatcher();
        // Checked first so that a repeated attempt does not add a second listener, which would
        // open the form twice.
        if (!events.hasEventListener(kLoginEvent)) {
            // Captures nothing, because the event may arrive after this form is gone; it opens the
            // leaderboard by name instead. The removal is queued so that the listener is not taken
            // away while it is still being called.
            events.addCustomEventListener(kLoginEvent, [](eng::EventCustom*) {
                zq::UIManager::getInstance().popUpFormByName(kForm, true);
                zq::Tools::pushFunctionToPlimoThread(
                    [] { eng::Director::getInstance().getEventDispatcher().removeCustomEventListeners(kLoginEvent); });
            });
        }
    });
    // Undoes what kLoginBefore set, including the event listener, so a later main menu does not
    // open the leaderboard by itself.
    ui.registerUIRefreshFunctionWithName(kLoginFail, this, [this] {
        loginPending_ = false;
        setFormTouch(true);
        CommonTools::getInstance().setBusy(false);
        eng::Director::getInstance().getEventDispatcher().removeCustomEventListeners(kLoginEvent);
    });
    ui.registerUIRefreshFunctionWithName(kLoginSuccess, this, [this] {
        // Cleared so that the next refresh call can draw once more, with the data of the account
        // just signed in.
        refreshDone_ = false;
        checkoutRank(rankType_, true);
        loginPending_ = false;
        setFormTouch(true);
        CommonTools::getInstance().setBusy(false);
        eng::Director::getInstance().getEventDispatcher().removeCustomEventListeners(kLoginEvent);
    });
}

void UIFormRanking::showLoginTip() {
    const bool logged = signedIn();
    show(kSignedOut, !logged);
    if (zq::UIBase* button = element(kLoginButton))
        button->setEnableUserTouch(!logged);
    show(kSignedIn, logged);
    // Depends on the board and its entries as well as on the sign-in, which is why a tab change
    // calls this method too.
    show(kEmptyVip, rankType_ == RankType::Vip && entryCount() == 0);
}

void UIFormRanking::showLoading() {
    zq::UIBase* holder = element(kLoadingHolder);
    if (!holder)
        return;
    // Created on first need and then only shown or hidden. It appears on the world board alone
    // while that has no entries, so calling this again after rows arrive hides it.
    eng::Node* spinner = holder->getChildByTag(kLoadingTag);
    if (!spinner) {
        spinner = zq::AniPlayer::create(kLoadingAnimation, 0);
        if (!spinner)
            return;
        spinner->setTag(kLoadingTag);
        spinner->setPosition({holder->getContentSize().width / 2, holder->getContentSize().height / 2});
        holder->addChild(spinner);
        setCascadeOpacityEnabled(true);
    }
    spinner->setVisible(rankType_ == RankType::Global && entryCount() == 0);
}

} // namespace zorm
