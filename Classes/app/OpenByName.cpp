/*
 * Keeps one set-up per form name, the latest registration winning, and runs it on the form that
 * the UI manager has just popped up.
 */
#include "Classes/app/OpenByName.h"

#include "Classes/zormCore/component/ui/UIManager.h"

#include <map>

namespace zorm {

namespace {

std::map<std::string, OpenedByName>& setUps() {
    // Built on the first call, so registering works even during static initialisation.
    static std::map<std::string, OpenedByName> registered;
    return registered;
}

} // namespace

void registerOpenedByName(const std::string& form, OpenedByName setUp) {
    setUps()[form] = std::move(setUp);
}

zq::UIBase* openFormByName(const std::string& form, bool blur) {
    zq::UIBase* opened = zq::UIManager::getInstance().popUpFormByName(form, blur);
    if (!opened)
        return nullptr;
    if (auto it = setUps().find(form); it != setUps().end() && it->second)
        it->second(opened);
    return opened;
}

} // namespace zorm
