/*
 * Decides what one press of the back key does. funcForBack first swallows presses that must not
 * act, then finds an open form in the table, walks to the form in front of it and closes that, and
 * otherwise turns to the pause form. An empty name passed between these steps means that nothing
 * may close. lastBackTime_ is written only when a form is closed or the pause form is opened, so a
 * press without effect does not use up its second.
 */
#include "Classes/common/PopFormBackKeyManager.h"

#include "Classes/board/LevelManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>

#include <set>

namespace zorm {

namespace {

// "IsCanClose": absent is true, a boolean is itself, anything else is false.
bool readCanClose(const rapidjson::Value& entry) {
    auto it = entry.FindMember("IsCanClose");
    if (it == entry.MemberEnd())
        return true;
    // The type is tested first because GetBool may only be called on a boolean; a text "true"
    // therefore reads as false.
    return it->value.IsBool() && it->value.GetBool();
}

std::vector<std::string> readSecondLevel(const rapidjson::Value& entry) {
    std::vector<std::string> out;
    auto it = entry.FindMember("SecondLevel");
    if (it == entry.MemberEnd() || !it->value.IsArray())
        return out;
    // The order of the file is kept, since isCanClose follows the first open name in it. Entries
    // that are not strings are dropped.
    for (const auto& name : it->value.GetArray()) {
        if (name.IsString())
            out.emplace_back(name.GetString(), name.GetStringLength());
    }
    return out;
}

} // namespace

void PopFormBackKeyManager::initPopFormName() {
    if (!eng::files::isFileExist(kTableFile))
        return;
    loadTable(eng::files::getStringFromFile(kTableFile));
}

void PopFormBackKeyManager::loadTable(const std::string& json) {
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError() || !document.IsObject())
        return;
    // Entries are added to what the table already holds, so loading again neither replaces nor
    // removes a form and its condition stays.
    for (const auto& member : document.GetObject()) {
        if (!member.value.IsObject())
            continue;
        std::string name(member.name.GetString(), member.name.GetStringLength());
        // emplace keeps the first entry of a name that occurs twice.
        table_.emplace(name, PopFormInfo{readCanClose(member.value), readSecondLevel(member.value), {}});
    }
}

bool PopFormBackKeyManager::funcForBack() {
    if (tutorialRunning() || backDisabled_)
        return true;
    // After a press that acted at second 100, another at 100 is swallowed and one at 101 goes on.
    // Swallowed presses answer true, like handled ones.
    if (eng::clock::nowSeconds() <= lastBackTime_)
        return true;
    if (runBackFunction(isCanClose(isPopFormExist())))
        return true;
    return popOrClosePauseForm();
}

std::string PopFormBackKeyManager::isPopFormExist() const {
    const auto& ui = zq::UIManager::getInstance();
    // The map is sorted by name, so with "a" and "b" both open the answer is "a".
    for (const auto& [name, info] : table_) {
        if (ui.isPopUpFormExit(name))
            return name;
    }
    return {};
}

std::string PopFormBackKeyManager::isCanClose(const std::string& name) const {
    const auto& ui = zq::UIManager::getInstance();
    if (name.empty() || !ui.isPopUpFormExit(name))
        return {};
    std::string cur = name;
    // A second-level chain that loops without passing the starting form would walk for ever; it closes nothing.
    std::set<std::string> seen;
    // Each round moves from cur to an open form of its second level. If "a" lists "b", "b" is open
    // and nothing from its own list is, the second round ends at "b". insert fails on a name
    // already visited, which ends the loop.
    while (seen.insert(cur).second) {
        auto it = table_.find(cur);
        // A second-level form without an entry of its own blocks the close, and so do the forms
        // beneath it.
        if (it == table_.end())
            return {};
        const PopFormInfo& info = it->second;
        const std::string* over = nullptr;
        for (const auto& second : info.SecondLevel) {
            if (ui.isPopUpFormExit(second)) {
                over = &second;
                break;
            }
        }
        if (over) {
            // A chain that leads back to its start answers the start at once, before the flag and
            // the condition below are looked at.
            if (*over == name)
                return name;
            cur = *over;
            continue;
        }
        // Only the form at the end of the walk is asked; the flags of forms passed on the way do
        // not count. A condition that returns true forbids closing.
        if (!info.IsCanClose || (info.limitCondition && info.limitCondition()))
            return {};
        return cur;
    }
    return {};
}

bool PopFormBackKeyManager::runBackFunction(const std::string& name) {
    auto& ui = zq::UIManager::getInstance();
    zq::UIBase* form = name.empty() ? nullptr : ui.getPopUpForm(name);
    if (!form)
        return false;
    // Touch goes off before the refresh call and the out action, so the form takes no taps while
    // it leaves.
    form->setTouchEnable(false);
    // The in-level lucky shop answers the same group as its own close buttons.
    ui.callUIRefreshFunctionsWithName(name == kLuckyShopForm ? kLuckyShopBackGroup : getUpdateFuncForBackName(name),
                                      true);
    form->runOutAction();
    lastBackTime_ = eng::clock::nowSeconds();
    return true;
}

bool PopFormBackKeyManager::popOrClosePauseForm() {
    auto& ui = zq::UIManager::getInstance();
    if (tutorialRunning() || !ui.getFormByName(LevelManager::getBattleUI(), 0))
        return false;
    const auto popUps = ui.getPopUpForms();
    // The pause form opens only over an empty stack; a pop-up that refused to close keeps it away.
    if (popUps.empty()) {
        if (!queries_.levelReadyForPause || !queries_.levelReadyForPause())
            return false;
        ui.popUpFormByName(kPauseForm, false);
        lastBackTime_ = eng::clock::nowSeconds();
        return true;
    }
    if (popUps.size() == 1 && popUps.front()->getFormName() == kPauseForm)
        runBackFunction(kPauseForm);
    return false;
}

void PopFormBackKeyManager::setPopFormLimitCondition(const std::string& name, std::function<bool()> condition) {
    // Conditions attach to loaded entries only, so the table must be filled first; an unknown name
    // is ignored.
    auto it = table_.find(name);
    if (it != table_.end())
        it->second.limitCondition = std::move(condition);
}

} // namespace zorm
