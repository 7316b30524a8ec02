#include "Classes/features/signin/SignInItemNode.h"

#include "Classes/common/RewardCell.h"
#include "Classes/features/signin/SignInManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

#include <fmt/format.h>

#include <array>

namespace {
constexpr float kTwoRewardsScale = 1.0f;
constexpr float kOtherScale = 1.25f;

void showElement(zq::UIBase* element, bool on) {
    if (element)
        element->setVisible(on);
}
} // namespace

SignInItemNode* SignInItemNode::create(int day) {
    auto* node = new SignInItemNode();
    if (node->init(day)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool SignInItemNode::init(int day) {
    if (!eng::Node::init() || day < 0 || day > kLastDay)
        return false;
    day_ = day;
    initNode();
    return control_ != nullptr;
}

zq::UIBase* SignInItemNode::child(const char* normal, const char* last) const {
    return control_ ? control_->findChildByName(kForm, day_ == kLastDay ? last : normal) : nullptr;
}

void SignInItemNode::initNode() {
    const bool last = day_ == kLastDay;
    control_ = zq::UIManager::getInstance().createUIControlByName(kForm, last ? "or33" : "or32");
    if (!control_)
        return;
    control_->setVisible(true);
    control_->setPosition(eng::Vec2(0, 0));
    addChild(control_);
    auto& signIn = SignInManager::getInstance();
    const auto rewards = signIn.rewardsOfDay(day_);
    for (const RewardInfo& reward : rewards)
        initReward(reward, static_cast<int>(rewards.size()));
    if (!last)
        for (const char* name : {"tb2", "tb9"})
            if (auto* label = dynamic_cast<zq::UILabelBase*>(control_->findChildByName(kForm, name)))
                label->setString(fmt::format("{} Day", day_ + 1));
    const int progress = signIn.progress();
    const int today = progress > kLastDay ? 0 : progress;
    zq::UIBase* tomorrow = child("tb4", "tb5");
    zq::UIBase* signed_ = child("or13", "or14");
    if (day_ == progress + 1 && tomorrow) {
        // Tomorrow's note shows once today is signed.
        auto refresh = [tomorrow] { tomorrow->setVisible(SignInManager::getInstance().isTodaySignIn7DaysOver()); };
        refresh();
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kRefresh, tomorrow, refresh);
    } else if (day_ == today && signed_) {
        auto refresh = [signed_] { signed_->setVisible(SignInManager::getInstance().isTodaySignIn7DaysOver()); };
        refresh();
        zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kRefresh, signed_, refresh);
        showElement(child("or10", "or18"), true);
    }
    if (day_ < progress)
        showElement(signed_, true);
}

void SignInItemNode::initReward(const RewardInfo& reward, int countInDay) {
    const bool last = day_ == kLastDay;
    const std::array<const char*, 2> holders =
        last ? std::array<const char*, 2>{"or17", "or35"} : std::array<const char*, 2>{"or16", "or34"};
    for (const char* name : holders) {
        zq::UIBase* holder = control_->findChildByName(kForm, name);
        zq::UIBase* icon = holder ? zq::UIManager::getInstance().createUIControlByName(kForm, "or15") : nullptr;
        if (!icon)
            continue;
        icon->setVisible(true);
        const float w = holder->getContentSize().width;
        const float i = static_cast<float>(placed_);
        const float n = static_cast<float>(countInDay);
        float x = 0;
        if (countInDay == 2)
            x = w / 2 * i - w / 4;
        else if (countInDay >= 3)
            x = w / n * i - w / n;
        // An element's children stand around its centre.
        icon->setPosition(eng::Vec2(x, 0));
        if (zq::AniPlayer* player = zq::AniPlayer::create(zorm::RewardCell::iconOf(reward))) {
            player->setScale(countInDay == 2 ? kTwoRewardsScale : kOtherScale);
            // Under the count.
            icon->addChild(player, -1);
        }
        if (auto* label = dynamic_cast<zq::UILabelBase*>(icon->findChildByName(kForm, "tb6")))
            label->setString(zorm::RewardCell::amountText(reward));
        holder->addChild(icon);
    }
    ++placed_;
}
