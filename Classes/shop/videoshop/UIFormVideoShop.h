#pragma once
// "videoshop": three prizes, each won by watching a number of videos, with a cool-down between two videos of a
// slot. The prizes and their counts come from the remote video-shop record; the watches of each slot and its last
// watch time are the user properties' ("videoShop0" to "videoShop2"), which start again with each shop period.
//
// A slot's prize is granted on the watch that reaches its count, never before and never again. Only a result for a
// video this form started counts: each slot has its own result name, and the form's handlers go with it.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <array>
#include <map>
#include <string>

namespace zorm {

class UIFormVideoShop : public zq::CreateSimpleT<UIFormVideoShop, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "videoshop";
    static constexpr int kSlots = 3;
    static constexpr int kFirstAdId = 8;
    static constexpr const char* kTimerGroup = "UpdateTimerUI";
    static constexpr int kCoinAction = 28;
    static constexpr float kIconScale = 0.8f, kCoinScale = 0.9f, kSmallIconScale = 0.56f;

    // The element names of slot i.
    static std::string iconHolder(int i) { return "or" + std::to_string(i + 4); }
    static std::string rewardLabel(int i) { return "tb" + std::to_string(i + 1); }
    static std::string watchButton(int i) { return "bt" + std::to_string(i + 1); }
    static std::string readyLook(int i) { return "or" + std::to_string(3 * i + 11); }
    static std::string waitingLook(int i) { return "or" + std::to_string(3 * i + 12); }
    static std::string countdownLabel(int i) { return "tb" + std::to_string(5 * i + 7); }
    static std::string noVideoLabel(int i) { return "tb" + std::to_string(5 * i + 8); }
    static std::string progressLabel(int i) { return "tb" + std::to_string(i + 19); }
    static std::string doneMark(int i) { return "tb" + std::to_string(i + 22); }
    static std::string progressMark(int i) { return "tb" + std::to_string(i + 25); }
    static std::string slotName(int i) { return "videoShop" + std::to_string(i); }
    static std::string resultName(int i) { return "RewardAD_WatchAD_VideoShop" + std::to_string(i + 1); }

    bool init() override;
    void refreshBtn();
    void onVideoWatched(int slot);
    // The prize a slot shows (and grants).
    RewardInfo shownReward(int slot) const;

private:
    void showRewards();
    void wireButtons();
    void setTime(int slot);
    int slotCount() const;

    std::map<int, bool> shownSent_;
    std::array<bool, kSlots> asked_{};
};

} // namespace zorm
