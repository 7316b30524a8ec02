#pragma once
// Which tutorial runs when a level starts, and which tutorials the player has finished.
//
// A level may have a level tutorial or a booster tutorial (never both: the win would mark the booster one
// finished without showing it). A level tutorial counts as finished as soon as it starts. A booster tutorial lets
// the taught booster be used without stock while it runs, and counts as finished only when the level is won, so a
// lost level teaches it again. Replayed levels (below the unlocked one) mark their tutorial finished unseen.
//
// The finished list lives in the key-value store as decimal indices each followed by ","; it only grows. Which
// level has which tutorial comes from the tutorial table of the run data, reached through `Sources` so that the
// table and the unlocked level can stand in for each other in tests.

#include "Classes/data/ItemType.h"

#include <functional>
#include <string>
#include <vector>

class GuideManager {
public:
    static GuideManager* getInstance();

    // Where the guide reads its facts. Empty slots read as "no tutorial" and unlocked level 1.
    struct Sources {
        std::function<int(int level)> levelTeachIndex;
        std::function<int(int level)> itemTeachIndex;
        std::function<int(int level)> itemTeachItem; // a GamePropsType; GamePropsType_None when none
        std::function<int(const std::string& tag)> systemTeachIndex;
        std::function<int(const std::string& tag)> systemTeachPassLevel;
        std::function<int()> unlockedLevel;
    };
    Sources& sources() { return sources_; }

    static constexpr const char* kTeachKey = "UserDefault_Teach";
    static constexpr const char* kEnterItemTeachKey = "EnterItemTeachEnable";

    void load();
    void save() const;

    bool isTeached(int index) const;
    bool isTeachIndexVaild(int index) const;
    void setTeachList(int index);
    const std::vector<int>& getTeachList() const { return finished_; }

    void doGuide(int level);
    void setTeachOver(int level);
    bool isTeachOver(int level) const;
    void checkNextLevelIsItemTeach(int level);
    void setEnterItemTeachEnable(bool on);
    bool isEnterItemTeachEnable() const { return enterItemTeachEnable_; }
    // Starts the tutorial of a feature (tag) while the player is at most one level past its pass level.
    void doSystemGuide(const std::string& tag);

    // --- the booster being taught
    bool isItemTeachRunning() const { return itemTeachRunning_; }
    void setItemTeachRunning(bool on) { itemTeachRunning_ = on; }
    int getItemTeachType() const { return itemTeachType_; }
    void setItemTeachType(int type) { itemTeachType_ = type; }
    // True while a booster tutorial of `type` runs: the booster is used without stock and opens no shop.
    bool isTeachingItem(int type) const { return itemTeachRunning_ && itemTeachType_ == type; }
    int getNextItemTeachType() const { return nextItemTeachType_; }
    int getNextItemTeachLevel() const { return nextItemTeachLevel_; }
    void setNextItemTeach(int type, int level) {
        nextItemTeachType_ = type;
        nextItemTeachLevel_ = level;
    }

    // --- the mirror guide of the early levels
    int getCurrPrepareGuideState() const { return prepareGuideState_; }
    void setCurrPrepareGuideState(int level);
    void initCurrPrepareGuideState();

    bool isWardrobeGuidePending() const { return wardrobeGuidePending_; }
    void setWardrobeGuidePending(bool on) { wardrobeGuidePending_ = on; }
    // Every tutorial counts as unfinished and nothing is marked (for trying tutorials out).
    void setReplayAll(bool on) { replayAll_ = on; }

    // Back to a fresh start, forgetting what was loaded (tests and a new player).
    void reset();

private:
    GuideManager();
    static GuideManager* _instance;

    int unlockedLevel() const;
    int levelTeachIndex(int level) const;
    int itemTeachIndex(int level) const;
    int itemTeachItem(int level) const;
    static bool runnerBusy();

    Sources sources_;
    bool itemTeachRunning_ = false;
    int itemTeachType_ = GamePropsType_None;
    int prepareGuideState_ = 0;
    bool wardrobeGuidePending_ = false;
    std::vector<int> finished_;
    int nextItemTeachType_ = GamePropsType_None;
    int nextItemTeachLevel_ = 0;
    bool enterItemTeachEnable_ = false;
    bool replayAll_ = false;
};
