#pragma once
// The side of the shared reward pop-up ("mail_get") that the reward helpers call.
//
// The pop-up's form class lives with the mail feature; it implements this interface so that CommonTools can fill
// it without knowing the form. It shows rewards and never grants them: granting is `CommonTools::saveReward`.

#include "Classes/data/RewardInfo.h"

#include <vector>

namespace zorm {

// Which form a reward pop-up was opened from, for its statistics; -1 for none.
enum FromUIName : int {
    FromUIName_None = -1,
};

class RewardPopup {
public:
    static constexpr const char* kFormName = "mail_get";

    virtual ~RewardPopup() = default;
    // The quick presentation: the rewards fly off to their counters at once.
    virtual void initWithPlayAnimation(const std::vector<RewardInfo>& rewards, bool, bool) = 0;
    // The list, shown twice with the first flag; the second offers the doubling video afterwards.
    virtual void initWithRewardData(const std::vector<RewardInfo>& rewards, bool twice, bool offerDouble, bool,
                                    FromUIName from) = 0;
};

} // namespace zorm
