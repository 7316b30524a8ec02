// Using an in-level booster on the board: the hammers' use animation and its timing, the effect of each booster,
// and the spending from the player's stock. A use replayed from a play record or by the automation agent passes
// spend false and touches no stock, tutorial event or statistics. Each use ends by clearing the booster flags (the
// controller's booster-in-use flag and the booster bar's pop-up flag).
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/board/RunningMarker.h"
#include "Classes/board/SpecialItemLogic.h"

#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/core/Random.h"

#include <array>
#include <memory>

namespace {

// Carries out a chosen booster. For the three hammers usePropAfterAni plays an animation and calls
// the matching use method from a callback, while refresh and exchange are started directly. The
// use methods pay through spend when asked to, then change the board and flag the collect floors
// as pending for the phases that follow. Delayed steps hold the board and pieces weakly, and a
// shared running marker covers the time the animation takes. The methods do not check whether the
// target is allowed; that has to be settled before the call.
constexpr int kUseAnimationZ = 500;
constexpr const char* kSingleHammerSound = "sounds/battle_use_item1.mp3";
constexpr float kSingleHammerHit = 0.66f;
// Counted from the hit, so the single hammer's marker is released 0.66 + 0.3 = 0.96 seconds after
// the start.
constexpr float kSingleHammerCleanUp = 0.3f;
constexpr float kHammerShakeTime = 0.3f;
// Statistics event kind of a spent booster.
constexpr int kBoosterStatsEvent = 4;
// The mission step of a used booster: type 2, sub 2, one more.
constexpr int kMissionType = 2, kMissionSub = 2, kMissionValue = 1;
constexpr const char* kMissionNoticeForm = "up_notice";
constexpr float kRefreshShrinkTime = 0.5f;
constexpr float kRefreshGrowTime = 0.3f;
constexpr float kRefreshGrowScale = 0.9f;
constexpr float kRefreshSettleTime = 0.2f;
// Must match the piece animation, 0.5 + 0.3 + 0.2 seconds, because the end of a refresh runs on a
// separate timer. If a step gets longer and this does not, touch comes back while pieces are still
// scaling.
constexpr float kRefreshLength = 1.0f;

const char* tutorialEvent(GamePropsType type) {
    switch (type) {
    case GamePropsType_Hammer: return "teach_item_single";
    case GamePropsType_CrossHammer: return "teach_item_cross";
    case GamePropsType_ColorHammer: return "teach_item_color";
    case GamePropsType_Refresh: return "teach_item_refresh";
    case GamePropsType_Exchange: return "teach_item_exchange";
    default: return "";
    }
}

void spend(Board& board, GamePropsType type) {
    BoardHost& host = BoardHost::current();
    host.statsEvent(kBoosterStatsEvent, type);
    // A tutorial use is logged and costs nothing: it returns before the use counters, the mission
    // step and the stock.
    if (host.isBoosterTutorial(type)) {
        host.logEvent(tutorialEvent(type));
        return;
    }
    host.countBoosterUse();
    if (host.changeMissionTypeFinish(kMissionType, kMissionSub, kMissionValue) == 1)
        host.popUpForm(kMissionNoticeForm);
    GameData& data = GameData::getInstance();
    // The order matters: the level's free booster is tried first, and if it is taken the
    // time-limited one is not asked for. Either way the use is reported with 1 and the stock stays
    // as it was.
    if (board.useFreeItem(type) || data.useTimeLimitPropByType(type)) {
        host.usePropInLevel(type, 1);
        return;
    }
    // A paid use is reported with 0 and lowers the stock by one, for example from 3 to 2.
    host.usePropInLevel(type, 0);
    host.countBoosterForUserTag();
    data.setProp(type, data.getProp(type) - 1);
}

// A board without a controller still gets the pop-up flag cleared.
void clearBoosterFlags(Board& board) {
    if (LevelController* c = board.getController())
        c->boosterInUse = false;
    BoardHost::current().clearBoosterPopUp();
}

void removeLater(eng::Node* node) {
    if (!node)
        return;
    // The node is hidden now and detached in a later main-queue task, because the callers run
    // inside callbacks, one of them the animation's own. The strong reference keeps the node alive
    // until that task has run.
    node->setVisible(false);
    eng::Ptr<eng::Node> keep(node);
    eng::mainQueue::post([keep] { keep->removeFromParent(); });
}

zq::AniPlayer* createUseAnimation(GamePropsType type) {
    auto* props = zorm::RunDataManager::getInstance().getRunData<zorm::RDPropData>(zorm::RunDataManager::PROP);
    const zorm::Prop* prop = props ? props->getPropByType(type) : nullptr;
    auto id = prop ? PlayEffectLogic::animationOf(prop->anim) : std::nullopt;
    return id ? zq::AniPlayer::create(id->animation, id->action, id->sequence, true, zq::AniPlayState::Once) : nullptr;
}

} // namespace

void Board::usePropAfterAni(GamePropsType type, BoxSprite* piece, bool spendIt) {
    // The range test relies on the hammer types being consecutive in the enum, from Hammer to
    // ColorHammer; other types are ignored.
    if (!piece || type < GamePropsType_Hammer || type > GamePropsType_ColorHammer)
        return;
    zq::AniPlayer* animation = createUseAnimation(type);
    if (!animation)
        return;
    animation->setPosition(BoxSprite::cellCentre(piece->getRow(), piece->getCol()));
    addChild(animation, kUseAnimationZ);
    // The callbacks hold copies of this shared marker, so the booster phase outlasts this method
    // and ends at their release.
    auto marker = RunningMarker::shared(this, kRunBooster);
    eng::Weak<Board> self(this);
    // The piece may be removed while the animation plays. The callbacks then skip the effect, and
    // with it the spending, but still release the marker and remove the animation.
    eng::Weak<BoxSprite> target(piece);
    eng::Weak<zq::AniPlayer> weakAnimation(animation);
    if (type == GamePropsType_Hammer) {
        zq::SoundManager::getInstance().playSound(kSingleHammerSound, false, 1.0f, nullptr);
        // The board runs this timer, not the animation: the hit lands at 0.66 seconds, partway
        // through the use, and the marker is kept a little longer so that the phase does not end
        // on the hit itself.
        runAction(eng::Sequence::create(eng::DelayTime::create(kSingleHammerHit), eng::CallFunc::create([=] {
                                            if (Board* b = self.get(); b && target.get())
                                                b->useSingleHammer(target.get(), spendIt);
                                        }),
                                        eng::DelayTime::create(kSingleHammerCleanUp), eng::CallFunc::create([=] {
                                            marker->release();
                                            removeLater(weakAnimation.get());
                                        })));
        return;
    }
    // Shared by the copies of the callback, so that a repeated play-over call cannot spend the
    // booster or apply its effect twice.
    auto played = std::make_shared<bool>(false);
    animation->setPlayOverFunction([=](void*) {
        if (*played)
            return;
        *played = true;
        // Here the marker goes before the effect, unlike the single hammer, which holds it past
        // the hit.
        marker->release();
        Board* b = self.get();
        if (b && target.get()) {
            if (type == GamePropsType_CrossHammer)
                b->useCrossHammer(target.get(), spendIt);
            else
                b->useColorHammer(target.get(), spendIt);
        }
        removeLater(weakAnimation.get());
    });
}

void Board::useSingleHammer(BoxSprite* piece, bool spendIt) {
    if (!piece)
        return;
    if (spendIt)
        spend(*this, GamePropsType_Hammer);
    // With false the match list is not consulted, so an obstacle already in it is armed too. The
    // arming has to come before the deletion that uses it.
    changeIsCanBeTrigger(piece->getRow(), piece->getCol(), false);
    // The floor flags are set while the piece is still on the board; after deleteBoxSprite it is
    // not touched again.
    if (!collectFloors.empty()) {
        collectFloorPending = true;
        piece->collectedByFloor = true;
    }
    piece->setIsDeleteOthers(false);
    deleteBoxSprite(piece, DeleteOptions{});
    BoardHost::current().shakeScene(kHammerShakeTime, 0);
    clearBoosterFlags(*this);
}

void Board::useCrossHammer(BoxSprite* piece, bool spendIt) {
    if (!piece)
        return;
    // The line effect may take this piece off the board, yet its collectedByFloor is written
    // afterwards, so a strong reference is needed.
    eng::Ptr<BoxSprite> keep(piece);
    if (spendIt)
        spend(*this, GamePropsType_CrossHammer);
    int row = piece->getRow(), column = piece->getCol();
    changeIsCanBeTrigger(row, column, false);
    bool floors = !collectFloors.empty();
    // This switch is static and not tied to one board, so it is raised just for the line effect
    // and must be lowered again below; an early return added in between would leave it on.
    if (floors)
        SpecialItemLogic::forceFloorCollect = true;
    // The line colours are the process-wide draws, not the level's: they change nothing of the board's state.
    int a = static_cast<int>(eng::random::lrand48() % kind::kColourCount);
    int b = static_cast<int>(eng::random::lrand48() % kind::kColourCount);
    // Adding a colour index to the first stripe kind gives the stripe of that colour, which needs
    // the kinds of each direction to be numbered consecutively in colour order.
    SpecialItemLogic::doLineAndLineLogicWithEffect(this, row, column, kind::HorizontalStripe + a,
                                                   kind::VerticalStripe + b, true);
    if (floors) {
        collectFloorPending = true;
        piece->collectedByFloor = true;
        SpecialItemLogic::forceFloorCollect = false;
    }
    clearBoosterFlags(*this);
}

void Board::useColorHammer(BoxSprite* piece, bool spendIt) {
    if (!piece)
        return;
    if (spendIt)
        spend(*this, GamePropsType_ColorHammer);
    if (kind::isColourBearing(piece->getType()))
        SpecialItemLogic::doFiveItemLogic(this, piece->getRow(), piece->getCol(), piece->getType(), false);
    if (!collectFloors.empty())
        collectFloorPending = true;
    clearBoosterFlags(*this);
}

void Board::useRefreshHammer(bool spendIt) {
    if (spendIt)
        spend(*this, GamePropsType_Refresh);
    // Set without looking at collectFloors, unlike in the hammers.
    collectFloorPending = true;
    // The pop-up flag is cleared right away, but boosterInUse stays set until the closing timer
    // fires.
    BoardHost::current().clearBoosterPopUp();
    Pieces moving;
    std::vector<IntPos> cells;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const CellInfo* cell = getCellInfo(row, column);
            BoxSprite* p = getCandy(row, column, false);
            // Just plain coloured pieces on uncovered cells take part; specials, obstacles and
            // pieces on face-down flip floors keep their places.
            if (!cell || cell->floors[1] == kind::FlipFloorDown || cell->covers[0] != 0 || !p ||
                !kind::isPlainColour(p->getType()))
                continue;
            moving.emplace_back(p);
            cells.push_back({row, column});
        }
    // Only the cells are shuffled, and moving[k] then goes to cells[k], so no two pieces share a
    // target. If A, B, C from columns 0, 1, 2 meet the order 1, 2, 0, then A goes to 1, B to 2 and
    // C to 0. Without a controller the pieces return to their own cells.
    if (controller_)
        controller_->random.shuffle(cells.begin(), cells.end());
    auto marker = RunningMarker::shared(this, kRunBooster);
    eng::Weak<Board> self(this);
    for (std::size_t k = 0; k < moving.size(); ++k) {
        BoxSprite* p = moving[k].get();
        IntPos to = cells[k];
        eng::Weak<BoxSprite> weak(p);
        // The piece changes cell at scale 0, so the jump is not seen. The shrink times are equal,
        // so the pieces move together halfway through.
        p->runAction(
            eng::Sequence::create(eng::ScaleTo::create(kRefreshShrinkTime, 0), eng::CallFunc::create([self, weak, to] {
                                      Board* b = self.get();
                                      BoxSprite* piece = weak.get();
                                      if (!b || !piece)
                                          return;
                                      piece->setPos(to[0], to[1]);
                                      if (CellInfo* cell = b->getCellInfo(to[0], to[1]))
                                          cell->setTopType(0, CellInfo::kAutoLayer);
                                  }),
                                  eng::EaseBounceOut::create(eng::ScaleTo::create(kRefreshGrowTime, kRefreshGrowScale)),
                                  eng::ScaleTo::create(kRefreshSettleTime, BoxSprite::kPieceScale)));
    }
    // One timer on the board closes the refresh, even when no piece qualified. The marker is
    // released whether or not the board still has a controller.
    runAction(eng::Sequence::create(eng::DelayTime::create(kRefreshLength), eng::CallFunc::create([self, marker] {
                                        if (Board* b = self.get(); b && b->getController()) {
                                            b->getController()->boosterInUse = false;
                                            b->getController()->setBoardTouchEnable(true);
                                        }
                                        marker->release();
                                    })));
}

void Board::useExchangeHammer(BoxSprite* a, BoxSprite* b, bool spendIt) {
    if (!a || !b)
        return;
    if (spendIt)
        spend(*this, GamePropsType_Exchange);
    // Neither adjacency nor movability is tested here, so the pair should come from canUseExchange
    // and getExchangeDirectionBoxSprite.
    swap(a, b, nullptr);
    BoardHost::current().closeUsePropRect();
    exchangePending = true;
    collectFloorPending = true;
    clearBoosterFlags(*this);
}

bool Board::useFreeItem(GamePropsType type) {
    LevelController* c = controller_;
    if (!c || c->freeBoosterType != type || !c->freeBoosterAvailable)
        return false;
    // The free booster works once: a second call for the same type returns false, and spend moves
    // on to the time-limited booster or the stock.
    c->freeBoosterAvailable = false;
    BoardHost::current().changeBoosterButtonState(type, 0);
    return true;
}
