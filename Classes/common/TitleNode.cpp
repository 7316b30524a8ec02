/*
 * Builds a resource bar and keeps its numbers current from GameData, the energy timer, the event
 * energy and the slots in sources(). Creation binds the layout control or, failing that, draws
 * plain counters, and a null control_ marks the drawn form from then on. Later changes arrive as
 * named UIManager refresh groups, registered under control_ at build time or under the bar itself
 * when it enters the scene. The shown values remember what was last read, and refreshAllowed_
 * gates the money refreshes. Entering and leaving the scene maintains the shared list through
 * which the static setters reach the bars.
 */
#include "Classes/common/TitleNode.h"

#include "Classes/common/CXPage.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/EnergyTimerManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/seam/EventManager.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UILabelFNT.h"
#include "Classes/zormCore/component/ui/widget/UIProgressBar.h"
#include "engine/core/MainQueue.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace zorm {

namespace {

constexpr const char* kCounterFont = "fonts/title.ttf";
constexpr float kCounterFontSize = 34.0f;
constexpr float kCoinX = -120.0f;
constexpr float kEnergyX = 120.0f;
// Half of this gap separates an icon's position from its number: 26 units, so the coin number
// starts at x -94 and the energy number at x 146.
constexpr float kIconGap = 52.0f;
constexpr float kIconScale = 0.7f;
constexpr const char* kItemIconFile = "item_icons"; // action n is the icon of item kind n
constexpr float kHeartScale = 0.55f;
// The booster shops' own picture sits between the two counters.
constexpr float kSettingIconScale = 0.8f;
// The social picture fills this share of the head's 125-unit circle.
constexpr float kPictureSide = 125.0f;
constexpr float kPictureShare = 0.85f;
constexpr int kPictureTag = 1000;

// Elements of the layout's bar.
constexpr const char* kShopButtonName = "bt4";
constexpr const char* kAdTip = "or6";
constexpr const char* kNoShop = "or8";
constexpr const char* kCoinLabel = "tb4";
constexpr const char* kSecondGoldLabel = "tb5";
constexpr const char* kEventCoinLabel = "tb21";
constexpr const char* kEventSecondGoldLabel = "tb22";
constexpr const char* kCoinWidget = "or18";
constexpr const char* kSecondGoldWidget = "or19";
constexpr const char* kSecondGold = "or1";
constexpr const char* kEnergyLabel = "tb1";
constexpr const char* kEnergyTimer = "tb3";
constexpr const char* kUnlimitedMark = "or14";
constexpr const char* kFullMark = "tb2";
constexpr const char* kEnergyBuy = "bt2";
constexpr const char* kNoEnergyBuy = "or7";
constexpr const char* kEnergyHidden = "or49";
constexpr const char* kEventEnergyBuy = "bt9";
constexpr const char* kEventEnergyLabel = "tb17";
constexpr const char* kNoEventEnergyBuy = "or50";
constexpr const char* kEnergyGroupBox = "or9";
constexpr const char* kDice = "or42";
constexpr const char* kDiceBar = "tb8";
constexpr const char* kDiceLabel = "tb9";
constexpr const char* kShopTip = "or48";
constexpr const char* kMailMark = "or5";
constexpr const char* kMailButton = "bt1";
constexpr const char* kHeadGroupBox = "or17";
constexpr const char* kHeadButton = "bt3";
constexpr const char* kHeadFrame = "or13";
constexpr const char* kPortrait = "or11";
// The avatar pictures are 160 wide; the head is 100.
constexpr float kPortraitScale = 0.62f;
constexpr const char* kFramePicture = "or12";
constexpr const char* kSocialPicture = "or15";
constexpr const char* kPlainFrame = "or16";

// Returns null when the label cannot be created; the bar stores that null, and refreshCounters
// tests for it before writing.
eng::Label* counter(eng::Node* parent, float x) {
    eng::Label* label = eng::Label::createWithTTF("", kCounterFont, kCounterFontSize);
    if (!label)
        return nullptr;
    // Anchoring at the left middle keeps the start of the number in place while it gains or loses
    // digits.
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition({x, 0});
    label->enableOutline(eng::Rgba{107, 62, 30, 255}, 3);
    parent->addChild(label, 1);
    return label;
}

int secondGold() {
    return GameData::getInstance().getNewSaveData(GameNewSaveData_SecondaryGold);
}

} // namespace

// One set of slots serves every bar. The shop and mail code looks its slots up at each use, but
// initDice and initIcon decide at build time, so the dice and head slots must be filled before a
// bar is created.
TitleNode::Sources& TitleNode::sources() {
    static Sources slots;
    return slots;
}

// The list holds plain pointers and owns no bar, so a bar must take itself out before it is
// destroyed.
std::vector<TitleNode*>& TitleNode::live() {
    static std::vector<TitleNode*> bars;
    return bars;
}

std::string TitleNode::secondGoldText(int value) {
    // Despite its name the limit is 1,000,000: 999999 is written in full, while 1234567 becomes
    // "1234K" because the integer division drops the remainder.
    if (value < kThousands)
        return std::to_string(value);
    char text[32];
    std::snprintf(text, sizeof text, "%dK", value / 1000);
    return text;
}

// Returns null when initialisation fails, after deleting the unfinished node. A successful bar
// comes back autoreleased, so the caller must not delete it.
TitleNode* TitleNode::create(const TitleSetting& setting) {
    auto* node = new TitleNode();
    if (!node->initWith(setting)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

TitleNode::~TitleNode() {
    // Normally onExit has removed the bar already. Erasing an absent pointer does nothing, so
    // repeating it here costs little and leaves no dangling entry.
    std::erase(live(), this);
}

// Gives null in the drawn form, so callers test the result. A dynamic_cast of null is null too,
// which lets one test cover both a missing element and one of another type.
zq::UIBase* TitleNode::part(const std::string& name) const {
    return control_ ? control_->findChildByName(kLayout, name) : nullptr;
}

void TitleNode::showPart(const char* name, bool visible) const {
    if (zq::UIBase* element = part(name))
        element->setVisible(visible);
}

bool TitleNode::initWith(const TitleSetting& setting) {
    if (!UIBase::init())
        return false;
    // Must be stored before initFromLayout, since that method and the ones it calls read the
    // setting from the member.
    setting_ = setting;
    if (initFromLayout())
        return true;
    // Without the layout: a coin and an energy counter drawn here.
    if (auto* coin = zq::AniPlayer::create(CommonTools::kCoinIconFile, 0)) {
        coin->setPosition({kCoinX, 0});
        coin->setScale(kIconScale);
        addChild(coin);
    }
    coins_ = counter(this, kCoinX + kIconGap / 2);
    if (setting.showEnergy) {
        if (auto* heart = zq::AniPlayer::create(kItemIconFile, ItemType_Power)) {
            heart->setPosition({kEnergyX, 0});
            heart->setScale(kHeartScale);
            addChild(heart);
        }
        energy_ = counter(this, kEnergyX + kIconGap / 2);
    }
    // The default id holds -1 in both fields, so a bar without a booster picture skips this block.
    if (setting.animation.animation >= 0) {
        if (auto* picture = zq::AniPlayer::create(setting.animation)) {
            picture->setScale(kSettingIconScale);
            addChild(picture);
        }
    }
    refreshCounters();
    return true;
}

bool TitleNode::initFromLayout() {
    // Returning false here sends initWith on to the drawn counters. The control has to exist
    // before the init methods below run, because they look up its elements and register their
    // refresh handlers under it.
    control_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kControl);
    if (!control_)
        return false;
    control_->setVisible(true);
    control_->setPosition({0, 0});
    addChild(control_);
    initMoneyUI();
    if (setting_.eventLayout) {
        initUIInEvent();
    } else {
        initUI();
        initDice();
    }
    initIcon();
    intiMailTip();
    return true;
}

void TitleNode::initMoneyUI() {
    const TitleSetting& s = setting_;
    if (zq::UIBase* shop = part(kShopButtonName)) {
        shop->setVisible(s.showShopButton);
        shop->setEnableUserTouch(s.showShopButton);
        // Both the statistics slot and the tab callback are read at the moment of the press. The
        // tab callback can only be set after create has returned, so testing it while building
        // would always find it empty.
        shop->setTouchEndCallback([this](zq::UIBase*) {
            if (sources().shopPressed)
                sources().shopPressed();
            if (setting_.shopButtonOpensShop)
                zq::UIManager::getInstance().popUpFormByName(kShopForm, false);
            else if (selectTabCallback_)
                selectTabCallback_(0);
        });
    }
    if (zq::UIBase* tip = part(kAdTip)) {
        // Actions still running on the tip are stopped first, so the enter action below does not
        // run on top of them.
        tip->stopAllActions();
        tip->setVisible(s.showShopButton);
        if (s.showShopButton)
            tip->runEnterAction();
    }
    showPart(kNoShop, !s.showShopButton);
    // With 500 coins owned and an offset of 50 the label starts at 450. The offset applies only
    // here and in setGoldEvent; refreshMoney subtracts nothing and shows 500.
    shownCoins_ = GameData::getInstance().getHaving(ItemType_Gold) - s.goldOffset;
    if (auto* coins = dynamic_cast<zq::UILabelBase*>(part(kCoinLabel)))
        coins->setString(shownCoins_);
    showPart(kSecondGold, s.showSecondGold);
    if (s.showSecondGold) {
        shownSecondGold_ = secondGold() - s.secondGoldOffset;
        if (auto* label = dynamic_cast<zq::UILabelBase*>(part(kSecondGoldLabel)))
            label->setFormatString(secondGoldText(shownSecondGold_));
        if (zq::UIBase* group = part(kSecondGold))
            group->runEnterAction();
    }
    // Both handlers are registered whatever the setting says about the second currency;
    // refreshMoney sorts out what to write.
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kCoinGroup, control_, [this] { refreshMoney(true); });
    ui.registerUIRefreshFunctionWithName(kSecondGoldGroup, control_, [this] { refreshMoney(false); });
}

void TitleNode::refreshMoney(bool coins) {
    // A held bar drops the broadcast instead of queuing it. Lifting the hold redraws nothing by
    // itself: the old number stays until another broadcast or a call to refreshCounters.
    if (!refreshAllowed_)
        return;
    const char* name = coins ? kCoinLabel : kSecondGoldLabel;
    if (setting_.eventLayout)
        name = coins ? kEventCoinLabel : kEventSecondGoldLabel;
    // Only the event layout stops here. In the normal layout the second currency is read and its
    // label written even when the setting does not show it.
    if (!coins && setting_.eventLayout && !setting_.showSecondGold)
        return;
    zq::UIBase* element = part(name);
    if (auto* rolling = dynamic_cast<zq::UILabelFNT*>(element))
        rolling->setRollFrames(kRollSteps);
    auto* label = dynamic_cast<zq::UILabelBase*>(element);
    if (coins) {
        // The value is recorded even when the label is missing, so shownCoins() still reports the
        // last count read.
        shownCoins_ = GameData::getInstance().getHaving(ItemType_Gold);
        if (label)
            label->setString(shownCoins_);
        return;
    }
    shownSecondGold_ = secondGold();
    if (!label)
        return;
    // From 1,000,000 on, the text comes from GameData, while the first showing uses
    // secondGoldText. A change to the format of large amounts has to cover both.
    if (shownSecondGold_ < kThousands)
        label->setString(shownSecondGold_);
    else
        label->setFormatString(GameData::getInstance().getSecondaryGoldByString());
}

void TitleNode::initUI() {
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kEnergyGroup, control_, [this] { setEnergy(); });
    // This group rewrites only the timer's text; whether the timer is visible is settled in
    // setEnergy.
    ui.registerUIRefreshFunctionWithName(kEnergyTimerGroup, control_, [this] {
        if (auto* timer = dynamic_cast<zq::UILabelBase*>(part(kEnergyTimer)))
            timer->setFormatString(EnergyTimerManager::getInstance().getTimeString(false));
    });
    setEnergy();
}

// Settles number, marks, timer and purchase button together from two facts, unlimited and full. At
// 3 of 5 the number and timer show, and the button too if the setting allows it. At 5 of 5 the
// full mark replaces timer and button. Unlimited energy hides the number and the full mark but
// keeps the timer. The energy broadcast calls this directly, so a money hold does not stop it.
void TitleNode::setEnergy() {
    auto& data = GameData::getInstance();
    shownEnergy_ = data.getHaving(ItemType_Power);
    const bool unlimited = data.isBoundlessPower();
    // An amount above the maximum, such as 7 of 5, also counts as full.
    const bool full = shownEnergy_ >= data.getMaxPower();
    showPart(kEnergyHidden, false);
    // The event's purchase button belongs to the same control, so its touch is switched off while
    // the normal energy is in use.
    if (zq::UIBase* eventBuy = part(kEventEnergyBuy))
        eventBuy->setEnableUserTouch(false);
    if (auto* energy = dynamic_cast<zq::UILabelBase*>(part(kEnergyLabel))) {
        energy->setString(shownEnergy_);
        energy->setVisible(!unlimited);
    }
    showPart(kUnlimitedMark, unlimited);
    showPart(kFullMark, !unlimited && full);
    const bool buy = !unlimited && !full && setting_.showEnergyBuy;
    if (zq::UIBase* button = part(kEnergyBuy)) {
        button->setVisible(buy);
        button->setEnableUserTouch(buy);
    }
    // The exact opposite of the button's state, so one of the two fills the place.
    showPart(kNoEnergyBuy, !buy);
    if (auto* timer = dynamic_cast<zq::UILabelBase*>(part(kEnergyTimer))) {
        timer->setVisible(unlimited || !full);
        timer->setFormatString(EnergyTimerManager::getInstance().getTimeString(false));
    }
}

// No timer group is registered here, because setEnergyEvent hides the timer. initMoneyUI has
// written the normal money labels by now; setGoldEvent fills the event's own labels.
void TitleNode::initUIInEvent() {
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kEnergyGroup, control_,
                                                                   [this] { setEnergyEvent(); });
    setEnergyEvent();
    setGoldEvent();
}

void TitleNode::setEnergyEvent() {
    showPart(kEnergyGroupBox, false);
    if (zq::UIBase* buy = part(kEnergyBuy))
        buy->setEnableUserTouch(false);
    // The tower's energy stands where the normal energy's number was.
    showPart(kEnergyLabel, false);
    showPart(kFullMark, false);
    showPart(kEnergyTimer, false);
    showPart(kUnlimitedMark, false);
    showPart(kEnergyBuy, false);
    showPart(kNoEnergyBuy, false);
    const auto& getEnergy = seam::eventManager().getEventEnergy;
    // With no provider installed the event energy counts as 0, and the label shows that.
    shownEnergy_ = getEnergy ? getEnergy() : 0;
    if (auto* label = dynamic_cast<zq::UILabelBase*>(part(kEventEnergyLabel))) {
        label->setVisible(true);
        label->setString(shownEnergy_);
    }
    // Unlike the normal energy button, this one follows the setting alone; the amount of energy
    // left plays no part.
    if (zq::UIBase* buy = part(kEventEnergyBuy)) {
        buy->setVisible(setting_.showEnergyBuy);
        buy->setEnableUserTouch(setting_.showEnergyBuy);
    }
    showPart(kNoEventEnergyBuy, !setting_.showEnergyBuy);
}

// Leaves shownCoins_ and shownSecondGold_ alone, since initMoneyUI has already stored the same
// figures with the same offsets.
void TitleNode::setGoldEvent() {
    if (auto* coins = dynamic_cast<zq::UILabelBase*>(part(kEventCoinLabel)))
        coins->setString(GameData::getInstance().getHaving(ItemType_Gold) - setting_.goldOffset);
    if (setting_.showSecondGold)
        if (auto* gems = dynamic_cast<zq::UILabelBase*>(part(kEventSecondGoldLabel)))
            gems->setFormatString(secondGoldText(secondGold() - setting_.secondGoldOffset));
}

void TitleNode::showDice(int points) {
    // The remainder in C++ keeps the sign of the dividend, so a second step lifts negative points
    // into 0 to 49. With a lap of 50, -3 becomes 47 and 120 becomes 20, while exactly 50 starts
    // again at 0.
    const int lap = ((points % kDiceLap) + kDiceLap) % kDiceLap;
    if (auto* label = dynamic_cast<zq::UILabelBase*>(part(kDiceLabel)))
        label->setString(lap);
    if (auto* bar = dynamic_cast<zq::UIProgressBar*>(part(kDiceBar)))
        bar->setPercent(static_cast<float>(lap), static_cast<float>(kDiceLap), true);
}

void TitleNode::initDice() {
    const Sources& s = sources();
    // Decided once, while the bar is built: if the activity is closed at that moment, the bar gets
    // no dice handlers, even if it opens later.
    if (!setting_.showDice || !s.diceOpen || !s.diceOpen())
        return;
    if (zq::UIBase* dice = part(kDice)) {
        // The drop is relative to the layout's position, so this must run only once for a control;
        // a second run would lower the dice by another 150 units.
        dice->setPosition(dice->getPosition() - eng::Vec2{0, kDiceDrop});
        dice->setVisible(true);
    }
    // Both figures are read once, and the handler below captures target by value. With a target of
    // 63 and 5 pending, the bar first shows 58, which is 8 in its lap, and the broadcast moves it
    // to 13.
    const int target = s.diceTarget ? s.diceTarget() : 0;
    const int pending = s.diceLevelAdd ? s.diceLevelAdd() : 0;
    showDice(target - pending);
    auto& ui = zq::UIManager::getInstance();
    // The points of the level just won arrive with the broadcast; the bar catches up to them.
    ui.registerUIRefreshFunctionWithName(kDiceGroup, control_, [this, target] { showDice(target); });
    ui.registerUIRefreshFunctionWithName(kTimerGroup, control_, [this] {
        // An empty slot or an empty text counts as the end of the activity. The hiding is posted
        // to the main queue, and the bar may be gone by the time it runs, hence the weak handle
        // and the null test.
        const auto& timeLeft = sources().diceTimeLeft;
        if (!timeLeft || timeLeft().empty())
            eng::mainQueue::post([weak = eng::Weak<TitleNode>(this)] {
                if (TitleNode* bar = weak.get())
                    bar->showPart(kDice, false);
            });
    });
}

void TitleNode::initIcon() {
    if (zq::UIBase* group = part(kHeadGroupBox))
        group->runEnterAction();
    if (zq::UIBase* head = part(kHeadButton)) {
        head->setEnableUserTouch(setting_.showHeadIcon);
        if (setting_.showHeadIcon && sources().headPressed)
            head->setTouchEndCallback([](zq::UIBase*) {
                // Tested again at the touch, because the slot can be cleared after the bar was
                // built and calling an empty std::function throws.
                if (sources().headPressed)
                    sources().headPressed();
            });
    }
    showPart(kHeadFrame, setting_.showHeadIcon);
    // The first drawing is done directly; the two handlers registered below repeat it when the
    // head or the frame changes.
    headIcon();
    headIconFrame();
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kHeadGroup, control_, [this] { headIcon(); });
    ui.registerUIRefreshFunctionWithName(kFrameGroup, control_, [this] { headIconFrame(); });
}

// Puts up the numbered portrait first and lets the social picture replace it only once that has
// loaded, so a failed picture still leaves a face in the head.
void TitleNode::headIcon() {
    auto& tools = CommonTools::getInstance();
    const CommonTools::Avatar avatar = tools.avatar();
    zq::UIBase* portrait = part(kPortrait);
    if (portrait) {
        tools.changeAniAction(portrait, avatar.icon, false);
        // The portraits are drawn for the picker's large cells; the head shows them at the bar's size.
        portrait->setScale(kPortraitScale);
        portrait->setVisible(true);
    }
    zq::UIBase* social = part(kSocialPicture);
    if (!social)
        return;
    // This method runs again on each head broadcast, so the previous picture is removed first;
    // otherwise the pictures would pile up.
    social->removeChildByTag(kPictureTag);
    eng::Sprite* picture = avatar.picturePath.empty() ? nullptr : eng::Sprite::create(avatar.picturePath);
    // The width test also protects the scale below, which divides by the picture's width.
    if (!picture || picture->getContentSize().width <= 0) {
        social->setVisible(false);
        return;
    }
    // A picture 200 wide gets 125 / 200 * 0.85 = 0.53125 and ends up 106.25 wide, which is 85
    // percent of 125. The height takes the same factor, so a picture that is not square keeps its
    // proportions.
    const float scale = 1.0f / (picture->getContentSize().width / kPictureSide) * kPictureShare;
    picture->setScale(scale);
    const eng::Size size{picture->getContentSize().width * scale, picture->getContentSize().height * scale};
    if (CXPage* page = CXPage::create(size, picture)) {
        page->setTag(kPictureTag);
        social->addChild(page);
    }
    social->setVisible(true);
    if (portrait)
        portrait->setVisible(false);
}

void TitleNode::headIconFrame() {
    const int frame = CommonTools::getInstance().avatar().frame;
    // Frame 0 has an element of its own; other numbers select an action of the frame picture.
    // Exactly one of the two elements is meant to be visible at a time.
    showPart(kPlainFrame, frame == 0);
    showPart(kFramePicture, frame != 0);
    if (frame != 0)
        if (zq::UIBase* picture = part(kFramePicture)) {
            CommonTools::getInstance().changeAniAction(picture, frame, false);
            picture->setScale(kPortraitScale);
        }
}

void TitleNode::intiMailTip() {
    if (zq::UIBase* mail = part(kMailButton))
        mail->setEnableUserTouch(setting_.showMailTip);
    // Registered even when the setting turns the mail mark off; refreshMailTip checks the setting
    // on every run and keeps the mark hidden.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kMailGroup, control_, [this] { refreshMailTip(); });
    refreshMailTip();
}

void TitleNode::refreshMailTip() {
    zq::UIBase* mark = part(kMailMark);
    if (!mark)
        return;
    // Stopped before each decision, so repeated broadcasts do not stack enter actions and a mark
    // that gets hidden is not left animating.
    mark->stopAllActions();
    // An empty slot means that no mail waits.
    const bool waiting = sources().mailWaiting && sources().mailWaiting();
    mark->setVisible(waiting && setting_.showMailTip);
    if (mark->isVisible())
        mark->runEnterAction();
}

eng::Node* TitleNode::getFlyTargetUINode(bool gold) {
    if (zq::UIBase* target = part(gold ? kCoinWidget : kSecondGoldWidget))
        return target;
    // The drawn form has only a coin label to offer. The second currency has no counter there, so
    // callers must be ready for null.
    return gold ? static_cast<eng::Node*>(coins_) : nullptr;
}

void TitleNode::setDiceVisible(bool visible) {
    showPart(kDice, visible);
}

void TitleNode::setShopTisVisible(bool visible) {
    if (zq::UIBase* tip = part(kShopTip)) {
        tip->setVisible(visible);
        if (visible)
            tip->runEnterAction();
    }
}

// Does nothing in the drawn form. With a control, its position is reset first, so the action
// starts from the origin wherever an earlier one left it.
void TitleNode::runEnterAction() {
    if (!control_)
        return;
    control_->setPosition({0, 0});
    zq::runEditorAction(control_, kEnterAction, {}, -1);
}

void TitleNode::runOutAction() {
    if (control_)
        control_->runOutAction();
}

void TitleNode::secondGoldRunOutAction() {
    if (zq::UIBase* group = part(kSecondGold))
        group->runOutAction();
}

// Flips the flag only on bars that are in the scene now. A bar created afterwards starts with
// refreshing allowed, even during a hold.
void TitleNode::setAllMoneyNodeRefresh(bool allowed) {
    for (TitleNode* bar : live())
        bar->setRefreshAllowed(allowed);
}

void TitleNode::setAllShopAdTipNodeRefresh(bool visible) {
    for (TitleNode* bar : live())
        bar->showPart(kAdTip, visible);
}

void TitleNode::refreshCounters() {
    if (!refreshAllowed_)
        return;
    // The layout form ends inside this block, because coins_ and energy_ are created only for the
    // drawn form. Which energy method runs must match the one chosen at build time.
    if (control_) {
        refreshMoney(true);
        if (setting_.showSecondGold)
            refreshMoney(false);
        if (setting_.eventLayout)
            setEnergyEvent();
        else
            setEnergy();
        return;
    }
    auto& data = GameData::getInstance();
    shownCoins_ = data.getHaving(ItemType_Gold);
    shownEnergy_ = data.getHaving(ItemType_Power);
    if (coins_)
        coins_->setString(std::to_string(shownCoins_));
    if (energy_)
        energy_->setString(std::to_string(shownEnergy_));
}

void TitleNode::onEnter() {
    UIBase::onEnter();
    // The search keeps a bar from being listed twice.
    if (std::find(live().begin(), live().end(), this) == live().end())
        live().push_back(this);
    if (!control_) {
        // The drawn counters follow the same broadcasts as the layout's labels.
        auto& ui = zq::UIManager::getInstance();
        // Registered on every entry and removed in onExit, so the two must stay paired. A hold
        // stops both handlers, energy included, because refreshCounters checks the flag before
        // reading anything.
        ui.registerUIRefreshFunctionWithName(kCoinGroup, this, [this] { refreshCounters(); });
        ui.registerUIRefreshFunctionWithName(kEnergyGroup, this, [this] { refreshCounters(); });
        // Catches up on changes broadcast while the bar was outside the scene and had no handlers
        // registered.
        refreshCounters();
    }
}

void TitleNode::onExit() {
    // From here on the static setters pass this bar by, so a hold set or lifted while it is away
    // leaves its flag as it was.
    std::erase(live(), this);
    // Only the drawn form registers under the bar itself; the layout form's handlers belong to
    // control_ and are not touched here.
    if (!control_)
        zq::UIManager::getInstance().removeUIRefreshByNameFunction(this);
    UIBase::onExit();
}

} // namespace zorm
