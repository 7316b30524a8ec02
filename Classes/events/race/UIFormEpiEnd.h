#pragma once
// "epi_end" closes a race: the player's place on the crest, the crest's won or lost stage, the coins of the place,
// and the collect button that pays them and sets up the next race. The pay and the race's new state are stored in
// the same tick (ChapterSystem::collectResult), so a game killed before the reward pop-up closes pays only once;
// the stage animation and the close follow when the pop-up closes.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zorm {

class UIFormEpiEnd : public zq::CreateSimpleT<UIFormEpiEnd, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "epi_end";
    static constexpr const char* kCrest = "or3";
    static constexpr const char* kAvatarPlate = "or5";
    static constexpr const char* kAvatar = "or6";
    static constexpr const char* kPlacePlate = "or19";
    static constexpr const char* kPlaceLabel = "tb3";
    static constexpr const char* kPrizeLabel = "tb6";
    static constexpr const char* kPrizeCoins = "or11";
    static constexpr const char* kStageLabel = "tb13";
    static constexpr const char* kCollectButton = "bt1";
    static constexpr const char* kAvatarSlot = "item2";
    static constexpr const char* kPlaceSlot = "item1";
    static constexpr const char* kTrailSlot = "lizi";
    static constexpr const char* kTrail = "jingsai_tuowei";
    // The crest's actions: a stage won, a stage kept, and the idle loop.
    static constexpr int kCrestWon = 0, kCrestKept = 1, kCrestIdle = 2;
    static constexpr int kStageAction = 866;

    bool init() override;
    void collect();
    int place() const { return place_; }
    int newStage() const { return newStage_; }

private:
    void playCrest();
    void afterCollect();

    int place_ = 0;
    int oldStage_ = 0;
    int newStage_ = 0;
};

} // namespace zorm
