#pragma once
// "fbconflict": a login found the cloud copy of the game further along than this device, and the player chooses which
// copy to keep. Both copies show side by side (reached level, stars, coins, second currency). "Keep this device"
// closes the dialog and uploads this device's record over the cloud's; "Take the cloud" takes the cloud record over
// this device's data, and stays open when that is no longer possible (the login ended meanwhile). The close button
// gives the login up: the account is logged out and neither copy changes.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>

namespace zorm {

class UIFormDataConflict : public zq::CreateSimpleT<UIFormDataConflict, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "fbconflict";
    static constexpr const char* kCloseButton = "bt1";
    static constexpr const char* kTakeCloudButton = "bt2";
    static constexpr const char* kKeepLocalButton = "bt3";
    // This device's column, then the cloud's.
    static constexpr const char* kLocalLevel = "tb6";
    static constexpr const char* kLocalStars = "tb7";
    static constexpr const char* kLocalCoins = "tb8";
    static constexpr const char* kLocalSecond = "tb14";
    static constexpr const char* kCloudLevel = "tb9";
    static constexpr const char* kCloudStars = "tb10";
    static constexpr const char* kCloudCoins = "tb11";
    static constexpr const char* kCloudSecond = "tb15";

    using Decided = std::function<void(bool cloudTaken)>;

    bool init() override;
    // Fills both columns and binds the buttons.
    void initUI(Decided decided, std::function<void()> cancelled);
    void setLabel(const char* name, int value);

private:
    void fill();
    void keepLocal();
    void takeCloud();

    Decided decided_;
    std::function<void()> cancelled_;
};

} // namespace zorm
