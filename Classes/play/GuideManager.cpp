/*
 * Decides whether a level or a feature starts a tutorial and keeps the finished list in step with
 * the key-value store. The callbacks in sources_ have to be in place before load(), which derives
 * the mirror guide's state from the unlocked level. doGuide() starts a tutorial or marks it, and
 * setTeachOver() marks what is still open; both ask isTeachIndexVaild() and write through
 * setTeachList(). With the replay switch on, isTeached() answers false and setTeachList() does
 * nothing, so the stored list stays as it was.
 */
#include "Classes/play/GuideManager.h"

#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "engine/io/Store.h"

#include <charconv>

GuideManager* GuideManager::_instance = nullptr;

namespace {

constexpr int kNoTutorial = -1;
constexpr char kSeparator = ',';

// The mirror guide's states by the unlocked level: its three showings come at levels 2, 5 and 8.
struct PrepareStep {
    int fromLevel;
    int state;
};
// Searched from the front and the first match wins, so the highest level must come first. Unlocked
// level 6 fails 8, meets 5 and gives state 4.
constexpr PrepareStep kPrepareStates[] = {{8, 6}, {5, 4}, {2, 2}};
// Matched by the exact level, so the order is free here: level 5 gives state 3 and level 6 leaves
// the state alone.
constexpr PrepareStep kPrepareShowings[] = {{2, 1}, {5, 3}, {8, 5}};

} // namespace

GuideManager* GuideManager::getInstance() {
    if (!_instance)
        _instance = new GuideManager();
    return _instance;
}

GuideManager::GuideManager() = default;

void GuideManager::reset() {
    // The assignment below replaces every field, so the callbacks are moved out first and put back
    // after it. The store is not touched.
    Sources kept = std::move(sources_);
    *this = GuideManager();
    sources_ = std::move(kept);
}

int GuideManager::unlockedLevel() const {
    return sources_.unlockedLevel ? sources_.unlockedLevel() : 1;
}

int GuideManager::levelTeachIndex(int level) const {
    return sources_.levelTeachIndex ? sources_.levelTeachIndex(level) : kNoTutorial;
}

int GuideManager::itemTeachIndex(int level) const {
    return sources_.itemTeachIndex ? sources_.itemTeachIndex(level) : kNoTutorial;
}

int GuideManager::itemTeachItem(int level) const {
    return sources_.itemTeachItem ? sources_.itemTeachItem(level) : GamePropsType_None;
}

bool GuideManager::runnerBusy() {
    return zq::TeachManager::getInstance().getCurrentTeachIndex() >= 0;
}

// --- storage

void GuideManager::load() {
    const std::string text = eng::KeyValueStore::getInstance().getStringForKey(kTeachKey, "");
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find(kSeparator, from);
        if (end == std::string::npos)
            end = text.size();
        int index = 0;
        // The whole entry has to be a number: "12,3a,7," yields 12 and 7, because parsing "3a"
        // stops before the comma.
        auto [stop, fault] = std::from_chars(text.data() + from, text.data() + end, index);
        // A damaged entry is skipped rather than read as tutorial 0, which would hide that tutorial for good.
        if (fault == std::errc() && stop == text.data() + end)
            finished_.push_back(index);
        from = end + 1;
    }
    initCurrPrepareGuideState();
    enterItemTeachEnable_ = eng::KeyValueStore::getInstance().getBoolForKey(kEnterItemTeachKey, false);
}

void GuideManager::save() const {
    std::string text;
    for (int index : finished_)
        text += std::to_string(index) + kSeparator;
    eng::KeyValueStore::getInstance().setStringForKey(kTeachKey, text);
}

bool GuideManager::isTeached(int index) const {
    if (replayAll_)
        return false;
    for (int done : finished_) {
        if (done == index)
            return true;
    }
    return false;
}

bool GuideManager::isTeachIndexVaild(int index) const {
    return index >= 0 && !isTeached(index);
}

void GuideManager::setTeachList(int index) {
    if (replayAll_ || isTeached(index))
        return;
    finished_.push_back(index);
    save();
}

// --- the level's tutorial

void GuideManager::doGuide(int level) {
    auto& runner = zq::TeachManager::getInstance();
    const bool replayed = level < unlockedLevel();
    if (const int t = levelTeachIndex(level); isTeachIndexVaild(t)) {
        if (replayAll_) {
            if (!runnerBusy())
                runner.runTeachByIndex(t);
            return;
        }
        if (replayed) {
            setTeachList(t);
            return;
        }
        // Leaves without marking, so a tutorial that found the runner busy is still open at the
        // next call.
        if (runnerBusy())
            return;
        runner.runTeachByIndex(t);
        setTeachList(t);
        return;
    }
    const int b = itemTeachIndex(level);
    if (!isTeachIndexVaild(b))
        return;
    if (!replayAll_ && replayed) {
        setTeachList(b);
        return;
    }
    itemTeachType_ = itemTeachItem(level);
    // Set before the runner starts, so isTeachingItem() already answers for the first step. The
    // tutorial is not marked here; setTeachOver() does that.
    itemTeachRunning_ = itemTeachType_ != GamePropsType_None;
    if (!runnerBusy())
        runner.runTeachByIndex(b);
}

void GuideManager::setTeachOver(int level) {
    if (replayAll_)
        return;
    // The booster tutorial is looked at only when the level has no open tutorial of its own, so
    // one call marks at most one of them.
    if (const int t = levelTeachIndex(level); isTeachIndexVaild(t))
        setTeachList(t);
    else if (const int b = itemTeachIndex(level); isTeachIndexVaild(b))
        setTeachList(b);
}

bool GuideManager::isTeachOver(int level) const {
    return !isTeachIndexVaild(levelTeachIndex(level)) && !isTeachIndexVaild(itemTeachIndex(level));
}

void GuideManager::checkNextLevelIsItemTeach(int level) {
    const int next = level + 1;
    if (!isTeachIndexVaild(itemTeachIndex(next)))
        return;
    itemTeachType_ = nextItemTeachType_ = itemTeachItem(next);
    nextItemTeachLevel_ = next;
}

void GuideManager::setEnterItemTeachEnable(bool on) {
    enterItemTeachEnable_ = on;
    eng::KeyValueStore::getInstance().setBoolForKey(kEnterItemTeachKey, on);
}

void GuideManager::doSystemGuide(const std::string& tag) {
    const int t = sources_.systemTeachIndex ? sources_.systemTeachIndex(tag) : kNoTutorial;
    if (!isTeachIndexVaild(t))
        return;
    const int passLevel = sources_.systemTeachPassLevel ? sources_.systemTeachPassLevel(tag) : 0;
    // With a pass level of 4 the tutorial still starts at unlocked level 5; at 6 it is skipped and
    // stays unmarked.
    if (unlockedLevel() > passLevel + 1)
        return;
    zq::TeachManager::getInstance().runTeachByIndex(t);
    setTeachList(t);
}

// --- the mirror guide

void GuideManager::initCurrPrepareGuideState() {
    const int unlocked = unlockedLevel();
    prepareGuideState_ = 0;
    for (const PrepareStep& step : kPrepareStates) {
        if (unlocked >= step.fromLevel) {
            prepareGuideState_ = step.state;
            break;
        }
    }
}

void GuideManager::setCurrPrepareGuideState(int level) {
    for (const PrepareStep& step : kPrepareShowings) {
        if (level == step.fromLevel)
            prepareGuideState_ = step.state;
    }
}
