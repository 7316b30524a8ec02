#pragma once
// The framework's own tutorial step kinds (source types 0 to 4 of "teachData.bin") and the pieces they share with
// the game's step kinds: the dark mask, holes, the pointer hand and the tip bubble, each found again by its tag.
//
// Editor rectangles and points have their origin at the top left of the 720x1280 design with y down; on screen y
// grows upwards, so a point's screen y is the design height minus its editor y.

#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace eng {
class Node;
}

namespace zq {

class UITeachLayerBase;

enum class TeachStepType : int { Tap = 0, Drag = 1, Wait = 2, MaskThenNext = 3, TimedMask = 4 };

namespace teach {

// Tags of the nodes a step makes inside the tutorial layer.
inline constexpr int kMaskTag = 10;
inline constexpr int kHoleTag = 11;
inline constexpr int kSecondHoleTag = 12;
inline constexpr int kHandTag = 13;
inline constexpr int kTipTag = 14;
// A node on its way out: no longer found by its tag.
inline constexpr int kLeavingTag = -1;
// The first frames of a tap step refuse every touch, so that a player tapping on does not skip it unseen.
inline constexpr int kTapGuardFrames = 60;

TeachSourceTypeCallBackData tapStep();
TeachSourceTypeCallBackData dragStep();
TeachSourceTypeCallBackData waitStep();
TeachSourceTypeCallBackData maskThenNextStep();
TeachSourceTypeCallBackData timedMaskStep();

// --- shared pieces
// Screen rectangle (y up) of an editor rectangle (y down).
eng::Rect screenRect(const eng::Rect& editor);
eng::Vec2 screenCentre(const eng::Rect& editor);
// The mask (tag 10) in the layer's clipping node, made black and full-screen when missing; its opacity is set.
eng::Node* findOrCreateMask(UITeachLayerBase* layer, int opacity);
eng::Node* findMask(UITeachLayerBase* layer);
// A hole of sprite `file` stretched over the screen rectangle, in the stencil under `tag`.
eng::Node* addHole(UITeachLayerBase* layer, const std::string& file, const eng::Rect& screen, int tag);
// The pointer hand (tag 13): UI animation `animation[0]`, action `animation[1]`, looping; null unless both are 0
// or more.
eng::Node* addHand(UITeachLayerBase* layer, const std::vector<int>& animation, eng::Vec2 at);

struct TipBubble {
    std::string text; // rich-text markup
    eng::Vec2 centre; // on screen
    float wrapWidth = 0;
    std::string background; // nine-slice sprite file; empty: none
    eng::Vec2 insetOrigin, insetSize;
    eng::Vec2 padding;
    float textSize = 0;
};
// The tip bubble (tag 14); null when the text is empty.
eng::Node* addTip(UITeachLayerBase* layer, const TipBubble& tip);

// Runs editor action `id` on the node when it is 0 or more; then `then` (also when there is no action).
void runStepAction(eng::Node* node, int id, std::function<void()> then = {});
// Sends a node out: its tag is cleared, then its going action runs and it removes itself, or without an action it
// leaves on the next tick.
void dismiss(eng::Node* node, int goingAction);
void dismissByTag(eng::Node* parent, int tag, int goingAction);
// Goes to the next step on the next tick.
void postNextStep();

} // namespace teach
} // namespace zq
