#pragma once
// The creators of every editor action kind: which engine action each kind makes from its parameters and children.
//
// Durations are seconds. Composite kinds (sequence, spawn, repeats, eases) with no child that builds make nothing,
// so a parent simply has one child fewer. Kinds that touch forms go through the UI's `ActionFormHooks`; sounds and
// music go through the sound manager.

#include "Classes/zormCore/component/action/ActionFormHooks.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <functional>

namespace zq {

// The action kinds of the editor, by their number in the file.
enum class ActionKind : int {
    Sequence = 0,
    Spawn = 1,
    RepeatForever = 2,
    Repeat = 3,
    MoveTo = 4,
    MoveBy = 5,
    ScaleTo = 6,
    ScaleBy = 7,
    RotateTo = 8,
    RotateBy = 9,
    SkewTo = 10,
    SkewBy = 11,
    JumpTo = 12,
    JumpBy = 13,
    BezierTo = 14,
    BezierBy = 15,
    FadeIn = 16,
    FadeOut = 17,
    FadeTo = 18,
    TintTo = 19,
    TintBy = 20,
    Blink = 21,
    Delay = 22,
    OrbitCamera = 23,
    CardinalSplineTo = 24,
    CardinalSplineBy = 25,
    CatmullRomTo = 26,
    CatmullRomBy = 27,
    BounceIn = 28, // the eases of the first child
    BounceOut = 29,
    BounceInOut = 30,
    BackIn = 31,
    BackOut = 32,
    BackInOut = 33,
    ElasticIn = 34, // period 0.3
    ElasticOut = 35,
    ElasticInOut = 36,
    ExponentialIn = 37,
    ExponentialOut = 38,
    ExponentialInOut = 39,
    SineIn = 40,
    SineOut = 41,
    SineInOut = 42,
    Custom = 43,
    RunAction = 44,
    CloseForm = 45,
    ReplaceMainForm = 46,
    RemoveOwnPopUp = 47,
    RunOwnPopUpOutAction = 48,
    PopUpForm = 49,
    Hide = 50,
    Show = 51,
    PlaySound = 52,
    RemoveSelf = 53,
    RemovePopUp = 54,
    RunPopUpOutAction = 55,
    PlayMusic = 56,
    SetTouchEnabled = 57,
    RunActionOnFormElement = 58,
    // 59 has no creator.
    RunActionOnChild = 60,
    SetFormTouchEnabled = 61,
};
inline constexpr int kActionKindCount = static_cast<int>(ActionKind::SetFormTouchEnabled) + 1;
// A spline takes at most this many points; a point with an x or y of -1 is left out.
inline constexpr int kSplinePoints = 10;
inline constexpr float kSplineUnusedPoint = -1.f;

class PlimoActionCreater : public SingletonT<PlimoActionCreater> {
    friend class SingletonT<PlimoActionCreater>;

public:
    using CustomAction = std::function<void(int)>;

    // Registers the creators of every kind with the action data manager.
    void init();

    void setCustomActionFunction(CustomAction fn) { custom_ = std::move(fn); }
    void callCustomActionFunction(int value) const {
        if (custom_)
            custom_(value);
    }

    // Installed by the UI manager; empty functions make their kinds do nothing.
    void setFormHooks(ActionFormHooks hooks) { hooks_ = std::move(hooks); }
    const ActionFormHooks& getFormHooks() const { return hooks_; }

private:
    PlimoActionCreater() = default;

    CustomAction custom_;
    ActionFormHooks hooks_;
};

} // namespace zq
