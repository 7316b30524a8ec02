// The HUD's refreshes: the score arc and its stars, the moves, the goals, the mascot and the collectable marker.

#include "Classes/board/Board.h"
#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/play/BattleLayout.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/render/ProgressTimer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <fmt/format.h>

namespace {

// Redraws the battle HUD from the level controller's state, and each refresh quietly gives up when
// the form, controller or widget it needs is absent. The score arc has to be built first, because
// that step stores the star marks and the third-star score that later score refreshes compare
// against. A refresh that passes a mark sends a star particle from the last cleared cell to the
// marker. Goal items are built once into a holder and tagged by index, and later refreshes find
// them again through those tags. The mascot and the collectable marker are driven by actions that
// end in their own callbacks.
constexpr auto kArcPicture = "img/battleui_jindu.png";
constexpr auto kGoalFrame = "targets/goal_{}.png";
constexpr auto kStarParticle = "xbs_guanqia_xing";
constexpr auto kStarSound = "sounds/battle_star_get.mp3";
constexpr auto kFlyStarCheck = "checkflystar";
// Tags goal icons among their holder's children and also the delayed check-mark action. Node tags
// and action tags are looked up through different calls, so the shared number does not clash.
constexpr int kGoalSpriteTag = 123;
constexpr int kGoalSpriteZ = 5;
constexpr float kHudGoalScale = 0.7f, kTipGoalScale = 0.9f;
constexpr float kHudPairOffset = 40.0f;
constexpr float kCheckDelay = 0.7f;
constexpr float kStarWait = 0.7f, kStarFlight = 0.7f;
constexpr int kStarParticleZ = 4001;
constexpr int kCollectMarkerZ = 14;
// More moves than this, or a finished level, end the low-moves pulse.
constexpr int kLowMoves = 5;
// Mascot idle loops: relaxed with moves to spare, anxious near the end.
constexpr int kMascotRelaxed = 3, kMascotAnxious = 2;
// Radians in one degree; the arc is worked out in degrees, while std::cos and std::sin take
// radians.
constexpr float kDegrees = 3.14159265358979f / 180.0f;
// Negative, so that adding it along a marker's direction pulls the marker from the arc's rim
// towards the centre.
constexpr float kMarkerInset = -10.0f;

// Does nothing when the owner or the named child is missing, or when the child is not a label, so
// callers need not check first.
void setLabel(zq::UIBase* owner, const std::string& form, const std::string& name, const std::string& text) {
    if (!owner)
        return;
    if (auto* label = dynamic_cast<zq::UILabelBase*>(owner->findChildByName(form, name)))
        label->setFormatString(text);
}

zq::AniPlayer* playerOf(zq::UIBase* element) {
    return element ? zorm::CommonTools::getAnimation(element) : nullptr;
}

} // namespace

// Turns a score into a share of the full circle: zero lands at kArcStart degrees, the third-star
// score at kArcStart plus kArcSpan, and half that score midway between. The result is not clamped,
// so higher scores run past the end. thirdStarScore_ is the divisor and must not be zero, which
// the callers ensure.
float GamePlayLayer::scorePercent(int score) const {
    return (float(score) * kArcSpan / float(thirdStarScore_) + kArcStart) * 100.0f / 360.0f;
}

void GamePlayLayer::initScoreProgressBar() {
    zq::UIBase* form = hud();
    LevelController* c = controller();
    if (!form || !c)
        return;
    const auto& stars = c->getLevel().starScores;
    auto* holder = form->findChildByName(battle::kHudForm, battle::kScoreArcHolder);
    // Three star scores are read below and the third is a divisor, so a level lacking them gets no
    // arc. scoreBar_ is then left untouched, and updateScoreUI checks it before use.
    if (!holder || stars.size() < 3 || stars[2] <= 0)
        return;
    eng::Sprite* picture = eng::Sprite::create(kArcPicture);
    if (!picture)
        return;
    scoreBar_ = eng::ProgressTimer::create(picture);
    scoreBar_->setType(eng::ProgressTimer::Type::Radial);
    scoreBar_->setReverseDirection(true);
    scoreBar_->setAnchorPoint({0, 0});
    scoreBar_->setPercentage(kArcInitialPercent);
    // The holder's origin is its centre; the arc lies on it.
    scoreBar_->setPosition({-scoreBar_->getContentSize().width / 2, -scoreBar_->getContentSize().height / 2});
    holder->addChild(scoreBar_.get());
    // Must be set before the loop, since scorePercent divides by it.
    thirdStarScore_ = stars[2];
    const eng::Size half = scoreBar_->getContentSize() * 0.5f;
    auto& ui = zq::UIManager::getInstance();
    for (int i = 0; i < 3; ++i) {
        // Stored before the marker is created, so a star still counts towards starCount_ when its
        // marker could not be made.
        starPercent_[i] = scorePercent(stars[i]);
        zq::UIBase* marker = ui.createUIControlByName(battle::kHudForm, battle::kStarMarker);
        if (!marker)
            continue;
        // Same angle as in scorePercent, turned by 90 degrees because cos and sin measure from the
        // x axis while the arc's angles are taken from the vertical.
        const float a = (float(stars[i]) * kArcSpan / float(thirdStarScore_) + kArcStart + 90.0f) * kDegrees;
        // Centre plus radius plus inset, with the inset cut to whole units. With a half width of
        // 100 and a cosine of 0.5 this gives 100 + 50 - 5 = 145.
        const float x = half.width + half.width * std::cos(a) + std::trunc(kMarkerInset * std::cos(a));
        const float y = half.height + half.height * std::sin(a) + std::trunc(kMarkerInset * std::sin(a));
        // updateScoreProgressBar finds the marker of star i through this tag.
        marker->setTag(i);
        marker->setPosition({x, y});
        scoreBar_->addChild(marker);
    }
}

void GamePlayLayer::updateScoreUI() {
    LevelController* c = controller();
    if (!c)
        return;
    if (auto* form = dynamic_cast<zq::UICustomBase*>(hud()))
        form->setText(battle::kScoreLabel, c->score);
    // The score label above is refreshed in every case; timed levels get no arc movement, and a
    // zero score leaves the arc at its initial percentage.
    if (c->timed || !scoreBar_ || c->score == 0 || thirdStarScore_ <= 0)
        return;
    // Read before the bar is changed, because the old percentage is the lower bound for deciding
    // which stars were passed.
    const float before = scoreBar_->getPercentage();
    const float after = scorePercent(c->score);
    // The picture stops at the end of the arc, while the unclamped value goes on to the star
    // check.
    scoreBar_->setPercentage(std::min(after, kArcStart * 100.0f / 360.0f + kArcSpan * 100.0f / 360.0f));
    updateScoreProgressBar(before, after);
}

void GamePlayLayer::updateScoreProgressBar(float before, float after) {
    // Every star whose mark the score passed in this refresh flies; several can in one.
    for (int i = 0; i < 3; ++i) {
        // The old value is excluded and the new one included, so landing exactly on a mark earns
        // its star. With marks at 25, 40 and 60, a move from 20 to 45 launches stars 1 and 2.
        if (starPercent_[i] > before && starPercent_[i] <= after)
            starFly(scoreBar_ ? scoreBar_->getChildByTag(i) : nullptr, i + 1);
    }
}

void GamePlayLayer::starFly(eng::Node* marker, int stars) {
    // Recorded before any early return, so the count is right even if no flight can be shown.
    // Stars are launched in rising order, which leaves the highest one here.
    starCount_ = stars;
    if (!marker || lastClearedBoard_ < 0 || !level_)
        return;
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    Board* board = level_->currentBoard();
    if (!scene || !board)
        return;
    auto* particle = zq::ExtendParticleDataManager::getInstance().createParticleGroupByName(kStarParticle);
    if (!particle)
        return;
    // Centre of the last cleared cell in world space: column 2 lies 2.5 cells from the board's
    // left edge. World coordinates are used because the particle is added to the scene and not to
    // the board.
    const eng::Vec2 from = board->convertToWorldSpace(
        {lastClearedColumn_ * kCellSize + kCellSize / 2, lastClearedRow_ * kCellSize + kCellSize / 2});
    particle->setPosition(from);
    scene->addChild(particle, kStarParticleZ);
    // The marker may be gone by the time the star lands, 1.4 seconds after launch, so the callback
    // holds it weakly and checks it again.
    eng::Weak<eng::Node> target(marker);
    particle->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kStarWait), eng::MoveTo::create(kStarFlight, marker->convertToWorldSpace({})),
         eng::CallFunc::create([target] {
             zq::SoundManager::getInstance().playSound(kStarSound, false, 1.0f, nullptr);
             auto* m = dynamic_cast<zq::UIBase*>(target.get());
             if (!m)
                 return;
             if (auto* off = m->findChildByName(battle::kHudForm, battle::kStarMarkerOff))
                 off->setVisible(false);
             if (auto* on = m->findChildByName(battle::kHudForm, battle::kStarMarkerOn))
                 on->setVisible(true);
         })}));
    // A skipped bonus or an open pop-up hides the flying star.
    particle->schedule(
        [this, particle](float) {
            // Only the particle is hidden; nothing here stops its sequence, so the landing
            // callback can still play the sound and switch the marker on. The check unschedules
            // itself after hiding, and the star is not shown again.
            LevelController* c = controller();
            if ((c && c->bonusSkipped) || zq::UIManager::getInstance().isPopUpFormExit()) {
                particle->setVisible(false);
                particle->unschedule(kFlyStarCheck);
            }
        },
        kFlyStarCheck);
}

void GamePlayLayer::updateMoveCountUI() {
    LevelController* c = controller();
    auto* form = dynamic_cast<zq::UICustomBase*>(hud());
    if (!c || !form)
        return;
    form->setText(battle::kMovesLabel, c->moves);
    if (c->finished || c->moves > kLowMoves) {
        if (auto* label = form->element(battle::kMovesLabel)) {
            // Stopping an action midway can leave the label enlarged or shrunk, hence the scale
            // reset. At 6 moves the pulse ends; at 5 a running one is left alone unless the level
            // is finished.
            label->stopAllActions();
            label->setScale(1.0f);
        }
    }
}

// Builds the frame name from the kind. The result may be null, and callers test it before adding
// it to a holder.
eng::Node* GamePlayLayer::goalSprite(CandyAndTargetID kind) const {
    return eng::Sprite::createWithSpriteFrameName(fmt::format(kGoalFrame, kind));
}

void GamePlayLayer::updateTargetInfo() {
    LevelController* c = controller();
    zq::UIBase* form = hud();
    if (!c || !form)
        return;
    auto* holder = form->findChildByName(battle::kHudForm, battle::kGoalsHolder);
    if (!holder)
        return;
    const auto& goals = c->getTargets();
    for (std::size_t i = 0; i < goals.size(); ++i) {
        // The tag is the index that displayTargetByTopRight gave the item; goals without an item
        // are skipped.
        auto* item = dynamic_cast<zq::UIBase*>(holder->getChildByTag(int(i)));
        if (!item)
            continue;
        const Target& g = goals[i];
        // A score goal shows progress, such as 1500/3000, and a timed shell shows the controller's
        // current second. Other goals show what remains, held at zero: 23 collected of 20 needed
        // reads 0.
        std::string text = g.kind == kind::ScoreGoal    ? fmt::format("{}/{}", g.collected, g.needed)
                           : g.kind == kind::TimedShell ? std::to_string(c->shownSecond)
                                                        : std::to_string(std::max(0, g.needed - g.collected));
        setLabel(item, battle::kGoalItemForm, battle::kGoalItemCount, text);
        auto* check = item->findChildByName(battle::kGoalItemForm, battle::kGoalItemCheck);
        // Refreshes can come again during the 0.7 second delay, when the check is still hidden.
        // Looking for the tagged action keeps them from starting a second one.
        if (g.collected >= g.needed && check && !check->isVisible() && !check->getActionByTag(kGoalSpriteTag)) {
            if (auto* label = item->findChildByName(battle::kGoalItemForm, battle::kGoalItemCount))
                label->setVisible(false);
            auto* delayed = eng::Sequence::create({eng::DelayTime::create(kCheckDelay), eng::Show::create()});
            delayed->setTag(kGoalSpriteTag);
            check->runAction(delayed);
        }
    }
}

// Builds pop-up items in goal order without a parent and returns them in eng::Ptr, whereas the two
// builders below return raw pointers for the caller to attach.
std::vector<eng::Ptr<zq::UIBase>> GamePlayLayer::getGoalTargetItemForms() {
    std::vector<eng::Ptr<zq::UIBase>> items;
    LevelController* c = controller();
    if (!c)
        return items;
    auto& ui = zq::UIManager::getInstance();
    for (const Target& g : c->getTargets()) {
        zq::UIBase* item = ui.createUIControlByName(battle::kGoalForm, battle::kGoalPopupItem);
        if (!item)
            continue;
        item->setPosition({0, 0});
        if (auto* holder = item->findChildByName(battle::kGoalForm, battle::kGoalPopupIconHolder)) {
            if (eng::Node* sprite = goalSprite(g.kind)) {
                sprite->setTag(kGoalSpriteTag);
                sprite->setPosition({0.0f, 0.0f});
                holder->addChild(sprite, kGoalSpriteZ);
            }
        }
        setLabel(item, battle::kGoalForm, battle::kGoalItemCount, std::to_string(g.needed - g.collected));
        items.emplace_back(item);
    }
    return items;
}

std::vector<zq::UIBase*> GamePlayLayer::getTargetItemForms() {
    std::vector<zq::UIBase*> items;
    LevelController* c = controller();
    if (!c)
        return items;
    auto& ui = zq::UIManager::getInstance();
    for (const Target& g : c->getTargets()) {
        zq::UIBase* item = ui.createFormByName(battle::kGoalItemForm, false);
        if (!item)
            continue;
        if (auto* holder = item->findChildByName(battle::kGoalItemForm, battle::kGoalItemIconHolder)) {
            if (eng::Node* sprite = goalSprite(g.kind)) {
                // getTargetItemImage relies on this tag to find the icon inside its holder.
                sprite->setTag(kGoalSpriteTag);
                sprite->setPosition({0.0f, 0.0f});
                holder->addChild(sprite, kGoalSpriteZ);
            }
        }
        setLabel(item, battle::kGoalItemForm, battle::kGoalItemCount, std::to_string(g.needed - g.collected));
        items.push_back(item);
    }
    return items;
}

// The form, element and child names come from the caller, so one routine serves tips with
// different layouts. A missing icon holder or label still yields an item, just without that part.
std::vector<zq::UIBase*> GamePlayLayer::getTargetItemFormsInTips(const std::string& form, const std::string& element,
                                                                 const std::string& holderName,
                                                                 const std::string& labelName) {
    std::vector<zq::UIBase*> items;
    LevelController* c = controller();
    if (!c)
        return items;
    auto& ui = zq::UIManager::getInstance();
    for (const Target& g : c->getTargets()) {
        zq::UIBase* item = ui.createUIControlByName(form, element);
        if (!item)
            continue;
        if (auto* holder = item->findChildByName(form, holderName)) {
            if (eng::Node* sprite = goalSprite(g.kind)) {
                sprite->setTag(kGoalSpriteTag);
                sprite->setScale(kTipGoalScale);
                sprite->setPosition({0.0f, 0.0f});
                holder->addChild(sprite, kGoalSpriteZ);
            }
        }
        setLabel(item, form, labelName, std::to_string(g.needed - g.collected));
        items.push_back(item);
    }
    return items;
}

void GamePlayLayer::displayTargetByTopRight() {
    zq::UIBase* form = hud();
    auto* holder = form ? form->findChildByName(battle::kHudForm, battle::kGoalsHolder) : nullptr;
    if (!holder)
        return;
    // Old items go first, both from the list and from the holder; otherwise tag lookups could
    // return an item from the earlier set.
    hudGoalItems_.clear();
    holder->removeAllChildren();
    std::vector<zq::UIBase*> items = getTargetItemForms();
    const float width = holder->getContentSize().width;
    const float step = items.empty() ? 0.0f : width / float(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        zq::UIBase* item = items[i];
        // Centres each item in an equal slice, measured from the holder's middle. For a width of
        // 300, three items sit at -100, 0 and 100, while two would sit at -75 and 75 and are
        // pushed out to -115 and 115.
        float x = step * (float(i) + 0.5f) - width / 2;
        if (items.size() == 2)
            x += i == 0 ? -kHudPairOffset : kHudPairOffset;
        item->setScale(kHudGoalScale);
        item->setTag(int(i));
        item->setPosition({x, 0.0f});
        // Starts hidden because updateTargetInfo takes a visible check as a goal already marked
        // done.
        if (auto* check = item->findChildByName(battle::kGoalItemForm, battle::kGoalItemCheck))
            check->setVisible(false);
        holder->addChild(item);
        hudGoalItems_.emplace_back(item);
    }
}

// Walks from the HUD through the goal item to its tagged icon, and returns null if any link is
// missing. It works only after displayTargetByTopRight has filled the holder.
eng::Node* GamePlayLayer::getTargetItemImage(int goalIndex) const {
    zq::UIBase* form = hud();
    auto* holder = form ? form->findChildByName(battle::kHudForm, battle::kGoalsHolder) : nullptr;
    auto* item = holder ? dynamic_cast<zq::UIBase*>(holder->getChildByTag(goalIndex)) : nullptr;
    auto* icons = item ? item->findChildByName(battle::kGoalItemForm, battle::kGoalItemIconHolder) : nullptr;
    return icons ? icons->getChildByTag(kGoalSpriteTag) : nullptr;
}

void GamePlayLayer::setAllTouchEnable(bool on) {
    if (level_)
        level_->setBoardTouchEnable(on);
}

// A looping action simply replaces the current one. A one-shot action installs a play-over
// callback that returns the mascot to an idle loop, chosen from the moves left at that moment and
// not at the call.
void GamePlayLayer::battleUiIcon(int action, bool loop) {
    zq::UIBase* form = hud();
    zq::AniPlayer* mascot = playerOf(form ? form->findChildByName(battle::kHudForm, battle::kMascot) : nullptr);
    if (!mascot || !mascot->getPlayer())
        return;
    auto* player = mascot->getPlayer();
    if (loop) {
        player->setPlayState(zq::AniPlayState::Loop, true);
        player->setActionID(action, true);
        return;
    }
    player->setPlayState(zq::AniPlayState::Once, true);
    player->setActionID(action, true);
    mascot->setPlayOverFunction([this, weak = eng::Weak<eng::Node>(mascot)](void*) {
        auto* m = dynamic_cast<zq::AniPlayer*>(weak.get());
        if (!m || !m->getPlayer())
            return;
        LevelController* c = controller();
        m->getPlayer()->setPlayState(zq::AniPlayState::Loop, true);
        // With 6 moves left the mascot relaxes, with 5 it turns anxious; a missing controller also
        // gives the anxious loop.
        m->getPlayer()->setActionID(c && c->moves > kLowMoves ? kMascotRelaxed : kMascotAnxious, true);
        // Kept last, since replacing the callback from inside itself may destroy the running
        // lambda and its captures.
        m->setPlayOverFunction({});
    });
}

void GamePlayLayer::addCurrentLevelCollection(int column, int row) {
    // Counted before the checks, so the total stays right even when no marker can be shown.
    ++collectionCount_;
    zq::UIBase* form = hud();
    Board* board = level_ ? level_->currentBoard() : nullptr;
    if (!form || !board)
        return;
    zq::UIBase* marker =
        zq::UIManager::getInstance().createUIControlByName(battle::kNodeListForm, battle::kCollectMarker);
    if (!marker)
        return;
    const eng::Vec2 world =
        board->convertToWorldSpace({column * kCellSize + kCellSize / 2, row * kCellSize + kCellSize / 2});
    // The cell's centre goes through world space because the marker hangs on the HUD form, whose
    // coordinates differ from the board's.
    marker->setPosition(form->convertToNodeSpace(world));
    form->addChild(marker, kCollectMarkerZ);
    // The marker plays its own action once and goes; without one it goes at once.
    marker->runEnterActionBy([marker](eng::FiniteTimeAction* own) -> eng::FiniteTimeAction* {
        if (!own) {
            marker->removeFromParent();
            return nullptr;
        }
        // RemoveSelf after the marker's own action takes it off the form, so markers do not pile
        // up with each collected item.
        return eng::Sequence::create({own, eng::RemoveSelf::create()});
    });
}

void GamePlayLayer::promptItem() {
    if (auto* form = dynamic_cast<zorm::UIFormGame*>(hud()))
        form->promptItem();
}
