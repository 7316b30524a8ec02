/*
 * Runs one reward claim through the callbacks a feature filled in, skipping the empty ones. A
 * refused claim returns before anything changes: granted stays false, popup stays null and onClose
 * is not called.
 */
#include "Classes/common/RewardClaim.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/seam/DcUtil.h"

#include <string>
#include <vector>

namespace zorm {

ClaimResult claimReward(RewardClaim claim) {
    ClaimResult result;
    if (claim.isClaimed && claim.isClaimed())
        return result;
    if (claim.markClaimed)
        claim.markClaimed();
    CommonTools& tools = CommonTools::getInstance();
    tools.saveReward(claim.rewards, true);
    if (claim.holdBars)
        TitleNode::setAllMoneyNodeRefresh(false);
    if (!claim.event.empty())
        if (auto& track = seam::dcUtil().aiTrackEvent) {
            std::vector<std::string> values;
            for (int value : claim.eventValues)
                values.push_back(std::to_string(value));
            track(claim.event, claim.eventKeys, values);
        }
    if (claim.track)
        claim.track();
    if (claim.save)
        claim.save();
    result.granted = true;
    // A custom presenter is not handed onClose, so it must deal with closing itself. With show
    // off, or with no presenter and no rewards, onClose runs at once, so a caller waiting for it
    // still continues.
    if (claim.show && claim.present)
        result.popup = claim.present();
    else if (claim.show && !claim.rewards.empty())
        result.popup = tools.showAward(claim.rewards, claim.twice, claim.offerDouble, false, claim.from,
                                       std::move(claim.onClose), claim.playAnimation, false);
    else if (claim.onClose)
        claim.onClose();
    return result;
}

} // namespace zorm
