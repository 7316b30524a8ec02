/*
 * Builds, hit-tests and takes down one tutorial step inside a level. A Step carries the tutorial,
 * the step and its slot numbers, and its readers fetch each value from the teach data, so one
 * builder serves steps with different slot layouts. build() puts the holes, the tip and the finger
 * on the step's layer, and dismissStep() and skipIfHit() find them again by tag. Board geometry
 * comes from the hooks, which are looked up at each call and have a fallback while empty.
 */
#include "Classes/play/InLevelTeachBuilder.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachDataManager.h"
#include "Classes/zormCore/component/ui/teach/TeachSteps.h"
#include "Classes/zormCore/component/ui/widget/RichText.h"
#include "Classes/zormCore/component/ui/widget/UIRichTextSimple.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

#include <charconv>

namespace zorm {

BoardTeachHooks& boardTeachHooks() {
    static BoardTeachHooks hooks;
    return hooks;
}

namespace inlevel {

namespace {

constexpr auto kTipFont = "fonts/san.ttf";
constexpr auto kTipColour = "#6B3E1E";
constexpr float kTipTextSize = 28.0f;
// The 0 is a plain character and not padding: tutorial 12 gives teach_skip_012.
constexpr auto kSkipEvent = "teach_skip_0{}";
constexpr auto kSkipEventParams = "default,default";

const zq::TeachDataManager& data() {
    return zq::TeachDataManager::getInstance();
}

// Text that does not start with a number, or a number too large for an int, leaves 0; "5x" gives
// 5.
int readInt(const std::string& text) {
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

void removeSoon(eng::Node* node) {
    // The node may be removed or destroyed before the queue gets to it, hence the weak reference
    // and the parent test.
    eng::mainQueue::post([weak = eng::Weak<eng::Node>(node)] {
        if (eng::Node* gone = weak.get(); gone && gone->getParent())
            gone->removeFromParent();
    });
}

void dismissNode(eng::Node* node, int action, bool atOnce) {
    if (!node)
        return;
    // The new tag comes first: a leaving node can stay on the layer for a while, and a search for
    // the tip, hand or hole tag must not find it again.
    node->setTag(zq::teach::kLeavingTag);
    // A negative action means there is no leaving animation, so the node is simply removed, now or
    // from the main queue.
    if (action >= 0) {
        zq::teach::dismiss(node, action);
        return;
    }
    if (atOnce)
        node->removeFromParent();
    else
        removeSoon(node);
}

eng::Node* buildTip(const Step& s) {
    const std::string text = s.text(s.slots.tip);
    if (!s.on(s.slots.showTip) || text.empty())
        return nullptr;
    // One slot serves two ends: the width wraps the text, and the origin is the box's offset from
    // the middle of the screen. On a 720 x 1280 screen an origin of (0, 200) puts the box at (360,
    // 840).
    const eng::Rect place = s.rect(s.slots.tipRect);
    auto* rich = zq::RichText::create();
    const float size = s.decimal(s.slots.tipSize);
    rich->setFontFace(kTipFont);
    rich->setFontSize(size > 0 ? size : kTipTextSize);
    rich->setFontColor(kTipColour);
    rich->setWrapWidth(std::max(0.0f, place.size.width));
    rich->setAnchorPoint({0.5f, 0.5f});
    zq::UIRichTextSimple::addAniPlayerTagDescription(rich);
    rich->initWithXML(text);
    rich->setPosition(s.vec2(s.slots.tipAt));
    rich->setCascadeColorEnabled(true);
    rich->setCascadeOpacityEnabled(true);

    auto* box = eng::Node::create();
    box->setCascadeColorEnabled(true);
    box->setCascadeOpacityEnabled(true);
    const std::vector<int> animation = s.animation(s.slots.tipAnimation);
    // The slot holds an animation id and an index; any other count, or a negative value, means no
    // animation.
    if (animation.size() == 2 && animation[0] >= 0 && animation[1] >= 0) {
        auto* holder = eng::Node::create();
        const std::string& file = zq::UIManager::getInstance().getAniFileNameByUIAniID(animation[0]);
        if (auto* player = zq::AniPlayer::create(file, animation[1]))
            holder->addChild(player);
        box->addChild(holder, -1);
        zq::teach::runStepAction(holder, s.action(s.slots.fingerShow));
    }
    if (const std::string file = s.text(s.slots.background); !file.empty()) {
        const eng::Vec2 origin = s.vec2(s.slots.insetOrigin), inset = s.vec2(s.slots.insetSize);
        const eng::Rect caps =
            origin.x != 0 && origin.y != 0 ? eng::Rect(origin.x, origin.y, inset.x, inset.y) : eng::Rect();
        if (auto* back = eng::Scale9Sprite::create(file, caps)) {
            const eng::Vec2 margin = s.vec2(s.slots.margin);
            // The size is known only once the text has been set, so the background comes after
            // initWithXML(). Text of 300 x 80 with a margin of (20, 15) gives 340 x 110.
            const eng::Size real = rich->getRealSize();
            back->setContentSize({real.width + 2 * margin.x, real.height + 2 * margin.y});
            box->addChild(back, -1);
        }
    }
    box->addChild(rich);
    if (const std::string file = s.text(s.slots.skip); !file.empty()) {
        if (auto* skip = eng::Sprite::create(file)) {
            // skipIfHit() finds the button by this name under the tip box, so it has to stay a
            // direct child of the box.
            skip->setName(kSkipName);
            skip->setPosition(s.vec2(s.slots.skipAt));
            box->addChild(skip);
        }
    }
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    box->setTag(zq::teach::kTipTag);
    box->setPosition({visible.width / 2 + place.origin.x, visible.height / 2 + place.origin.y});
    s.layer->addChild(box);
    zq::teach::runStepAction(box, s.action(s.slots.tipShow));
    return box;
}

} // namespace

int Step::integer(int slot) const {
    return data().getTeachIntDataBy(teach, step, slot);
}
int Step::action(int slot) const {
    return data().getTeachActionDataBy(teach, step, slot);
}
float Step::decimal(int slot) const {
    return data().getTeachFloatDataBy(teach, step, slot);
}
std::string Step::text(int slot) const {
    return data().getTeachStringDataBy(teach, step, slot);
}
eng::Rect Step::rect(int slot) const {
    return data().getTeachRectDataBy(teach, step, slot);
}
eng::Vec2 Step::vec2(int slot) const {
    return data().getTeachVec2DataBy(teach, step, slot);
}
std::vector<int> Step::animation(int slot) const {
    return data().getTeachAniDataBy(teach, step, slot);
}
// A switch slot is a list whose first entry is 1 for on; an empty list counts as off.
bool Step::on(int slot) const {
    const std::vector<int> list = data().getTeachListDataBy(teach, step, slot);
    return !list.empty() && list[0] == 1;
}

// Cells are written x_y and parted by commas. Empty parts are dropped and a missing y reads as 0,
// so "3_4,,7" gives (3, 4) and (7, 0).
std::vector<Cell> parseCells(const std::string& text) {
    std::vector<Cell> cells;
    std::size_t from = 0;
    while (from <= text.size()) {
        std::size_t end = text.find(',', from);
        if (end == std::string::npos)
            end = text.size();
        const std::string piece = text.substr(from, end - from);
        if (!piece.empty()) {
            const std::size_t bar = piece.find('_');
            const std::string x = piece.substr(0, bar);
            const std::string y = bar == std::string::npos ? std::string() : piece.substr(bar + 1);
            cells.emplace_back(readInt(x), readInt(y));
        }
        from = end + 1;
    }
    return cells;
}

float cellSide() {
    const auto& hooks = boardTeachHooks();
    const float scale = hooks.boardScale ? hooks.boardScale() : 1.0f;
    // The side shrinks as the scale grows: a scale of 2 gives half of kCellUnits. A scale of zero
    // or less falls back to the full side, which also avoids a division by zero.
    return scale > 0 ? kCellUnits / scale : kCellUnits;
}

eng::Vec2 cellPosition(const Cell& cell) {
    const auto& hooks = boardTeachHooks();
    return hooks.cellPosition ? hooks.cellPosition(cell.first, cell.second) : eng::Vec2();
}

Cell cellAt(eng::Vec2 point) {
    const auto& hooks = boardTeachHooks();
    return hooks.cellAt ? hooks.cellAt(point) : Cell{-1, -1};
}

eng::Rect squareAround(eng::Vec2 centre) {
    const float side = cellSide();
    return {centre.x - side / 2, centre.y - side / 2, side, side};
}

zq::UIBase* findElement(const Step& s) {
    std::string form = s.text(s.slots.form);
    // The alias stands for whichever battle form LevelManager names at the moment, so the tutorial
    // data need not know it.
    if (form == kHudFormAlias)
        form = LevelManager::getBattleUI();
    auto& ui = zq::UIManager::getInstance();
    zq::UIBase* root = ui.getFormByName(form, 0);
    // Ordinary forms are searched before pop-ups, so a form open as both is found as the ordinary
    // one.
    if (!root)
        root = ui.getPopUpForm(form);
    return root ? root->getChildByName(s.text(s.slots.target)) : nullptr;
}

eng::Rect elementRect(zq::UIBase* element) {
    if (!element)
        return {};
    const eng::Size size = element->getLayoutRect().size;
    const eng::Vec2 at = element->getWorldPosition();
    // The world position is taken as the element's middle: at (100, 100) with a size of 80 x 40
    // the rectangle starts at (60, 80).
    return {at.x - size.width / 2, at.y - size.height / 2, size.width, size.height};
}

eng::Node* build(const Step& s, const std::vector<eng::Rect>& holes, eng::Vec2 fingerAt) {
    zq::UITeachLayerBase* layer = s.layer;
    layer->setTouchCallBackLocked(true);
    layer->getClippingNode()->setAlphaThreshold(s.decimal(s.slots.threshold));
    // Holes are made only along with the mask; with the mask off the list is ignored, while the
    // tip and the finger still appear.
    if (s.on(s.slots.mask)) {
        zq::teach::findOrCreateMask(layer, s.integer(s.slots.opacity));
        for (const eng::Rect& hole : holes) {
            eng::Node* shape = zq::teach::addHole(layer, s.text(s.slots.hole), hole, zq::teach::kHoleTag);
            zq::teach::runStepAction(shape, s.action(s.slots.holeShow));
        }
    }
    buildTip(s);
    eng::Node* finger = zq::teach::addHand(layer, s.animation(s.slots.finger), fingerAt + s.vec2(s.slots.fingerOffset));
    zq::teach::runStepAction(finger, s.action(s.slots.fingerShow));
    return finger;
}

void dismissStep(const Step& s, bool holesAtOnce) {
    eng::Node* stencil = s.layer->getStencilNode();
    // A copy: dismissing changes the children.
    std::vector<eng::Node*> holes;
    for (eng::Node* child : stencil->getChildren()) {
        if (child->getTag() == zq::teach::kHoleTag)
            holes.push_back(child);
    }
    // Only the holes can go at once. The tip and the hand pass false, so without an animation they
    // leave through the main queue.
    for (eng::Node* hole : holes)
        dismissNode(hole, s.action(s.slots.holeHide), holesAtOnce);
    dismissNode(s.layer->getChildByTag(zq::teach::kTipTag), s.action(s.slots.tipHide), false);
    dismissNode(s.layer->getChildByTag(zq::teach::kHandTag), s.action(s.slots.fingerHide), false);
    // Asked for without waiting for the leaving animations, so old nodes may still be on the layer
    // afterwards.
    zq::teach::postNextStep();
}

// Returns true only when the touch hit the button and the tutorial was ended. A tip that is
// already leaving has lost its tag, so its button no longer reacts.
bool skipIfHit(const Step& s, eng::Vec2 point) {
    eng::Node* tip = s.layer->getChildByTag(zq::teach::kTipTag);
    eng::Node* skip = tip ? tip->getChildByName(kSkipName) : nullptr;
    if (!skip)
        return false;
    const eng::Size size = skip->getBoundingBox().size;
    const eng::Vec2 at = skip->convertToWorldSpace({0, 0});
    if (!eng::Rect(at.x, at.y, size.width, size.height).containsPoint(point))
        return false;
    const int steps = zq::TeachDataManager::getInstance().getTeachDataCountByIndex(s.teach);
    // The event is left out on the last step: of five steps, 0 to 3 report a skip and step 4 just
    // ends the tutorial.
    if (s.step < steps - 1)
        bridge::host().trackEvent(fmt::format(kSkipEvent, s.teach), kSkipEventParams);
    zq::TeachManager::getInstance().setTeachEnd();
    return true;
}

} // namespace inlevel
} // namespace zorm
