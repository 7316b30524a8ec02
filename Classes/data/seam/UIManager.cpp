/*
 * Passes refreshes and pop-ups to installed hooks, and without a refresh hook falls back to engine
 * events.
 */
#include "Classes/data/seam/UIManager.h"

#include "engine/core/MainQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <set>

namespace seam::ui {

namespace {
std::set<std::string>& pendingNames() {
    static std::set<std::string> names;
    return names;
}
} // namespace

Hooks& hooks() {
    static Hooks installed;
    return installed;
}

void refresh(const std::string& name, bool deferred) {
    if (hooks().refresh) {
        hooks().refresh(name, deferred);
        return;
    }
    if (!deferred) {
        eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(name);
        return;
    }
    // Three deferred calls for one name before the queue runs post one event: the second and third
    // inserts fail.
    if (!pendingNames().insert(name).second)
        return;
    eng::mainQueue::post([name] {
        // Erased before dispatch, so a listener can queue the same name again.
        pendingNames().erase(name);
        eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(name);
    });
}

void openPopup(const std::string& form) {
    if (hooks().openPopup)
        hooks().openPopup(form);
}

} // namespace seam::ui
