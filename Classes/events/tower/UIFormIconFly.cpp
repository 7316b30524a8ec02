/*
 * Flies an icon from the form's start element to a point given in world space, then removes the
 * form. Nothing starts by itself: the creator must call mapBtn, which builds the icon from the
 * button table, or initUI, which copies the tower's skip offer. Both lead to flyTo, and both leave
 * at once when the icon or its target cannot be had. flyTo hands everything after its set-up to a
 * single action sequence, whose last steps take down the pop-up and the icon.
 */
#include "Classes/events/tower/UIFormIconFly.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/events/tower/UIFormEvent.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"

namespace zorm {

namespace {

constexpr int kIconZ = 1000;
constexpr float kShowWait = 1.0f, kLandingAfter = 0.9f, kLandingStay = 0.8f, kFadeOut = 0.2f;
constexpr auto kTrailName = "par", kLandingName = "par2";
constexpr std::size_t kAnimationParts = 2;

// An id without an action becomes a delay of zero, so the sequence in flyTo gets no null among its
// steps and simply moves on.
eng::FiniteTimeAction* editorAction(int id) {
    eng::FiniteTimeAction* action = zq::PlimoActionDataManager::getInstance().getGameActionBy(id);
    return action ? action : eng::DelayTime::create(0);
}

// The name lets the flight find the trail again and remove it; a null node is passed on, and
// callers skip it.
eng::Node* particles(const char* group, const char* name) {
    eng::Node* node = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(group);
    if (node)
        node->setName(name);
    return node;
}

} // namespace

// From (100, 300) to (400, 100) the target lies to the right and below, so the point is (180,
// 420). With equal heights the curve bends down, and with equal x it bends right.
eng::Vec2 UIFormIconFly::controlPoint(eng::Vec2 start, eng::Vec2 target) {
    const float across = target.x < start.x ? -kBendAcross : kBendAcross;
    // The engine's y is up: a start above the target bends the curve further up.
    const float up = start.y > target.y ? kBendUp : -kBendUp;
    return start + eng::Vec2(across, up);
}

void UIFormIconFly::leave() {
    zq::UIManager::getInstance().removePopUpFormByName(kForm);
}

void UIFormIconFly::mapBtn(eng::Node* target, int kind) {
    auto* table = RunDataManager::getInstance().getRunData<RDMapIconBtnData>(RunDataManager::MAP_ICON_BTN);
    const IconBtnInfo* info = table ? table->getIconBtnInfo(kind) : nullptr;
    zq::AniPlayer* icon = nullptr;
    // The animation needs exactly two numbers; an entry of another length counts as having no
    // icon, and the pop-up leaves.
    if (info && info->anim0.size() == kAnimationParts)
        icon = zq::AniPlayer::create(zq::AnimationID(info->anim0[0], info->anim0[1]));
    if (!target || !icon) {
        leave();
        return;
    }
    setText(kTitle, info->title);
    iconFly(icon, target);
}

void UIFormIconFly::initUI() {
    show(kTowerCaption);
    hide(kTitle);
    auto* tower = zq::UIManager::getInstance().getFormByNameTo<UIFormEvent>(UIFormEvent::kForm);
    // Builds a second offer from the tower's layout, so the live one stays in place and only
    // supplies the target position.
    zq::UIBase* copy =
        zq::UIManager::getInstance().createUIControlByName(UIFormEvent::kForm, UIFormEvent::kSkipOffer, true);
    if (!tower || !copy) {
        leave();
        return;
    }
    copy->setVisible(true);
    flyTo(copy, tower->getAdPosition());
}

void UIFormIconFly::iconFly(eng::Node* icon, eng::Node* target) {
    flyTo(icon, target->convertToWorldSpace(eng::Vec2(0, 0)));
}

void UIFormIconFly::flyTo(eng::Node* icon, eng::Vec2 worldTarget) {
    zq::UIBase* start = element(kStart);
    // Elements and the icons of the map's buttons both have their centre at their origin.
    const eng::Vec2 from = start ? convertToNodeSpace(start->convertToWorldSpace(eng::Vec2(0, 0))) : eng::Vec2(0, 0);
    const eng::Vec2 to = convertToNodeSpace(worldTarget);
    icon->setPosition(from);
    icon->setVisible(true);
    // The icon starts at scale 0 and nothing in this method enlarges it; that is left to the
    // editor's fly-in action.
    icon->setScale(0);
    addChild(icon, kIconZ);
    if (eng::Node* trail = particles(kTrail, kTrailName))
        icon->addChild(trail);
    // The same point serves as both control points, so the path is pulled towards it without
    // reaching it: for (100, 300) to (400, 100) with the bend at (180, 420), the middle of the
    // curve is (197.5, 365).
    const eng::Vec2 bend = controlPoint(from, to);
    eng::BezierConfig curve{bend, bend, to};
    // Runs 0.9 seconds into the flight stage, 0.1 after the 0.8-second curve has arrived. The
    // 0.8-second stay behind it holds that stage open for 1.7 seconds at least, so the burst plays
    // before the fade begins.
    auto land = [icon] {
        if (eng::Node* landing = particles(kLanding, kLandingName))
            icon->addChild(landing);
    };
    // The trail goes after the one-second showing, just before the icon sets off. The pop-up is
    // removed only after the fade, as the icon is its child and would vanish with it.
    icon->runAction(eng::Sequence::create(
        {editorAction(kFlyInAction), eng::DelayTime::create(kShowWait),
         eng::CallFunc::create([icon] { icon->removeChildByName(kTrailName); }),
         eng::Spawn::create({eng::EaseIn::create(eng::BezierTo::create(kFlight, curve), 1.0f),
                             editorAction(kFlyAwayAction),
                             eng::Sequence::create({eng::DelayTime::create(kLandingAfter), eng::CallFunc::create(land),
                                                    eng::DelayTime::create(kLandingStay)})}),
         eng::FadeOut::create(kFadeOut),
         eng::CallFunc::create([] { zq::UIManager::getInstance().removePopUpFormByName(kForm); }),
         eng::RemoveSelf::create()}));
}

} // namespace zorm
