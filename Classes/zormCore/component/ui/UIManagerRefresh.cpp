// Refresh broadcasts: per element, by name, and the special ones by form and element name.
//
// A handler may destroy elements and register or remove handlers while a broadcast runs. Each broadcast therefore
// walks a copy, and before each call checks that the registration still stands and its element is alive.

#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <algorithm>

namespace zq {

namespace {

// The two named groups that setIgnoreScrollCheck broadcasts to. A handler hears these calls only
// if it was registered by name under exactly these strings.
const std::string kPauseScrollGroup = "_UIListViewPauseScrollEvent_";
const std::string kResumeScrollGroup = "_UIListViewResumeScrollEvent_";

} // namespace

// `entries` must be a copy the handlers cannot reach, while `current` is asked again before each
// call, because a handler may change the live list or erase its whole group, which then reads as
// null. Entries are matched by id, not by element. For example, with ids 4 and 5 copied, if
// handler 4 registers the element of 5 again, that entry becomes 6, so the copied 5 is skipped and
// the new function waits for the next broadcast.
void UIManager::runRefreshes(const std::vector<RefreshEntry>& entries,
                             const std::function<const std::vector<RefreshEntry>*()>& current) {
    for (const RefreshEntry& entry : entries) {
        const std::vector<RefreshEntry>* now = current();
        if (!now || !entry.element.get())
            continue;
        bool stands = std::any_of(now->begin(), now->end(), [&](const RefreshEntry& e) { return e.id == entry.id; });
        if (stands && entry.fn)
            entry.fn();
    }
}

void UIManager::registerUIRefreshFunction(UIBase* ui, RefreshFunction fn) {
    if (!ui)
        return;
    auto same = std::find_if(perElement_.begin(), perElement_.end(),
                             [ui](const RefreshEntry& e) { return e.element.get() == ui; });
    if (same != perElement_.end()) {
        // The fresh id makes a broadcast already under way skip its copy of the replaced function.
        // The entry keeps its place, since the serial is unchanged.
        same->id = ++registrationId_;
        same->fn = std::move(fn);
        return;
    }
    // Kept in creation order of the elements.
    auto at = std::upper_bound(perElement_.begin(), perElement_.end(), ui->getSerial(),
                               [](uint64_t serial, const RefreshEntry& e) { return serial < e.serial; });
    // With serials 3 and 7 present, an element with serial 5 goes between them.
    perElement_.insert(at, RefreshEntry{++registrationId_, ui->getSerial(), ui, std::move(fn)});
}

// Unlike the per-element list, the first registration stands: a second one for the same element in
// the same group is dropped together with its function. An element may belong to several groups,
// and each group runs in registration order.
void UIManager::registerUIRefreshFunctionWithName(const std::string& name, UIBase* ui, RefreshFunction fn) {
    if (!ui)
        return;
    auto& group = named_[name];
    bool present =
        std::any_of(group.begin(), group.end(), [ui](const RefreshEntry& e) { return e.element.get() == ui; });
    if (!present)
        group.push_back(RefreshEntry{++registrationId_, ui->getSerial(), ui, std::move(fn)});
}

void UIManager::removeUIRefreshFunction(UIBase* ui) {
    // Entries whose element is already gone are swept out on the same pass.
    std::erase_if(perElement_, [ui](const RefreshEntry& e) { return e.element.get() == ui || !e.element.get(); });
}

void UIManager::removeUIRefreshByNameFunction(UIBase* ui) {
    for (auto it = named_.begin(); it != named_.end();) {
        std::erase_if(it->second, [ui](const RefreshEntry& e) { return e.element.get() == ui || !e.element.get(); });
        // An emptied group is erased, so a later look-up by name finds nothing; erase hands back
        // the next valid iterator.
        it = it->second.empty() ? named_.erase(it) : std::next(it);
    }
}

void UIManager::removeUIRefreshByNameFunction(const std::string& name) {
    named_.erase(name);
}

void UIManager::forgetElement(UIBase* ui) {
    removeUIRefreshFunction(ui);
    removeUIRefreshByNameFunction(ui);
}

void UIManager::callUIRefreshFunctions(bool deferred) {
    if (!deferred) {
        auto copy = perElement_;
        runRefreshes(copy, [this] { return &perElement_; });
        return;
    }
    // Requests made while one is waiting collapse into a single broadcast. The immediate path
    // above neither reads nor sets this flag.
    if (pendingAll_)
        return;
    pendingAll_ = true;
    Tools::pushFunctionToPlimoThread([this] {
        // The flag stays up during the broadcast, so a request from inside it is dropped.
        auto copy = perElement_;
        runRefreshes(copy, [this] { return &perElement_; });
        pendingAll_ = false;
    });
}

void UIManager::callUIRefreshFunctionsWithName(const std::string& name, bool deferred) {
    // The name is captured by value because the queued task outlives this call. The group is
    // looked up anew each time, since a pointer kept from before would dangle once a handler
    // erased the group.
    auto current = [this, name]() -> const std::vector<RefreshEntry>* {
        auto it = named_.find(name);
        return it == named_.end() ? nullptr : &it->second;
    };
    if (!deferred) {
        if (const auto* group = current()) {
            auto copy = *group;
            runRefreshes(copy, current);
        }
        return;
    }
    // Waiting is tracked per name, so different groups can be queued side by side. The name is
    // released only after its broadcast, so a deferred request for the same group from inside it
    // is dropped.
    if (!pendingNames_.insert(name).second)
        return;
    Tools::pushFunctionToPlimoThread([this, name, current] {
        if (const auto* group = current()) {
            auto copy = *group;
            runRefreshes(copy, current);
        }
        pendingNames_.erase(name);
    });
}

void UIManager::registerSpecialUIRefreshFunction(UIBase* ui, RefreshFunction fn) {
    if (ui)
        registerSpecialUIRefreshFunction(ui->getFormName(), ui->getElementName(), std::move(fn));
}

void UIManager::registerSpecialUIRefreshFunction(const std::string& form, const std::string& element,
                                                 RefreshFunction fn) {
    // A later registration for the same form and element name replaces the earlier one.
    special_[form][element] = std::move(fn);
}

void UIManager::callSpecialUIRefreshFunctions(const std::string& form, const std::string& element) {
    auto f = special_.find(form);
    if (f == special_.end())
        return;
    auto e = f->second.find(element);
    if (e == f->second.end() || !e->second)
        return;
    auto fn = e->second; // the function may replace or remove itself
    fn();
}

void UIManager::removeSpecialUIRefreshFunction(const std::string& form, const std::string& element) {
    auto f = special_.find(form);
    if (f != special_.end())
        f->second.erase(element);
}

void UIManager::setIgnoreScrollCheck(bool ignore) {
    // The flag changes at once, while the group's handlers run later from the queue.
    ignoreScrollCheck_ = ignore;
    callUIRefreshFunctionsWithName(ignore ? kPauseScrollGroup : kResumeScrollGroup, true);
}

} // namespace zq
