#pragma once
// "f_event", the dice board: 28 cells round a meadow path with their gifts, the player's token, the dice held and
// the bar towards the next die, the stage with its reward and laps, the time left, and the roll.
//
// A roll runs one chain with the form's touch off: the die tumbles, the token hops cell by cell (passing the start
// renews every cell's gift for the new lap), the landing cell pays its gift, a lap that ends a stage shows the
// stage-over pop-up and pays the stage's reward, and a new stage plays the title, pump and chest animations before
// touch comes back. The new cell and lap are stored before the token moves, so a chain cut short (the event ending
// under it) loses only what is shown, never the walk.
//
// The shown stage is what the board displays; the current stage is the stage of the stored lap. They differ from
// the lap that ends a stage until the stage animations have played.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zq {
class AniPlayer;
class Spine;
} // namespace zq

namespace zorm {

class TitleNode;

class UIFormHalloweenAct : public zq::CreateSimpleT<UIFormHalloweenAct, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    using Then = std::function<void()>;

    static constexpr const char* kForm = "f_event";
    static constexpr int kCells = 28;
    static constexpr float kCellScale = 0.7f;
    static constexpr int kRollCoins = 15;
    // Where the token stands on a stone: a little left of its centre and up, so its feet are on the stone.
    static inline const eng::Vec2 kTokenOffset{-5, 37};

    // Elements.
    static constexpr const char* kBoardRoot = "or31";
    static constexpr const char* kGiftControl = "or65";
    static constexpr const char* kGiftPicture = "or79";
    static constexpr const char* kGiftAmount = "tb26";
    static constexpr const char* kTimeLabel = "tb16";
    static constexpr const char* kBackButton = "bt1";
    static constexpr const char* kHelpButton = "or37";
    static constexpr const char* kBrandHolder = "or74";
    static constexpr const char* kTurnsHolder = "or76";
    static constexpr const char* kGrowHolder = "or75";
    static constexpr const char* kCharacterHolder = "or36";
    static constexpr const char* kDiceLabel = "tb17";
    static constexpr const char* kDiceBar = "tb15";
    static constexpr const char* kRollPlate = "or61";
    static constexpr const char* kFreeDiceHint = "or63";
    static constexpr const char* kRollButton = "bt2";
    static constexpr const char* kCoinRollButton = "bt3";
    static constexpr const char* kStageLaps = "tb19";
    static constexpr const char* kLapsDone = "tb18";
    static constexpr const char* kBuyButton = "bt4";
    static constexpr const char* kBuyPrice = "tb40";
    static constexpr const char* kDiceHolder = "or78";
    static constexpr const char* kFinger = "or88";
    static constexpr const char* kCoinBarHolder = "or90";

    // Refresh names.
    static constexpr const char* kPropRefresh = "refershpropcount";
    static constexpr const char* kGiftRefresh = "refershchestprop";
    static constexpr const char* kTitleRefresh = "RefershHalloweenTitleAni";
    static constexpr const char* kTimerRefresh = "UpdateTimerUI";

    bool init() override;

    // --- set-up and counters
    void initUI();
    void InitChest();
    void InitPosition();
    void InitPointer();
    void InitTitle();
    void RefershPropCouny();
    void refershStageTb();
    void useDice();
    static int GetRandomDiceCount();
    void ShowDiceAnimation(int roll, Then then);
    static std::vector<RewardInfo> GetCurrentStepGift(int cell, int lap);
    eng::Vec2 GetNodePositon(eng::Node* node) const;
    void ShowStepGiftAni(int cell);
    void HideStepGiftAni(int cell);

    // --- the walk and its rewards
    void ShowIconFly(int roll, Then then);
    void RunIconMoveTo(int start, std::deque<int> path);
    void ShowAddressBlink(Then then);
    void ShowStepGift(int cell, Then then);
    void PopStageOverForm(Then then);
    void ShowStageGift(Then then);
    void ShowLoopPop(Then then);
    void ShowAllAnimation(Then finish);
    void ShowTitleAnimation(Then then);
    void ShowPumpAnimation(Then then);
    void ShowChestAni(Then then);

    int shownStage() const { return shownStage_; }
    int currentStage() const { return currentStage_; }
    const std::vector<RewardInfo>& pendingStageRewards() const { return pendingRewards_; }
    eng::Node* token() const { return token_; }
    // The cell the token stands on, by where it stands; -1 between cells.
    int tokenCell() const;

private:
    struct Cell {
        zq::UIBase* holder = nullptr;
        float scale = kCellScale;
    };
    struct Gift {
        zq::UIBase* control = nullptr;
        zq::AniPlayer* player = nullptr;
        int baseAction = 0;
    };

    void refreshGift(int cell);
    void updateCharacter(bool withDice);
    void roll();
    void rollWithCoins();
    void showCoinBar();
    void leaveToMap();
    void hop(int start, int cell, std::deque<int> rest);
    void hopEnded(int start, int cell, std::deque<int> rest);
    void afterGift();
    void afterStageGift();
    void attachStageReward(int slot);
    static int lap();
    static int stageOfLap(int lap);
    void setTouch(bool on);
    // Plays the animation once and then goes on; a missing skeleton or animation goes on at the next tick.
    void playOnce(zq::Spine* spine, const std::string& animation, Then then);
    static zq::Spine* makeSpine(const char* name, eng::Node* holder);

    std::vector<Cell> cells_;
    eng::Node* token_ = nullptr;
    int userType_ = 0;
    int shownStage_ = 0;
    int currentStage_ = 0;
    std::map<int, Gift> gifts_;
    std::vector<RewardInfo> pendingRewards_;
    zq::Spine* character_ = nullptr;
    zq::Spine* brand_ = nullptr;
    zq::Spine* turns_ = nullptr;
    zq::Spine* grow_ = nullptr;
    zq::Spine* chest_ = nullptr;
    eng::Node* root_ = nullptr;
    bool titleDone_ = false, pumpDone_ = false, chestDone_ = false;
    int characterState_ = 0;
    std::map<int, int> coinAmounts_;
    bool firstRoll_ = true;
    TitleNode* coinBar_ = nullptr;
    bool leaving_ = false;
};

} // namespace zorm
