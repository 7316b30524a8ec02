#pragma once
// The battle pass page, "newpass" for the newer pass and "battlepass" for the older: a list with one row per tier
// (its free and its gold reward, the tier's number and a bar of the progress through it), the season's countdown,
// the gold pass's purchase, and after the last tier a coin case that fills with the levels won beyond it.
//
// A reached reward is claimed through the service's shared claim; a gold reward without the gold pass opens the
// pass's sale instead, and a reward not yet reached explains itself in "pass_tips". After each claim the rows are
// refreshed and the tiers that follow with nothing on that track count as taken. The page rebuilds its rows from
// the service on every "RefreshNewBattlePassEnable", shows the tiers gained since the last visit with a burst on
// the header's bar, and remembers the points it showed.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>
#include <vector>

namespace zorm {

class UIFormNewBattlePass : public zq::CreateSimpleT<UIFormNewBattlePass, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kNewerForm = "newpass";
    static constexpr const char* kOlderForm = "battlepass";
    // The page.
    static constexpr const char* kList = "tb4";
    static constexpr const char* kCountdown = "tb3";
    static constexpr const char* kBuyButton = "bt1";
    static constexpr const char* kBuyMark = "or83";
    static constexpr const char* kClose = "bt2";
    static constexpr const char* kCloseGlow = "or105";
    static constexpr const char* kHeader = "or66";
    static constexpr const char* kTierLabel = "tb32";
    static constexpr const char* kHeaderBar = "tb29";
    static constexpr const char* kHeaderText = "tb30";
    static constexpr const char* kHeaderBurst = "or65";
    static constexpr const char* kFirstFreeTaken = "tb6";
    static constexpr const char* kFirstFreeOpen = "or19";
    // Row templates.
    static constexpr const char* kTopRow = "or101";
    static constexpr const char* kHeadRow = "or111";
    static constexpr const char* kTierRow = "or13";
    static constexpr const char* kCaseRow = "or99";
    static constexpr const char* kEndRow = "or100";
    static constexpr const char* kPaidCell = "or96";
    static constexpr const char* kFreeCell = "or95";
    static constexpr const char* kBubble = "or42";
    // A tier row.
    static constexpr const char* kRowBack = "or14";
    static constexpr const char* kRowBadge = "or15";
    static constexpr const char* kRowFreeTag = "or16";
    static constexpr const char* kRowNumberOn = "tb9";
    static constexpr const char* kRowNumberOff = "tb21";
    static constexpr const char* kRowBuy = "bt6";
    static constexpr const char* kRowLocked = "or78";
    static constexpr const char* kRowFreeTaken = "or74";
    static constexpr const char* kRowBarHolder = "or86";
    static constexpr const char* kRowBar = "tb40";
    static constexpr const char* kRowCurrent = "or109";
    struct Track {
        const char* button;
        const char* lock;
        const char* holder;
        const char* claimed;
        const char* claimable;
        const char* glow;
    };
    static constexpr Track kPaid = {"bt4", "or24", "or98", "or21", "or90", "or30"};
    static constexpr Track kFree = {"bt5", "or25", "or97", "or23", "or89", "or75"};
    // The coin case row.
    static constexpr const char* kCaseButton = "bt9";
    static constexpr const char* kCaseCoins = "tb37";
    static constexpr const char* kCaseBar = "tb36";
    static constexpr int kCaseCoinsPerTen = 100, kCaseFull = 1000, kLevelsPerStep = 10;
    // Tip and sale forms.
    static constexpr const char* kTips = "pass_tips";
    static constexpr const char* kTipsPaid = "tb1";
    static constexpr const char* kTipsOther = "tb2";
    static constexpr const char* kOlderSale = "pspackage";
    static constexpr const char* kNewerSale = "newpackage";
    static constexpr const char* kPaidRefresh = "RefreshNewBattlePassPayedUICallback";
    static constexpr const char* kTimerRefresh = "RefreshTimerLabel";
    static constexpr const char* kBurst = "battlepass_leve";
    static constexpr const char* kTwinkles = "holiday_pass";
    static constexpr float kBubbleSeconds = 3.0f, kBubbleFade = 0.3f;

    bool init() override;
    void initUI();
    void refreshRow(int tier);
    // What a reward cell reads under its icon.
    static std::string countText(const RewardInfo& reward);
    // The coins in the case for a number of levels won beyond the last tier.
    static int caseCoins(int extraLevels);
    // The case's look: the animation action for its coins.
    static int caseAction(int coins);

    zq::UIBase* row(int tier) const;
    int rowCount() const { return static_cast<int>(rows_.size()); }
    zq::UIBase* caseRow() const { return caseRow_; }

private:
    const std::string& layout() const { return layout_; }
    zq::UIBase* template_(const char* name) const;
    void initListview();
    void initTimer();
    void initPayBtn();
    void updateNodeInfo(zq::UIBase* row, int tier);
    void fillTrack(zq::UIBase* row, int tier, bool paid);
    void claim(int tier, bool paid);
    void afterClaim(int tier);
    void showTips(int type, zq::UIBase* anchor);
    void openTipsForm(bool paidLocked, bool manyRewards, zq::UIBase* anchor, int tier);
    void fillCase();
    void openCase();
    void enterChange();
    void cleanUp();

    std::string layout_;
    zq::UIBase* list_ = nullptr;
    zq::UIBase* bubble_ = nullptr;
    zq::UIBase* caseRow_ = nullptr;
    std::vector<zq::UIBase*> rows_;
    bool building_ = true;
    bool claiming_ = false;
    std::string shownCountdown_;
};

} // namespace zorm
