// Reward flights, the coin-purchase effect, merging and granting rewards, and the shared reward pop-up.

#include "Classes/common/CommonTools.h"
#include "Classes/common/TitleNode.h"

#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/base/GlobleConfig.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdio>

namespace zorm {

namespace {

constexpr const char* kCountFont = "fonts/san.ttf";
constexpr float kCountFontSize = 60.0f;
constexpr float kCountLabelY = -60.0f;
// Item icons shrink to half their size on the way, while coins end at full scale.
constexpr float kFlightEndScale = 0.5f;
constexpr float kCoinFlightEndScale = 1.0f;
// Negative, so the trail is drawn behind the icon it is attached to.
constexpr int kTrailZ = -1;

// The icon of an item: its first animation key, or its second for a limited copy. Null when the table or the
// animation is missing.
zq::AniPlayer* itemIcon(ItemType item, bool limited) {
    const auto* items = RunDataManager::getInstance().getRunData<RDItemData>(RunDataManager::ITEM);
    const Item* row = items ? items->getItemByType(item) : nullptr;
    if (!row)
        return nullptr;
    // The first two numbers of the key are the animation and the action. A key that is too short
    // or has a negative number in either place counts as no icon.
    const std::vector<int>& key = limited ? row->limitedAnim : row->flyAnim;
    if (key.size() < 2 || key[0] < 0 || key[1] < 0)
        return nullptr;
    return zq::AniPlayer::create(zq::AnimationID(key[0], key[1]));
}

// The icon, or an invisible stand-in that flies the same path so that its callbacks still run.
eng::Node* iconOrStandIn(eng::Node* icon) {
    return icon ? icon : eng::Node::create();
}

// A particle that cannot be made leaves the node without a trail, and the flight goes on.
void addTrail(eng::Node* node, const std::string& particle) {
    if (auto* group = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(particle)) {
        group->setPosition({0, 0});
        node->addChild(group, kTrailZ);
    }
}

void playSound(const char* path) {
    auto& sound = zq::SoundManager::getInstance();
    sound.playSound(path, false, sound.getSoundVolume(), nullptr);
}

eng::FiniteTimeAction* arcTo(float duration, eng::Vec2 start, eng::Vec2 target) {
    // One point serves as both control points of the curve, so the whole arc is shaped by
    // arcControl.
    const eng::Vec2 control = CommonTools::arcControl(start, target);
    return eng::EaseSineOut::create(eng::BezierTo::create(duration, {control, control, target}));
}

} // namespace

// Goes through world space, so the element may sit at any depth under another parent. A null
// carrier or element gives the origin, which flyItem and flyAni rely on for names that are not
// found.
eng::Vec2 CommonTools::positionIn(eng::Node* carrier, zq::UIBase* element) {
    if (!carrier || !element)
        return {0, 0};
    return carrier->convertToNodeSpace(element->convertToWorldSpace({0, 0}));
}

// Only the height depends on the direction; x is midway. From (0, 0) to (200, 300) the control
// point is (100, -100), and to (200, -300) it is (100, 100). Equal heights bend up.
eng::Vec2 CommonTools::arcControl(eng::Vec2 start, eng::Vec2 target) {
    // The arc bends away from where it is going first: down when the target is above, up otherwise.
    const float y = target.y > start.y ? start.y - kArcBend : start.y + kArcBend;
    return {(start.x + target.x) / 2, y};
}

// Flies a single icon whatever the count is; the count appears only as the label of the one item
// that flies straight.
void CommonTools::flyItem(ItemType item, int count, zq::UIBase* form, const std::string& from, const std::string& to,
                          Fn done, bool limited, eng::Vec2 offset) {
    zq::AniPlayer* player = itemIcon(item, limited);
    eng::Node* icon = iconOrStandIn(player);
    if (player)
        addTrail(icon, kIconParticle);
    eng::Vec2 start, target;
    if (form) {
        zq::UIBase* source = form->getChildByName(from);
        // The offset applies to a source that was found. A missing one starts the flight at the
        // form's origin without it.
        start = source ? positionIn(form, source) + offset : eng::Vec2{0, 0};
        target = positionIn(form, form->getChildByName(to));
    }
    icon->setPosition(start);
    const bool straight = item == ItemType_None7;
    if (straight && player) {
        char text[32];
        std::snprintf(text, sizeof text, "x %d", count);
        if (auto* label = eng::Label::createWithTTF(text, kCountFont, kCountFontSize)) {
            label->setColor(eng::Rgb{255, 0, 0});
            label->setPosition({0, kCountLabelY});
            icon->addChild(label);
        }
    }
    if (form)
        form->addChild(icon, kFlightZ);
    eng::FiniteTimeAction* move =
        straight
            ? static_cast<eng::FiniteTimeAction*>(eng::EaseSineOut::create(eng::MoveTo::create(kIconFlight, target)))
            : arcTo(kIconFlight, start, target);
    // Moving and shrinking run side by side for the same 0.85 seconds. Then done runs, and the
    // icon is removed after it, so it is still a child of the form during the callback.
    icon->runAction(eng::Sequence::create(eng::Spawn::create(move, eng::ScaleTo::create(kIconFlight, kFlightEndScale)),
                                          eng::CallFunc::create([done = std::move(done)] {
                                              if (done)
                                                  done();
                                          }),
                                          eng::RemoveSelf::create()));
}

void CommonTools::flyItem(const RewardInfo& reward, zq::UIBase* form, const std::string& from, const std::string& to,
                          Fn first, Fn last, Fn firstArrived, eng::Vec2 offset, bool single, Fn each) {
    // The form is needed for the two lookups. A name that is not found becomes a null element,
    // which the overload below turns away.
    if (!form)
        return;
    flyItem(reward, form, form->getChildByName(from), form->getChildByName(to), std::move(first), std::move(last),
            std::move(firstArrived), offset, single, std::move(each));
}

void CommonTools::flyItem(const RewardInfo& reward, zq::UIBase* form, zq::UIBase* from, zq::UIBase* to, Fn first,
                          Fn last, Fn firstArrived, eng::Vec2 offset, bool single, Fn each) {
    // Without a form and both ends there is no flight, and none of the callbacks run.
    if (!form || !from || !to)
        return;
    // A reward of 25 sends 10 icons, one of 3 sends 3, and single sends at most 1. A count of zero
    // or less sends none, so no callback runs either.
    const int n = std::min(reward.num, single ? 1 : kMaxFlyingIcons);
    const bool coins = reward.item == ItemType_Gold;
    const eng::Vec2 start = positionIn(form, from) + offset;
    const eng::Vec2 target = positionIn(form, to);
    for (int i = 0; i < n; ++i) {
        zq::AniPlayer* player = coins ? zq::AniPlayer::create(kCoinIconFile, 0) : itemIcon(reward.item, reward.limited);
        eng::Node* icon = iconOrStandIn(player);
        if (player)
            addTrail(icon, kIconParticle);
        icon->setPosition(start);
        form->addChild(icon, kFlightZ);
        // The icons are all placed at the start at once, so those waiting for their turn are kept
        // invisible until their fade-in.
        icon->setOpacity(0);

        // What runs as this icon leaves: icon 0 opens with first, the last icon closes with last.
        std::vector<Fn> onExit;
        if (i == 0)
            onExit.push_back(first);
        // Added between the other two, so when a single icon flies the order is first, each, last.
        onExit.push_back(each);
        if (i == n - 1)
            onExit.push_back(last);
        // Tied to the icon's exit, not to a step of its action. In a completed flight that exit
        // comes from the final RemoveSelf, after the arrival step, so for icon 0 firstArrived runs
        // before first.
        icon->setOnExitCallback([onExit = std::move(onExit)] {
            for (const Fn& fn : onExit) {
                if (fn)
                    fn();
            }
        });
        // The later icons get an empty function: they still play the landing sound but report
        // nothing.
        Fn arrived = i == 0 ? firstArrived : Fn{};
        // Each icon waits 0.1 seconds longer than the one before, fades in for 0.1 and flies for
        // 0.85. Icon 0 lands after about 0.95 seconds and icon 9 after 1.85, which keeps the last
        // callback behind the other icons' exits.
        icon->runAction(eng::Sequence::create(
            eng::DelayTime::create(static_cast<float>(i) * kIconStagger), eng::FadeIn::create(kIconStagger),
            eng::Spawn::create(arcTo(kIconFlight, start, target),
                               eng::ScaleTo::create(kIconFlight, coins ? kCoinFlightEndScale : kFlightEndScale)),
            eng::CallFunc::create([arrived = std::move(arrived)] {
                playSound(kLandingSound);
                if (arrived)
                    arrived();
            }),
            eng::RemoveSelf::create()));
    }
}

// Flies the caller's own node instead of making an icon, and removes it from its parent at the
// end. With a null carrier it returns without running done.
void CommonTools::flyAni(eng::Node* carrier, zq::UIBase* form, const std::string& from, const std::string& to,
                         const std::string& particle, Fn done) {
    if (!carrier)
        return;
    addTrail(carrier, particle);
    eng::Vec2 start, target;
    if (form) {
        // An end that is not found counts as the form's origin, so the flight still takes place
        // and done still follows it.
        start = positionIn(form, form->getChildByName(from));
        target = positionIn(form, form->getChildByName(to));
        // Set in the form's space, since the carrier becomes the form's child on the next step.
        carrier->setPosition(start);
        form->addChild(carrier, kFlightZ);
    }
    carrier->runAction(eng::Sequence::create(
        eng::Spawn::create(arcTo(kNodeFlight, start, target), eng::ScaleTo::create(kNodeFlight, kFlightEndScale)),
        eng::CallFunc::create([done = std::move(done)] {
            if (done)
                done();
        }),
        eng::RemoveSelf::create()));
}

void CommonTools::getCoinEffect(bool diamond) {
    // Played before the checks, so the purchase is heard even when the particle or the running
    // scene is missing.
    playSound(kBuyCoinSound);
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    auto* group = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(diamond ? kDiamondParticle
                                                                                                 : kCoinParticle);
    if (!group || !scene)
        return;
    // The middle of the design width at height 0, in the scene's own coordinates.
    group->setPosition({zq::GlobleConfig::getInstance().getDesignResolutionSize().width / 2, 0});
    scene->addChild(group, kFlightZ);
}

// For example, 5 gold, 1 limited gold and 3 gold become 8 gold and 1 limited gold. The input list
// is left as it was.
std::vector<RewardInfo> CommonTools::saveReward(const std::vector<RewardInfo>& rewards, bool grant) {
    std::vector<RewardInfo> merged;
    for (const RewardInfo& reward : rewards) {
        auto same = std::find_if(merged.begin(), merged.end(), [&](const RewardInfo& entry) {
            return entry.item == reward.item && entry.limited == reward.limited;
        });
        if (same != merged.end())
            same->num += reward.num;
        else
            merged.push_back(reward);
    }
    // Granting works on the merged list, so setHaving is called once for each item and limited
    // flag, with the summed amount.
    if (grant) {
        TitleNode::setAllMoneyNodeRefresh(true);
        for (const RewardInfo& entry : merged)
            GameData::getInstance().setHaving(entry);
    }
    return merged;
}

zq::UIBase* CommonTools::showAward(const std::vector<RewardInfo>& rewards, bool twice, bool offerDouble, bool third,
                                   FromUIName from, Fn onClose, bool playAnimation, bool grant) {
    // An empty list opens nothing and grants nothing, and onClose is not kept.
    if (rewards.empty())
        return nullptr;
    // The grant comes before the pop-up is opened. If the form then cannot be made, null is
    // returned although the rewards were given, so a caller must not take null as a reason to
    // grant them again.
    const std::vector<RewardInfo> merged = saveReward(rewards, grant);
    zq::UIBase* form = zq::UIManager::getInstance().popUpFormByName(RewardPopup::kFormName, false);
    if (!form)
        return nullptr;
    if (auto* popup = dynamic_cast<RewardPopup*>(form)) {
        // The animated form takes just the merged list: twice, offerDouble, third and from have no
        // effect when playAnimation is set.
        if (playAnimation)
            popup->initWithPlayAnimation(merged, false, false);
        else
            popup->initWithRewardData(merged, twice, offerDouble, third, from);
    }
    // Added to the form's exit handlers with += rather than assigned in their place. When no form
    // was opened this point is not reached, so onClose does not run.
    if (onClose)
        form->onExitDelegate += [onClose = std::move(onClose)](zq::UIBase*) { onClose(); };
    return form;
}

} // namespace zorm
