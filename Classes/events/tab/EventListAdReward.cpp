// The events tab's free video: a rewarded video (placement 4) a few times a day, each paying one reward drawn by
// weight from the video reward table.

#include "Classes/board/LevelManager.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/GameData.h"
#include "Classes/data/ItemType.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/UserProperties.h"
#include "Classes/events/tab/EventListViewNode.h"
#include "Classes/features/rewardpopup/UIFormMailTip.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

namespace zorm {

namespace {

// Offers the video and pays for it in two steps that meet only through a broadcast. Building the
// entry registers onAdReward under the reward broadcast's name, while a tap just reports the press
// and asks for the video. The payment first counts the watch and saves it, then draws a table row
// with drawAdReward, credits that row's first reward and shows it in a mail tip. It ends with two
// broadcasts so that other parts of the screen can catch up.
constexpr int kAdEntryLevel = 6;
constexpr int kRewardAdId = 4;
constexpr const char* kPlacement = "freevideo";
constexpr const char* kRewardBroadcast = "RewardAD_WatchAD_Event";
constexpr int kAdHintAction = 581;
constexpr int kStatsSetUp = 12, kStatsPressed = 13, kStatsRewarded = 14;
constexpr int kClickEventTab = 1;
constexpr int kVideoEvent = 12;
constexpr const char* kVideoButton = "bt14";
constexpr const char* kTimesLabel = "tb25";

zq::UIManager& ui() {
    return zq::UIManager::getInstance();
}

} // namespace

// Walks the weights, taking each one off the draw until what is left fits in the current weight.
// With weights 10 and 20 and a draw of 25, the first pass leaves 15, which fits in 20, so the
// answer is index 1. It gives -1 for an empty list or a draw above the sum of the weights.
int EventListViewNode::drawAdReward(const std::vector<int>& weights, long draw) {
    long r = draw;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (r > weights[i]) {
            r -= weights[i];
            continue;
        }
        return static_cast<int>(i);
    }
    return -1;
}

// Builds the entry, or returns null when the player is below the entry level or the page has no
// such control. The show events are sent after both tests, so a slot that is left out reports
// nothing.
zq::UIBase* EventListViewNode::registerADBtn() {
    if (LevelManager::getInstance().getUnlockLevelId() < kAdEntryLevel)
        return nullptr;
    zq::UIBase* entry = entryControl("or53");
    if (!entry)
        return nullptr;
    trackEventToJava("freerewards_video", "action,show");
    trackEventToJava("video", "action,eventTV_show");
    // The handler is tied to the entry, and it must be registered before a tap can start a video,
    // because the tap itself pays nothing.
    ui().registerUIRefreshFunctionWithName(kRewardBroadcast, entry, [this] { onAdReward(); });
    const auto limits = UserProperties::getInstance().getTimesCD(UserProperties::TimesCDType::MapVideo);
    auto& data = GameData::getInstance();
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatsSetUp);
    onTap(entry, kVideoButton, [this] {
        // A press that reaches the page while another tab is shown must not start a video.
        if (!tabActive)
            return;
        trackEventToJava("freerewards_video", "action,click");
        trackEventToJava("video", "action,eventTV_click");
        GameInfoStats::getInstance().statsClickEvent(static_cast<GameInfoStats::EventClickStatsType>(kClickEventTab));
        UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatsPressed);
        ADs::getInstance().showRewardADNoLoading(kPlacement, kRewardAdId);
    });
    // Visible while today's limit is above the videos already watched. It is decided once here,
    // and the timer below does not touch it.
    showUI(entry, kTimesLabel, limits.times > data.getFreeAdWatchTimes(), false);
    if (zq::UIBase* hint = child(entry, "or83"))
        zq::runEditorAction(hint, kAdHintAction, {}, -1);
    if (zq::UIBase* mark = child(entry, "or56")) {
        mark->runEnterAction();
        mark->setVisible(getFreeAdDisplayEnable(true));
        // The mark follows the clock without a rebuild. Visibility is written only when the answer
        // changes, so an unchanged second costs just the comparison.
        ui().registerUIRefreshFunctionWithName(kTimerRefresh, mark, [mark] {
            const bool wanted = getFreeAdDisplayEnable(true);
            if (mark->isVisible() != wanted)
                mark->setVisible(wanted);
        });
    }
    return entry;
}

void EventListViewNode::onAdReward() {
    UserBehaviorAnalyze::getInstance().userBehaviorStats(kStatsRewarded);
    trackEventToJava("freerewards_video", "action,success");
    trackEventToJava("video", "action,eventTV_success");
    GameInfoStats::getInstance().statsEvent(static_cast<GameInfoStats::StatsEventType>(kVideoEvent), 0);
    auto& data = GameData::getInstance();
    // The watch is counted, stamped and saved before the draw, so a video that ends up paying
    // nothing still uses one of the day's times.
    data.setFreeAdWatchTimes(data.getFreeAdWatchTimes() + 1);
    data.setLastClickFreeBtnTime(static_cast<int>(eng::clock::nowSeconds()));
    data.save(GameDataSaveType::FreeButtonTime);
    TitleNode::setAllMoneyNodeRefresh(false);

    // An empty table, or one whose weights are all 0, pays nothing.
    const auto* table = RunDataManager::getInstance().getRunData<RDShowAdReward>(RunDataManager::SHOW_AD_REWARD);
    std::vector<int> weights;
    long total = 0;
    if (table)
        for (const auto& row : table->rows()) {
            // Every row is pushed, even one with weight 0, because the index drawn from this list
            // is used directly as the row number in the table.
            weights.push_back(row.weight);
            total += row.weight;
        }
    // The remainder keeps the draw between 0 and total - 1, so it cannot run past the last weight.
    // The test on total also avoids a division by zero.
    const int taken = total > 0 ? drawAdReward(weights, eng::random::lrand48() % total) : -1;
    // A row number of 0 or more implies a table, since total can only rise from its rows; that is
    // why the pointer is not tested again here.
    if (taken >= 0 && !table->rows()[static_cast<std::size_t>(taken)].rewards.empty()) {
        const RewardInfo reward = table->rows()[static_cast<std::size_t>(taken)].rewards.front();
        data.setHaving(reward.item, reward.num, reward.limited);
        if (reward.item == ItemType_Gold && reward.num >= 1)
            trackEventToJava("coins_get", fmt::format("action,video_{}", reward.num));
        // The reward has already been credited, so a form that does not open, or is of another
        // type, costs the player only the message.
        if (auto* tip = dynamic_cast<UIFormMailTip*>(events_tab::openForm(UIFormMailTip::kForm)))
            tip->initWithRewardInfo(reward, false, false, false);
    }
    // Both broadcasts go out even when nothing was paid, because the watch count has changed in
    // either case.
    ui().callUIRefreshFunctionsWithName("ExtraADSuccessRefreshCallback", true);
    ui().callUIRefreshFunctionsWithName("RefreshEventRed", true);
}

} // namespace zorm
