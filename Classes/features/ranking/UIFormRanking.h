#pragma once
// "ranking", the leaderboards: the world, VIP and friends boards the boards service keeps, each as the champion's
// row, a pooled list of ranks 2 to 500 (12 row nodes, refilled as the list scrolls; scrolling stops at the last row
// fetched, and a row without its entry asks for the next page of 100) and the player's own row. The form only reads
// the service's lists. It also offers the sign-in: while a sign-in started here runs, the form waits; when it ends
// well the board is shown anew, and when the main menu comes back first a fresh leaderboard opens.

#include "Classes/features/ranking/RankBoards.h"
#include "Classes/features/ranking/RankingItem.h"

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

namespace zq {
class UIListView;
}

namespace zorm {

class UIFormRanking : public zq::CreateSimpleT<UIFormRanking, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "ranking";
    static constexpr const char* kList = "tb1";
    static constexpr const char* kChampionHolder = "or49";
    static constexpr const char* kLoginButton = "bt11";
    static constexpr const char* kSignedOut = "or56";
    static constexpr const char* kSignedIn = "or50";
    static constexpr const char* kEmptyVip = "or62";
    static constexpr const char* kLoadingHolder = "or64";
    static constexpr const char* kLoadingAnimation = "rank_loading";
    static constexpr const char* kLoginEvent = "LoginCustomEvent";
    static constexpr const char* kLoginBefore = "LoginBeforeCallback";
    static constexpr const char* kLoginFail = "LoginFailCallback";
    static constexpr const char* kLoginSuccess = "LoginSuccessSpecialCallback";
    static constexpr int kChampionTag = 10001;
    static constexpr int kLoadingTag = 1101;
    static constexpr int kPoolSize = 12;
    static constexpr int kRowCapacity = 499;
    static constexpr int kFirstListRank = 2;
    static constexpr int kRowsWithoutScroll = 9;

    bool init() override;
    void onEnter() override;

    void checkoutRank(RankType type, bool show);
    void registerCheckoutBtn(const std::string& name, RankType type);
    void showRankDesc();
    void initRanking();
    void initChampionNode();
    void initSelfNode();
    void initSelfNodeByInfo(const RankingInfo& info);
    void registerLoginBtn();
    void showLoginTip();
    void showLoading();
    void showRankForm(RankType type, bool visible);
    void reInitRankHeight();
    void refreshListview();
    void updateNodeInfo(eng::Node* node, int index);

    RankType rankType() const { return rankType_; }
    float scrollLimit() const { return scrollLimit_; }
    float rowHeight() const { return rowHeight_; }
    zq::UIListView* list() const { return list_; }

private:
    int entryCount() const { return RankBoards::getInstance().getRankSize(static_cast<int>(rankType_)); }
    void refreshRowsNextTick(bool toTop);
    void touchOnAfterRows();
    void setFormTouch(bool on);

    RankType rankType_ = RankType::Global;
    bool loginPending_ = false;
    bool refreshDone_ = false;
    float rowHeight_ = 0;
    float scrollLimit_ = 0;
    float listTop_ = 0;
    zq::UIListView* list_ = nullptr;
};

} // namespace zorm
