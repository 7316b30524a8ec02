/*
 * Connects form code to layout elements by name, closes forms and drives countdown labels. The
 * helpers look elements up through element(), which records a name the layout knows but the form
 * does not hold, and turn a failed lookup into false or no action. A countdown lives as a keyed
 * timer on the label itself, so starting, replacing and stopping it all go through that one key.
 */
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/core/Log.h"
#include "engine/core/Missing.h"

#include <algorithm>
#include <cstdio>

namespace zq {

namespace {

constexpr const char* kCountdownKey = "countdown";
constexpr float kCountdownSeconds = 1.0f;

} // namespace

std::string formatCountdown(int64_t seconds) {
    if (seconds < 0)
        seconds = 0;
    // Each unit is cut to its own range except days: 93784 seconds gives 1 day, 26 % 24 = 2 hours,
    // 1563 % 60 = 3 minutes and 4 seconds, shown as "1d 02:03:04".
    const int64_t days = seconds / 86400, hours = seconds / 3600 % 24, minutes = seconds / 60 % 60, secs = seconds % 60;
    char text[48];
    if (days > 0)
        std::snprintf(text, sizeof text, "%lldd %02lld:%02lld:%02lld", (long long)days, (long long)hours,
                      (long long)minutes, (long long)secs);
    else if (hours > 0)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (long long)hours, (long long)minutes, (long long)secs);
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", (long long)minutes, (long long)secs);
    return text;
}

UIBase* UICustomBase::element(const std::string& name) {
    UIBase* found = findChildByName(getFormName(), name);
    // Known to the layout but not built (a template under a holder, or removed): missing to this form all the same.
    if (!found && UIManager::getInstance().getUIDataIndexByName(getFormName(), name).formIndex >= 0)
        eng::missing::note(getFormName() + "/" + name);
    return found;
}

void UICustomBase::noteWrongKind(const std::string& name) const {
    if (eng::missing::note(getFormName() + "/" + name + " (another kind of element)"))
        eng::log::error("{}/{} is not the kind of element the code binds it as", getFormName(), name);
}

bool UICustomBase::setText(const std::string& name, const std::string& text) {
    auto* label = element<UILabelBase>(name);
    if (label)
        label->setString(text);
    return label != nullptr;
}

bool UICustomBase::setText(const std::string& name, int number) {
    auto* label = element<UILabelBase>(name);
    if (label)
        label->setString(number);
    return label != nullptr;
}

bool UICustomBase::show(const std::string& name, bool visible) {
    UIBase* found = element(name);
    if (found)
        found->setVisible(visible);
    return found != nullptr;
}

bool UICustomBase::onTap(const std::string& name, std::function<void()> fn) {
    UIBase* found = element(name);
    if (!found)
        return false;
    // An empty `fn` is accepted and the tap then does nothing; the answer still tells only whether
    // the element was found.
    found->setTouchEndCallback([fn = std::move(fn)](UIBase*) {
        if (fn)
            fn();
    });
    return true;
}

void UICustomBase::close() {
    if (closing_)
        return;
    // Set before any removal or out action starts, so a close() reached from within them returns
    // at once.
    closing_ = true;
    auto& ui = UIManager::getInstance();
    if (ui.getPopUpForm(getFormName()) == this) {
        // The layout's closing child removes the pop-up at the end of its out action; a layout without one would
        // leave it open for good, so it goes at once.
        const auto children = getElementChildren();
        // One child with an out action (id 0 or above) is enough to leave the removal to the
        // layout.
        const bool animated =
            std::any_of(children.begin(), children.end(), [](UIBase* c) { return c->getOutActionId() >= 0; });
        if (animated)
            runOutAction();
        else
            ui.removePopUpFormByName(getFormName());
        return;
    }
    removeFromParent();
}

bool UICustomBase::countdown(const std::string& name, SecondsLeft secondsLeft, CountdownFormat format,
                             std::function<void()> onZero) {
    auto* label = element<UILabelBase>(name);
    if (!label || !secondsLeft)
        return false;
    if (!format)
        format = formatCountdown;
    eng::Weak<UILabelBase> weak(label);
    // Shows the time left; false once it is over (or the label is gone).
    auto refresh = [weak, secondsLeft = std::move(secondsLeft), format = std::move(format),
                    onZero = std::move(onZero)]() -> bool {
        UILabelBase* shown = weak.get();
        if (!shown)
            return false;
        // A deadline already passed gives a negative number, which is treated as 0 and ends the
        // countdown.
        const int64_t left = std::max<int64_t>(0, secondsLeft());
        shown->setFormatString(format(left));
        if (left > 0)
            return true;
        eng::Ptr<UILabelBase> keep(shown);
        // The timer goes before `onZero` runs, so a new countdown that `onZero` starts on this
        // label keeps its own timer.
        shown->unschedule(kCountdownKey);
        if (onZero)
            onZero();
        return false;
    };
    // The earlier countdown is dropped without running its `onZero`.
    label->unschedule(kCountdownKey);
    // The first refresh runs at once, so the label does not show old text for a second. With no
    // time left, `onZero` has already run here and no timer is set, yet the answer is true because
    // the label was found.
    if (!refresh())
        return true;
    // The elapsed time is ignored: each tick asks `secondsLeft` again, so late or skipped ticks
    // add no drift.
    label->schedule([refresh](float) { refresh(); }, kCountdownSeconds, kCountdownKey);
    return true;
}

void UICustomBase::stopCountdown(const std::string& name) {
    // The label keeps the last text shown, and `onZero` does not run.
    if (auto* label = element<UILabelBase>(name))
        label->unschedule(kCountdownKey);
}

} // namespace zq
