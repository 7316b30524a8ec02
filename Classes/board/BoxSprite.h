#pragma once
// The base of everything that lives in a board cell: the pieces that fall and match, the floors under them, the
// covers over them and the conveyor portal marks.
//
// A piece owns its identity (kind, cell, state), its look (a sheet frame plus an optional skeleton or animation
// player built from the element record of its kind), the standard movements (the swap, following a fall path, the
// landing bounce, the bump against a stick) and the standard removal: death effect and sound, score, goal counting,
// the fly of a copy to the goal icon, and leaving the board. Families override the virtual hooks below; the board
// creates every piece through its factories and the level controller reads the states to know when the board is
// settled. `initWithType` may run again on a live piece (wood, blocks, boxes losing a layer) and replaces the look.

#include "Classes/board/CandyKind.h"
#include "Classes/board/Direction.h"
#include "Classes/board/PathPos.h"

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

class Board;

namespace zorm {
struct Element;
}
namespace zq {
class Spine;
class AniPlayer;
class SkeletonAnimation;
} // namespace zq

class BoxSprite : public eng::Sprite {
public:
    // The piece states. The board's state is the highest over its pieces, so falling (5) and awaiting a hit (8) hide
    // moving, animating and removing; the controller stays busy in 2, 3, 4 and 6. 7 is never used.
    enum class State : int32_t {
        Idle = 0,
        Landing = 1,
        Moving = 2,
        Animating = 3,
        Removing = 4,
        Falling = 5,
        Exploding = 6,
        AwaitingHit = 8,
    };

    // The skeleton slot into which a holder (a treasure box, a charger) takes another node.
    static const std::string DEFAULT_SLOT_NAME;
    static constexpr float kCellSize = 76.0f;
    static constexpr float kPieceScale = 0.72f;
    // Action tag of the landing bounce.
    static constexpr int kLandingTag = 888;
    static constexpr int kDefaultScore = 10;
    // The child name of the look's animation player.
    static constexpr const char* kAnimationName = "element_ani";

    // Every kind's frame is 100 x 100 with its look centred; a piece starts with that size, so touches find it
    // (by its box, 72 units square on the board) even before or without its picture.
    static constexpr float kFrameSize = 100.0f;

    // Centre of a cell in board space.
    static eng::Vec2 cellCentre(int row, int column);

    bool init() override;

    // ---- virtual hooks (slot order); families override them
    virtual bool isMovable() const { return movable_; }
    virtual bool isBreakable() const { return breakable_; }
    virtual bool isDropable() const { return true; }
    // Stores the cell and places the node at its centre.
    virtual void setPos(int row, int column);
    // The standard removal sequence.
    virtual void destroy();
    virtual void playOpenEffect() {}
    virtual void showPathFindingEffect() {}
    // Hits on the neighbours when this piece goes.
    virtual void deleteOthers() {}
    virtual void doInitCheck() {}
    // The pose used while held in a slot.
    virtual void staticAnimation() {}
    // Plays the look animation looped on a skeleton node.
    virtual void standAnimation();
    // Sets kind, score and state, then builds the look; false when the kind has no element record.
    virtual bool initWithType(CandyAndTargetID kind);
    // The sound played when the goal copy arrives.
    virtual std::string onFlyToTargetEnded();

    // ---- identity
    CandyAndTargetID getType() const { return kind_; }
    int getRow() const { return row_; }
    int getCol() const { return column_; }
    // Stores a cell without moving the node: the swap rules try an exchange on the books before they make it.
    void setCell(int row, int column) {
        row_ = row;
        column_ = column;
    }
    State getState() const { return state_; }
    void setState(State s) { state_ = s; }
    // Falling goes on through idle and landing only.
    bool canFall() const { return state_ == State::Idle || state_ == State::Landing; }
    Board* getBoard() const { return board_; }
    void setBoard(Board* board) { board_ = board; }
    const zorm::Element* getElement() const { return element_; }
    // The element record of a kind; of this piece's kind for 0.
    const zorm::Element* getAnimationElement(CandyAndTargetID kind = 0) const;
    // The look's animation player ("element_ani"), its skeleton player when it has one, and the skeleton node.
    zq::AniPlayer* getAnimation() const;
    zq::SkeletonAnimation* getSkeletonPlayer() const;
    zq::Spine* getSkeletonNode() const { return skeletonNode_; }

    // ---- flags read and set by the rules
    uint32_t groupId = 0;
    bool madeByColourBomb = false;
    int32_t scoreValue = kDefaultScore;
    bool fallen = false;
    bool goalEligible = true;
    bool collectedByFloor = false;
    bool randomDeathVariant = true;
    float extraRemovalDelay = 0.0f;
    float hideDelay = 0.0f;
    bool dying = false;
    bool countedInMatch = false;
    bool othersDone = false;
    bool playDeathSound = true;
    bool delayedFlyer = false;
    // Seconds a delayed flyer waits before its goal fly, so that several of one match leave one after another.
    float flyDelay = 0.0f;
    bool canBeTriggered = false;
    bool noOwnParticle = false;
    eng::Rgb tint;
    // When set, `destroy` waits for the death effect before cleaning, and `_clean` calls it.
    std::function<void()> onRemoved;

    void setIsDeleteOthers(bool on) { deleteOthers_ = on; }
    bool isDeleteOthers() const { return deleteOthers_; }
    void setIsDeleteBottom(bool on) { deleteBottom_ = on; }
    bool isDeleteBottom() const { return deleteBottom_; }
    void setShowDeadEffect(bool on) { showDeadEffect_ = on; }
    bool isShowDeadEffect() const { return showDeadEffect_; }
    // Sets collected by floor when a collect floor of this plain piece's colour takes it (see the rule in the body).
    void setFloorCollectWithCandyType(CandyAndTargetID kind);

    // ---- movements
    // The swap: to the new cell in 0.2 s, the front piece growing and the other shrinking meanwhile.
    void go(int row, int column, bool front, std::function<void()> done);
    // The bump of a swap blocked by a stick: 25 units towards the side and back.
    void collideStick(SlideDirection direction);
    // Appends a leg; false for a second undelayed leg to the same cell. An undelayed leg moves the piece's cell at
    // once, and a portal leg its board.
    bool addNextPt(const PathPos& leg);
    // Follows the path built so far.
    void goNextPt();
    const std::vector<PathPos>& getPath() const { return path_; }
    int getPathCount() const { return pathCount_; }
    void resetPathCount();
    // The landing bounce, against the cell's gravity.
    void upspring();

    // ---- effects
    void showSwapEffect();
    void showChangeEffect(CandyAndTargetID kind);
    // Turns this piece into another kind on its cell (score 50, no goal count) and returns the new piece; through
    // the family's own `destroy` when virtualDestroy. Used by the colour bomb on any piece, step bombs included.
    BoxSprite* changeBoxSprite(CandyAndTargetID kind, bool virtualDestroy);

    // ---- slots
    eng::Node* getSlotNode() const;
    bool hasSlotCandy() const { return getSlotCandy() != nullptr; }
    BoxSprite* getSlotCandy() const;
    bool pushToSlot(eng::Node* node);
    eng::Node* popFromSlot();
    // Hit points shown by the families that have them.
    virtual void updateLevelLabel(int) {}
    // How a butterfly acts where it lands (0 an ordinary hit; 1 a row, 2 a column, 3 a bomb, 4 one of three). Only
    // butterflies use it; every other piece ignores it.
    virtual void setButterflyMode(int) {}
    // A desk lamp that is lit; butterflies never aim at one.
    virtual bool isLit() const { return false; }

    // ---- removal
    void flyToTarget(eng::Node* form, const std::string& sound, CandyAndTargetID kind, int targetIndex);
    void showDeadSound();
    void showDeadEffect(std::function<void()> done);
    void _clean();

protected:
    // Takes another kind and its element record but keeps the look built so far, with whatever its slot holds; the
    // family then plays the new look itself.
    void retype(CandyAndTargetID kind);
    // Uses a skeleton node for the look; families set it before calling the base initialiser.
    bool usesSkeletonNode_ = false;
    bool movable_ = false;
    bool breakable_ = false;

private:
    void buildLook();
    void clearLook();
    // Steps 1 and 4 of path following: a treasure arriving on an exit leaves the board's books.
    void takeTreasureOffBooks();
    void countForGoals();

    State state_ = State::Idle;
    std::vector<PathPos> path_;
    CandyAndTargetID kind_ = 0;
    int row_ = 0;
    int column_ = 0;
    eng::Vec2 lastPosition_;
    int pathCount_ = 0;
    const zorm::Element* element_ = nullptr;
    Board* board_ = nullptr;
    bool deleteOthers_ = true;
    bool deleteBottom_ = true;
    bool showDeadEffect_ = true;
    zq::Spine* skeletonNode_ = nullptr;
    // Goals this piece has already fed, so that it adds at most one to each.
    std::set<int> fedGoals_;
};
