/*
 * The openers share one helper that hands the form's name to the UI manager and returns its answer
 * unchanged, null included.
 */
#include "Classes/events/race/RaceForms.h"

#include "Classes/zormCore/component/ui/UIManager.h"

namespace zorm::race {

namespace {
zq::UIBase* open(const char* form) {
    return zq::UIManager::getInstance().popUpFormByName(form, true);
}
} // namespace

zq::UIBase* openTeamForm() {
    return open(kTeamForm);
}
zq::UIBase* openProgressForm() {
    return open(kProgressForm);
}
zq::UIBase* openResultForm() {
    return open(kResultForm);
}

} // namespace zorm::race
