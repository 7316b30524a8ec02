/*
 * Builds the shop's scrolling list of gift packs, coin packs and a free video row, and handles
 * what comes back from a purchase or a watched video. refreshListView() throws the rows away and
 * makes them anew, in a short order at first and in the full order after the "more" button or a
 * purchase. A tap notes the pay id in buying_ and starts the payment; the result arrives through a
 * refresh function tied to root_ and reaches payCallback() on a later tick. The lists alive share
 * one register, which lets them agree on which of them shows the result.
 */
#include "Classes/shop/store/ShopListViewNode.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/LifeTime.h"
#include "Classes/common/RewardCell.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/video/CheckNetADNode.h"
#include "Classes/shop/video/FreeVideoReward.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

constexpr PAY_ID kGiftSmall = 10, kGiftMedium = 11;
// The point in world coordinates to which placeOnScreen() brings the middle of the list.
constexpr eng::Vec2 kTabCentre{360, 640};
constexpr PAY_ID kRemoveAdsPack = 105;
constexpr float kRemoveAdsBadgeRise = 13.0f;
// The dice event's bonus on the gift packs, in percent, by pay id.
constexpr std::pair<PAY_ID, int> kDiceBonus[] = {{11, 20}, {12, 40}, {13, 80}, {14, 100}};
constexpr int kStatVideoShown = 12, kStatVideoClicked = 13, kStatVideoWatched = 14;
constexpr int kVideoWatchedArgument = GameInfoStats::kWatchShop;
constexpr const char* kThanksForm = "tips_3";
constexpr const char* kVideosLeftPrefix = "Videos left: ";
// The tabs share their header; each page writes its own name on it.
constexpr const char* kTabTitle = "tb100";
constexpr const char* kShopTitle = "Shop";

// Every list alive, so that a result is shown once, by the list that asked for it.
std::vector<ShopListViewNode*>& liveLists() {
    // The pointers are not owned: initWith() adds a list once its layout is built, and the
    // destructor takes it out.
    static std::vector<ShopListViewNode*> lists;
    return lists;
}

// Searches under the cell's own form name. A null cell or a name absent from the layout gives
// null, which lets the helpers below skip elements that a layout does not have.
zq::UIBase* find(zq::UIBase* cell, const std::string& name) {
    return cell ? cell->findChildByName(cell->getFormName(), name) : nullptr;
}

void setLabel(zq::UIBase* cell, const std::string& name, const std::string& text) {
    // An element of that name that is not a label is passed over just like a missing one.
    if (auto* label = dynamic_cast<zq::UILabelBase*>(find(cell, name)))
        label->setString(text);
}

void showIn(zq::UIBase* cell, const std::string& name, bool visible) {
    if (zq::UIBase* element = find(cell, name))
        element->setVisible(visible);
}

void track(const char* event, const std::string& action) {
    bridge::host().trackEvent(event, action);
}

} // namespace

// Returns null when the layout cannot be built. The node returned is autoreleased, so the caller
// has to add it to a parent or retain it.
ShopListViewNode* ShopListViewNode::create(bool tabMode) {
    auto* node = new ShopListViewNode();
    if (!node->initWith(tabMode)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ShopListViewNode::~ShopListViewNode() {
    // payCallback() reads through these pointers, so a list must leave the register before it is
    // gone. For a list whose initWith() failed there is nothing to erase, which does no harm.
    std::erase(liveLists(), this);
}

bool ShopListViewNode::initWith(bool tabMode) {
    if (!BottomParentNode::init())
        return false;
    tabMode_ = tabMode;
    root_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kRoot, true);
    if (!root_)
        return false;
    root_->setVisible(true);
    addChild(root_);
    // On the tab the list fills the space between the title bar and the tab bar.
    if (tabMode_)
        play::placeCentre(root_, 0, 0);
    // list_ stays null if the layout has no such list; refreshListView() and pushItem() then do
    // nothing.
    list_ = dynamic_cast<zq::UIListView*>(find(root_, kList));
    liveLists().push_back(this);
    refreshListView(false);
    return true;
}

void ShopListViewNode::onEnter() {
    BottomParentNode::onEnter();
    // The tab's list sits in the middle of the screen, between the title bar and the tab bar, wherever its holder
    // puts its children; the holder is placed after this page enters, so the list follows on the next tick.
    if (!tabMode_ || !root_)
        return;
    // The task holds a bare pointer to this list. root_ is its child, so the watch on root_ tells
    // whether the list is still there.
    eng::mainQueue::post([this, watch = root_->watch()] {
        if (watch.alive())
            placeOnScreen();
    });
}

void ShopListViewNode::placeOnScreen() {
    const eng::Rect shown = root_->getTouchRectInWorldTransform();
    // Adds the distance still missing: a list whose middle is at (300, 700) moves by (60, -60).
    // Once it is centred the distance is zero, so a repeated call changes nothing. The distance is
    // in world units and the position in the parent's, so the two agree only while the parents are
    // not scaled or rotated.
    setPosition(getPosition() + (kTabCentre - eng::Vec2{shown.getMidX(), shown.getMidY()}));
}

void ShopListViewNode::fitTo(zq::UIBase* holder) {
    if (!holder)
        return;
    // The list is laid out for the tab's page; in a smaller holder it shrinks as a whole, centred there.
    const eng::Size room = holder->getContentSize(), size = root_->getContentSize();
    // The smaller ratio wins and 1 is the limit, so the list is never enlarged: 720 x 1000 in a
    // holder of 540 x 900 gives min(1, 0.75, 0.9) = 0.75.
    const float scale = std::min({1.0f, room.width / size.width, room.height / size.height});
    root_->setScale(scale);
    const eng::Vec2 anchor = root_->isIgnoreAnchorPointForPosition() ? eng::Vec2{0, 0} : root_->getAnchorPoint();
    // Shifts the anchor so that the middle of the scaled list meets the middle of the holder. With
    // the sizes above and an anchor of (0, 0), x is 270 - 0.5 * 720 * 0.75 = 0 and y is 450 - 0.5
    // * 1000 * 0.75 = 75.
    root_->setPosition(room.width / 2 + (anchor.x - 0.5f) * size.width * scale,
                       room.height / 2 + (anchor.y - 0.5f) * size.height * scale);
}

// Rebuilds the list when its page is shown again, without the fade and in the order last used, so
// a list that was opened out stays that way.
void ShopListViewNode::resetState(bool shown) {
    if (!shown)
        return;
    itemDelay_ = 0;
    animated_ = false;
    refreshListView(fullOrder_);
}

// Puts a gift pack in the place of each id that may not be shown, so the result is as long as the
// input. ids is a working copy, and replacements made early in the loop are seen by the later
// searches.
std::vector<PAY_ID> ShopListViewNode::shortOrder(std::vector<PAY_ID> ids, const std::function<bool(PAY_ID)>& shown) {
    bool replaced = false;
    for (PAY_ID& id : ids) {
        if (shown(id))
            continue;
        // The first gift pack in the list decides, and the other one is used: {50, 10, 3} with 50
        // hidden becomes {11, 10, 3}. The hidden id may itself be the decider, so a hidden 10
        // becomes 11. With neither in the list, the small pack goes in.
        auto decider =
            std::find_if(ids.begin(), ids.end(), [](PAY_ID v) { return v == kGiftSmall || v == kGiftMedium; });
        if (decider != ids.end())
            id = *decider == kGiftSmall ? kGiftMedium : kGiftSmall;
        else
            id = replaced ? kGiftMedium : kGiftSmall;
        replaced = true;
    }
    // Keeps the small pack ahead of the medium one at the top, which turns the {11, 10, 3} above
    // into {10, 11, 3}.
    if (ids.size() >= 2 && ids[0] == kGiftMedium && ids[1] == kGiftSmall)
        std::swap(ids[0], ids[1]);
    return ids;
}

// Empties the list and builds it from the top. Pointers to cells taken before this call are no
// longer valid after it, including those from rowCell().
void ShopListViewNode::refreshListView(bool fullOrder) {
    fullOrder_ = fullOrder;
    if (!list_)
        return;
    list_->removeAllItems();
    // rows_ and cells_ run in parallel and videoNode_ belongs to one of the old cells, so all
    // three are reset along with the items.
    rows_.clear();
    cells_.clear();
    videoNode_ = nullptr;
    list_->jumpToPercent(0);
    itemDelay_ = 0;
    // Without the animation both the fade and the delays are zero, and the rows appear together.
    fadeTime_ = animated_ ? kFadeTime : 0;
    giftCounter_ = 0;

    if (zq::UIBase* head = addTemplate(kLayout, tabMode_ ? kTabHeader : kPopupHeader); head && tabMode_)
        setLabel(head, kTabTitle, kShopTitle);
    if (ADs::getInstance().isAdsDisplay())
        addTemplate(kLayout, kNoAdsBanner);

    const auto& shop = UserProperties::getInstance().shop;
    if (fullOrder) {
        for (PAY_ID id : shop.gift)
            addRow(id);
        registerADBtn();
        for (PAY_ID id : shop.coin)
            addRow(id);
        addTemplate(kLayout, tabMode_ ? kTabFooter : kPopupFooter);
    } else {
        // Ids that may not be shown are replaced here, whereas the full order simply leaves their
        // rows out.
        const auto ids = shortOrder(shop.initial, [this](PAY_ID id) { return isShowPayID(id); });
        for (std::size_t i = 0; i < ids.size(); ++i) {
            addRow(ids[i]);
            // The video row follows the second id, counted by position in ids even if that id
            // produced no row. With fewer than two ids it goes in after the loop, so it is asked
            // for once in either case.
            if (i == 1)
                registerADBtn();
        }
        if (ids.size() < 2)
            registerADBtn();
        if (zq::UIBase* more = zq::UIManager::getInstance().createUIControlByName(kMoreLayout, kMoreItem, true)) {
            more->setVisible(true);
            if (zq::UIBase* button = find(more, "bt1"))
                button->setTouchEndCallback([this](zq::UIBase* pressed) {
                    // The rebuild waits for a later tick, and until then a second tap must not ask
                    // for another one.
                    pressed->setEnableUserTouch(false);
                    auto watch = root_->watch();
                    // The rebuild removes the items of the list, the pressed button among them, so
                    // it cannot run inside that button's own callback.
                    eng::mainQueue::post([this, watch] {
                        if (!watch.alive())
                            return;
                        animated_ = true;
                        refreshListView(true);
                    });
                });
            pushItem(more);
        }
    }
    if (!animated_)
        return;
    // The animation serves one build only; a later refresh, such as the one after a purchase,
    // shows its rows at once.
    animated_ = false;
}

// Headers, banners and footers go into the list but not into rows_, so rowCell() does not find
// them.
zq::UIBase* ShopListViewNode::addTemplate(const std::string& layout, const std::string& element) {
    zq::UIBase* part = zq::UIManager::getInstance().createUIControlByName(layout, element, true);
    if (part) {
        part->setVisible(true);
        pushItem(part);
    }
    return part;
}

void ShopListViewNode::addRow(PAY_ID payId) {
    // A null row means that the product is unknown, switched off or has no layout; it then takes
    // no place in the list.
    if (zq::UIBase* row = item(payId)) {
        rows_.push_back(payId);
        cells_.push_back(row);
        pushItem(row);
    }
}

// Finds the cell by the position of its id: with rows_ holding {10, 11}, id 11 is at offset 1 and
// gives cells_[1]. Null if the id has no row.
zq::UIBase* ShopListViewNode::rowCell(PAY_ID payId) const {
    auto it = std::find(rows_.begin(), rows_.end(), payId);
    return it == rows_.end() ? nullptr : cells_[std::size_t(it - rows_.begin())];
}

// Only the beginner pack and products with column9 set can be switched off. Any other id counts as
// shown, even one missing from the shop's products, for which item() makes no row.
bool ShopListViewNode::isShowPayID(PAY_ID payId) const {
    auto& payments = PaymentLogic::getInstance();
    if (payId == kPayBeginnerPack)
        return payments.isPayIDEnable(kPayBeginnerPack);
    const auto& products = payments.getPayConfigInShop();
    auto it = products.find(payId);
    if (it != products.end() && it->second.column9)
        return payments.isPayIDEnable(payId);
    return true;
}

zq::UIBase* ShopListViewNode::item(PAY_ID payId) {
    if (payId == kPayBeginnerPack)
        return isShowPayID(payId) ? showBigGiftPayment(payId, true) : nullptr;
    const auto& products = PaymentLogic::getInstance().getPayConfigInShop();
    auto it = products.find(payId);
    if (it == products.end())
        return nullptr;
    // column9 also chooses the look: products that have it get the big gift cell, the others the
    // plain coin cell.
    if (it->second.column9)
        return PaymentLogic::getInstance().isPayIDEnable(payId) ? showBigGiftPayment(payId, false) : nullptr;
    return shouNormalPayment(payId);
}

void ShopListViewNode::pushItem(zq::UIBase* item) {
    if (!list_ || !item)
        return;
    // Lets the row's opacity reach its children, so that pictures and labels fade in together with
    // it.
    item->setCascadeOpacityEnabled(true);
    item->setOpacity(0);
    item->runAction(eng::Sequence::create(eng::DelayTime::create(itemDelay_), eng::FadeIn::create(fadeTime_)));
    // Each row of an animated build starts one step after the row before: delays of 0, 1 and 2
    // steps for the first three.
    if (animated_)
        itemDelay_ += kDelayStep;
    list_->pushBackCustomItem(item);
}

void ShopListViewNode::buy(PAY_ID payId) {
    // Noted before paying, so that payCallback() can tell which list asked even if the answer
    // comes quickly.
    buying_ = payId;
    PaymentLogic::getInstance().pay(payId);
}

// Registers for the result of a product once in the life of this list. The rows are rebuilt many
// times, but the function is tied to root_, which outlasts them. The name alone is the key, so the
// pay id and price remain those of the first call.
void ShopListViewNode::listenFor(const std::string& name, PAY_ID payId, float price) {
    if (std::find(listening_.begin(), listening_.end(), name) != listening_.end())
        return;
    listening_.push_back(name);
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(
        name, root_, [this, name, payId, price] { payCallbackWithPayid(name, payId, price); });
}

void ShopListViewNode::showGiftRewards(zq::UIBase* cell, const PaymentLogic::PayConfig& product) {
    // The pack's own pictures when the product names them, else the icons of its first two rewards.
    const char* slots[] = {"or2", "or10", "or9"};
    // Slot 0 has only the product's own picture to show, while slots 1 and 2 fall back to rewards
    // 0 and 1. A picture counts as named only when both of its numbers are zero or more.
    for (int i = 0; i < 3; ++i) {
        const auto& window = product.windows[i];
        if (window.first >= 0 && window.second >= 0)
            CommonTools::getInstance().changeAnimation(find(cell, slots[i]), {window.first, window.second});
        else if (i > 0 && std::size_t(i - 1) < product.rewards.size())
            CommonTools::getInstance().changeAnimation(find(cell, slots[i]),
                                                       RewardCell::iconOf(product.rewards[i - 1]));
    }
    const char* counts[] = {"tb9", "tb10"};
    for (std::size_t i = 0; i < 2; ++i) {
        const bool has = i < product.rewards.size();
        showIn(cell, counts[i], has);
        // A slot without a reward is hidden here even if the product named a picture for it.
        showIn(cell, slots[i + 1], has);
        if (has)
            setLabel(cell, counts[i], RewardCell::amountText(product.rewards[i]));
    }
    // The rest of the pack is counted, not drawn: the row has room for two pictures.
    const std::size_t more = product.rewards.size() > 2 ? product.rewards.size() - 2 : 0;
    // Five rewards give "+ 3 more"; with two or fewer the label is cleared.
    setLabel(cell, "tb11", more ? fmt::format("+ {} more", more) : std::string());
}

zq::UIBase* ShopListViewNode::showBigGiftPayment(PAY_ID payId, bool beginnerPack) {
    zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(kBigGiftLayout, kBigGiftItem, true);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    auto& payments = PaymentLogic::getInstance();
    const auto product = payments.getPayConfig(payId);
    const bool ads = ADs::getInstance().isAdsDisplay();
    setLabel(cell, "tb8", beginnerPack ? std::string("Beginner Pack") : payments.getPayIDName(payId));
    // The badge makes sense only while this player still sees ads and the pack would remove them.
    showIn(cell, "or4", ads && product.removeAds);
    if (payId == kRemoveAdsPack)
        if (zq::UIBase* badge = find(cell, "or4"))
            badge->setPositionY(badge->getPositionY() + kRemoveAdsBadgeRise);

    // The source may not be set, so it is tested before it is called; unset counts as closed.
    const bool diceOpen = TitleNode::sources().diceOpen && TitleNode::sources().diceOpen();
    bool badge = diceOpen && payId != kGiftSmall;
    // Pay id 12 gets "+40%", and an id without an entry in the table loses its badge. The small
    // pack has no entry and is ruled out beforehand.
    if (badge && find(cell, "tb3")) {
        auto bonus = std::find_if(std::begin(kDiceBonus), std::end(kDiceBonus),
                                  [payId](const auto& entry) { return entry.first == payId; });
        if (bonus != std::end(kDiceBonus))
            setLabel(cell, "tb3", fmt::format("+{}%", bonus->second));
        else
            badge = false;
    }
    showIn(cell, "or7", badge);

    if (payId >= kPayBeginnerPack && payId <= kPayBeginnerPack + 2) {
        if (zq::UIBase* shine = find(cell, "or8")) {
            shine->setVisible(false);
            // The shines start one after another: the first of these rows at once, the next after
            // one kShineDelay, the third after two. refreshListView() sets the counter back for
            // each build.
            const float delay = kShineDelay * float(giftCounter_++);
            auto watch = shine->watch();
            shine->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create([shine, watch] {
                                                       if (watch.alive())
                                                           shine->setVisible(true);
                                                   })));
        }
    } else {
        showIn(cell, "or8", false);
    }

    const bool beginnerRow = beginnerPack;
    for (const char* name : {"tb4", "tb5", "tb6", "tb7"})
        showIn(cell, name, beginnerRow);
    if (beginnerPack) {
        const auto& pack = UserProperties::getInstance().beginnerPack;
        // The player's record may name its own pay id for the pack; zero or less falls back to the
        // usual one. Both the listener and the button below use this id, so buying_ matches the id
        // that comes back.
        const PAY_ID packId = pack.payId > 0 ? pack.payId : kPayBeginnerPack;
        setLabel(cell, "tb1", fmt::format("$ {:.2f}", pack.price));
        setLabel(cell, "tb4", std::to_string(pack.gold));
        setLabel(cell, "tb5", fmt::format("x {}", pack.item));
        setLabel(cell, "tb6", formatLifeTime(pack.booster, false));
        setLabel(cell, "tb7", formatLifeTime(pack.unlimitedLife, false));
        // These belong to the reward pictures of other packs; the beginner pack writes its
        // contents into its own four labels.
        for (const char* name : {"tb9", "tb10", "tb11", "or10", "or9"})
            showIn(cell, name, false);
        // The beginner pack is announced under a name made from its id, while the other rows
        // listen for the name of their product.
        listenFor(fmt::format("payment_{}", packId), packId, pack.price);
        if (zq::UIBase* button = find(cell, "bt1"))
            button->setTouchEndCallback([this, packId](zq::UIBase*) { buy(packId); });
        return cell;
    }
    showGiftRewards(cell, product);
    setLabel(cell, "tb1", payments.getPayIDPrice(payId));
    listenFor(product.name, payId, product.price);
    if (zq::UIBase* button = find(cell, "bt1"))
        button->setTouchEndCallback([this, payId](zq::UIBase*) { buy(payId); });
    return cell;
}

zq::UIBase* ShopListViewNode::shouNormalPayment(PAY_ID payId) {
    zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(kNormalLayout, kNormalItem, true);
    if (!cell)
        return nullptr;
    cell->setVisible(true);
    auto& payments = PaymentLogic::getInstance();
    const auto product = payments.getPayConfig(payId);
    // The coin amount is the first reward of the product; a product without rewards shows 0.
    const int coins = product.rewards.empty() ? 0 : product.rewards.front().num;
    setLabel(cell, "tb1", std::to_string(coins));
    setLabel(cell, "tb8", product.displayName.empty() ? std::string("Coins") : product.displayName);
    showIn(cell, "or6", ADs::getInstance().isAdsDisplay() && product.removeAds);
    setLabel(cell, "tb2", payments.getPayIDPrice(payId));
    listenFor(product.name, payId, product.price);
    if (zq::UIBase* button = find(cell, "bt1"))
        button->setTouchEndCallback([this, payId](zq::UIBase*) { buy(payId); });
    return cell;
}

// Passes the result on to a later tick: payCallback() rebuilds the rows and calls further refresh
// functions, so it starts after the round that called this one has returned. The list may be gone
// by then, hence the watch.
void ShopListViewNode::payCallbackWithPayid(const std::string&, PAY_ID payId, float price) {
    auto watch = root_->watch();
    eng::mainQueue::post([this, watch, payId, price] {
        if (watch.alive())
            payCallback(payId, price);
    });
}

void ShopListViewNode::payCallback(PAY_ID payId, float) {
    auto& ui = zq::UIManager::getInstance();
    // An open shop form counts as shown, and so does a screen without any pop-up, where the shop
    // can only be the tab. Otherwise the result is left alone.
    const bool shopShown = ui.isPopUpFormExit("shop") || ui.isPopUpFormExit("testshop") || ui.getPopUpForms().empty();
    if (!shopShown)
        return;
    // Another list asked for this purchase: it shows the result, this one only catches up.
    const bool otherBuyer = buying_ != payId && std::any_of(liveLists().begin(), liveLists().end(),
                                                            [payId](auto* l) { return l->buying_ == payId; });
    if (otherBuyer || ui.isPopUpFormExit(kThanksForm)) {
        refreshListView(true);
        return;
    }
    buying_ = -1;
    purchased_ = true;
    // The listener is called twice: with false as the first argument before the result is shown,
    // and with true after the list is rebuilt.
    if (resultCallback_)
        resultCallback_(false, true, payId);
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::Pay, payId);
    CommonTools::getInstance().getCoinEffect(true);
    auto& payments = PaymentLogic::getInstance();
    if (zq::UIBase* thanks = ui.popUpFormByName(kThanksForm, false); thanks && payments.isDiceReward(payId))
        thanks->onExitDelegate += [](zq::UIBase*) { Activity2Manager::getInstance().popBuyDice(0); };
    // Has to come before the rebuild, which then leaves out a pack that can be switched off. Coin
    // rows do not consult this switch and stay.
    payments.setPayIDEnable(payId, false);
    if (payId == kPayBeginnerPack)
        payments.setPayIDEnable(kPayBeginnerPack, false);
    ui.callUIRefreshFunctionsWithName("updateCoinUI", false);
    ui.callUIRefreshFunctionsWithName("UpdateMapSaleProducts", false);
    refreshListView(true);
    if (resultCallback_)
        resultCallback_(true, true, payId);
}

// Adds the free video row, unless the player has not yet reached the level for it. The row still
// appears without its controls if the video node cannot be made.
void ShopListViewNode::registerADBtn() {
    if (LevelManager::getInstance().getUnlockLevelId() < kVideoFromLevel)
        return;
    zq::UIBase* cell = zq::UIManager::getInstance().createUIControlByName(kVideoLayout, kVideoItem, true);
    if (!cell)
        return;
    cell->setVisible(true);
    track("freerewards_video", "action,show");
    track("video", "action,shopTV_show");
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoResult, root_, [this] { onVideoWatched(); });
    videoNode_ =
        CheckNetADNode::create(cell, kVideoAdId, {"or7", "bt1", "or8", "tb9", "or9", "tb12", "tb11", "tb8"}, false);
    if (videoNode_) {
        videoNode_->registerADBtClickCallback(
            [this] {
                // The video result is announced by name to whoever listens; this mark tells
                // onVideoWatched() that this list asked for it.
                videoAsked_ = true;
                track("freerewards_video", "action,click");
                track("video", "action,shopTV_click");
                GameInfoStats::getInstance().statsClickEvent(GameInfoStats::EventClickStatsType::TVVideo);
                UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatVideoClicked);
                ADs::getInstance().showRewardADNoLoading(CheckNetADNode::kPlacement, kVideoAdId);
            },
            [cell] {
                UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatVideoShown);
                showIn(cell, "tb8", free_video::videosLeftToday() > 0);
            });
        cell->addChild(videoNode_);
        // The functions themselves are handed over, not their results, so the node can ask again
        // as the count and the waiting time change.
        videoNode_->registerExtraCondition(free_video::videosLeftToday, free_video::cooldownLeft, {},
                                           kVideosLeftPrefix);
    }
    if (zq::UIBase* beckon = find(cell, "or7"))
        zq::runEditorAction(beckon, kVideoBeckonAction, {}, -1);
    // The video row has an id of its own in rows_, so rowCell() can find it like a product.
    rows_.push_back(kVideoRow);
    cells_.push_back(cell);
    pushItem(cell);
}

void ShopListViewNode::onVideoWatched() {
    if (!videoAsked_)
        return;
    // Cleared before the reward is given, so one request pays out once even if the result is
    // announced again.
    videoAsked_ = false;
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatVideoWatched);
    track("freerewards_video", "action,success");
    track("video", "action,shopTV_success");
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::WatchAD, kVideoWatchedArgument);
    // Counted before the refresh calls below, so what they redraw can already use the new number
    // of videos left.
    free_video::recordWatch();
    auto& ui = zq::UIManager::getInstance();
    ui.callUIRefreshFunctionsWithName("updateCoinUI", false);
    ui.callUIRefreshFunctionsWithName(CheckNetADNode::kRewardGiven, true);
    free_video::grant();
    ui.callUIRefreshFunctionsWithName("RefreshEventRed", true);
}

} // namespace zorm
