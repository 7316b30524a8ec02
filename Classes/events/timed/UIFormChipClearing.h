#pragma once
// "tl_win" ends a timed level: every shell broken is one chip, drawn at random among the five chip kinds. The first
// press opens a gift box from which the chips fly one kind at a time into a row of chip cells, each cell filling its
// bar towards ten; the second press exchanges every full ten for the kind's reward. Then another entry is offered
// ("tl_standby") while one is left, or the player goes back to the map.
//
// The chips are drawn and saved when the form is given its count, before anything is shown, so leaving the form
// early never loses them; the exchange is saved at the second press.

#include "Classes/data/ItemType.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace zq {
class AniPlayer;
}

namespace zorm {

class UIFormChipClearing : public zq::CreateSimpleT<UIFormChipClearing, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "tl_win";
    static constexpr const char* kCountText = "tb9";
    static constexpr const char* kButton = "bt1";
    static constexpr const char* kButtonText = "tb13";
    static constexpr const char* kTapHint = "tb10";
    static constexpr const char* kRibbon = "or5";
    static constexpr const char* kRays = "or14";
    static constexpr const char* kSparkleLeft = "or16";
    static constexpr const char* kSparkleRight = "or17";
    static constexpr const char* kGiftHolder = "or3";
    static constexpr const char* kGiftShade = "or15";
    static constexpr const char* kChipList = "tb1";
    static constexpr const char* kListMark = "tb11";
    static constexpr const char* kLandedText = "tb8";
    static constexpr const char* kCell = "or4";
    static constexpr const char* kCellChip = "or10";
    static constexpr const char* kCellBar = "tb2";
    static constexpr const char* kCellHeld = "tb5";
    static constexpr const char* kCellGained = "tb3";
    static constexpr const char* kCellFull = "or13";
    static constexpr const char* kCellExchanged = "or11";
    static constexpr const char* kGift = "limite_gift";
    static constexpr int kFirstChip = 33;
    static constexpr int kChipsPerReward = 10;

    struct ClipInfo {
        eng::Vec2 position;
        zq::UIBase* cell = nullptr;
        ItemType kind = ItemType_Gold;
        int held = 0;
        int drawn = 0;
    };

    bool init() override;
    void onExit() override;
    void initUI(int count);
    void showChips(int count);
    void runAniActs(std::vector<int> actions, std::function<void()>&& then);
    zq::UIBase* createClipNode(ItemType kind, int held);
    void runChipsActs();
    void collectClips();

    const std::map<ItemType, int>& drawn() const { return drawn_; }
    const std::vector<ClipInfo>& cells() const { return clips_; }
    bool firstPress() const { return firstPress_; }

private:
    void press();
    void launchChip(int index);
    void settleRow();
    void leave();
    float actionTime(int action) const;
    float slotWidth() const { return cellWidth_ + margin_; }

    std::vector<ClipInfo> clips_;
    zq::AniPlayer* gift_ = nullptr;
    std::array<float, 7> actionTimes_{};
    float listDistance_ = 0;
    float offsetX_ = 200, offsetY_ = 20;
    bool firstPress_ = true;
    bool touchable_ = true;
    float cellWidth_ = 0, margin_ = 0;
    std::map<ItemType, int> drawn_;
    int count_ = 0;
};

} // namespace zorm
