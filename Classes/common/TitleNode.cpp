#include "Classes/common/TitleNode.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/EnergyTimerManager.h"
#include "Classes/data/GameData.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/render/Label.h"

#include <algorithm>

namespace zorm {

namespace {

constexpr const char* kCounterFont = "fonts/title.ttf";
constexpr float kCounterFontSize = 34.0f;
constexpr float kCoinX = -120.0f;
constexpr float kEnergyX = 120.0f;
constexpr float kIconGap = 52.0f;
constexpr float kIconScale = 0.7f;
constexpr const char* kItemIconFile = "item_icons"; // action n is the icon of item kind n
constexpr float kHeartScale = 0.55f;
// The booster shops' own picture sits between the two counters.
constexpr float kSettingIconScale = 0.8f;

// Elements of the layout's bar.
constexpr const char* kShopButtonName = "bt4";
constexpr const char* kAdTip = "or6";
constexpr const char* kNoShop = "or8";
constexpr const char* kCoinLabel = "tb4";
constexpr const char* kCoinWidget = "or18";
constexpr const char* kSecondGoldWidget = "or19";
constexpr const char* kSecondGold = "or1";
constexpr const char* kEnergyLabel = "tb1";
constexpr const char* kEnergyTimer = "tb3";
constexpr const char* kUnlimitedMark = "or14";
constexpr const char* kFullMark = "tb2";
constexpr const char* kEnergyBuy = "bt2";
constexpr const char* kNoEnergyBuy = "or7";
constexpr const char* kDice = "or42";
constexpr const char* kShopTip = "or48";
constexpr const char* kMailMark = "or5";
constexpr const char* kMailButton = "bt1";
constexpr const char* kHeadButton = "bt3";
constexpr const char* kHeadFrame = "or13";

eng::Label* counter(eng::Node* parent, float x) {
    eng::Label* label = eng::Label::createWithTTF("", kCounterFont, kCounterFontSize);
    if (!label)
        return nullptr;
    label->setAnchorPoint({0.0f, 0.5f});
    label->setPosition({x, 0});
    label->enableOutline(eng::Rgba{107, 62, 30, 255}, 3);
    parent->addChild(label, 1);
    return label;
}

} // namespace

std::vector<TitleNode*>& TitleNode::live() {
    static std::vector<TitleNode*> bars;
    return bars;
}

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
    std::erase(live(), this);
}

bool TitleNode::initWith(const TitleSetting& setting) {
    if (!UIBase::init())
        return false;
    setting_ = setting;
    live().push_back(this);
    if (initFromLayout()) {
        refreshCounters();
        // The offsets hold back rewards still on their way; the first refresh broadcast shows the full count.
        shownCoins_ -= setting.goldOffset;
        showLayoutCounters();
        return true;
    }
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
    if (setting.animation.animation >= 0) {
        if (auto* picture = zq::AniPlayer::create(setting.animation)) {
            picture->setScale(kSettingIconScale);
            addChild(picture);
        }
    }
    refreshCounters();
    return true;
}

zq::UIBase* TitleNode::part(const std::string& name) const {
    return control_ ? control_->findChildByName(kLayout, name) : nullptr;
}

bool TitleNode::initFromLayout() {
    control_ = zq::UIManager::getInstance().createUIControlByName(kLayout, kControl);
    if (!control_)
        return false;
    control_->setVisible(true);
    control_->setPosition({0, 0});
    addChild(control_);
    auto show = [this](const char* name, bool visible) {
        if (zq::UIBase* element = part(name))
            element->setVisible(visible);
    };
    const TitleSetting& s = setting_;
    if (zq::UIBase* shop = part(kShopButtonName)) {
        shop->setVisible(s.showShopButton);
        shop->setEnableUserTouch(s.showShopButton);
        shop->setTouchEndCallback([this](zq::UIBase*) {
            if (setting_.shopButtonOpensShop)
                zq::UIManager::getInstance().popUpFormByName(kShopForm, false);
            else if (selectTabCallback_)
                selectTabCallback_(0);
        });
    }
    show(kAdTip, s.showShopButton);
    show(kNoShop, !s.showShopButton);
    show(kSecondGold, s.showSecondGold);
    show(kDice, false);
    show(kShopTip, false);
    show(kMailMark, false);
    show(kHeadFrame, s.showHeadIcon);
    if (zq::UIBase* head = part(kHeadButton))
        head->setEnableUserTouch(s.showHeadIcon);
    if (zq::UIBase* mail = part(kMailButton))
        mail->setEnableUserTouch(s.showMailTip);
    return true;
}

void TitleNode::showLayoutCounters() {
    auto& data = GameData::getInstance();
    auto label = [this](const char* name) { return dynamic_cast<zq::UILabelBase*>(part(name)); };
    auto show = [this](const char* name, bool visible) {
        if (zq::UIBase* element = part(name))
            element->setVisible(visible);
    };
    if (auto* coins = label(kCoinLabel))
        coins->setString(shownCoins_);
    const bool unlimited = data.isBoundlessPower();
    const bool full = shownEnergy_ >= data.getMaxPower();
    if (auto* energy = label(kEnergyLabel)) {
        energy->setString(shownEnergy_);
        energy->setVisible(!unlimited);
    }
    show(kUnlimitedMark, unlimited);
    show(kFullMark, !unlimited && full);
    const bool buy = !unlimited && !full && setting_.showEnergyBuy;
    show(kEnergyBuy, buy);
    show(kNoEnergyBuy, !buy);
    if (auto* timer = label(kEnergyTimer)) {
        timer->setVisible(unlimited || !full);
        timer->setString(EnergyTimerManager::getInstance().getTimeString(false));
    }
}

eng::Node* TitleNode::getFlyTargetUINode(bool gold) {
    if (zq::UIBase* target = part(gold ? kCoinWidget : kSecondGoldWidget))
        return target;
    return gold ? static_cast<eng::Node*>(coins_) : nullptr;
}

void TitleNode::setDiceVisible(bool visible) {
    if (zq::UIBase* dice = part(kDice))
        dice->setVisible(visible && setting_.showDice);
}

void TitleNode::setShopTisVisible(bool visible) {
    if (zq::UIBase* tip = part(kShopTip)) {
        tip->setVisible(visible);
        if (visible)
            tip->runEnterAction();
    }
}

void TitleNode::setAllMoneyNodeRefresh(bool allowed) {
    for (TitleNode* bar : live())
        bar->setRefreshAllowed(allowed);
}

void TitleNode::refreshCounters() {
    if (!refreshAllowed_)
        return;
    auto& data = GameData::getInstance();
    shownCoins_ = data.getHaving(ItemType_Gold);
    shownEnergy_ = data.getHaving(ItemType_Power);
    if (control_) {
        showLayoutCounters();
        return;
    }
    if (coins_)
        coins_->setString(std::to_string(shownCoins_));
    if (energy_)
        energy_->setString(std::to_string(shownEnergy_));
}

void TitleNode::onEnter() {
    UIBase::onEnter();
    auto& ui = zq::UIManager::getInstance();
    ui.registerUIRefreshFunctionWithName(kCoinGroup, this, [this] { refreshCounters(); });
    ui.registerUIRefreshFunctionWithName(kEnergyGroup, this, [this] { refreshCounters(); });
    refreshCounters();
}

void TitleNode::onExit() {
    zq::UIManager::getInstance().removeUIRefreshByNameFunction(this);
    UIBase::onExit();
}

} // namespace zorm
