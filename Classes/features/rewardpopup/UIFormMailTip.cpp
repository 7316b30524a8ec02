/*
 * Lays out rewards as cells and then flies them off, currency to the money bar and everything else
 * into a bag, before the pop-up closes. The init methods fill shown_ and offsets_, which share
 * their index, and schedule uiaction. It starts the flights, whose callbacks lead to finish, which
 * acts once and either offers the doubling form or runs the finished hook. leaving_ silences
 * callbacks that arrive after the form has been taken down.
 */
#include "Classes/features/rewardpopup/UIFormMailTip.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/scene/Scene.h"

#include <cstdio>

namespace zorm {

namespace {

constexpr const char* kCoinGroup = "updateCoinUI";
constexpr const char* kSecondGoldGroup = "UpdateSecondaryGoldUI";
// The paper's dark ink, partly clear.
constexpr uint8_t kShadeInk[3] = {40, 24, 12};
constexpr uint8_t kShadeAlpha = 185;

bool isCurrency(ItemType item) {
    return item == ItemType_Gold || item == ItemType_SecondaryGold;
}

// Boosters whose time-limited copy has a picture of its own.
bool hasLimitedPicture(ItemType item) {
    return (item >= ItemType_Prop1 && item <= ItemType_Prop6) ||
           (item >= ItemType_PreProp1 && item <= ItemType_PreProp3);
}

// For these the reward's number is a length of time, so countText formats it as a duration and not
// as a count.
bool countsMinutes(ItemType item) {
    switch (item) {
    case ItemType_FreePowerMinutes:
    case ItemType_NoLimit1:
    case ItemType_NoLimit2:
    case ItemType_NoLimit3:
    case ItemType_BundleNoLimit: return true;
    default: return false;
    }
}

// These frames are drawn per season: cellPicture adds the season's theme to their action number.
bool isPassFrame(ItemType item) {
    return item >= ItemType_HeadFrame4 && item <= ItemType_HeadFrame15;
}

// A picture key is an animation number followed by an action number. The size is tested first, so
// an empty key is refused without being indexed.
bool isKey(const std::vector<int>& key) {
    return key.size() >= 2 && key[0] >= 0 && key[1] >= 0;
}

int passTheme() {
    const int season = ActConfig::getInstance().getActSeason(UIFormMailTip::kPassTag);
    // Seasons count from 1 and themes from 0, so season 1 gives theme 0 and the themes repeat
    // after kPassThemes seasons. The test for less than 1 keeps season 0 from giving -1.
    return season < 1 ? 0 : (season - 1) % UIFormMailTip::kPassThemes;
}

std::string countText(const RewardInfo& reward) {
    if (countsMinutes(reward.item))
        return formatLifeTime(reward.num, false);
    char text[32];
    // 500 gold reads "500", while 3 of a booster read "x3".
    std::snprintf(text, sizeof text, isCurrency(reward.item) ? "%d" : "x%d", reward.num);
    return text;
}

// The cell's picture: the limited copy's for a limited booster, else the display animation; the flight icon stands
// in while an item has no picture of that kind.
zq::AnimationID cellPicture(const Item& item, const RewardInfo& reward, bool limitedPicture) {
    const std::vector<int>& first = limitedPicture ? item.limitedAnim : item.displayAnim;
    // For a limited picture both choices are the same key, so a missing one does not fall back to
    // the flight icon; the result is then -1, which the caller takes as no picture.
    const std::vector<int>& fallback = limitedPicture ? item.limitedAnim : item.flyAnim;
    const std::vector<int>& key = isKey(first) ? first : fallback;
    if (!isKey(key))
        return {-1, -1};
    zq::AnimationID id(key[0], key[1]);
    if (isPassFrame(reward.item))
        id.action += passTheme();
    return id;
}

} // namespace

// Returns a reference to one shared function object, so that other code can set how the doubling
// form is filled. popADDoubleForm tests it, since it starts empty.
UIFormMailTip::DoubleFormInit& UIFormMailTip::doubleFormInit() {
    static DoubleFormInit init;
    return init;
}

// Lets the money bars refresh again even when the form goes before uiaction has done so; otherwise
// the hold put on the bar could outlast the pop-up.
UIFormMailTip::~UIFormMailTip() {
    TitleNode::setAllMoneyNodeRefresh(true);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kCoinGroup, true);
}

bool UIFormMailTip::init() {
    if (!UICustomBase::init())
        return false;
    // The screen behind dims while the rewards are shown.
    if (auto* shade = eng::LayerColor::create(eng::Rgba(kShadeInk[0], kShadeInk[1], kShadeInk[2], kShadeAlpha),
                                              kShadeSide, kShadeSide)) {
        // Moved back by half its side so that the square is centred on the form's origin.
        shade->setPosition({-kShadeSide / 2, -kShadeSide / 2});
        addChild(shade, kShadeZ);
    }
    return true;
}

void UIFormMailTip::onExit() {
    // Set before the base class leaves, so that a callback fired during the teardown already sees
    // it.
    leaving_ = true;
    UICustomBase::onExit();
}

void UIFormMailTip::initWithRewardInfo(const RewardInfo& reward, bool twice, bool offerDouble, bool) {
    initWithRewardData({reward}, twice, offerDouble, false, FromUIName_None);
}

void UIFormMailTip::initWithPlayAnimation(const std::vector<RewardInfo>& rewards, bool, bool) {
    // Both flags must be set before the call below reads them: quick_ leaves out the normal
    // delayed collection, and showItems_ keeps the bag hidden.
    quick_ = true;
    showItems_ = false;
    initWithRewardData(rewards, false, false, false, FromUIName_None);
    // Has to follow initWithRewardData, which ends by turning this button on in quick mode.
    if (zq::UIBase* button = element(kScreenButton))
        button->setEnableUserTouch(false);
    show(kCells);
    CommonTools::getInstance().delayTimeDo(this, kQuickCollectDelay, [this] { uiaction(shown_, false); });
}

void UIFormMailTip::initWithRewardData(const std::vector<RewardInfo>& rewards, bool twice, bool offerDouble, bool,
                                       FromUIName from) {
    from_ = from;
    shown_.clear();
    for (const RewardInfo& reward : rewards) {
        // Only zero amounts are dropped. A negative one gets a cell, but its flight is skipped
        // later on.
        if (reward.num != 0)
            shown_.push_back(reward);
    }
    const int n = static_cast<int>(shown_.size());
    if (twice) {
        shown_.insert(shown_.end(), shown_.begin(), shown_.end());
        show(kTwiceMark);
    }
    if (!quick_)
        show(kCells);
    offsets_ = twice ? CommonTools::getPosWithCount(n, n) : CommonTools::getPosWithCount(n);

    int coins = 0, secondGold = 0;
    zq::UIBase* cells = element(kCells);
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const RewardInfo& reward = shown_[i];
        // Totals and flags are taken before the cell is made, so a reward whose cell cannot be
        // created still counts for the bar and the bag.
        if (isCurrency(reward.item)) {
            hasCurrency_ = true;
            (reward.item == ItemType_Gold ? coins : secondGold) += reward.num;
        } else {
            hasItems_ = true;
        }
        zq::UIBase* cell = createItemList(reward);
        if (!cell || !cells)
            continue;
        // A reward beyond the computed positions keeps the cell's own place, and its flight starts
        // from offset 0, 0.
        if (i < offsets_.size())
            cell->setPosition(offsets_[i]);
        cells->addChild(cell, kCellZ);
        if (shown_.size() == 1)
            cell->setScale(kSingleCellScale);
    }

    if (hasCurrency_) {
        TitleNode::TitleSetting setting;
        setting.goldOffset = coins;
        setting.secondGoldOffset = secondGold;
        setting.showShopButton = false;
        setting.showEnergyBuy = false;
        setting.showSecondGold = true;
        setting.showMailTip = false;
        setting.showHeadIcon = false;
        setting.shopButtonOpensShop = true;
        setting.eventLayout = false;
        setting.showDice = false;
        title_ = TitleNode::create(setting);
        if (zq::UIBase* holder = element(kTitleHolder); holder && title_) {
            // The bar keeps the balance less the shown amounts until the collection lets the bars go, so the
            // broadcasts of the grant that came just before do not fill it early.
            title_->setRefreshAllowed(false);
            holder->addChild(title_);
        }
    } else {
        hide(kTitleFrame);
    }
    const bool items = hasItems_ && showItems_;
    show(kBag, items);
    show(kBagShine, items);
    showBt(false);
    if (!quick_) {
        // The rewards stay on view for kCollectDelay before they fly. The form's touch goes off at
        // that moment, so taps cannot disturb the flights.
        CommonTools::getInstance().delayTimeDo(this, kCollectDelay, [this, offerDouble] {
            setTouchEnable(false);
            uiaction(shown_, offerDouble);
        });
    }
    if (zq::UIBase* button = element(kScreenButton))
        button->setEnableUserTouch(quick_);
}

// Gives null only when the layout is missing; the caller then goes without a cell, but the reward
// keeps its index in shown_ and still flies.
zq::UIBase* UIFormMailTip::createItemList(const RewardInfo& reward) {
    zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(kCellLayout, kCellControl, true);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    const Item* item = items ? items->getItemByType(reward.item) : nullptr;
    zq::UIBase* holder = cell->getChildByName(kCellIcon);
    auto* count = cell->getChildByName<zq::UILabelBase>(kCellCount);
    if (!item) {
        // No record: the cell stays without picture and count.
        if (count)
            count->setFormatString("");
        return cell;
    }
    if (holder) {
        holder->setScale(kCellScale);
        const bool boosterKind = hasLimitedPicture(reward.item);
        if (auto* existing = dynamic_cast<zq::AniPlayer*>(holder->getChildByName(kCellIconPlayer))) {
            existing->resetAnimation(cellPicture(*item, reward, boosterKind));
        } else {
            const bool limited = boosterKind && reward.limited;
            const zq::AnimationID picture = cellPicture(*item, reward, limited);
            // An item without a usable key gets no player, and the cell then shows only its count.
            if (zq::AniPlayer* player = picture.animation >= 0 ? zq::AniPlayer::create(picture) : nullptr) {
                player->setName(kCellIconPlayer);
                holder->addChild(player);
                zq::runEditorAction(player, limited ? kLimitedIconAction : kIconAction, {}, -1);
            }
        }
    }
    if (count)
        count->setFormatString(countText(reward));
    return cell;
}

void UIFormMailTip::registerStatsCallback(Fn shown, Fn pressed, Fn rewarded, Fn finished) {
    // The order must match the indices Shown, Pressed, Rewarded and Finished, by which the hooks
    // are fetched later. A hook may be empty: finish tests Finished before calling it.
    stats_ = {std::move(shown), std::move(pressed), std::move(rewarded), std::move(finished)};
}

void UIFormMailTip::showBt(bool visible) {
    if (zq::UIBase* button = element(kCollectButton)) {
        button->setEnableUserTouch(visible);
        button->setVisible(visible);
    }
}

void UIFormMailTip::uiaction(const std::vector<RewardInfo>& rewards, bool offerDouble) {
    offerDouble_ = offerDouble;
    shown_ = rewards;
    // Releases the hold on the bars before the flights start, so the landing currency can be seen
    // arriving.
    TitleNode::setAllMoneyNodeRefresh(true);
    // The resting bag gives way to the one that receives the flights; itemLanded swaps them back.
    if (hasItems_) {
        hide(kBag);
        show(kBagTarget);
    }
    // With nothing to fly no landing would ever come, so the form ends here.
    if (shown_.empty()) {
        finish();
        return;
    }
    zq::UIBase* cells = element(kCells);
    zq::UIBase* bag = element(kBagTarget);
    // flyCurrency may finish the form at once when it has no target, and the loop then starts no
    // more flights.
    for (std::size_t i = 0; i < shown_.size() && !finished_; ++i) {
        if (isCurrency(shown_[i].item))
            flyCurrency(i, cells);
        else
            flyItem(i, cells, bag);
    }
}

void UIFormMailTip::flyCurrency(std::size_t i, zq::UIBase* cells) {
    const RewardInfo& reward = shown_[i];
    const bool gold = reward.item == ItemType_Gold;
    auto* target = title_ ? dynamic_cast<zq::UIBase*>(title_->getFlyTargetUINode(gold)) : nullptr;
    // Without a target or a positive amount there is no landing to wait for, so the form ends
    // directly.
    if (!cells || !target || reward.num <= 0) {
        finish();
        return;
    }
    auto each = [this, target] {
        // The target sits in the form's own title bar, so nothing is refreshed or played on it
        // once the form is leaving.
        if (leaving_)
            return;
        auto& ui = zq::UIManager::getInstance();
        ui.callUIRefreshFunctionsWithName(kCoinGroup, false);
        ui.callUIRefreshFunctionsWithName(kSecondGoldGroup, false);
        CommonTools::getInstance().playGetPar(target);
    };
    const eng::Vec2 offset = i < offsets_.size() ? offsets_[i] : eng::Vec2{0, 0};
    // The end of a currency flight calls finish. With gold and boosters shown together, it is
    // therefore the currency that closes the form.
    CommonTools::getInstance().flyItem(
        RewardInfo(reward.item, reward.num, false), this, cells, target, {}, [this] { finish(); }, {}, offset, false,
        each);
}

void UIFormMailTip::flyItem(std::size_t i, zq::UIBase* cells, zq::UIBase* bag) {
    const RewardInfo& reward = shown_[i];
    // Treated as landed instead of being ignored: were the last reward simply skipped, a form
    // holding only items would never reach finish.
    if (!cells || !bag || reward.num <= 0) {
        itemLanded(i);
        return;
    }
    // The limited mark is passed on only for boosters that have such a picture; other items fly as
    // ordinary ones.
    const bool limited = reward.limited && hasLimitedPicture(reward.item);
    const eng::Vec2 offset = i < offsets_.size() ? offsets_[i] : eng::Vec2{0, 0};
    CommonTools::getInstance().flyItem(
        RewardInfo(reward.item, reward.num, limited), this, cells, bag, {}, {}, [this, i] { itemLanded(i); }, offset,
        true);
}

void UIFormMailTip::itemLanded(std::size_t i) {
    // Judged by position, not by arrival: of three rewards, index 2 plays the bag's effect and,
    // after both delays, closes the form. When currency is shown too, closing is left to its
    // flight.
    const bool last = i + 1 == shown_.size();
    if (last && hasItems_)
        CommonTools::getInstance().playGetPar(this, kBagTarget);
    CommonTools::getInstance().delayTimeDo(this, kBagRestDelay, [this, last] {
        if (hasItems_) {
            show(kBag);
            hide(kBagTarget);
        }
        CommonTools::getInstance().delayTimeDo(this, kFinishAfterBag, [this, last] {
            if (last && !hasCurrency_)
                finish();
        });
    });
}

void UIFormMailTip::finish() {
    // Several currency flights may all end here; the first one does the work and the rest return.
    if (finished_)
        return;
    finished_ = true;
    // A pop-up taken down from outside (a scene change) says nothing more.
    if (leaving_)
        return;
    // The finished hook has one path at a time: called directly here, or left to popADDoubleForm
    // when a doubling is offered.
    if (offerDouble_)
        popADDoubleForm(shown_);
    else if (stats_[Finished])
        stats_[Finished]();
    hide(kCells);
    close();
}

void UIFormMailTip::popADDoubleForm(const std::vector<RewardInfo>& rewards) {
    // With no rewarded video ready there is nothing to offer, so the finished hook runs at once
    // and the flow ends as if no doubling had been asked for.
    if (!bridge::host().hasRewardAd(kVideoPlacement)) {
        if (stats_[Finished])
            stats_[Finished]();
        return;
    }
    // Opened while this form still exists, since finish closes it only after this returns. From
    // here on the hooks, the finished one included, are in the hands of the doubling form's
    // initialiser.
    zq::UIBase* form = zq::UIManager::getInstance().popUpFormByName(kDoubleForm, false);
    // Without the form the flow ends here, and the finished hook does not run.
    if (form && doubleFormInit())
        doubleFormInit()(form, rewards, stats_[Shown], stats_[Pressed], stats_[Rewarded], FromUIName_None,
                         stats_[Finished]);
}

} // namespace zorm
