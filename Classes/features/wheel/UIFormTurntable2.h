#pragma once
// The lucky wheel, one class for its two wheels: the general wheel "zhuanpan", spun with a plain button, and the
// advanced wheel "zhuanpan_2", spun after a rewarded video, for coins or for free as the remote "lucky_spin" says.
// The form is opened by name and then set up with `initTurntableUI`; its TurntableController picks and animates the
// spin. When the wheel stops, the sector lights up, the form closes and, a moment later, the prize is granted and
// shown: landing on the top prize (sector 0) pays every other sector. A general spin may chain to the advanced
// wheel. Nothing is granted before the wheel has stopped, so a game killed during the spin wins nothing.
//
// While a spin runs the form takes no touches and the close button is hidden; the main menu's pop-up queue waits
// for the wheel until it is done.

#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>
#include <memory>
#include <vector>

namespace zorm {

class TurntableController;

class UIFormTurntable2 : public zq::CreateSimpleT<UIFormTurntable2, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kGeneralForm = "zhuanpan";
    static constexpr const char* kAdvancedForm = "zhuanpan_2";
    static constexpr const char* kWheel = "or2";
    static constexpr const char* kPointerBox = "or4";
    static constexpr const char* kSpinButton = "or16"; // the general wheel's spin, the advanced wheel's video
    static constexpr const char* kClose = "or17";
    static constexpr const char* kCoinButton = "bt1";
    static constexpr const char* kCoinPrice = "tb6";
    static constexpr const char* kFreeButton = "bt2";
    static constexpr const char* kSpinning = "or24";
    static constexpr const char* kLightHolder = "or27";
    static constexpr const char* kTopPrizeMark = "or28";
    static constexpr const char* kPrizeControl = "or18";
    static constexpr const char* kPrizeIcon = "or19";
    static constexpr const char* kLightSkeleton = "turntable_light";
    static constexpr const char* kVideoResult = "RewardAD_Turntable";
    static constexpr const char* kVideoPlacement = "freevideo";
    static constexpr int kVideoId = 29;
    static constexpr const char* kStopSound = "sounds/ui_turntable_stop.mp3";
    static constexpr float kCloseDelay = 1.0f, kGrantDelay = 0.2f;
    static constexpr int kTopPrize = 0;

    using Callback = std::function<void()>;

    ~UIFormTurntable2() override;
    bool init() override;

    void initTurntableUI(bool advanced, bool recordStart, Callback callback);
    // The remote items of the wheel replace the sectors' prizes and weights.
    void setUserData(bool advanced);
    void setMainRun();
    void update(float dt) override;

    // What a landing on sector k pays.
    static std::vector<RewardInfo> prizesFor(const std::vector<Turntable>& sectors, int k);
    TurntableController* controller() const { return controller_.get(); }
    const std::vector<Turntable>& sectors() const { return sectors_; }
    bool isPending() const { return pending_; }

private:
    void bindAdvanced();
    void bindGeneral();
    void placePrizes(bool advanced);
    void startSpin(bool advanced);
    void spinEnd(int sector, bool advanced, bool recordStart, const Callback& callback);

    std::shared_ptr<TurntableController> controller_;
    std::vector<Turntable> sectors_;
    bool pending_ = true;
    bool built_ = false;
};

} // namespace zorm
