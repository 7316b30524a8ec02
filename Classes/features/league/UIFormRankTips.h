#pragma once
// "change_tip": the result of a finished league round, shown by the main menu for four seconds after its award.
// One of ten animation boxes plays, chosen by the old league and whether the final place promoted, kept or demoted
// the player (the table's own rule), with the matching word in the skeleton's slot "word1"; the skeleton's events
// play the sounds.

#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <string>
#include <vector>

namespace zorm {

class UIFormRankTips : public zq::CreateSimpleT<UIFormRankTips, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "change_tip";
    static constexpr const char* kPromoted = "tb1";
    static constexpr const char* kKept = "tb3";
    static constexpr const char* kDemoted = "tb5";
    static constexpr const char* kWordSlot = "word1";
    static constexpr const char* kSkeleton = "rank_change";
    enum Outcome : int { Promoted = 0, Kept = 1, Demoted = 2 };

    struct Choice {
        const char* box = nullptr;
        const char* word = nullptr;
    };
    // The box and word of an outcome in a league; no box for a league outside 1-4.
    static Choice choose(int rank, int level, const std::vector<int>& settings);
    static const char* soundOf(const std::string& event);

    bool init() override;
    void initWithRanking(int rank, int level);
    const char* shownBox() const { return shown_; }

private:
    const char* shown_ = nullptr;
};

} // namespace zorm
