/*
 * Plays a list of tasks one after another on a form that needs no input. The first call of
 * `initUI` books the whole run at once: the first task plays immediately, while the later ones and
 * the closing wait on delays of their own. Each `playTask` call looks its row up in the shared
 * task table, swaps text and icon, and adds the row's points to `total_`, which the total label
 * then follows.
 */
#include "Classes/features/team/UIFormTeamAddPoint.h"

#include "Classes/common/CommonTools.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/features/team/TeamPointSystem.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UILabelFNT.h"
#include "engine/action/Actions.h"

#include <fmt/format.h>

namespace zorm {

namespace {
constexpr float kGrowScale = 0.5f;
} // namespace

bool UIFormTeamAddPoint::init() {
    if (!UICustomBase::init())
        return false;
    // Opened without tasks (by name alone), the form still goes by itself.
    eng::Weak<UIFormTeamAddPoint> self(this);
    // Deferred so that whoever opens the form can call `initUI` with tasks first; `started_` then
    // turns this into a no-op. With no tasks the form closes after 0.2 s. The weak reference
    // covers a form that is gone before the function runs.
    zq::Tools::pushFunctionToPlimoThread([self] {
        if (UIFormTeamAddPoint* form = self.get(); form && !form->started_)
            form->initUI(std::vector<int>{});
    });
    return true;
}

void UIFormTeamAddPoint::initUI(const std::vector<int>& tasks) {
    if (started_)
        return;
    started_ = true;
    total_ = 0;
    auto& tools = CommonTools::getInstance();
    for (std::size_t k = 0; k < tasks.size(); ++k) {
        const int task = tasks[k];
        const int index = static_cast<int>(k);
        if (k == 0)
            playTask(task, index);
        else
            tools.delayTimeDo(this, kTaskSpacing * static_cast<float>(k),
                              [this, task, index] { playTask(task, index); });
    }
    // Three tasks play at 0, 1.5 and 3 s and the form closes at 4.7 s, so the last task gets its
    // full 1.5 s too.
    tools.delayTimeDo(this, kCloseDelay + kTaskSpacing * static_cast<float>(tasks.size()), [this] { close(); });
}

void UIFormTeamAddPoint::playTask(int task, int index) {
    const auto& tasks = TeamPointSystem::getInstance().tasks();
    // A number outside the table shows and adds nothing, yet its 1.5 s stay booked.
    if (task < 0 || task >= static_cast<int>(tasks.size()))
        return;
    const TeamTask& row = tasks[static_cast<std::size_t>(task)];
    if (zq::UIBase* text = element(kText)) {
        text->stopAllActions();
        auto* label = dynamic_cast<zq::UILabelBase*>(text);
        // Copied, because the callback runs after this call has returned. The words change between
        // fade-out and fade-in, while the text is invisible.
        const std::string words = row.text3;
        text->runAction(eng::Sequence::create(eng::FadeOut::create(kFade), eng::CallFunc::create([label, words] {
                                                  if (label)
                                                      label->setString(words);
                                              }),
                                              eng::FadeIn::create(kFade)));
    }
    for (const char* name : {kNextIcon, kFirstIcon}) {
        zq::UIBase* holder = element(name);
        if (!holder)
            continue;
        holder->removeAllChildren();
        if (row.anim4.size() == 2 && row.anim4[0] >= 0)
            if (auto* player = zq::AniPlayer::create(row.anim4[0], row.anim4[1]))
                holder->addChild(player);
    }
    show(kNextIcon, index > 0);
    show(kFirstIcon, index == 0);
    if (index > 0)
        if (zq::UIBase* next = element(kNextIcon))
            next->runEnterAction();
    total_ += row.target;
    setText(kGain, fmt::format("+{}", row.target));
    show(kGain, index > 0);
    if (zq::UIBase* gain = element(kGain); gain && index > 0) {
        gain->runEnterAction();
        CommonTools::getInstance().delayTimeDo(gain, kGrowDelay, [gain] {
            if (auto* grow = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kGrowParticle)) {
                grow->setPosition(eng::Vec2(0, 0));
                grow->setScale(kGrowScale);
                gain->addChild(grow);
            }
        });
    }
    // Index 0 sets the total outright; later tasks roll to it. For targets 10 and 20 the label
    // starts at 10, then counts to 30 beside "+20".
    if (auto* label = element<zq::UILabelFNT>(kTotal)) {
        if (index > 0) {
            label->setRollFrames(kRollFrames);
            label->setString(total_, true);
        } else {
            label->reset(total_);
        }
    }
}

} // namespace zorm
