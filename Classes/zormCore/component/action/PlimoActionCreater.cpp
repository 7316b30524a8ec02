/*
 * Teaches the action data manager how to turn each kind of editor action node into an engine
 * action. At start-up init registers one creator function per kind, from a table for most kinds
 * and from the ease list for kinds 28 to 42. A creator receives the node and the actions of its
 * children, reads the node's parameters from the manager's pools and returns the engine action.
 * Kinds that touch sound, forms or other nodes become call actions: their parameters are copied
 * while building, but their effect and the form hooks are looked up when the action plays.
 */
#include "Classes/zormCore/component/action/PlimoActionCreater.h"

#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <array>
#include <string>

namespace zq {

namespace {

using eng::FiniteTimeAction;
using Children = std::vector<FiniteTimeAction*>;
using FormKind = ActionFormHooks::FormKind;

constexpr int kFlagOff = 0, kFlagOn = 1;
constexpr float kMusicVolumeFactor = 1.f;
constexpr float kEffectVolume = 1.f;
// A repeat plays all passes of a zero-length action in one tick; a damaged count must not stall the game.
constexpr int kMostRepeats = 100000;

// Kinds 28 to 42, in kind order.
constexpr std::array kEaseKinds = {
    eng::EaseKind::BounceIn,      eng::EaseKind::BounceOut,      eng::EaseKind::BounceInOut,
    eng::EaseKind::BackIn,        eng::EaseKind::BackOut,        eng::EaseKind::BackInOut,
    eng::EaseKind::ElasticIn,     eng::EaseKind::ElasticOut,     eng::EaseKind::ElasticInOut,
    eng::EaseKind::ExponentialIn, eng::EaseKind::ExponentialOut, eng::EaseKind::ExponentialInOut,
    eng::EaseKind::SineIn,        eng::EaseKind::SineOut,        eng::EaseKind::SineInOut,
};
// Ties the list's length to the kind range: 28 + 15 - 1 = 42. It checks only the length, so the
// order of the entries has to be kept in step with the kinds by hand.
static_assert(int(ActionKind::BounceIn) + int(kEaseKinds.size()) - 1 == int(ActionKind::SineInOut));

PlimoActionDataManager& data() {
    return PlimoActionDataManager::getInstance();
}

// Asked for at each use instead of being kept, so an action built before the UI manager installs
// its hooks still finds them when it plays.
const ActionFormHooks& hooks() {
    return PlimoActionCreater::getInstance().getFormHooks();
}

// A node's parameters by position, looked up in the pools; a position the node lacks gives the zero value.
class Params {
public:
    explicit Params(const ActionData& node) : node_(node) {}
    // A parameter is itself a pool index. With params {4, 9}, real(1) reads entry 9 of the float
    // pool, while position 2 gives -1, for which the pools answer with their zero value.
    int index(int i) const { return i >= 0 && i < int(node_.params.size()) ? node_.params[std::size_t(i)] : -1; }
    float real(int i) const { return data().getFloatDataByFindIndex(index(i)); }
    int integer(int i) const { return data().getIntDataByFindIndex(index(i)); }
    // Keeps the low eight bits: 255 stays 255, but 256 becomes 0 and -1 becomes 255.
    uint8_t byte(int i) const { return static_cast<uint8_t>(integer(i)); }
    // Signed, because a tint change may lower a channel: -40 stays -40, where a byte would turn it
    // into 216.
    int16_t delta(int i) const { return static_cast<int16_t>(integer(i)); }
    eng::Vec2 point(int i) const { return data().getVec2DataByFindIndex(index(i)); }
    eng::Vec3 vector(int i) const { return data().getVec3DataByFindIndex(index(i)); }
    std::string text(int i) const { return data().getStringDataByFindIndex(index(i)); }

    // Reads at most kSplinePoints positions from the given one and stops early when the node has
    // fewer. Unused points are left out and the others close up in order, so the result can be
    // shorter than the slots read, or empty.
    std::vector<eng::Vec2> splinePoints(int first) const {
        std::vector<eng::Vec2> points;
        for (int i = first; i < first + kSplinePoints && i < int(node_.params.size()); ++i) {
            eng::Vec2 p = point(i);
            // One coordinate holding the marker value is enough to drop the point, so a real point
            // must not use that value on either axis.
            if (p.x != kSplineUnusedPoint && p.y != kSplineUnusedPoint)
                points.push_back(p);
        }
        return points;
    }

private:
    // Only a reference: a Params object lives for one creator call. Anything needed when the
    // action plays has to be copied out into the closure, never the Params itself.
    const ActionData& node_;
};

// For the kinds that wrap a single action: further children are ignored, and a node without
// children gives null, which is passed on to the engine's create function.
FiniteTimeAction* first(const Children& children) {
    return children.empty() ? nullptr : children.front();
}

// An ease needs a timed action; an instant one is given a timeline of its own.
eng::ActionInterval* asInterval(FiniteTimeAction* action) {
    // A missing child stays null, so an empty sequence is not eased in its place.
    if (!action)
        return nullptr;
    if (auto* interval = dynamic_cast<eng::ActionInterval*>(action))
        return interval;
    return eng::Sequence::create(std::vector<eng::FiniteTimeAction*>{action});
}

// Lookups may find nothing, so a null node simply ends the request here. The action is started
// without a tag.
void runOn(eng::Node* node, int id) {
    if (node)
        data().runActionByNode(node, id, PlimoActionDataManager::kNoTag);
}

// Null stands both for a node that is not a UI element and for a hook that is not installed; the
// callers treat the two alike.
const std::string* formNameOf(eng::Node* node) {
    return node && hooks().formNameOf ? hooks().formNameOf(node) : nullptr;
}

template <class Fn, class... Args>
void call(const Fn& fn, Args&&... args) {
    // Calling an empty std::function throws, so this check is what makes a hook left empty do
    // nothing.
    if (fn)
        fn(std::forward<Args>(args)...);
}

// 0 and 1 switch; any other value leaves things as they are.
bool isFlag(int value) {
    return value == kFlagOff || value == kFlagOn;
}

using Make = FiniteTimeAction* (*)(const Params&, const Children&);

// The maker is a plain function pointer, so the lambdas in the table cannot capture; whatever they
// need comes through the parameters and the children.
struct Entry {
    ActionKind kind;
    Make make;
};

// The cardinal kinds hold an extra number at position 1, so their points start at 2; the
// Catmull-Rom kinds lack it and start at 1. The default branch serves CatmullRomBy, so a new
// spline kind needs a case of its own.
FiniteTimeAction* splineOf(ActionKind kind, const Params& p) {
    switch (kind) {
    case ActionKind::CardinalSplineTo: return eng::CardinalSplineTo::create(p.real(0), p.splinePoints(2), p.real(1));
    case ActionKind::CardinalSplineBy: return eng::CardinalSplineBy::create(p.real(0), p.splinePoints(2), p.real(1));
    case ActionKind::CatmullRomTo: return eng::CatmullRomTo::create(p.real(0), p.splinePoints(1));
    default: return eng::CatmullRomBy::create(p.real(0), p.splinePoints(1));
    }
}

eng::BezierConfig bezierOf(const Params& p) {
    // Filled by position, so parameters 1, 2 and 3 must stay in the order of the config's fields.
    return {p.point(1), p.point(2), p.point(3)};
}

// Entries are registered by their kind, so their order here does not matter. Parameter positions
// are those of the editor's data: changing one reads a different pool entry, or one from the wrong
// pool.
const Entry kEntries[] = {
    {ActionKind::Sequence,
     [](const Params&, const Children& c) -> FiniteTimeAction* {
         // A group without children has nothing to play and yields null; Spawn below does the
         // same.
         return c.empty() ? nullptr : eng::Sequence::create(c);
     }},
    {ActionKind::Spawn,
     [](const Params&, const Children& c) -> FiniteTimeAction* { return c.empty() ? nullptr : eng::Spawn::create(c); }},
    {ActionKind::RepeatForever,
     [](const Params&, const Children& c) -> FiniteTimeAction* { return eng::RepeatForever::create(first(c)); }},
    {ActionKind::Repeat,
     [](const Params& p, const Children& c) -> FiniteTimeAction* {
         // Clamped before the cast, since a count of -1 would otherwise turn into over four
         // billion passes. It becomes 0, and 250000 becomes 100000.
         return eng::Repeat::create(first(c), static_cast<unsigned>(std::clamp(p.integer(0), 0, kMostRepeats)));
     }},
    {ActionKind::MoveTo,
     [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::MoveTo::create(p.real(0), p.point(1)); }},
    {ActionKind::MoveBy,
     [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::MoveBy::create(p.real(0), p.point(1)); }},
    {ActionKind::ScaleTo,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::ScaleTo::create(p.real(0), p.real(1), p.real(2));
     }},
    {ActionKind::ScaleBy,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::ScaleBy::create(p.real(0), p.real(1), p.real(2));
     }},
    {ActionKind::RotateTo,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::RotateTo::create(p.real(0), p.vector(1));
     }},
    {ActionKind::RotateBy,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::RotateBy::create(p.real(0), p.vector(1));
     }},
    {ActionKind::SkewTo,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::SkewTo::create(p.real(0), p.real(1), p.real(2));
     }},
    {ActionKind::SkewBy,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::SkewBy::create(p.real(0), p.real(1), p.real(2));
     }},
    {ActionKind::JumpTo,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::JumpTo::create(p.real(0), p.point(1), p.real(2), p.integer(3));
     }},
    {ActionKind::JumpBy,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::JumpBy::create(p.real(0), p.point(1), p.real(2), p.integer(3));
     }},
    {ActionKind::BezierTo,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::BezierTo::create(p.real(0), bezierOf(p));
     }},
    {ActionKind::BezierBy,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::BezierBy::create(p.real(0), bezierOf(p));
     }},
    {ActionKind::FadeIn,
     [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::FadeIn::create(p.real(0)); }},
    {ActionKind::FadeOut,
     [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::FadeOut::create(p.real(0)); }},
    {ActionKind::FadeTo,
     [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::FadeTo::create(p.real(0), p.byte(1)); }},
    {ActionKind::TintTo,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::TintTo::create(p.real(0), p.byte(1), p.byte(2), p.byte(3));
     }},
    {ActionKind::TintBy,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::TintBy::create(p.real(0), p.delta(1), p.delta(2), p.delta(3));
     }},
    {ActionKind::Blink,
     [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::Blink::create(p.real(0), p.integer(1)); }},
    {ActionKind::Delay,
     [](const Params& p, const Children&) -> FiniteTimeAction* { return eng::DelayTime::create(p.real(0)); }},
    {ActionKind::OrbitCamera,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::OrbitCamera::create(p.real(0), p.real(1), p.real(2), p.real(3), p.real(4), p.real(5), p.real(6));
     }},
    {ActionKind::CardinalSplineTo,
     [](const Params& p, const Children&) { return splineOf(ActionKind::CardinalSplineTo, p); }},
    {ActionKind::CardinalSplineBy,
     [](const Params& p, const Children&) { return splineOf(ActionKind::CardinalSplineBy, p); }},
    {ActionKind::CatmullRomTo, [](const Params& p, const Children&) { return splineOf(ActionKind::CatmullRomTo, p); }},
    {ActionKind::CatmullRomBy, [](const Params& p, const Children&) { return splineOf(ActionKind::CatmullRomBy, p); }},
    {ActionKind::Custom,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         // Only the number is stored now; the custom function is called with it each time the
         // action plays.
         int value = p.integer(0);
         return eng::CallFunc::create([value] { PlimoActionCreater::getInstance().callCustomActionFunction(value); });
     }},
    {ActionKind::RunAction,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         int id = p.integer(0);
         // The id is resolved when the action plays, not while building, so a record may name
         // itself or a later one without endless building. The call is instant: a sequence around
         // it goes on without waiting for the started action.
         return eng::CallFuncN::create([id](eng::Node* node) { runOn(node, id); });
     }},
    {ActionKind::CloseForm,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::CallFunc::create([name = p.text(0)] { call(hooks().closeForm, name); });
     }},
    {ActionKind::ReplaceMainForm,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::CallFunc::create([name = p.text(0)] { call(hooks().replaceMainForm, name); });
     }},
    {ActionKind::RemoveOwnPopUp,
     [](const Params&, const Children&) -> FiniteTimeAction* {
         return eng::CallFuncN::create([](eng::Node* node) {
             // A node that carries a form name removes the pop-up of that name; any other node, or
             // a missing name hook, falls back to the topmost pop-up.
             if (const std::string* form = formNameOf(node))
                 call(hooks().removePopUpForm, *form);
             else
                 call(hooks().removeTopPopUpForm);
         });
     }},
    {ActionKind::RunOwnPopUpOutAction,
     [](const Params&, const Children&) -> FiniteTimeAction* {
         return eng::CallFuncN::create([](eng::Node* node) {
             // Chooses its pop-up the same way, but runs the out action instead of removing it.
             if (const std::string* form = formNameOf(node))
                 call(hooks().runPopUpOutAction, *form);
             else
                 call(hooks().runTopPopUpOutAction);
         });
     }},
    {ActionKind::PopUpForm,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::CallFunc::create([name = p.text(0)] { call(hooks().popUpForm, name); });
     }},
    {ActionKind::Hide, [](const Params&, const Children&) -> FiniteTimeAction* { return eng::Hide::create(); }},
    {ActionKind::Show, [](const Params&, const Children&) -> FiniteTimeAction* { return eng::Show::create(); }},
    {ActionKind::PlaySound,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         // The second parameter, a float, is read by the editor and used by nothing.
         return eng::CallFuncN::create([path = p.text(0)](eng::Node* node) {
             // Visibility is tested when the action plays, so a node hidden earlier in the same
             // sequence stays silent.
             if (node && node->isVisible())
                 SoundManager::getInstance().playSound(path, false, kEffectVolume, nullptr);
         });
     }},
    {ActionKind::RemoveSelf,
     [](const Params&, const Children&) -> FiniteTimeAction* { return eng::RemoveSelf::create(); }},
    {ActionKind::RemovePopUp,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::CallFunc::create([name = p.text(0)] { call(hooks().removePopUpForm, name); });
     }},
    {ActionKind::RunPopUpOutAction,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::CallFunc::create([name = p.text(0)] { call(hooks().runPopUpOutAction, name); });
     }},
    {ActionKind::PlayMusic,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         return eng::CallFuncN::create([path = p.text(0)](eng::Node* node) {
             if (!node || !node->isVisible())
                 return;
             // An empty path is the way to stop the music. A hidden node has already returned, so
             // it neither starts nor stops any.
             if (path.empty())
                 SoundManager::getInstance().setMusicStop();
             else
                 SoundManager::getInstance().playMusic(path, true, kMusicVolumeFactor, nullptr, false);
         });
     }},
    {ActionKind::SetTouchEnabled,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         // A missing parameter reads as 0 and so switches touch off; a value such as 2 or -1 is
         // what leaves it alone.
         int flag = p.integer(0);
         return eng::CallFuncN::create([flag](eng::Node* node) {
             if (isFlag(flag) && formNameOf(node))
                 call(hooks().setElementTouchEnabled, node, flag == kFlagOn);
         });
     }},
    {ActionKind::RunActionOnFormElement,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         int kind = p.integer(0), id = p.integer(3);
         return eng::CallFunc::create([kind, form = p.text(1), element = p.text(2), id] {
             // The number comes from the data file, so it is compared with the known form kinds
             // before it is cast to one. An element that is not found comes back null and is
             // dropped by runOn.
             if ((kind == int(FormKind::Main) || kind == int(FormKind::PopUp)) && hooks().findFormElement)
                 runOn(hooks().findFormElement(FormKind(kind), form, element), id);
         });
     }},
    {ActionKind::RunActionOnChild,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         int id = p.integer(1);
         return eng::CallFuncN::create([name = p.text(0), id](eng::Node* node) {
             // The search starts at the node playing the action and needs a UI element, which
             // having a form name proves.
             if (formNameOf(node) && hooks().findElementChild)
                 runOn(hooks().findElementChild(node, name), id);
         });
     }},
    {ActionKind::SetFormTouchEnabled,
     [](const Params& p, const Children&) -> FiniteTimeAction* {
         int flag = p.integer(0);
         return eng::CallFuncN::create([flag](eng::Node* node) {
             // Switches the whole form whose name the node carries, not just the node as
             // SetTouchEnabled does. A node without a name changes nothing.
             if (const std::string* form = formNameOf(node); form && isFlag(flag))
                 call(hooks().setFormTouchEnabled, *form, flag == kFlagOn);
         });
     }},
};

} // namespace

// Has to run before the manager builds actions of these kinds, since their creators are registered
// here. The form hooks are not needed yet.
void PlimoActionCreater::init() {
    auto& manager = data();
    for (const Entry& entry : kEntries) {
        Make make = entry.make;
        // The Params wrapper is made afresh around the node for each build, which keeps its
        // reference valid for the whole maker call.
        manager.registActionCreaterFunc(int(entry.kind), [make](const ActionData& node, const Children& children) {
            return make(Params(node), children);
        });
    }
    for (std::size_t i = 0; i < kEaseKinds.size(); ++i) {
        eng::EaseKind ease = kEaseKinds[i];
        // The list index is the offset from BounceIn: index 0 registers kind 28 and index 14 kind
        // 42, SineInOut.
        manager.registActionCreaterFunc(int(ActionKind::BounceIn) + int(i),
                                        [ease](const ActionData&, const Children& children) -> FiniteTimeAction* {
                                            // Eases the first child alone and reads no parameters;
                                            // an instant child is wrapped into a timed action
                                            // first.
                                            return eng::createEase(ease, asInterval(first(children)));
                                        });
    }
}

} // namespace zq
