#pragma once
// "manghe", the blind box game on its own scene: five hats in a row, a pick under one of them, the prize flying
// into the row of winnings, or the cat and the offer to keep the winnings for coins ("mh_devil"). The player
// collects between picks ("bt1"): the winnings are granted and shown, then the game goes back to the map. Leaving
// before collecting loses the winnings; the game's only stored trace is the start time of its first pick.

#include "Classes/features/blindbox/BlindboxGame.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <memory>
#include <vector>

namespace zq {
class Spine;
}

namespace zorm {

class BlindboxAwardBlock;

class UIFormBlindbox : public zq::CreateSimpleT<UIFormBlindbox, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "manghe";
    static constexpr int kFirstHat = 13;    // "or13" .. "or17"
    static constexpr int kFirstAnchor = 18; // "or18" .. "or22"
    static constexpr const char* kFlightStop = "or23";
    static constexpr const char* kOpening = "or24";
    static constexpr const char* kBlockHolder = "or10";
    static constexpr const char* kHint = "or29";
    static constexpr const char* kExit = "or11";
    static constexpr const char* kCollect = "bt1";
    static constexpr const char* kSkeleton = "wonderland";
    static constexpr const char* kItemSlot = "item";
    static constexpr const char* kHelp = "m_help";
    static constexpr const char* kFail = "mh_devil";
    static constexpr int kHelpFlag = 9;
    static constexpr float kHatScale = 0.8f;
    static constexpr float kRevealWait = 1.4f, kNeighbourDelay = 0.2f, kOtherDelay = 0.4f, kShakeEvery = 3.0f;

    ~UIFormBlindbox() override;
    bool init() override;
    void startShow();
    void onTouchBlindboxButton(int hat);
    void collect();
    // Through the loading scene back to the main map.
    static void toMap();

    BlindboxGame* game() const { return game_.get(); }
    BlindboxAwardBlock* block() const { return block_; }
    // The prize table and the chances as the editor tables give them.
    static std::vector<Jackpot> prizeTable();
    static BlindboxChances chances();

private:
    zq::UIBase* hat(int i);
    void showBlindboxItem(const BlindboxGame::Pick& pick, int picked, bool loss);
    void afterWin(const BlindboxGame::Pick& pick, int picked);
    void afterLoss(const BlindboxGame::Pick& pick);
    void exitHats(int catHat, std::function<void()> done);
    void onKept();

    std::unique_ptr<BlindboxGame> game_;
    BlindboxAwardBlock* block_ = nullptr;
    std::vector<zq::Spine*> hats_;
    bool collecting_ = false;
};

} // namespace zorm
