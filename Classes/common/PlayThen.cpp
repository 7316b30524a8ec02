#include "Classes/common/PlayThen.h"

#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/action/Actions.h"

#include <memory>

namespace zorm {

namespace {

// One wait: whichever way it ends, the event (when still awaited) and then the next step run once.
struct Wait {
    Step onEvent;
    Step next;
    eng::Weak<zq::UIBase> form;
    bool locked = false;
    bool done = false;

    void lock(zq::UIBase* f) {
        if (!f)
            return;
        form = f;
        locked = true;
        f->setTouchEnable(false);
    }
    void event() {
        if (Step fn = std::move(onEvent))
            fn();
    }
    void finish() {
        if (done)
            return;
        done = true;
        event();
        if (locked) {
            zq::UIBase* f = form.get();
            // The chain belongs to its form: once the form is gone there is nothing left to go on with.
            if (!f)
                return;
            f->setTouchEnable(true);
        }
        if (Step fn = std::move(next))
            fn();
    }
    // Missing content: go on at the next tick, as a finished animation would.
    static void later(const std::shared_ptr<Wait>& wait) {
        zq::Tools::pushFunctionToPlimoThread([wait] { wait->finish(); });
    }
};

std::shared_ptr<Wait> makeWait(Step onEvent, Step next, zq::UIBase* lockedForm) {
    auto wait = std::make_shared<Wait>();
    wait->onEvent = std::move(onEvent);
    wait->next = std::move(next);
    wait->lock(lockedForm);
    return wait;
}

} // namespace

void playOnceThen(zq::AniPlayer* player, int action, Step next, zq::UIBase* lockedForm) {
    playOnceThen(player, action, {}, {}, std::move(next), lockedForm);
}

void playOnceThen(zq::AniPlayer* player, int action, const std::string& event, Step onEvent, Step next,
                  zq::UIBase* lockedForm) {
    auto wait = makeWait(std::move(onEvent), std::move(next), lockedForm);
    zq::BaseAniPlayer* inner = player ? player->getPlayer() : nullptr;
    if (!inner || action < 0 || action >= inner->getActionCount()) {
        Wait::later(wait);
        return;
    }
    if (!event.empty()) {
        player->setEventNameListener([weak = std::weak_ptr<Wait>(wait), event](const char* name) {
            auto w = weak.lock();
            if (w && name && event == name)
                w->event();
        });
    }
    // The play state first: a skeleton player that turns to playing once installs a play-over function of its own,
    // which would replace ours.
    inner->setPlayState(zq::AniPlayState::Once, false);
    player->setPlayOverFunction([wait](void*) { wait->finish(); });
    // From the first frame: a forced action change restarts its sequence.
    inner->setActionID(action, true);
}

void runThen(eng::Node* node, eng::FiniteTimeAction* action, Step next, zq::UIBase* lockedForm) {
    auto wait = makeWait({}, std::move(next), lockedForm);
    if (!node || !action) {
        Wait::later(wait);
        return;
    }
    node->runAction(eng::Sequence::create(action, eng::CallFunc::create([wait] { wait->finish(); })));
}

void runGameActionThen(eng::Node* node, int actionId, Step next, zq::UIBase* lockedForm) {
    eng::FiniteTimeAction* action =
        actionId < 0 ? nullptr : zq::PlimoActionDataManager::getInstance().getGameActionBy(actionId);
    runThen(node, action, std::move(next), lockedForm);
}

} // namespace zorm
