/*
 * Builds one animation player from the element's layout values and keeps it centred when the box
 * is resized, re-anchored or given another animation. The box's child list holds the player and
 * `player_` only watches it, so code that uses it checks it first. The layout's file, action and
 * frame are stored apart from what is playing, which lets `reset()` return to them after a switch.
 * `onFormReadyLogic()` can then place and scale everything a second time, in the parent's space.
 */
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"

#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/WidgetSupport.h"

namespace zq {

namespace schema = ui_schema::UIAniBox;

// The sign of the frame picks the rule: -1 gives start frame 0 with Loop, 7 gives frame 7 with
// Hold.
AnimationID UIAniBox::layoutAnimation(const std::string& file, int action, int frame) {
    const int animation = SceneCommonDataManager::getInstance().getClassIDByAniFileName(file);
    if (frame < 0)
        return {animation, action, 0, true, AniPlayState::Loop};
    return {animation, action, frame, true, AniPlayState::Hold};
}

bool UIAniBox::initWith(const std::string& form, const std::string& element, const UISourceControlData& data) {
    if (!UIBase::init())
        return false;
    setUIElementName(form, element);
    applyLayoutBlock();
    widget::ControlReader in(data);
    const int animation = widget::layoutValue(this, FormDataType::AnimationId);
    layoutAction_ = widget::layoutValue(this, FormDataType::AnimationAction);
    layoutFrame_ = widget::layoutValue(this, FormDataType::AnimationFrame);
    if (animation >= 0)
        layoutFile_ = UIManager::getInstance().getAniFileNameByUIAniID(animation);
    if (!layoutFile_.empty()) {
        // `layoutFrame_` keeps its sign for `reset()`; only the player gets the clamped value, so
        // -1 starts at frame 0 and loops.
        const AniPlayState state = layoutFrame_ < 0 ? AniPlayState::Loop : AniPlayState::Hold;
        showPlayer(AniPlayer::create(layoutFile_, layoutAction_, std::max(0, layoutFrame_), true, state));
    }
    // Only the box itself reads position 8; the button and the groups keep other values there.
    if (data.controlType == schema::kType && in.flag(schema::kStartHidden) && player_)
        player_->setVisible(false);
    widget::applyPrefix(this, in, schema::kPivot, schema::kEnter, schema::kOut);
    return true;
}

// A null player leaves the old one in place, so a failed creation does not empty the box.
void UIAniBox::showPlayer(AniPlayer* player) {
    if (!player)
        return;
    if (AniPlayer* old = player_.get())
        old->removeFromParent();
    player->setCascadeColorEnabled(true);
    player->setCascadeOpacityEnabled(true);
    addChild(player);
    player_ = player;
    placePlayer();
}

// An existing player is reset in place, so pointers handed out by `getAniPlayer()` still refer to
// the one shown.
void UIAniBox::setAnimationID(const AnimationID& id) {
    if (AniPlayer* player = player_.get())
        player->resetAnimation(id);
    else
        showPlayer(AniPlayer::create(id));
}

// Leaves the stored layout values alone, so `reset()` undoes the switch. An id with no file name
// changes nothing.
void UIAniBox::setAnimationIDByEditorAniID(int uiAnimation, int action) {
    const std::string& file = UIManager::getInstance().getAniFileNameByUIAniID(uiAnimation);
    if (!file.empty())
        setAnimationID(layoutAnimation(file, action, -1));
}

void UIAniBox::reset() {
    if (!layoutFile_.empty())
        setAnimationID(layoutAnimation(layoutFile_, layoutAction_, layoutFrame_));
}

void UIAniBox::placePlayer() {
    if (AniPlayer* player = player_.get())
        player->setPosition(widget::contentCentre(getAnchorType(), getContentSize()));
}

void UIAniBox::setAnchorType(UIAnchorType type) {
    UIBase::setAnchorType(type);
    // The centre depends on the anchor type, so setting the same size again moves the player to
    // its new place.
    setContentSize(getContentSize());
}

void UIAniBox::setContentSize(const eng::Size& size) {
    UIBase::setContentSize(size);
    placePlayer();
}

void UIAniBox::onFormReadyLogic() {
    // Modes 1 to 3 place the box again: 1 keeps its content size, 2 and 3 also take the new size
    // and the player scales.
    const int mode = widget::layoutValue(this, FormDataType::LayoutFlag);
    if (mode < 1 || mode > 3)
        return;
    auto& ui = UIManager::getInstance();
    const eng::Size kept = getContentSize();
    auto value = [&](FormDataType t) { return float(widget::layoutValue(this, t)); };
    // Scaled values lose their fraction: 25 at a layout scale of 1.5 is 37.5 and becomes 37.
    const float x = float(int(value(FormDataType::X) * ui.getLayoutScaleX()));
    const float y = float(int(value(FormDataType::Y) * ui.getLayoutScaleY()));
    const float w = float(int(value(FormDataType::Width) * ui.getLayoutScaleX()));
    const float h = float(int(value(FormDataType::Height) * ui.getLayoutScaleY()));
    setLayoutRect(eng::Rect(x, y, w, h));
    eng::Vec2 centre(x + w / 2, screenY(y + h / 2));
    // Positions are relative to the parent, so the screen centre is converted first; without a
    // parent it is used as it is.
    if (getParent())
        centre = getParent()->convertToNodeSpace(centre);
    setPosition(centre);
    setOriginalPosition(centre);
    if (mode == 1) {
        setContentSize(kept);
        return;
    }
    setContentSize({w, h});
    AniPlayer* player = player_.get();
    if (!player)
        return;
    // The scales are percentages, multiplied by the layout scale before the test for 100: 150 at
    // 0.5 gives 75, a scale of 0.75. A result of 100 leaves the player's scale untouched.
    const float sx = float(int(value(FormDataType::PlayerScaleX) * ui.getLayoutScaleX()));
    const float sy = float(int(value(FormDataType::PlayerScaleY) * ui.getLayoutScaleY()));
    if (sx != 100)
        player->setScaleX(sx / 100);
    if (sy != 100)
        player->setScaleY(sy / 100);
}

eng::ShaderState* UIAniBox::getBaseGLProgramState() {
    AniPlayer* player = player_.get();
    return player && player->getPlayer() ? player->getPlayer()->getBaseGLProgramState() : nullptr;
}

} // namespace zq
