/*
 * Looks up the notice of the given kind in the notice table and fills the form's picture, badge
 * and two texts from it. Without the table the form is filled from a default notice.
 */
#include "Classes/features/notices/UIFormUpNotice.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"

namespace zorm {

void UIFormUpNotice::initUI(UpNoticeType kind) {
    UpNoticeData notice;
    if (const auto* table = RunDataManager::getInstance().getRunData<RDAchUpNotice>(RunDataManager::ACH_UP_NOTICE))
        notice = table->getUpNoticeData(kind);
    if (zq::UIBase* holder = element(kPicture)) {
        holder->removeAllChildren();
        // The key must be exactly an animation pair; otherwise the holder stays empty, as the old
        // picture has already been removed.
        if (notice.anim.size() == 2 && notice.anim[0] >= 0)
            if (zq::AniPlayer* player = zq::AniPlayer::create(zq::AnimationID(notice.anim[0], notice.anim[1])))
                holder->addChild(player);
    }
    show(kBadge, kind != kWithoutBadge);
    setText(kTitle, notice.text2);
    setText(kText, notice.text3);
}

} // namespace zorm
