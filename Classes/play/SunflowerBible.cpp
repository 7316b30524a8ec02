/*
 * Builds a panel of labels, switches, buttons and number fields, laid out left to right and top to
 * bottom from a shared cursor. Each number field stores what was typed in CONFIG under its tag,
 * and nothing takes effect until the panel is destroyed, when applyConfig walks the map. Some tags
 * change game data directly; others go out as custom events carrying an int. Game nodes receive
 * those events by registering through registJumpLevel or registCustomEvent. A separate search
 * lists the main levels that contain given goals or area kinds.
 */
#include "Classes/play/SunflowerBible.h"

#include "Classes/board/Level.h"
#include "Classes/board/LevelManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/ItemType.h"

#include "engine/action/Actions.h"
#include "engine/core/Dialogs.h"
#include "engine/core/MainQueue.h"
#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/widget/EditBox.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <optional>

#include <fmt/format.h>

namespace play {

const std::string SunflowerBible::EVENT_JUMP_LEVEL = "EVENT_JUMP_LEVEL";
const std::string SunflowerBible::EVENT_NEXT_LEVEL = "EVENT_NEXT_LEVEL";
const std::string SunflowerBible::EVENT_LAST_LEVEL = "EVENT_LAST_LEVEL";
const std::string SunflowerBible::EVENT_ADD_STEP = "EVENT_ADD_STEP";
const std::string SunflowerBible::EVENT_SUB_TARGET = "EVENT_SUB_TARGET";
const std::string SunflowerBible::EVENT_LEVEL_ONE_TARGET = "EVENT_LEVEL_ONE_TARGET";
const std::string SunflowerBible::EVENT_LEVEL_ONE_STEP = "EVENT_LEVEL_ONE_STEP";
const std::string SunflowerBible::EVENT_RETREAT = "EVENT_RETREAT";
const std::string SunflowerBible::EVENT_REPLAY = "EVENT_REPLAY";
const std::string SunflowerBible::EVENT_RECOVER = "EVENT_RECOVER";
const std::string SunflowerBible::EVENT_RECOVER_TEST = "EVENT_RECOVER_TEST";
const std::string SunflowerBible::EVENT_AUTO_ATTACK = "EVENT_AUTO_ATTACK";
const std::string SunflowerBible::EVENT_AUTO_ATTACK_ONCE = "EVENT_AUTO_ATTACK_ONCE";
const std::string SunflowerBible::EVENT_FOCUS_BOARD = "EVENT_FOCUS_BOARD";

// Static, so the entries outlive the panel that collected them. A missing tag means the setting is
// left alone, which differs from a stored 0: several cases in applyConfig act on 0 as well.
std::map<int, int> SunflowerBible::CONFIG;
SunflowerBible* SunflowerBible::BIBLE = nullptr;

namespace {

constexpr float kLabelSize = 32;
constexpr float kDip = 2;
constexpr float kDipSeconds = 0.1f;
constexpr float kFieldHeight = 44;
constexpr const char* kSystemFont = "";
const eng::Rgba kInk{0, 0, 0};

// Accepts only text that is a whole int from end to end. "12" gives 12 and "-3" gives -3, while
// "12a" fails because parsing stops at the "a", and a number too large for an int fails through
// the error code.
std::optional<int> decimal(const std::string& text) {
    int value = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || fault != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The int an event carries, 0 when it carries none.
int valueOf(eng::EventCustom* event) {
    auto* value = static_cast<int*>(event->getUserData());
    return value ? *value : 0;
}

// The event carries the address of this function's own parameter, so the pointer is good only
// until the dispatch returns. Listeners must copy the int, as valueOf does, and not keep the
// pointer.
void dispatch(const std::string& name, int value) {
    eng::Director::getInstance().getEventDispatcher().dispatchCustomEvent(name, &value);
}

// Calls back on a tap inside the node.
void onTapInside(eng::Node* node, std::function<void()> tapped) {
    auto* touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    // Returning true claims the touch, and only then does the end handler run. The size is read at
    // each touch, so a node resized after registration is tested against its new bounds, edges
    // included.
    touch->onTouchBegan = [node](eng::Touch* t, eng::Event*) {
        const eng::Vec2 at = node->convertToNodeSpace(t->getLocation());
        const eng::Size size = node->getContentSize();
        return at.x >= 0 && at.y >= 0 && at.x <= size.width && at.y <= size.height;
    };
    touch->onTouchEnded = [tapped = std::move(tapped)](eng::Touch*, eng::Event*) { tapped(); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touch, node);
}

} // namespace

// Ends a number field's editing by storing its number under its tag.
struct FieldHook : eng::EditBoxDelegate {
    explicit FieldHook(int t) : tag(t) {}
    // An emptied field removes its entry. Text that is not a whole number changes nothing, so with
    // 5 stored, typing "5x" leaves 5 in place.
    void editBoxEditingDidEnd(eng::EditBox* box) override {
        if (box->getText().empty()) {
            SunflowerBible::CONFIG.erase(tag);
        } else if (std::optional<int> value = decimal(box->getText())) {
            SunflowerBible::CONFIG[tag] = *value;
        }
    }
    int tag;
};

// EVENT_JUMP_LEVEL is left out of this list, so listeners of the named events don't hear jumps;
// registJumpLevel serves those. The list copies the constants on its first call, so it must not be
// called from another file's static initialisers, where they may not be constructed yet.
const std::vector<std::string>& SunflowerBible::namedEvents() {
    static const std::vector<std::string> names = {
        EVENT_NEXT_LEVEL,     EVENT_LAST_LEVEL,       EVENT_ADD_STEP,   EVENT_SUB_TARGET, EVENT_LEVEL_ONE_TARGET,
        EVENT_LEVEL_ONE_STEP, EVENT_RETREAT,          EVENT_REPLAY,     EVENT_RECOVER,    EVENT_RECOVER_TEST,
        EVENT_AUTO_ATTACK,    EVENT_AUTO_ATTACK_ONCE, EVENT_FOCUS_BOARD};
    return names;
}

SunflowerBible* SunflowerBible::create(const eng::Rgba& colour, float width, float height) {
    auto* panel = new SunflowerBible();
    if (!panel->initPanel(colour, width, height)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool SunflowerBible::initPanel(const eng::Rgba& colour, float width, float height) {
    if (!eng::LayerColor::init(colour))
        return false;
    setContentSize({width, height});
    // The cursor marks the top left corner of the next child. It starts at the panel's full height
    // because y grows upwards and lines run down.
    cursor_ = {0, height};
    BIBLE = this;
    return true;
}

SunflowerBible::~SunflowerBible() {
    // A newer panel may already have put itself in BIBLE, so the pointer is cleared only if it
    // still names this one.
    if (BIBLE == this)
        BIBLE = nullptr;
    applyConfig();
}

// Runs through the tags in ascending order, since CONFIG is a sorted map. Entries are not removed
// here, so a value left in the map is applied again when a later panel is destroyed.
void SunflowerBible::applyConfig() {
    GameData& data = GameData::getInstance();
    LevelManager& levels = LevelManager::getInstance();
    const int highest = levels.levelCount();
    for (const auto& [tag, value] : CONFIG) {
        switch (tag) {
        case Coins: data.buyGift(value, 0, 0, 0, 0, 0); break;
        case SecondCurrency: data.setHaving(static_cast<ItemType>(15), value, false); break;
        case Energy: data.setHaving(static_cast<ItemType>(16), value, false); break;
        case JumpLevel:
            // Zero and numbers above the level count are ignored: with 500 levels, 501 does
            // nothing. The jump is posted to the main queue with its own copy of the number,
            // whereas the other events are dispatched inside this loop.
            if (value != 0 && value <= highest)
                eng::mainQueue::post([level = value] { dispatch(EVENT_JUMP_LEVEL, level); });
            break;
        case UnlockLevel:
            if (value != 0 && value <= highest)
                levels.setCurrentLevel(value);
            break;
        case PreLevelBoosters:
            // The three consecutive item types starting at ItemType_PreProp1 all get the same
            // count.
            for (int kind : {int(ItemType_PreProp1), ItemType_PreProp1 + 1, ItemType_PreProp1 + 2})
                data.setHaving(static_cast<ItemType>(kind), value, false);
            break;
        case Boosters: data.buyGift(0, value, value, value, value, value); break;
        case Attack0:
        case Attack1:
        // The tag's distance from Attack0 is the array index, so the three attack tags must stay
        // consecutive and in this order.
        case Attack2: GamePlayConfig::attack[tag - Attack0] = value; break;
        case TimeScale:
            // Values below 1 are dropped, so a typed 0 can't bring the scheduler to a standstill.
            if (value >= 1)
                eng::Director::getInstance().getScheduler().setTimeScale(static_cast<float>(value));
            break;
        case AddMoves:
            if (value != 0)
                dispatch(EVENT_ADD_STEP, value);
            break;
        case SubTarget:
            if (value != 0)
                dispatch(EVENT_SUB_TARGET, value);
            break;
        case FailureTimes:
            if (value != 0)
                levels.setLossStreak(value);
            break;
        case FocusBoard: dispatch(EVENT_FOCUS_BOARD, value); break;
        case ReplaySeed:
            // The seed is set before the replay event goes out, so a listener that restarts the
            // level during the dispatch finds the new seed.
            levels.setLevelSeed(value);
            dispatch(EVENT_REPLAY, value);
            break;
        default: break; // tags 4, 9 and 13 set nothing
        }
    }
}

void SunflowerBible::place(eng::Node* child) {
    const eng::Size size = child->getContentSize();
    // Wraps when the child would pass the right edge: in a panel 300 wide with the cursor at 250,
    // a child 80 wide would reach 330 and goes to the next line. At the start of a line there is
    // no wrap, so a child wider than the panel is still placed there.
    if (cursor_.x > 0 && cursor_.x + size.width > getContentSize().width)
        addLine();
    // Anchoring at the top left makes the cursor the child's upper corner, so children of
    // different heights align along their tops.
    child->setAnchorPoint({0, 1});
    child->setPosition(cursor_);
    addChild(child);
    cursor_.x += size.width;
    // The tallest child so far decides how far the next addLine moves down.
    lineHeight_ = std::max(lineHeight_, size.height);
}

eng::Label* SunflowerBible::addLabel(const std::string& text) {
    eng::Label* label = eng::Label::createWithSystemFont(text, kSystemFont, kLabelSize);
    if (!label)
        return nullptr;
    label->setTextColor(kInk);
    place(label);
    return label;
}

eng::Node* SunflowerBible::addTextField(int tag, const std::string& placeholder, float width) {
    eng::EditBox* box = eng::EditBox::create({width, kFieldHeight});
    if (!box)
        return nullptr;
    box->setPlaceholder(placeholder);
    box->setFontColor(kInk);
    box->setInputMode(eng::EditBoxInputMode::Numeric);
    // The box gets a raw pointer to its hook, and fields_ owns it. Holding hooks by unique_ptr
    // keeps their addresses fixed when the vector grows.
    fields_.push_back(std::make_unique<FieldHook>(tag));
    box->setDelegate(fields_.back().get());
    place(box);
    return box;
}

// The switch flips the caller's bool in place, so that bool must live as long as the label can be
// tapped. With a null pointer there is no state to flip: the off text stays and the callback gets
// false.
eng::Node* SunflowerBible::addSwitch(const std::string& off, const std::string& on, bool* value,
                                     std::function<void(bool)> changed) {
    eng::Label* label = addLabel(value && *value ? on : off);
    if (!label)
        return nullptr;
    onTapInside(label, [label, off, on, value, changed = std::move(changed)] {
        bool now = value ? (*value = !*value) : false;
        label->setString(now ? on : off);
        if (changed)
            changed(now);
    });
    return label;
}

eng::Node* SunflowerBible::addSwitch(const std::vector<std::string>& captions, int* index,
                                     std::function<void(int)> changed) {
    if (captions.empty())
        return nullptr;
    // The clamp only picks the caption shown first; the caller's index is not rewritten.
    const int start = index ? std::clamp(*index, 0, static_cast<int>(captions.size()) - 1) : 0;
    eng::Label* label = addLabel(captions[static_cast<std::size_t>(start)]);
    if (!label)
        return nullptr;
    onTapInside(label, [label, captions, index, changed = std::move(changed)] {
        // Steps to the next caption and wraps after the last: with three captions, index 2 gives
        // (2 + 1) % 3 = 0. A null index stays on the first caption.
        int next = index ? (*index + 1) % static_cast<int>(captions.size()) : 0;
        if (index)
            *index = next;
        label->setString(captions[static_cast<std::size_t>(next)]);
        if (changed)
            changed(next);
    });
    return label;
}

eng::Node* SunflowerBible::addButton(const std::string& text, std::function<void(const std::string&)> tapped) {
    eng::Label* label = addLabel(text);
    if (!label)
        return nullptr;
    onTapInside(label, [label, text, tapped = std::move(tapped)] {
        // The two relative moves cancel out, so the label ends where it began. The callback runs
        // at once, without waiting for the dip to finish.
        label->runAction(eng::Sequence::create(
            {eng::MoveBy::create(kDipSeconds, {0, -kDip}), eng::MoveBy::create(kDipSeconds, {0, kDip})}));
        if (tapped)
            tapped(text);
    });
    return label;
}

// Moves down by the tallest child of the finished line, for example from 400 to 356 after a field
// 44 high. The height is then reset, so a second call straight away moves nothing.
void SunflowerBible::addLine() {
    cursor_ = {0, cursor_.y - lineHeight_};
    lineHeight_ = 0;
}

void SunflowerBible::addSpace(float height) {
    addLine();
    cursor_.y -= height;
}

// Makes the node taller and, for a direct child, raises the current line's height to match. Call
// it before the next line begins, otherwise the extra height counts towards the wrong line.
void SunflowerBible::extendSpace(eng::Node* node, float height) {
    if (!node)
        return;
    eng::Size size = node->getContentSize();
    node->setContentSize({size.width, size.height + height});
    if (node->getParent() == this)
        lineHeight_ = std::max(lineHeight_, size.height + height);
}

// A null set means that condition was not given, while an empty set means nothing matched it. Two
// sets are intersected, so {1,4,9} and {4,9,12} give "[4,9]"; a single set is listed as it is, in
// ascending order.
std::string SunflowerBible::findResult(const std::set<int>* first, const std::set<int>* second) {
    std::vector<int> found;
    if (first && second) {
        for (int id : *first)
            if (second->count(id))
                found.push_back(id);
    } else if (first || second) {
        const std::set<int>& only = first ? *first : *second;
        found.assign(only.begin(), only.end());
    }
    if (found.empty())
        return "not find";
    return fmt::format("[{}]", fmt::join(found, ","));
}

void SunflowerBible::find(const std::string& text1, const std::string& text2) {
    if (text1.empty() && text2.empty())
        return;
    // The two sets: the main levels with a goal of the kind typed first, and those with a floor or cover of the
    // kind typed second.
    auto levelsWith = [](const std::string& text, bool goals) -> std::optional<std::set<int>> {
        // Text that is not a number yields no set at all, so findResult ignores that condition and
        // lists the other one alone.
        std::optional<int> kind = decimal(text);
        if (!kind)
            return std::nullopt;
        std::set<int> ids;
        LevelManager& levels = LevelManager::getInstance();
        // Every main level is fetched in turn, once for each valid number typed, so the cost grows
        // with the level count. Ids with no level are skipped.
        for (int id = 1; id <= levels.levelCount(); ++id) {
            std::unique_ptr<Level> level = levels.getLevel(id, LevelManager::Type::Main);
            if (!level)
                continue;
            bool has = false;
            if (goals) {
                for (const Target& goal : level->targets)
                    has = has || goal.kind == *kind;
            } else {
                // One area holding at least one cell of the kind is enough for the level to count.
                for (const auto& [area, cells] : level->areaCells)
                    has = has || Level::count(cells, *kind) > 0;
            }
            if (has)
                ids.insert(id);
        }
        return ids;
    };
    std::optional<std::set<int>> first = levelsWith(text1, true), second = levelsWith(text2, false);
    eng::dialogs::messageBox(findResult(first ? &*first : nullptr, second ? &*second : nullptr), "Results:");
}

void SunflowerBible::registJumpLevel(eng::Node* node, std::function<void(int)> fn) {
    if (!node || !fn)
        return;
    auto* listener = eng::EventListenerCustom::create(
        EVENT_JUMP_LEVEL, [fn = std::move(fn)](eng::EventCustom* event) { fn(valueOf(event)); });
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

void SunflowerBible::registCustomEvent(eng::Node* node, std::function<void(const std::string&, int)> fn) {
    if (!node || !fn)
        return;
    auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
    // Each event name gets its own listener with its own copy of the callback and the name, which
    // is why fn is copied here and not moved as in registJumpLevel. An event without a number
    // reaches the callback as 0.
    for (const std::string& name : namedEvents()) {
        auto* listener =
            eng::EventListenerCustom::create(name, [fn, name](eng::EventCustom* event) { fn(name, valueOf(event)); });
        dispatcher.addEventListenerWithSceneGraphPriority(listener, node);
    }
}

void SunflowerBible::use(int, eng::Node*) {}

void SunflowerBible::registTouchListenerForUse(eng::Node*) {}

} // namespace play
