#pragma once
// The dice event's eight small pop-ups. Each is built from its layout; all but the help pop-up are closed by their
// layout's own close element, and an opener that must go on when one closes adds its step to the form's exit
// delegate (or uses popUpThen).
//
// - "f_intro": the event's announcement on the map, with the time left; play goes to the board, later shows where
//   the event lives (the events tab), and the question mark opens the help.
// - "f_help": how the board works.
// - "f_rewards": the side icon's pop-up; out of rolls it sends the player back to play the next level, otherwise to
//   the shop.
// - "f_looppop": the fifth stage reached; the board goes on when it closes.
// - "f_freedice": the week's three free dice, granted when it closes.
// - "f_buydice": a roll with no dice and too few coins: the dice pack, or the shop.
// - "f_steppop": a stage over, with its reward.
// - "f_paydice": many dice held: go and roll them.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>
#include <vector>

namespace zorm {

class UIFormHalloweenIntroduce : public zq::CreateSimpleT<UIFormHalloweenIntroduce, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "f_intro";
    static constexpr const char* kLaterButton = "bt1";
    static constexpr const char* kPlayButton = "bt2";
    static constexpr const char* kHelpButton = "or6";
    static constexpr const char* kTimeLabel = "tb4";
    static constexpr const char* kPanel = "or2";
    bool init() override;

private:
    void showWhereItLives();
};

class UIFormHalloweenHelp : public zq::CreateSimpleT<UIFormHalloweenHelp, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "f_help";
    static constexpr const char* kCloseButton = "bt1";
    bool init() override;
};

class UIFormHalloweenRewards : public zq::CreateSimpleT<UIFormHalloweenRewards, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "f_rewards";
    static constexpr const char* kTitle = "tb1";
    static constexpr const char* kTimeLabel = "tb13";
    static constexpr const char* kBody = "or23";
    static constexpr const char* kOutOfRollsBody = "or13";
    static constexpr const char* kGiftBody = "or17";
    static constexpr const char* kGoButton = "bt2";
    bool init() override;
    // Out of rolls: the board sent the player here with nothing left to roll.
    void InitWithNeedChangeMap(bool outOfRolls);
    bool outOfRolls() const { return outOfRolls_; }

private:
    void go();
    bool outOfRolls_ = false;
};

class UIFormHalloweenLoopPop : public zq::CreateSimpleT<UIFormHalloweenLoopPop, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "f_looppop";
};

class UIFormHalloweenFreeDice : public zq::CreateSimpleT<UIFormHalloweenFreeDice, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "f_freedice";
    static constexpr int kFreeDice = 3;
    static constexpr int kBoardTutorial = 37;
    bool init() override;
};

class UIFormHalloweenBuyDice : public zq::CreateSimpleT<UIFormHalloweenBuyDice, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "f_buydice";
    static constexpr const char* kShopButton = "bt1";
    static constexpr const char* kBuyButton = "bt2";
    static constexpr const char* kPrice = "tb2";
    bool init() override;
    // What the shop button does; the board gives it the shop's pop-up.
    void setShopAction(std::function<void()> action) { shopAction_ = std::move(action); }

private:
    std::function<void()> shopAction_;
};

class UIFormHalloweenStepPop : public zq::CreateSimpleT<UIFormHalloweenStepPop, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "f_steppop";
    static constexpr const char* kRewardHolder = "tb5";
    static constexpr const char* kPumpHolder = "or7";
    bool init() override;
    void InitWithCallBack(int stage, const std::vector<RewardInfo>& rewards, std::function<void()> then);
};

class UIFormHalloweenPayDice : public zq::CreateSimpleT<UIFormHalloweenPayDice, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "f_paydice";
    static constexpr const char* kCount = "tb6";
    static constexpr const char* kGoButton = "bt2";
    bool init() override;
    void InitWithDiceCount(int dice);
};

namespace dice {
// The dice pack: pay id 16, and the refresh name its purchase broadcasts.
inline constexpr int kDicePack = 16;
std::string dicePackBought();
// The shop's and the purchase tip's pop-ups.
inline constexpr const char* kShopForm = "shop";
inline constexpr const char* kBoughtTip = "tips_3";
// The tip after the dice pack was bought; closing it may invite the player to the board.
void popBoughtTip();
} // namespace dice

} // namespace zorm
