/*
 * Keeps two child nodes, on and off, and shows one of them according to the checked state and
 * display mode. A completed tap ends in `setChecked()`, the same path that calls from code take:
 * it stores the state, swaps the pictures, tells the delegate and starts the change action. While
 * that action runs `locked_` refuses new touches, whereas `touchAllowed_` also stops changes from
 * code. The pictures are watched through weak pointers, so either may be absent.
 */
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"

#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIEditorActions.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIButton.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"
#include "engine/action/Actions.h"
#include "engine/render/Sprite.h"

#include <cmath>

namespace zq {

namespace schema = ui_schema::UICheckBox;

bool UICheckBox::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    offImage_ = makeImage(in.text(schema::kOffImage));
    onImage_ = makeImage(in.text(schema::kOnImage));
    checkMode_ = in.integer(schema::kCheckMode);
    displayMode_ = in.integer(schema::kDisplayMode);
    checkAction_ = in.integer(schema::kCheck, -1);
    uncheckAction_ = in.integer(schema::kUncheck, -1);
    // Set directly rather than through `setChecked()`, so the starting state calls no delegate and
    // runs no action.
    checked_ = in.flag(schema::kChecked);
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    showImages();

    auto* listener = listenToTouches();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        // `locked_` is tested only here: a running change action blocks touches but not
        // `setChecked()` from code.
        if (!touchAllowed_ || locked_ || !widget::mayTouch(this, touch))
            return false;
        pressed_ = true;
        pressOrigin_ = convertToWorldSpace({0, 0});
        if (touchEnterCallback())
            touchEnterCallback()(this);
        return true;
    };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
        // The callbacks below may remove the box, and its members are still used after them.
        eng::Ptr<UIBase> keep(this);
        const bool wasPressed = pressed_;
        pressed_ = false;
        bool counts = true;
        if (!UIManager::getInstance().isIgnoreScrollCheck()) {
            const eng::Vec2 moved = convertToWorldSpace({0, 0}) - pressOrigin_;
            counts = std::fabs(moved.x) < UIButton::kClickSlide && std::fabs(moved.y) < UIButton::kClickSlide;
        }
        // A release off the box, or after the box slid too far, gives the cancel callback and
        // leaves the state alone.
        if (!counts || !getTouchRectInWorldTransform().containsPoint(touch->getLocation())) {
            if (touchCancelCallback())
                touchCancelCallback()(this);
            return;
        }
        // Runs before the state changes, so the end callback still sees the old `isChecked()`.
        if (wasPressed && touchEndCallback())
            touchEndCallback()(this);
        if (checkMode_ == int(CheckMode::Toggle))
            setChecked(!checked_, true, false);
        else if (checkMode_ == int(CheckMode::Radio) && !checked_)
            setChecked(true, true, false);
    };
    listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) {
        pressed_ = false;
        if (touchCancelCallback())
            touchCancelCallback()(this);
    };
    return true;
}

// Returns null for an empty name or a picture that cannot be made; the matching slot then stays
// empty.
eng::Sprite* UICheckBox::makeImage(const std::string& name) {
    if (name.empty())
        return nullptr;
    eng::Sprite* sprite = eng::Sprite::create(name);
    if (sprite)
        addChild(sprite);
    return sprite;
}

// If the player cannot be made, the old picture stays. The new node needs placing and showing at
// once, as it knows neither the box's centre nor the checked state.
void UICheckBox::setAnimationID(const AnimationID& id, int state) {
    AniPlayer* player = AniPlayer::create(id);
    if (!player)
        return;
    eng::Weak<eng::Node>& slot = state == 1 ? onImage_ : offImage_;
    if (eng::Node* old = slot.get())
        old->removeFromParent();
    player->setCascadeColorEnabled(true);
    player->setCascadeOpacityEnabled(true);
    addChild(player);
    slot = player;
    placeImages();
    showImages();
}

// The new value is not compared with the old one: setting the same state again repeats the
// delegate call and the action. `silent` holds back only the delegate, not the action.
void UICheckBox::setChecked(bool checked, bool, bool silent) {
    if (!touchAllowed_)
        return;
    checked_ = checked;
    showImages();
    if (!silent)
        checkedChangedDelegate(this, checked);
    runChangeAction(checked ? checkAction_ : uncheckAction_);
}

// Lifts the ban for one call and then puts the former value back, so a box closed to touch stays
// closed. The delegate is called while the ban is lifted.
void UICheckBox::setCheckedForce(bool checked) {
    const bool allowed = touchAllowed_;
    touchAllowed_ = true;
    setChecked(checked, false, false);
    touchAllowed_ = allowed;
}

void UICheckBox::runChangeAction(int id) {
    if (id < 0)
        return;
    // Locked only once the action is really built: an id with no action behind it would otherwise lock for good.
    eng::Weak<UICheckBox> self(this);
    runEditorAction(
        this, id,
        [self](eng::FiniteTimeAction* action) -> eng::FiniteTimeAction* {
            if (UICheckBox* box = self.get())
                box->locked_ = true;
            auto* unlock = eng::CallFunc::create([self] {
                if (UICheckBox* box = self.get())
                    box->locked_ = false;
            });
            // With no action to wait for, the unlock step runs alone; otherwise it follows the
            // action, so the box takes touches again when the action ends.
            if (!action)
                return unlock;
            return eng::Sequence::create(std::vector<eng::FiniteTimeAction*>{action, unlock});
        },
        -1);
}

void UICheckBox::showImages() {
    // The two pictures are never shown together: display mode 1 counts as on whatever the state,
    // and every other mode follows `checked_`.
    const bool on = displayMode_ == 1 || checked_;
    if (eng::Node* image = onImage_.get())
        image->setVisible(on);
    if (eng::Node* image = offImage_.get())
        image->setVisible(!on);
}

void UICheckBox::placeImages() {
    const eng::Vec2 centre = widget::contentCentre(getAnchorType(), getContentSize());
    for (eng::Node* image : {onImage_.get(), offImage_.get()})
        if (image)
            image->setPosition(centre);
}

void UICheckBox::setAnchorType(UIAnchorType type) {
    UIBase::setAnchorType(type);
    // The centre of the pictures depends on the anchor type; setting the size again is what moves
    // them.
    setContentSize(getContentSize());
}

void UICheckBox::setContentSize(const eng::Size& size) {
    UIBase::setContentSize(size);
    placeImages();
}

} // namespace zq
