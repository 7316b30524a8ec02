/*
 * Builds the mask, holes, hand and tip bubble of the tutorial steps, animates them and takes them
 * out again. A step adds a node and passes the result straight to runStepAction, which accepts the
 * null that the add functions return when there is nothing to show. No pointer is kept here: the
 * tag set on adding is what dismissByTag later looks for. Leaving without an action and going to
 * the next step are both posted to the main queue, so the calling callback finishes first.
 */
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/clipping/ClippingNode.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"
#include "Classes/zormCore/component/ui/widget/RichText.h"
#include "Classes/zormCore/component/ui/widget/UIRichTextSimple.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace zq::teach {

namespace {

constexpr int kOpacityBits = 0xFF;
constexpr auto kTipFont = "fonts/san.ttf";
constexpr auto kTipColour = "#6B3E1E";
constexpr float kTipTextSize = 28.0f; // when the step gives none

float designHeight() {
    return eng::Director::getInstance().getView().getDesignResolutionSize().height;
}

} // namespace

// The origin moves from the top left to the bottom left corner, so the height is subtracted too.
// On a design 1280 high, an editor rectangle at (100, 200) sized 300x80 gets y = 1280 - 200 - 80 =
// 1000.
eng::Rect screenRect(const eng::Rect& editor) {
    return {editor.origin.x, designHeight() - editor.origin.y - editor.size.height, editor.size.width,
            editor.size.height};
}

eng::Vec2 screenCentre(const eng::Rect& editor) {
    return screenRect(editor).center();
}

eng::Node* findMask(UITeachLayerBase* layer) {
    return layer && layer->getClippingNode() ? layer->getClippingNode()->getChildByTag(kMaskTag) : nullptr;
}

eng::Node* findOrCreateMask(UITeachLayerBase* layer, int opacity) {
    if (!layer || !layer->getClippingNode())
        return nullptr;
    // Keeps the low eight bits and does not clamp: 300 becomes 44, and -1 becomes 255.
    const auto alpha = static_cast<uint8_t>(opacity & kOpacityBits);
    eng::Node* mask = findMask(layer);
    if (!mask) {
        auto& director = eng::Director::getInstance();
        const eng::Size visible = director.getVisibleSize();
        mask = eng::LayerColor::create(eng::Rgba(0, 0, 0, 255), visible.width, visible.height);
        mask->setPosition(director.getVisibleOrigin());
        mask->setTag(kMaskTag);
        layer->getClippingNode()->addChild(mask);
    }
    // Applies to a reused mask as well, so a step replaces the darkness left by the one before.
    mask->setOpacity(alpha);
    return mask;
}

eng::Node* addHole(UITeachLayerBase* layer, const std::string& file, const eng::Rect& screen, int tag) {
    if (!layer || !layer->getStencilNode())
        return nullptr;
    // The holder carries tag and position while the sprite carries the stretch, so an action that
    // scales the holder does not disturb the fit.
    auto* holder = eng::Node::create();
    holder->setTag(tag);
    holder->setPosition(screen.center());
    // If the sprite cannot be made, the empty holder is still added and returned, so actions and
    // dismissal by tag work as usual.
    if (auto* sprite = eng::Sprite::create(file)) {
        const eng::Size size = sprite->getContentSize();
        // Guards the division. A 100x50 sprite over a 300x100 rectangle is scaled by 3 and 2.
        if (size.width > 0 && size.height > 0)
            sprite->setScale(screen.size.width / size.width, screen.size.height / size.height);
        holder->addChild(sprite);
    }
    layer->getStencilNode()->addChild(holder);
    return holder;
}

eng::Node* addHand(UITeachLayerBase* layer, const std::vector<int>& animation, eng::Vec2 at) {
    // The size is tested first, since both elements are read right after it.
    if (!layer || animation.size() < 2 || animation[0] < 0 || animation[1] < 0)
        return nullptr;
    const std::string& file = UIManager::getInstance().getAniFileNameByUIAniID(animation[0]);
    auto* holder = eng::Node::create();
    holder->setTag(kHandTag);
    holder->setPosition(at);
    holder->setCascadeOpacityEnabled(true);
    if (auto* player = AniPlayer::create(file, animation[1]))
        holder->addChild(player);
    layer->addChild(holder);
    return holder;
}

eng::Node* addTip(UITeachLayerBase* layer, const TipBubble& tip) {
    if (!layer || tip.text.empty())
        return nullptr;
    auto* rich = RichText::create();
    if (!rich)
        return nullptr;
    rich->setFontFace(kTipFont);
    rich->setFontSize(tip.textSize > 0 ? tip.textSize : kTipTextSize);
    rich->setFontColor(kTipColour);
    rich->setWrapWidth(std::max(0.0f, tip.wrapWidth));
    rich->setAnchorPoint({0.5f, 0.5f});
    // The extra tag has to be known before initWithXML parses the markup.
    UIRichTextSimple::addAniPlayerTagDescription(rich);
    rich->initWithXML(tip.text);
    rich->formatText();

    auto* box = eng::Node::create();
    box->setTag(kTipTag);
    box->setCascadeOpacityEnabled(true);
    box->setCascadeColorEnabled(true);
    if (!tip.background.empty()) {
        // Both coordinates must be non-zero: an origin of (0, 12) counts as no insets and passes
        // an empty rectangle.
        const bool insets = tip.insetOrigin.x != 0 && tip.insetOrigin.y != 0;
        const eng::Rect capInsets =
            insets ? eng::Rect(tip.insetOrigin.x, tip.insetOrigin.y, tip.insetSize.x, tip.insetSize.y) : eng::Rect();
        if (auto* back = eng::Scale9Sprite::create(tip.background, capInsets)) {
            const eng::Size text = rich->getRealSize();
            // Needs the formatted text's size, so it comes after formatText. Text of 200x60 with
            // padding (16, 10) gives a 232x80 bubble.
            back->setContentSize({text.width + 2 * tip.padding.x, text.height + 2 * tip.padding.y});
            box->addChild(back, -1);
        }
    }
    box->addChild(rich);
    box->setPosition(tip.centre);
    layer->addChild(box);
    return box;
}

void runStepAction(eng::Node* node, int id, std::function<void()> then) {
    // With nothing to run, the continuation is called at once, inside this call, so a chain of
    // steps does not stall on a missing node or action.
    if (!node || id < 0) {
        if (then)
            then();
        return;
    }
    if (!then) {
        runEditorAction(node, id, {}, -1);
        return;
    }
    runEditorAction(
        node, id,
        [then = std::move(then)](eng::FiniteTimeAction* action) -> eng::FiniteTimeAction* {
            // Placed after the action, or returned alone when the editor action yields none, so
            // the continuation still runs.
            auto* done = eng::CallFunc::create(then);
            if (!action)
                return done;
            return eng::Sequence::create({action, done});
        },
        -1);
}

void dismiss(eng::Node* node, int goingAction) {
    if (!node)
        return;
    // Cleared first, so that a new node with the same tag can be found while this one is still
    // fading out.
    node->setTag(kLeavingTag);
    if (goingAction < 0) {
        // The node may be destroyed or detached before the queue runs, hence the weak reference
        // and the parent check.
        eng::mainQueue::post([weak = eng::Weak<eng::Node>(node)] {
            if (eng::Node* gone = weak.get(); gone && gone->getParent())
                gone->removeFromParent();
        });
        return;
    }
    runEditorAction(
        node, goingAction,
        [](eng::FiniteTimeAction* action) -> eng::FiniteTimeAction* {
            auto* remove = eng::RemoveSelf::create();
            if (!action)
                return remove;
            return eng::Sequence::create({action, remove});
        },
        -1);
}

void dismissByTag(eng::Node* parent, int tag, int goingAction) {
    if (parent)
        dismiss(parent->getChildByTag(tag), goingAction);
}

void postNextStep() {
    eng::mainQueue::post([] { TeachManager::getInstance().runNextTeachData(); });
}

} // namespace zq::teach
