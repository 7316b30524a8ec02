/*
 * Draws the pass page as a list: two heading rows, one row per tier, the coin case and an end row.
 * All state lives in the manager, and rows are redrawn from it whenever something changes, so a
 * redraw can be repeated freely. A tap goes through claim to the manager and comes back through
 * afterClaim, which fires the enable refresh; that leads to enterChange, which redraws the header
 * and rows and scrolls. The flags building_ and claiming_ hold back the glow delay, the burst and
 * the scrolling during setup and claims.
 */
#include "Classes/features/pass/UIFormNewBattlePass.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/features/pass/NewBattlePassManager.h"
#include "Classes/net/Analytics.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace zorm {

namespace {

// Half the width over which a holder's reward cells are spread: two cells stand at -60 and 60,
// three at -80, 0 and 80.
constexpr float kCellSpread2 = 60.0f, kCellSpread3 = 80.0f, kCellScale = 0.9f;
constexpr int kBubbleZ = 1000;
// Indexed by the case's filled steps, 0 to 10, so it needs one entry for each step caseAction can
// meet.
constexpr int kCaseActions[] = {4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8};

NewBattlePassManager& pass() {
    return NewBattlePassManager::getInstance();
}

// Kinds whose amount is a length of time; countText prints these as a duration instead of a count.
bool minutes(ItemType kind) {
    switch (kind) {
    case ItemType_FreePowerMinutes:
    case ItemType_NoLimit1:
    case ItemType_NoLimit2:
    case ItemType_NoLimit3:
    case ItemType_BundleNoLimit: return true;
    default: return false;
    }
}

const Item* itemOf(ItemType kind) {
    auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    return items ? items->getItemByType(kind) : nullptr;
}

// A maximum of zero or less becomes 1, so a tier that needs no points does not give the bar an
// empty range. A null or different control is ignored.
void setBar(zq::UIBase* bar, float value, float maximum) {
    if (auto* progress = dynamic_cast<zq::UIProgressBar*>(bar))
        progress->setPercent(value, maximum > 0 ? maximum : 1.0f, true);
}

void setLabel(zq::UIBase* owner, const char* name, const std::string& text) {
    if (auto* label = owner ? owner->getChildByName<zq::UILabelBase>(name) : nullptr)
        label->setString(text);
}

void showChild(zq::UIBase* owner, const char* name, bool visible) {
    if (zq::UIBase* child = owner ? owner->getChildByName(name) : nullptr)
        child->setVisible(visible);
}

} // namespace

// Durations are formatted as time, both gold kinds as the bare number, and everything else with a
// leading x, so 3 of an item reads "x3".
std::string UIFormNewBattlePass::countText(const RewardInfo& reward) {
    if (minutes(reward.item))
        return formatLifeTime(reward.num, false);
    if (reward.item == ItemType_Gold || reward.item == ItemType_SecondaryGold)
        return fmt::format("{}", reward.num);
    return fmt::format("x{}", reward.num);
}

int UIFormNewBattlePass::caseCoins(int extraLevels) {
    // The division comes first and drops the remainder, so only whole steps fill the case: with
    // ten levels to a step, 37 extra levels count as three steps. Multiplying first would pay for
    // the unfinished step too.
    return std::min(extraLevels / kLevelsPerStep * kCaseCoinsPerTen, kCaseFull);
}

int UIFormNewBattlePass::caseAction(int coins) {
    const int step = coins / kCaseCoinsPerTen;
    // A step outside the table falls back to action 0 instead of reading past its end.
    return step >= 0 && step < static_cast<int>(std::size(kCaseActions)) ? kCaseActions[step] : 0;
}

bool UIFormNewBattlePass::init() {
    if (!UICustomBase::init())
        return false;
    // Any form name but the older one gets the newer layout; the sale opened from this page
    // follows the same choice.
    layout_ = getFormName() == kOlderForm ? kOlderForm : kNewerForm;
    initUI();
    return true;
}

// Makes a fresh copy of a named layout control and turns it visible. The result may be null, and
// callers check for that.
zq::UIBase* UIFormNewBattlePass::template_(const char* name) const {
    zq::UIBase* made = zq::UIManager::getInstance().createUIControlByName(layout_, name, true);
    if (made)
        made->setVisible(true);
    return made;
}

zq::UIBase* UIFormNewBattlePass::row(int tier) const {
    // Null for a tier without a row, so refreshRow can be asked for the tier after the last and
    // does nothing.
    return tier >= 0 && tier < rowCount() ? rows_[static_cast<std::size_t>(tier)] : nullptr;
}

void UIFormNewBattlePass::initUI() {
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(NewBattlePassManager::kRefreshEnable, this, [this] {
        auto& p = pass();
        // After a bought tier the header and the full redraw wait two seconds, while the bought
        // row and the one after it are refreshed at once below. The delay is read here because
        // enterChange clears the flag.
        const float delay = p.boughtTierFlag ? 2.0f : 0.0f;
        scheduleOnce([this](float) { enterChange(); }, delay, "passEnterChange");
        const bool firstTaken = p.tierCount() > 0 && p.getBattlePassReward(0).freeClaimed;
        show(kFirstFreeTaken, firstTaken);
        show(kFirstFreeOpen, !firstTaken);
        // A value of -1 means no tier was bought. It is reset after use, so the next refresh does
        // not treat the same tier as bought again.
        if (p.boughtTier >= 0) {
            refreshRow(p.boughtTier);
            refreshRow(p.boughtTier + 1);
            p.boughtTier = -1;
        }
    });
    // This has to come before enterChange, which overwrites the last shown points that this test
    // depends on.
    if (pass().getLastTimeCollectionId() == 0)
        trackEventToJava("battlepass", "action,enter_user");
    initListview();
    initTimer();
    // The weak reference is checked before the page is used, since the page may be gone when the
    // queued call runs.
    zq::Tools::pushFunctionToPlimoThread([alive = eng::Weak<eng::Node>(this), this] {
        if (alive.get())
            enterChange();
    });
    initPayBtn();
    building_ = false;
}

void UIFormNewBattlePass::initListview() {
    list_ = element(kList);
    auto* list = dynamic_cast<zq::UIListView*>(list_);
    if (!list)
        return;
    list->setBounceEnabled(false);
    list->setCascadeOpacityEnabled(true);
    // These two rows stand before the tiers, which is why enterChange adds 2 to a tier's index
    // when it scrolls. Adding or removing a heading row means changing that number too.
    for (const char* name : {kTopRow, kHeadRow})
        if (zq::UIBase* made = template_(name))
            list->pushBackCustomItem(made);
    auto& p = pass();
    p.checkNowBattlePassInfo();
    for (int i = 0; i < p.tierCount(); ++i) {
        zq::UIBase* made = template_(kTierRow);
        if (!made)
            break;
        // An index in rows_ is the tier's index. The loop stops at a missing template instead of
        // skipping it, so the two cannot drift apart.
        rows_.push_back(made);
        updateNodeInfo(made, i);
        list->pushBackCustomItem(made);
    }
    caseRow_ = template_(kCaseRow);
    if (caseRow_) {
        list->pushBackCustomItem(caseRow_);
        fillCase();
        p.setIsBpCaseOpen(true);
    }
    if (zq::UIBase* end = template_(kEndRow))
        list->pushBackCustomItem(end);
    if (eng::Node* inner = list->getInnerContainer())
        if (auto* twinkles = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kTwinkles)) {
            twinkles->setPosition(inner->getContentSize().width / 2, inner->getContentSize().height - 200);
            inner->addChild(twinkles);
        }
    // The bubble is a child of the form, not of the list, so it would stay in place while its row
    // scrolled away.
    list->addEventListener([this](eng::ScrollView*, eng::ScrollEventType) {
        if (bubble_ && bubble_->isVisible())
            bubble_->setVisible(false);
    });
    onTap(kClose, [this] { cleanUp(); });
}

void UIFormNewBattlePass::cleanUp() {
    hide(kCloseGlow);
    if (zq::UIBase* close = element(kClose))
        close->setEnableUserTouch(false);
    if (bubble_)
        bubble_->setVisible(false);
    // The tips are a form of their own and would otherwise stay up after this page.
    zq::UIManager::getInstance().removePopUpFormByName(kTips);
}

void UIFormNewBattlePass::initTimer() {
    shownCountdown_ = pass().countdownText();
    setText(kCountdown, shownCountdown_);
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerRefresh, this, [this] {
        if (pass().countdownText() != shownCountdown_) {
            shownCountdown_ = pass().countdownText();
            setText(kCountdown, shownCountdown_);
        }
    });
}

void UIFormNewBattlePass::initPayBtn() {
    // Buying the pass changes the case button and the paid track of every row, so all of them are
    // redrawn. The list goes back to its top first, and the rows follow in a queued call.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kPaidRefresh, this, [this] {
        fillCase();
        hide(kBuyMark);
        if (auto* list = dynamic_cast<zq::UIListView*>(list_))
            list->jumpToPercent(0);
        zq::Tools::pushFunctionToPlimoThread([alive = eng::Weak<eng::Node>(this), this] {
            if (!alive.get())
                return;
            for (int i = 0; i < rowCount(); ++i)
                refreshRow(i);
        });
    });
    if (pass().paid)
        hide(kBuyMark);
    onTap(kBuyButton, [this] {
        zq::UIManager::getInstance().popUpFormByName(layout_ == kOlderForm ? kOlderSale : kNewerSale, false);
    });
}

void UIFormNewBattlePass::refreshRow(int tier) {
    if (zq::UIBase* made = row(tier))
        updateNodeInfo(made, tier);
}

// Redraws one row completely from the manager's state, both when the list is built and on each
// later refresh. The buy button and the locked mark belong to the first row alone, and only while
// the paid pass is not owned.
void UIFormNewBattlePass::updateNodeInfo(zq::UIBase* made, int i) {
    auto& p = pass();
    const NewBattlePassReward& t = p.getBattlePassReward(i);
    const int total = p.points();
    const int current = p.getCurrentCollectionId();
    showChild(made, kRowBack, true);
    showChild(made, kRowBadge, true);
    showChild(made, kRowFreeTag, !t.freeRewards.empty());
    showChild(made, kRowBuy, i == 0 && !p.paid);
    if (zq::UIBase* buy = made->getChildByName(kRowBuy)) {
        buy->setEnableUserTouch(i == 0 && !p.paid);
        buy->setTouchEndCallback([this](zq::UIBase*) {
            zq::UIManager::getInstance().popUpFormByName(layout_ == kOlderForm ? kOlderSale : kNewerSale, false);
        });
    }
    showChild(made, kRowLocked, i == 0 && !p.paid);
    setLabel(made, kRowNumberOn, std::to_string(i + 1));
    setLabel(made, kRowNumberOff, std::to_string(i + 1));
    // Tiers below the current one show the "off" number, the current one and those after it the
    // "on" number.
    showChild(made, kRowNumberOn, i >= current);
    showChild(made, kRowNumberOff, i < current);
    showChild(made, kRowFreeTaken, t.freeClaimed);
    showChild(made, kRowCurrent, i == current && !p.isBattlePassComplete());
    // The bar through the tier: full below the current tier, partly filled on it.
    const int before = t.cumulativePoints - t.pointsNeeded;
    // Points into this tier, held between none and full. For a tier that needs 3 and ends at 5,
    // two points come before it: a total of 4 gives 2 of 3, a total of 9 gives 3, and a total of 1
    // gives 0.
    const float into = float(std::clamp(total - before, 0, t.pointsNeeded));
    if (zq::UIBase* holder = made->getChildByName(kRowBarHolder))
        setBar(holder->getChildByName(kRowBar), into, float(t.pointsNeeded));
    fillTrack(made, i, true);
    fillTrack(made, i, false);
}

// Fills the free or the paid half of a row. The lock, the claimed mark, the claimable mark and the
// glow all follow from four facts: whether there are rewards, and whether the tier is reached,
// claimed and owned. The free track always counts as owned.
void UIFormNewBattlePass::fillTrack(zq::UIBase* made, int tier, bool paid) {
    auto& p = pass();
    const NewBattlePassReward& t = p.getBattlePassReward(tier);
    const Track& names = paid ? kPaid : kFree;
    const std::vector<RewardInfo>& rewards = paid ? t.paidRewards : t.freeRewards;
    const bool reached = p.points() >= t.cumulativePoints;
    const bool claimed = paid ? t.paidClaimed : t.freeClaimed;
    const bool owned = !paid || p.paid;
    if (zq::UIBase* button = made->getChildByName(names.button)) {
        // A locked tier stays touchable on purpose of claim(), which answers the tap with the sale
        // or the tips; only an empty or claimed track ignores touch.
        button->setEnableUserTouch(!rewards.empty() && !claimed);
        button->setTouchEndCallback([this, tier, paid](zq::UIBase*) { claim(tier, paid); });
    }
    showChild(made, names.lock, !reached || !owned);
    showChild(made, names.claimed, claimed && !rewards.empty());
    showChild(made, names.claimable, reached && !claimed && owned && !rewards.empty());
    const bool glow = !rewards.empty() && owned && reached && !claimed;
    if (zq::UIBase* light = made->getChildByName(names.glow)) {
        // Drops a delayed Show from an earlier refresh, which could otherwise light a reward that
        // has been claimed since.
        light->stopAllActions();
        if (!glow || building_)
            light->setVisible(glow);
        else
            light->runAction(eng::Sequence::create({eng::DelayTime::create(0.6f), eng::Show::create()}));
    }
    zq::UIBase* holder = made->getChildByName(names.holder);
    if (!holder)
        return;
    // The cells are built anew on each refresh, so the old ones must go or they would pile up.
    holder->removeAllChildren();
    const float spread = rewards.size() == 2 ? kCellSpread2 : kCellSpread3;
    for (std::size_t k = 0; k < rewards.size(); ++k) {
        zq::UIBase* cell = template_(paid ? kPaidCell : kFreeCell);
        if (!cell)
            continue;
        const RewardInfo& reward = rewards[k];
        if (auto* icon = dynamic_cast<zq::UIAniBox*>(cell->getChildByName(paid ? "or20" : "or22"))) {
            icon->setScale(kCellScale);
            if (const Item* item = itemOf(reward.item)) {
                // A limited reward uses the item's limited animation if both parts of its key are
                // there, else the normal one. Both parts are read below, so a shorter key leaves
                // the icon as the layout made it.
                const auto& key =
                    reward.limited && item->limitedAnim.size() >= 2 ? item->limitedAnim : item->displayAnim;
                if (key.size() >= 2)
                    icon->setAnimationID(zq::AnimationID(key[0], key[1]));
            }
        }
        setLabel(cell, paid ? "tb19" : "tb20", countText(reward));
        // Spaces the cells evenly from -spread to spread. A single cell is handled apart, because
        // size minus one would divide by zero.
        const float x = rewards.size() == 1 ? 0.0f : -spread + float(k) * (2 * spread) / float(rewards.size() - 1);
        // A child stands relative to its holder's centre.
        cell->setPosition(x, 0);
        holder->addChild(cell);
    }
}

// Sorts a tap into three outcomes: a reached paid tier without the paid pass opens the sale, a
// tier that is not reached or already claimed opens the tips, and the rest is claimed. While
// claiming_ is set, enterChange does not scroll, so the list stays at the row the player tapped.
void UIFormNewBattlePass::claim(int tier, bool paid) {
    auto& p = pass();
    const NewBattlePassReward& t = p.getBattlePassReward(tier);
    claiming_ = true;
    const bool reached = p.points() >= t.cumulativePoints;
    zq::UIBase* made = row(tier);
    zq::UIBase* button = made ? made->getChildByName(paid ? kPaid.button : kFree.button) : nullptr;
    if (paid && !p.paid && reached) {
        auto& ui = zq::UIManager::getInstance();
        const char* sale = layout_ == kOlderForm ? kOlderSale : kNewerSale;
        // An open sale is removed first, so repeated taps do not stack copies of it.
        ui.removePopUpFormByName(sale);
        ui.popUpFormByName(sale, false);
        return;
    }
    const bool claimed = paid ? t.paidClaimed : t.freeClaimed;
    if (!reached || claimed || (paid && !p.paid)) {
        const std::size_t count = (paid ? t.paidRewards : t.freeRewards).size();
        openTipsForm(paid && !p.paid, count > 1, button, tier);
        return;
    }
    if (button)
        button->setEnableUserTouch(false);
    // Touch on the whole form stays off until the claim is finished, so no second claim can start
    // from this page meanwhile. A refusal turns it on again right away, a granted claim at the end
    // of afterClaim.
    setEnableUserTouch(false);
    // A copy, so the events below report the rewards as they stood before the claim, whatever the
    // claim does to the tier.
    const std::vector<RewardInfo> rewards = paid ? t.paidRewards : t.freeRewards;
    eng::Weak<eng::Node> alive(this);
    const ClaimResult result = p.claimTier(tier, paid, [this, alive, tier] {
        if (alive.get())
            afterClaim(tier);
    });
    if (!result.granted) {
        setEnableUserTouch(true);
        return;
    }
    // Tiers are reported from 1: the free reward of tier 0 sends "action,free_1", the paid one of
    // tier 4 "action,purchase_5".
    trackEventToJava("battlepass", fmt::format("action,{}_{}", paid ? "purchase" : "free", tier + 1));
    for (const RewardInfo& reward : rewards)
        if (reward.item == ItemType_Gold && reward.num > 0)
            trackEventToJava("coins_get", fmt::format("action,battlepass_{}", reward.num));
    refreshRow(tier);
}

// Runs once the claim's callback comes. The pass state is brought up to date before the refreshes
// read it, and touch returns only after the rows are redrawn and the state is saved.
void UIFormNewBattlePass::afterClaim(int tier) {
    auto& p = pass();
    p.checkNowBattlePassInfo();
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(NewBattlePassManager::kRefreshEnable, false);
    // The tiers after it refresh too: those with nothing on this track now count as taken.
    zq::Tools::pushFunctionToPlimoThread([alive = eng::Weak<eng::Node>(this), this, tier] {
        if (!alive.get())
            return;
        for (int i = tier; i < rowCount(); ++i)
            refreshRow(i);
        pass().save();
        setEnableUserTouch(true);
    });
}

// Explains why a tap gave nothing. When the track holds more than one reward, a bubble at the
// tapped button is shown as well.
void UIFormNewBattlePass::openTipsForm(bool paidLocked, bool manyRewards, zq::UIBase* anchor, int tier) {
    auto& ui = zq::UIManager::getInstance();
    ui.removePopUpFormByName(kTips);
    if (zq::UIBase* tips = ui.popUpFormByName(kTips, false)) {
        showChild(tips, kTipsPaid, paidLocked);
        showChild(tips, kTipsOther, !paidLocked);
    }
    if (manyRewards && anchor) {
        const int last = pass().tierCount() - 1;
        // Type 0 serves every tier but the last; on the last tier the free track gets 1 and the
        // paid track 2.
        showTips(tier < last ? 0 : (anchor->getName() == kFree.button ? 1 : 2), anchor);
    }
    // Nothing was claimed, so the next enterChange may scroll again.
    claiming_ = false;
}

void UIFormNewBattlePass::showTips(int type, zq::UIBase* anchor) {
    // Made at the first use and kept; later calls only move it and change its picture.
    if (!bubble_) {
        bubble_ = template_(kBubble);
        if (!bubble_)
            return;
        addChild(bubble_, kBubbleZ);
    }
    // An earlier bubble may be partly or fully faded, so its actions are stopped and its opacity
    // restored before it shows again.
    bubble_->stopAllActions();
    bubble_->setOpacity(255);
    const eng::Vec2 at = convertToNodeSpace(anchor->getWorldPosition());
    bubble_->setPosition(at.x, at.y + bubble_->getContentSize().height / 2);
    bubble_->setVisible(true);
    const char* kinds[] = {"or44", "or45", "or46"};
    for (int k = 0; k < 3; ++k)
        showChild(bubble_, kinds[k], k == type);
    bubble_->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kBubbleSeconds), eng::FadeOut::create(kBubbleFade), eng::Hide::create()}));
}

void UIFormNewBattlePass::fillCase() {
    if (!caseRow_)
        return;
    auto& p = pass();
    const int coins = caseCoins(p.extraLevels());
    setLabel(caseRow_, kCaseCoins, std::to_string(coins));
    setBar(caseRow_->getChildByName(kCaseBar), float(coins), float(kCaseFull));
    if (auto* look = dynamic_cast<zq::UIAniBox*>(caseRow_->getChildByName("or103")))
        CommonTools::getInstance().changeAniAction(look, caseAction(coins), false);
    const int group = std::min(p.extraLevels(), NewBattlePassManager::kMaxExtraLevels);
    // At the cap the remainder would be 0 and the header would read empty, so a full group is
    // shown instead: 37 extra levels give 7, 40 give 0, and 100 give 10.
    const int inGroup = group >= NewBattlePassManager::kMaxExtraLevels ? kLevelsPerStep : group % kLevelsPerStep;
    // Past the last tier the header counts the levels of the case's current group of ten.
    if (p.isBattlePassComplete()) {
        setText(kHeaderText, fmt::format("{}/{}", inGroup, kLevelsPerStep));
        setBar(element(kHeaderBar), float(inGroup), float(kLevelsPerStep));
    }
    if (zq::UIBase* button = caseRow_->getChildByName(kCaseButton)) {
        // Opening takes both a full case and the paid pass; openCase tests the same two again.
        button->setEnableUserTouch(coins >= kCaseFull && p.paid);
        button->setTouchEndCallback([this](zq::UIBase*) { openCase(); });
    }
}

// Reached from the button on the case row, so caseRow_ is set here.
void UIFormNewBattlePass::openCase() {
    auto& p = pass();
    const int coins = caseCoins(p.extraLevels());
    if (coins < kCaseFull || !p.paid)
        return;
    if (zq::UIBase* button = caseRow_->getChildByName(kCaseButton))
        button->setEnableUserTouch(false);
    // The coins were worked out above, before this reset. The counters are cleared and saved
    // before the award is shown, so the same levels do not pay twice, and fillCase at the end
    // draws the case empty.
    p.setMoreCollection(0);
    p.setLastFinishMoreCollect(0);
    p.save();
    CommonTools::getInstance().showAward(RewardInfo(ItemType_Gold, coins), false, false, false, FromUIName_None, {},
                                         false, true);
    trackEventToJava("coins_get", fmt::format("action,battlepass_{}", coins));
    fillCase();
}

// Brings the whole page in line with the current points. The last shown tier is read at the start
// and the current points are stored at the end; storing them sooner would hide the advance that
// sets off the burst.
void UIFormNewBattlePass::enterChange() {
    auto& p = pass();
    p.checkNowBattlePassInfo();
    const int last = p.getLastTimeCollectionId();
    const int current = p.getCurrentCollectionId();
    const NewBattlePassInfo info = p.getBattlePassInfo(false);
    // The header: the tier reached and the points into the next.
    setText(kTierLabel, std::to_string(current + 1));
    // With all tiers complete, fillCase writes the header instead, as there is no next tier to
    // count towards.
    if (p.isBattlePassComplete()) {
        p.setIsBpFinish(true);
        hide("bt8");
        fillCase();
    } else {
        setText(kHeaderText, fmt::format("{}/{}", info.currentPoints, info.currentNeed));
        setBar(element(kHeaderBar), float(info.currentPoints), float(info.currentNeed));
    }
    for (int i = 0; i < rowCount(); ++i)
        refreshRow(i);
    if (current > last && !building_)
        if (zq::UIBase* burst = element(kHeaderBurst))
            if (auto* group = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kBurst)) {
                group->setPosition(burst->getContentSize().width / 2, burst->getContentSize().height / 2);
                burst->addChild(group);
            }
    // Centres the tier after the current one, or the last row at most. With 30 tiers, current tier
    // 4 gives min(5, 29) + 2 = 7, the 2 being the heading rows. After a claim or a bought tier the
    // list stays where it is.
    if (!claiming_ && !p.boughtTierFlag)
        if (auto* list = dynamic_cast<zq::UIListView*>(list_))
            list->jumpToItem(std::min(current + 1, rowCount() - 1) + 2, {0.5f, 0.5f}, {0.5f, 0.5f});
    // Both flags hold for one pass only, so the next change scrolls as usual.
    claiming_ = false;
    p.boughtTierFlag = false;
    p.setLastTimeCollection(p.points());
}

} // namespace zorm
