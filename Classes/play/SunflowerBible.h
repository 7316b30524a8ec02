#pragma once
// The developer's panel: a coloured layer of labels, number fields, switches and buttons. The numbers typed into it
// are kept under integer tags and applied when the panel goes (coins, boosters, energy, a level to jump to, moves,
// the clock's speed, a seed to replay). The game never opens it; what every run has is its list of debug events,
// which the cover, the map and the level's HUD listen for, and the key hook, which does nothing.
//
// The debug events are custom events of the engine whose data, when there is some, points to an int.

#include "Classes/zormCore/component/base/CreateT.h"

#include "engine/scene/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {
class Label;
}

namespace play {

// Switches of the developer's tools that the game's code reads.
struct GamePlayConfig {
    // Every booster button of the HUD unlocked.
    static inline bool props = false;
    // The three values of the automatic play (tags 10-12 of the panel).
    static inline int attack[3] = {0, 0, 0};
};

class SunflowerBible : public eng::LayerColor {
public:
    static const std::string EVENT_JUMP_LEVEL;
    static const std::string EVENT_NEXT_LEVEL;
    static const std::string EVENT_LAST_LEVEL;
    static const std::string EVENT_ADD_STEP;
    static const std::string EVENT_SUB_TARGET;
    static const std::string EVENT_LEVEL_ONE_TARGET;
    static const std::string EVENT_LEVEL_ONE_STEP;
    static const std::string EVENT_RETREAT;
    static const std::string EVENT_REPLAY;
    static const std::string EVENT_RECOVER;
    static const std::string EVENT_RECOVER_TEST;
    static const std::string EVENT_AUTO_ATTACK;
    static const std::string EVENT_AUTO_ATTACK_ONCE;
    static const std::string EVENT_FOCUS_BOARD;
    // Every event but the jump, in the order listeners are added.
    static const std::vector<std::string>& namedEvents();

    // The settings typed into the panel, by tag; applied, in tag order, when the panel is destroyed.
    static std::map<int, int> CONFIG;
    // The open panel, or none.
    static SunflowerBible* BIBLE;

    enum Tag : int {
        Coins = 1,
        SecondCurrency = 2,
        Energy = 3,
        JumpLevel = 5,
        UnlockLevel = 6,
        PreLevelBoosters = 7,
        Boosters = 8,
        Attack0 = 10,
        Attack1 = 11,
        Attack2 = 12,
        TimeScale = 14,
        AddMoves = 15,
        SubTarget = 16,
        FailureTimes = 17,
        FocusBoard = 18,
        ReplaySeed = 19,
    };

    static SunflowerBible* create(const eng::Rgba& colour, float width, float height);
    bool initPanel(const eng::Rgba& colour, float width, float height);
    ~SunflowerBible() override;

    eng::Label* addLabel(const std::string& text);
    // A number field for a tag: a non-empty text is stored under the tag when editing ends, an empty one removes it.
    eng::Node* addTextField(int tag, const std::string& placeholder, float width);
    // A switch between two captions; each tap flips the value and calls back with it.
    eng::Node* addSwitch(const std::string& off, const std::string& on, bool* value, std::function<void(bool)> changed);
    // A switch through a list of captions, wrapping to the first; calls back with the index.
    eng::Node* addSwitch(const std::vector<std::string>& captions, int* index, std::function<void(int)> changed);
    // A caption that dips 2 units and back when tapped, then calls back with its caption.
    eng::Node* addButton(const std::string& text, std::function<void(const std::string&)> tapped);
    void addLine();
    void addSpace(float height);
    void extendSpace(eng::Node* node, float height);

    // The ids that each text names, from the two sets the panel searches (the level ids whose goals include a
    // kind, and those whose board holds a kind); the intersection when both are given. Shown in a message box.
    void find(const std::string& text1, const std::string& text2);
    // The search's own answer, for the message box and the tests: "not find" or a JSON array of ints.
    static std::string findResult(const std::set<int>* first, const std::set<int>* second);

    // A listener on the node for the jump to a level: fn gets the level.
    static void registJumpLevel(eng::Node* node, std::function<void(int)> fn);
    // One listener on the node for each of the other events: fn gets the event's name and value (0 when none).
    static void registCustomEvent(eng::Node* node, std::function<void(const std::string&, int)> fn);
    // The scenes' key hook and touch hook: nothing happens.
    static void use(int key, eng::Node* node);
    static void registTouchListenerForUse(eng::Node* node);

    // Applies CONFIG as the panel's destruction does (exposed for the tests).
    static void applyConfig();

private:
    void place(eng::Node* child);
    // The number fields' editing hooks; a field keeps a plain pointer to its hook, so the panel owns them.

    eng::Vec2 cursor_;
    float lineHeight_ = 0;
    std::vector<std::unique_ptr<struct FieldHook>> fields_;
};

} // namespace play
