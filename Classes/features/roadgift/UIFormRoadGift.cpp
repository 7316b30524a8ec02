#include "Classes/features/roadgift/UIFormRoadGift.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/RewardCell.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/features/roadgift/RoadGiftManager.h"
#include "Classes/map/UIFormMainMenu_B.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <algorithm>

namespace zorm {

namespace {
constexpr const char* kTimerRefresh = "UpdateTimerUI";
constexpr int kSecondChestAction = 1;
constexpr int kThirdChestAction = 6;
constexpr int kFirstChestBesideThird = 4;
constexpr int kLevelsPerGift = 2;

UIFormMainMenu_B* mapForm() {
    return zq::UIManager::getInstance().getFormByNameTo<UIFormMainMenu_B>(UIFormMainMenu_B::kForm);
}

int64_t now() {
    return eng::clock::nowSeconds();
}
} // namespace

bool isMapShown() {
    UIFormMainMenu_B* map = mapForm();
    return map && map->isRunning();
}

bool UIFormRoadGift::init() {
    return UICustomBase::init();
}

void UIFormRoadGift::onExit() {
    // The first chest's form hands over to the map's presentation, however it closes; never while the scene goes.
    if (kind_ == RoadGiftManager::First) {
        kind_ = -1;
        if (UIFormMainMenu_B* map = mapForm(); map && map->isRunning() && map->scrollMap())
            RoadGiftManager::getInstance().showRoadGift(map->scrollMap(), {}, {}, {});
    }
    UICustomBase::onExit();
}

void UIFormRoadGift::initUI(int kind) {
    if (kind < 0 || kind >= RoadGiftManager::kGifts)
        return;
    kind_ = kind;
    auto& gifts = RoadGiftManager::getInstance();
    if (kind == RoadGiftManager::First) {
        GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::PursueGift, 0);
        gifts.setTimestamp(now());
        GameData::getInstance().save(GameDataSaveType::RoadGift);
    }
    for (int k = 0; k < RoadGiftManager::kGifts; ++k)
        setText("tb" + std::to_string(kFirstLevelLabel + k), gifts.gifts()[static_cast<std::size_t>(k)].level);
    const int unlocked = LevelManager::getInstance().getUnlockLevelId();
    const int span = kLevelsPerGift + kLevelsPerGift * kind;
    const int gained = unlocked + span - gifts.gifts()[static_cast<std::size_t>(kind)].level;
    setText(kProgress, fmt::format("{}/{}", std::clamp(gained, 0, span), span));
    rewardItem(kind);
    box(kind);
    setText(kTimeLeft, getTime(kind));
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerRefresh, this,
                                                                   [this] { setText(kTimeLeft, getTime(kind_)); });
}

void UIFormRoadGift::rewardItem(int kind) {
    const auto rewards = RoadGiftManager::rewardsOf(kind);
    // Cells beyond the list stay out of sight.
    for (int n = kFirstCell; n < kFirstCell + kCells; ++n) {
        const bool used = n - kFirstCell < static_cast<int>(rewards.size());
        show("or2" + std::to_string(n), used);
        show("tb1" + std::to_string(n), used);
    }
    for (std::size_t i = 0; i < rewards.size(); ++i) {
        const int n = kFirstCell + static_cast<int>(i);
        if (zq::UIBase* cell = element("or2" + std::to_string(n))) {
            cell->removeChildByName(kItemAnimationName);
            if (auto* icon = zq::AniPlayer::create(RewardCell::iconOf(rewards[i]))) {
                icon->setScale(kItemScale);
                icon->setName(kItemAnimationName);
                cell->addChild(icon);
            }
        }
        setText("tb1" + std::to_string(n), RewardCell::amountText(rewards[i]));
    }
}

void UIFormRoadGift::box(int kind) {
    auto& tools = CommonTools::getInstance();
    auto play = [&tools, this](const char* name, int action) {
        if (zq::UIBase* chest = element(name)) {
            if (zq::AniPlayer* player = CommonTools::getAnimation(chest))
                player->getPlayer()->setPlayState(zq::AniPlayState::Once, true);
            tools.changeAniAction(chest, action, false);
        }
    };
    if (kind == RoadGiftManager::Second) {
        play(kFirstChest, kSecondChestAction);
    } else if (kind == RoadGiftManager::Third) {
        play(kLastChest, kThirdChestAction);
        play(kFirstChest, kFirstChestBesideThird);
    }
}

std::string UIFormRoadGift::getTime(int kind) {
    if (kind < 0)
        return {};
    const int64_t elapsed = now() - RoadGiftManager::getInstance().timestamp();
    const int64_t window = RoadGiftManager::getLevelGiftContinueTime(kind);
    if (elapsed > window) {
        close();
        return {};
    }
    return TimeSystem::formatTime(static_cast<int>(std::min(window - elapsed, window)), true, true, false, false, true);
}

} // namespace zorm
