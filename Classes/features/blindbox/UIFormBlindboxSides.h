#pragma once
// The small forms around the blind box game:
// - "mh_devil" (UIFormBlindboxFail): the cat was found; keep the winnings for half their worth (a quarter after a
//   first keep) or give up and go back to the map. Keeping with too few coins opens the shop and stays.
// - "mh_refresh" (UIFormBlindboxRefresh): today's free game is used; play again for 150 coins, with the time until
//   the next free game. It closes itself once a free game is due or the event is over.
// - "m_help" (UIFormBlindboxHelp): how to play.
// - "manghe_op" (UIFormBlindboxOp): the event's opening notice; nothing in the game opens it.

#include "Classes/features/blindbox/BlindboxGame.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>
#include <vector>

namespace zorm {

inline constexpr const char* kBlindboxTag = "blind_box";
inline constexpr int kBlindboxDaySeconds = 86400;

class UIFormBlindboxFail : public zq::CreateSimpleT<UIFormBlindboxFail, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "mh_devil";
    static constexpr const char* kCoins = "tb8";
    static constexpr const char* kPrice = "tb4";
    static constexpr const char* kWorth = "tb5";
    static constexpr const char* kBlockHolder = "or4";
    static constexpr const char* kCat = "or5";
    static constexpr const char* kGiveUp = "bt1";
    static constexpr const char* kKeep = "bt2";
    static constexpr float kKeepWait = 1.0f;

    bool init() override;
    void setAwardVec(const std::vector<Jackpot>& winnings, bool keptOnce, std::function<void()> onKeep);
    void catOut();
    int price() const { return price_; }

private:
    void giveUp();
    void keep();

    int price_ = 0;
    bool gaveUp_ = true;
    bool paid_ = false;
    std::function<void()> onKeep_;
};

class UIFormBlindboxRefresh : public zq::CreateSimpleT<UIFormBlindboxRefresh, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "mh_refresh";
    static constexpr const char* kTimeLeft = "tb3";
    static constexpr const char* kLater = "bt1";
    static constexpr const char* kPlay = "bt2";
    static constexpr int kPrice = 150;

    bool init() override;
    void refresh();
    void play();
};

class UIFormBlindboxHelp : public zq::CreateSimpleT<UIFormBlindboxHelp, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "m_help";
    bool init() override;
};

class UIFormBlindboxOp : public zq::CreateSimpleT<UIFormBlindboxOp, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;
    static constexpr const char* kForm = "manghe_op";
    bool init() override;
};

// Enters the blind box scene through the loading scene.
void enterBlindbox();

} // namespace zorm
