#pragma once
// What the phone's back key closes.
//
// The table of "popform.json" names the pop-ups that the back key may close and, for each, the pop-ups that open
// over it. A press looks at the open configured pop-ups in ascending name order (not stacking order: the table is
// the game's own sense of "on top"), follows each form's second-level list to the one that is really in front, and
// runs that form's out action after telling it through its back-key refresh group. When nothing closes, a running
// level gets its pause form. The key acts at most once per clock second, and not at all while a tutorial runs or
// while the back-disabled flag (the shared busy flag of CommonTools) is set.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorm {

class PopFormBackKeyManager {
public:
    struct PopFormInfo {
        bool IsCanClose = true;
        std::vector<std::string> SecondLevel;
        std::function<bool()> limitCondition;
    };

    static constexpr const char* kTableFile = "popform.json";
    static constexpr const char* kPauseForm = "option_2";
    static constexpr const char* kLuckyShopForm = "lucky_shop";
    static constexpr const char* kLuckyShopBackGroup = "RefreshForGamelayer";
    static constexpr const char* kBackGroupPrefix = "UpdateFuncForBack";

    // Loads the table from the resource file when it exists; a missing or unreadable file leaves it empty.
    void initPopFormName();
    // Fills the table from JSON text (the file's content). A text that is not a JSON object leaves it as it was.
    void loadTable(const std::string& json);

    bool funcForBack();
    std::string isPopFormExist() const;
    std::string isCanClose(const std::string& name) const;
    bool runBackFunction(const std::string& name);
    bool popOrClosePauseForm();
    static std::string getUpdateFuncForBackName(const std::string& name) { return kBackGroupPrefix + name; }
    void setPopFormLimitCondition(const std::string& name, std::function<bool()> condition);

    void setBackDisabled(bool disabled) { backDisabled_ = disabled; }
    bool isBackDisabled() const { return backDisabled_; }
    const std::map<std::string, PopFormInfo>& table() const { return table_; }

    // What the back key asks of the tutorial runner and of the level, which stand above this folder. Empty: no
    // tutorial runs; the level is never ready for its pause form.
    struct Queries {
        std::function<bool()> tutorialRunning;
        // The play layer exists and its level controller is settled, not finished, not won and not skipping.
        std::function<bool()> levelReadyForPause;
    };
    Queries& queries() { return queries_; }

private:
    bool tutorialRunning() const { return queries_.tutorialRunning && queries_.tutorialRunning(); }

    bool backDisabled_ = false;
    int64_t lastBackTime_ = 0;
    std::map<std::string, PopFormInfo> table_;
    Queries queries_;
};

} // namespace zorm
