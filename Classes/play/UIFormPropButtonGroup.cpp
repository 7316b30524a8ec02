/*
 * Builds a booster's button from a shared layout control and keeps its parts in step with the
 * player's count, the one-hour copies and the state given to changeState. changeState decides
 * which parts show in each state; refreshUIState redraws the numbers and badges, but only while
 * the state is Open. A timer updates the copies' clock each second and asks for a redraw when they
 * run out. Taps end in clickPropBtn, which either shows the unlock tip or hands the booster to the
 * gameplay layer.
 */
#include "Classes/play/UIFormPropButtonGroup.h"

#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/GuideManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Missing.h"

#include <algorithm>
#include <fmt/format.h>

namespace zorm {

namespace {

constexpr auto kTimer = "updateTimeLimitProp";
constexpr auto kUnlockTip = "or38", kUnlockTipLabel = "tb24";
// Tag of the tip's fade sequence, by which a tap on another locked booster finds and stops the one
// still running.
constexpr int kUnlockTipAction = 1;
constexpr float kTipIn = 0.2f, kTipStay = 1.5f, kTipOut = 0.3f;
// updateTimeLimitProp compares its formatted text with this to notice that a copy has run out, so
// it must match what the time format gives for zero seconds.
constexpr auto kZeroTime = "00:00";

// A missing element or one that is not a label is passed over, as the cast then gives null.
void setLabel(zq::UIBase* element, const std::string& text) {
    if (auto* label = dynamic_cast<zq::UILabelBase*>(element))
        label->setString(text);
}

void show(zq::UIBase* element, bool on) {
    if (element)
        element->setVisible(on);
}

const Prop* propRecord(GamePropsType type) {
    auto* props = RunDataManager::getInstance().getRunData<RDPropData>(RunDataManager::PROP);
    return props ? props->getPropByType(type) : nullptr;
}

} // namespace

// The button is autoreleased, so the caller keeps it by adding it to a parent. One that fails to
// build is deleted here, before it ever reaches the pool.
UIFormPropButtonGroup* UIFormPropButtonGroup::create(GamePropsType type) {
    auto* button = new UIFormPropButtonGroup();
    if (button->initWith(type)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool UIFormPropButtonGroup::initWith(GamePropsType type) {
    if (!UIBase::init())
        return false;
    control_ = zq::UIManager::getInstance().createUIControlByName(kForm, kControl, true);
    if (!control_) {
        eng::missing::note(std::string(kForm) + "/" + kControl);
        return false;
    }
    // Cascading makes the opacity of 0 reach the control's child parts too, so the whole button
    // starts transparent before its enter action runs.
    control_->setCascadeOpacityEnabled(true);
    control_->setOpacity(0);
    addChild(control_);
    control_->runEnterAction();
    type_ = type;
    initUI();
    return true;
}

// Turns an existing button over to another booster: the control stays and only the type and what
// depends on it are set up again. The argument is a booster type, not a level id.
void UIFormPropButtonGroup::initWithLevelId(GamePropsType type) {
    type_ = type;
    initUI();
}

// Gives null for a part the layout lacks, so callers test the result or pass it to the helpers
// that accept null.
zq::UIBase* UIFormPropButtonGroup::part(const char* name) const {
    return control_ ? control_->findChildByName(kForm, name) : nullptr;
}

bool UIFormPropButtonGroup::teaching() const {
    return GuideManager::getInstance()->isTeachingItem(type_);
}

int UIFormPropButtonGroup::copies() const {
    return int(GameData::getInstance().getTimeLimitPropByType(type_).size());
}

void UIFormPropButtonGroup::initUI() {
    auto& ui = zq::UIManager::getInstance();
    // initUI runs again for each new type, so the old registration goes first; otherwise one
    // control would hold several refresh callbacks.
    ui.removeUIRefreshByNameFunction(control_);
    ui.registerUIRefreshFunctionWithName(kRefresh, control_, [this] { refreshUIState(); });
    refreshUIState();
    for (const char* name : {kUseButton, kBuyButton}) {
        if (zq::UIBase* button = part(name))
            button->setTouchEndCallback([this](zq::UIBase*) { clickPropBtn(); });
    }
    // The shelf shows the booster's own picture: the item the booster is granted as.
    auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    // The picture is reached in steps, from booster record to item to animation id; if one is
    // missing, the icon keeps what it had.
    const Prop* prop = propRecord(type_);
    const Item* item = prop && items ? items->getItemByType(prop->itemType) : nullptr;
    if (auto id = item ? PlayEffectLogic::animationOf(item->displayAnim) : std::nullopt)
        CommonTools::getInstance().changeAnimation(part(kIcon), *id);
    unschedule(kTimer);
    schedule([this](float) { updateTimeLimitProp(); }, 1.0f, kTimer);
    // The first tick comes a second later, so the clock is filled in now.
    updateTimeLimitProp();
}

// Copies take precedence over the plain count. With 3 boosters and no copies the count badge shows
// 3; with 3 boosters and 2 copies only the copies badge and its time show, reading 2; with
// neither, the buy button shows. While this booster is being taught, both the count badge and the
// buy button stay hidden.
void UIFormPropButtonGroup::refreshUIState() {
    if (state_ != PropBtnState::Open)
        return;
    const int count = GameData::getInstance().getProp(type_);
    const int owned = copies();
    const bool taught = teaching();
    show(part(kCountBadge), count > 0 && owned == 0 && !taught);
    setLabel(part(kCountLabel), std::to_string(count));
    show(part(kCopiesBadge), owned > 0);
    show(part(kCopiesTime), owned > 0);
    setLabel(part(kCopiesLabel), std::to_string(owned));
    show(part(kBuyButton), count < 1 && owned == 0 && !taught);
}

void UIFormPropButtonGroup::changeState(PropBtnState state) {
    state_ = state;
    const int count = GameData::getInstance().getProp(type_);
    const int owned = copies();
    const bool open = state == PropBtnState::Open;
    show(part(kCountBadge), open && owned == 0 && count > 0 && !teaching());
    show(part(kCopiesBadge), open && owned > 0);
    show(part(kCopiesTime), open && owned > 0);
    show(part(kIcon), state != PropBtnState::Locked);
    if (zq::UIBase* lock = part(kLock)) {
        lock->setVisible(state == PropBtnState::Locked);
        // The lock's animation action is chosen by the booster type's number, so each type needs
        // its action in that animation.
        if (state == PropBtnState::Locked)
            CommonTools::getInstance().changeAniAction(lock, int(type_), false);
    }
    show(part(kHighlight), state == PropBtnState::Taught || int(state) == 3);
    if (zq::UIBase* buy = part(kBuyButton)) {
        // Only an open booster offers to buy; the count decides whether the plus shows.
        buy->setVisible(open && count < 1 && owned == 0 && !teaching());
        buy->setEnableUserTouch(open);
    }
}

// A copy bought at 1000 has min(1000 - 1000 + 3600, 3600) = 3600 seconds left at 1000 and reads "1
// h"; at 1600 it has 3000, which goes to formatTime. A clock set back before the purchase is
// capped at the full hour, and an expired copy is held at 0.
std::string UIFormPropButtonGroup::copyTimeText(int first, int now) {
    const int left = std::min(first - now + kCopySeconds, kCopySeconds);
    if (left == kCopySeconds)
        return fmt::format("{} h", 1);
    return TimeSystem::formatTime(std::max(left, 0), false, false, false, false, false);
}

void UIFormPropButtonGroup::updateTimeLimitProp() {
    const auto& times = GameData::getInstance().getTimeLimitPropByType(type_);
    zq::UIBase* holder = part(kCopiesTime);
    // Asking for a redraw only while the time is still on show keeps an empty booster from being
    // redrawn every second: the redraw hides the holder, and the next tick finds it hidden.
    const bool holderShown = holder && holder->isVisible();
    if (times.empty()) {
        setLabel(part(kTimeLabel), kZeroTime);
        if (holderShown)
            refreshUIState();
        return;
    }
    // The front entry is taken as the oldest copy, so the list must stay in order of purchase.
    const std::string text = copyTimeText(times.front(), int(eng::clock::now()));
    setLabel(part(kTimeLabel), text);
    if (text == kZeroTime && holderShown)
        refreshUIState();
}

void UIFormPropButtonGroup::showBoundlessTips() {
    if (zq::UIBase* glow = part(kHighlight)) {
        glow->setVisible(true);
        glow->runEnterAction();
    }
}

void UIFormPropButtonGroup::hideForSkipSettle() {
    setVisible(false);
    for (const char* name : {kUseButton, kBuyButton}) {
        if (zq::UIBase* button = part(name))
            button->setEnableUserTouch(false);
    }
}

void UIFormPropButtonGroup::setTouchable(bool on) {
    if (zq::UIBase* use = part(kUseButton))
        use->setEnableUserTouch(on);
    if (zq::UIBase* buy = part(kBuyButton))
        buy->setEnableUserTouch(on && state_ == PropBtnState::Open);
}

void UIFormPropButtonGroup::clickPropBtn() {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* c = layer ? layer->controller() : nullptr;
    // Taps count only while the board is settled and the level is not finished.
    if (!c || !c->settled || c->finished)
        return;
    if (state_ == PropBtnState::Locked) {
        // The unlock tip stays away while a tutorial step is active or this booster is being
        // taught, so it does not cover the lesson.
        if (zq::TeachManager::getInstance().getCurrentTeachIndex() == -1 && !teaching())
            showUnlockTips();
        return;
    }
    auto* hud = dynamic_cast<UIFormGame*>(layer->hud());
    if (!hud || hud->isBoosterOpened() || layer->boardBusy())
        return;
    hud->clearPromptAni();
    // The HUD's flag takes the layer's answer, so a booster the layer did not open leaves the
    // others usable.
    hud->setBoosterOpened(layer->onClickPropsBtn(type_));
}

void UIFormPropButtonGroup::showUnlockTips() {
    auto* hud = GamePlayLayer::_instance ? dynamic_cast<UIFormGame*>(GamePlayLayer::_instance->hud()) : nullptr;
    zq::UIBase* tip = hud ? hud->element(kUnlockTip) : nullptr;
    // The tag holds the booster the tip was last shown for. Tapping the same one again lets the
    // tip finish, while another booster takes it over at once.
    if (!tip || (tip->isVisible() && tip->getTag() == int(type_)))
        return;
    tip->setTag(int(type_));
    tip->stopActionByTag(kUnlockTipAction);
    // The button and the tip have different parents, so the button's origin goes through world
    // space into the tip's parent, then 90 units up.
    if (eng::Node* parent = tip->getParent())
        tip->setPosition(parent->convertToNodeSpace(convertToWorldSpace(eng::Vec2(0, 0))) + eng::Vec2(0, 90));
    tip->setCascadeOpacityEnabled(true);
    tip->setOpacity(0);
    tip->setVisible(true);
    if (const Prop* prop = propRecord(type_))
        hud->setText(kUnlockTipLabel, prop->unlockText);
    // The run takes 0.2 + 1.5 + 0.3 = 2 seconds. The closing Hide matters: without it the tip
    // would stay visible at zero opacity and the check above would refuse the same booster from
    // then on.
    auto* run = eng::Sequence::create({eng::FadeIn::create(kTipIn), eng::DelayTime::create(kTipStay),
                                       eng::FadeOut::create(kTipOut), eng::Hide::create()});
    run->setTag(kUnlockTipAction);
    tip->runAction(run);
}

} // namespace zorm
