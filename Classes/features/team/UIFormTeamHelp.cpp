/*
 * Builds the whole form once in `init`: for each entry of the task table it creates a row from the
 * form's template, fills in icon and text, and hangs it in a numbered slot.
 */
#include "Classes/features/team/UIFormTeamHelp.h"

#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"

namespace zorm {

bool UIFormTeamHelp::init() {
    if (!UICustomBase::init())
        return false;
    const auto& tasks = TeamPointSystem::getInstance().tasks();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // Task 0 goes to "or3", task 2 to "or5". A slot the layout lacks, or a row that cannot be
        // created, skips that task alone; the later ones keep their slots.
        zq::UIBase* slot = element("or" + std::to_string(kFirstSlot + static_cast<int>(i)));
        zq::UIBase* row = slot ? zq::UIManager::getInstance().createUIControlByName(kForm, kRowTemplate) : nullptr;
        if (!row)
            continue;
        row->setVisible(true);
        row->setPosition(eng::Vec2(0, 0));
        const auto& icon = tasks[i].anim1;
        if (zq::UIBase* holder = row->findChildByName(kForm, kRowIcon); holder && icon.size() == 2 && icon[0] >= 0)
            if (auto* player = zq::AniPlayer::create(icon[0], icon[1]))
                holder->addChild(player);
        if (auto* text = dynamic_cast<zq::UILabelBase*>(row->findChildByName(kForm, kRowText)))
            text->setString(tasks[i].text3);
        slot->addChild(row);
    }
    return true;
}

} // namespace zorm
