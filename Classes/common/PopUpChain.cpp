#include "Classes/common/PopUpChain.h"

#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <memory>

namespace zorm {

void whenClosed(zq::UIBase* form, std::function<void()> onClosed) {
    if (!onClosed)
        return;
    if (!form) {
        zq::Tools::pushFunctionToPlimoThread(std::move(onClosed));
        return;
    }
    // The exit delegate is the form's own; a shared once-guard keeps a re-entered form from going on twice.
    auto pending = std::make_shared<std::function<void()>>(std::move(onClosed));
    form->onExitDelegate += [pending](zq::UIBase*) {
        if (auto fn = std::move(*pending)) {
            *pending = nullptr;
            // After the exit itself: the next step may open a form over the same layer.
            zq::Tools::pushFunctionToPlimoThread(std::move(fn));
        }
    };
}

zq::UIBase* popUpThen(const std::string& form, bool blur, std::function<void()> onClosed) {
    zq::UIBase* opened = zq::UIManager::getInstance().popUpFormByName(form, blur);
    whenClosed(opened, std::move(onClosed));
    return opened;
}

void popUpChain(std::vector<ChainedPopUp> forms, std::function<void()> done) {
    if (forms.empty()) {
        if (done)
            done();
        return;
    }
    ChainedPopUp first = std::move(forms.front());
    forms.erase(forms.begin());
    zq::UIBase* opened = popUpThen(first.form, first.blur, [rest = std::move(forms), done = std::move(done)]() mutable {
        popUpChain(std::move(rest), std::move(done));
    });
    if (opened && first.opened)
        first.opened(opened);
}

} // namespace zorm
