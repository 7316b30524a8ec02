/*
 * Builds one particle effect from a layout name and attaches it as a child. The name is tried
 * first as a particle group, then as a file, and a weak reference remembers whichever was created.
 * A start delay is handled by pausing the new effect and scheduling a single callback that starts
 * it.
 */
#include "Classes/zormCore/component/ui/widget/UIParticleBox.h"

#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/particle/ParticleSystemQuadExtend.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/io/FileUtils.h"

namespace zq {

namespace schema = ui_schema::UIParticleBox;

namespace {
constexpr const char* kRestartKey = "particle_delay";
}

bool UIParticleBox::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    widget::applyPrefix(this, in, -1, schema::kEnter, schema::kOut);
    const std::string name = in.text(schema::kParticle);
    const float delay = in.decimal(schema::kDelay);
    const bool removeWhenDone = in.integer(schema::kRemoveWhenDone) != 0;
    // A box without an effect still counts as created, so the form goes on and getEffect() returns
    // null.
    if (name.empty())
        return true;
    if (ParticleGroup* group = ExtendParticleDataManager::getInstance().createParticleGroupByName(name)) {
        addChild(group);
        effect_ = group;
        if (removeWhenDone)
            group->setFinishedCallback([](eng::Node* node) { node->removeFromParent(); });
        if (delay > 0) {
            group->setPauseEmissions(true);
            // The effect can be removed before the delay ends, so the callback holds it weakly and
            // does nothing once it is gone.
            eng::Weak<ParticleGroup> weak(group);
            scheduleOnce(
                [weak](float) {
                    if (ParticleGroup* g = weak.get()) {
                        // The group is reset before emission is allowed, so it begins from its
                        // start when the delay ends. The file branch below only resumes.
                        g->reset();
                        g->setPauseEmissions(false);
                    }
                },
                delay, kRestartKey);
        }
        return true;
    }
    // Neither a group nor a file: creation still succeeds, with no effect node.
    if (!eng::files::isFileExist(name))
        return true;
    if (ParticleSystemQuadExtend* system = ParticleSystemQuadExtend::create(name)) {
        system->setPositionType(static_cast<ParticleSystemExtend::PositionType>(in.integer(schema::kPositionType)));
        system->setAutoRemoveOnFinish(removeWhenDone);
        addChild(system);
        effect_ = system;
        if (delay > 0) {
            system->pauseEmissions();
            eng::Weak<ParticleSystemQuadExtend> weak(system);
            scheduleOnce(
                [weak](float) {
                    if (ParticleSystemQuadExtend* s = weak.get())
                        s->resumeEmissions();
                },
                delay, kRestartKey);
        }
    }
    return true;
}

} // namespace zq
