#include "Classes/common/TitleNode.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/zormCore/component/ui/UIManager.h"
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
