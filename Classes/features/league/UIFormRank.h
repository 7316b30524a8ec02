#pragma once
// The league table "league": the player's league and tier, the time the round has left, and the group's standings
// in a recycled list (a blank spacer row above and below). Each row shows the place, the name, the points, the
// place mark of the top places and the arrow of where the place leads. The player's own row also sticks to the top
// or the bottom of the list while it is scrolled out of view. "bt2" plays the newest level.

#include "Classes/features/league/RankSystem.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>
#include <vector>

namespace zorm {

class UIFormRank : public zq::CreateSimpleT<UIFormRank, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "league";
    static constexpr const char* kTierName = "tb8";
    static constexpr const char* kTierAnimation = "or28";
    static constexpr const char* kTierBadge = "or5";
    static constexpr const char* kTimeLeft = "tb4";
    static constexpr const char* kList = "tb1";
    static constexpr const char* kPlay = "bt2";
    static constexpr const char* kRowTemplate = "or7";
    static constexpr const char* kTopSpacer = "or38";
    static constexpr const char* kBottomSpacer = "or39";
    static constexpr const char* kTimer = "updateCntDown";
    static constexpr const char* kEvent = "roundrobin";
    static constexpr int kPooledRows = 10;
    static constexpr float kAvatarScale = 0.5f;
    static constexpr int kAvatars = 9;

    bool init() override;
    void initWithData();
    void initWithRank();
    void initWithUser();
    void initItemByRanking(zq::UIBase* row, int rank);
    void startUpdateCntDown();
    void setNodeVisible(zq::UIBase* label, const std::string& value, bool flag);
    void setNodeVisible(zq::UIBase* label, int value, bool flag);

    // The avatar a member of the group keeps: the member id's characters seed a generator of its own.
    static int avatarOf(const std::string& memberId);
    zq::UIBase* ownRow() const { return own_; }

private:
    void refreshRow(eng::Node* node, int index);
    void placeOwnRow(int filledRow);

    UserInfo info_;
    int awards_ = 0;
    std::vector<int> settings_;
    zq::UIBase* own_ = nullptr;
    float ownOffset_ = 0;
};

} // namespace zorm
