#pragma once
// "d_event", the daily challenge's scene: the day's five levels and the chest along a short path of their own, the
// avatar on the step reached, the tries left and the day's time. A run starts with a free try or a video; after a
// won level the avatar walks on, the dice points and the first-victory track show, and the next level's pre-level
// dialog opens; after the fifth it walks to the chest, which pays the day's rewards once.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"
#include "engine/core/Ref.h"
#include "engine/scene/TMXTiledMap.h"

#include <functional>

namespace zorm {

class UIFormDailyEventLvButton;

class UIFormDailyEventMap : public zq::CreateSimpleT<UIFormDailyEventMap, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "d_event";
    static constexpr const char* kMapHolder = "tb1";
    static constexpr const char* kTimerControl = "or11";
    static constexpr const char* kTimerLabel = "tb5";
    static constexpr const char* kFreeStart = "bt4";
    static constexpr const char* kVideoStart = "bt6";
    static constexpr const char* kBack = "bt3";
    static constexpr const char* kVideoWaiting = "or12";
    static constexpr const char* kTriesPlate = "or13";
    static constexpr const char* kTriesCaption = "tb13";
    static constexpr const char* kTriesLabel = "tb15";
    static constexpr const char* kTriesHidden = "tb16";
    static constexpr const char* kNoTries = "or14";
    static constexpr const char* kPlayHint = "tb2";
    static constexpr const char* kOutOfTries = "tb9";
    static constexpr const char* kDoneHint = "tb11";
    static constexpr const char* kMapFile = "background/background10.tmx";
    static constexpr const char* kIntroForm = "event_exp";
    static constexpr const char* kRewardForm = "d_event_ex";
    static constexpr const char* kVideoRefresh = "RewardAD_EventADEnter";
    static constexpr int kVideoAdId = 11;
    // Objects of the map's group "object": the start, the five levels, the chest, the day's timer.
    static constexpr int kStartObject = 0, kChestObject = 6, kTimerObject = 7;

    bool init() override;
    void onEnter() override;
    void displayUI();
    void judgeIconMoving();
    int rememberedIndex() const { return index_; }

private:
    struct Place {
        UIFormDailyEventLvButton* button = nullptr;
        eng::Vec2 point;
        bool set = false;
    };
    void initListviewItemUI(bool appearing);
    void initUI();
    void playMusic();
    void runStart();
    void placeAvatar(eng::Vec2 at);
    void playerIconMoving();
    void pickupFinalReward();
    void showGetGold();
    void enterNextScene(int state);
    UIFormDailyEventLvButton* buttonAt(int step) const;

    eng::Ptr<eng::TMXTiledMap> map_;
    Place from_, to_;
    int index_ = 0;
    bool appearing_ = false;
};

} // namespace zorm
