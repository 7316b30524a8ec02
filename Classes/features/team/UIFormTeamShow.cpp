/*
 * Fills the list once from `init` with a row per member and books the reveals as it goes. Each row
 * is set up before it enters the list; the later uncovering works through the captured portrait,
 * cover and icon number, not through the member list.
 */
#include "Classes/features/team/UIFormTeamShow.h"

#include "Classes/common/CommonTools.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"

namespace zorm {

bool UIFormTeamShow::init() {
    if (!UICustomBase::init())
        return false;
    initUI();
    return true;
}

void UIFormTeamShow::initUI() {
    auto* list = element<zq::UIListView>(kList);
    if (!list)
        return;
    auto& tools = CommonTools::getInstance();
    const auto members = TeamPointSystem::getInstance().getTeamMemberVec(true);
    for (std::size_t i = 0; i < members.size(); ++i) {
        zq::UIBase* row = zq::UIManager::getInstance().createUIControlByName(kForm, kRowTemplate);
        if (!row)
            return;
        row->setVisible(true);
        row->setPosition(eng::Vec2(0, 0));
        zq::UIBase* portrait = row->findChildByName(kForm, kRowPortrait);
        zq::UIBase* cover = row->findChildByName(kForm, kRowCover);
        for (zq::UIBase* face : {portrait, cover})
            if (face)
                face->setScale(kPortraitScale);
        if (auto* name = dynamic_cast<zq::UILabelBase*>(row->findChildByName(kForm, kRowName)))
            name->setString(members[i].name);
        if (members[i].isPlayer()) {
            if (portrait)
                tools.changeAniAction(portrait, tools.avatar().icon, false);
            if (cover)
                cover->setVisible(false);
        } else {
            // Covered until its turn; the member's own icon is put on the portrait only at the
            // reveal.
            if (cover)
                cover->setVisible(true);
            if (portrait)
                portrait->setVisible(false);
            const int icon = members[i].icon;
            // The delay follows the row's index, the player's row included: with the player at
            // index 2 the others open at 0, 0.3, 0.9 and 1.2 s. The icon is copied because
            // `members` ends with this function.
            tools.delayTimeDo(row, kRevealSpacing * static_cast<float>(i), [portrait, cover, icon] {
                if (cover)
                    cover->setVisible(false);
                if (portrait) {
                    portrait->setVisible(true);
                    CommonTools::getInstance().changeAniAction(portrait, icon, false);
                }
            });
        }
        list->pushBackCustomItem(row);
    }
}

} // namespace zorm
