// What the board does for a player who hesitates or is stuck: the hint (the first possible move wiggles under an
// arrow), the test for a board without any possible move, and the reshuffle that follows it. The timers and the
// count of reshuffles are the level controller's.
#include "Classes/board/Board.h"
#include "Classes/board/BoardHost.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

namespace {

constexpr const char* kHintSound = "sounds/battle_hint.mp3";
constexpr const char* kHintArrow = "zhishi_jiantou";
constexpr float kWiggleDistance = 10.0f;
constexpr float kWiggleHalfTime = 0.33f;
constexpr unsigned kWiggles = 2;
constexpr int kHintZ = 12;
// Two wiggles of twice 0.33 seconds last 1.32 seconds, so the arrow begins to fade just as the
// pieces come to rest.
constexpr float kHintArrowLife = 1.32f;
constexpr float kHintArrowFade = 0.1f;
constexpr float kVerticalArrow = 0.0f;
constexpr float kHorizontalArrow = 90.0f;

constexpr float kNoticeScale = 1.2f;
constexpr float kNoticeRaise = 100.0f;
constexpr int kNoticeZ = 3;
constexpr float kReshuffleHalfTime = 0.3f;

// Neighbours in the order the hint and the no-move test visit them: above, below, right, left.
constexpr std::array<IntPos, 4> kNeighbours{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};

struct Move {
    BoxSprite* a;
    BoxSprite* b;
};

// The first pair, from (0, 0) row by row, whose swap class is at least 1.
std::optional<Move> firstMove(Board& board) {
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column) {
            BoxSprite* a = board.getCandy(row, column, false);
            if (!a)
                continue;
            // A pair can come up from either of its cells, so canSwapCandy may be asked in both
            // orders. The first yes in this fixed order wins, which is why the arrow points at the
            // lowest possible move on the board.
            for (auto [dr, dc] : kNeighbours) {
                if (!Board::inBoard(row + dr, column + dc))
                    continue;
                BoxSprite* b = board.getCandy(row + dr, column + dc, false);
                if (b && board.canSwapCandy(a, b) >= 1)
                    return Move{a, b};
            }
        }
    return std::nullopt;
}

void wiggle(BoxSprite* piece, eng::Vec2 toward) {
    // Each turn goes out and back by the same distance, so an undisturbed wiggle ends where it
    // began. One that is cut short leaves the piece off its place, which resetPos puts right.
    piece->runAction(eng::Repeat::create(eng::Sequence::create(eng::MoveBy::create(kWiggleHalfTime, toward),
                                                               eng::MoveBy::create(kWiggleHalfTime, -toward)),
                                         kWiggles));
}

void removeOnMainThread(eng::Node* node) {
    // The strong pointer keeps the node alive until the queue runs. The removal is put off so that
    // a node is not taken out of the tree from within its own callback.
    eng::Ptr<eng::Node> keep(node);
    eng::mainQueue::post([keep] { keep->removeFromParent(); });
}

// The reshuffle's notice over the game layer, when the general record names one and there is a game layer.
void showReshuffleNotice() {
    eng::Node* layer = BoardHost::current().gameLayer();
    auto* data = zorm::RunDataManager::getInstance().getRunData<zorm::RDGeneralData>(zorm::RunDataManager::GENERAL);
    auto id = data ? PlayEffectLogic::animationOf(data->getGeneralData().noticeAnim) : std::nullopt;
    if (!layer || !id)
        return;
    zq::AniPlayer* notice =
        zq::AniPlayer::create(id->animation, id->action, id->sequence, true, zq::AniPlayState::Once);
    if (!notice)
        return;
    notice->setScale(kNoticeScale);
    const eng::Size& size = layer->getContentSize();
    notice->setPosition(size.width / 2, size.height / 4 + kNoticeRaise);
    layer->addChild(notice, kNoticeZ);
    eng::Weak<zq::AniPlayer> weak(notice);
    auto done = std::make_shared<bool>(false);
    notice->setPlayOverFunction([weak, done](void*) {
        if (*done || !weak.get())
            return;
        *done = true;
        removeOnMainThread(weak.get());
    });
}

// The piece scales away, reappears on the other cell and settles back to idle.
void moveTo(BoxSprite* piece, IntPos to) {
    eng::Weak<BoxSprite> weak(piece);
    // Both pieces of a swap run this at the same time. The position changes at scale 0, after 0.3
    // seconds, so the jump is not seen; the whole move takes 0.6 seconds, and the state returns to
    // Idle only at its end.
    piece->fallen = true;
    piece->setState(BoxSprite::State::Moving);
    piece->runAction(eng::Sequence::create(
        eng::ScaleTo::create(kReshuffleHalfTime, 0), eng::CallFunc::create([weak, to] {
            if (BoxSprite* p = weak.get())
                p->setPos(to[0], to[1]);
        }),
        eng::ScaleTo::create(kReshuffleHalfTime, BoxSprite::kPieceScale), eng::CallFunc::create([weak] {
            if (BoxSprite* p = weak.get())
                p->setState(BoxSprite::State::Idle);
        })));
}

// Pieces that carry a colour change cells; specials and energy pieces stay where they are even
// when they carry one.
bool reshuffles(CandyAndTargetID k) {
    return kind::isColourBearing(k) && !kind::isSpecial(k) && !kind::isExploreEnergy(k);
}

} // namespace

void Board::showHint() {
    if (BoardHost::current().isTutorialRunning() || zq::UIManager::getInstance().isPopUpFormExit())
        return;
    std::optional<Move> move = firstMove(*this);
    if (!move)
        return;
    BoxSprite* a = move->a;
    BoxSprite* b = move->b;
    zq::SoundManager::getInstance().playSound(kHintSound, false, 1.0f, nullptr);
    bool horizontal = a->getRow() == b->getRow();
    // The two pieces move towards each other by 10 units each, so the sign depends on which cell
    // comes first. Rows grow upwards, so a higher row means a positive y.
    eng::Vec2 towardB = horizontal ? eng::Vec2(b->getCol() > a->getCol() ? kWiggleDistance : -kWiggleDistance, 0)
                                   : eng::Vec2(0, b->getRow() > a->getRow() ? kWiggleDistance : -kWiggleDistance);
    wiggle(a, towardB);
    wiggle(b, -towardB);
    zq::AniPlayer* arrow = zq::AniPlayer::create(kHintArrow, 0, 0, true, zq::AniPlayState::Once);
    if (!arrow)
        return;
    // Cells are kept rather than pieces, since a piece may be gone or replaced by the time
    // resetPos reads them.
    hintPositions = {IntPos{a->getRow(), a->getCol()}, IntPos{b->getRow(), b->getCol()}};
    arrow->setRotation(horizontal ? kHorizontalArrow : kVerticalArrow);
    arrow->setPosition((a->getPosition() + b->getPosition()) * 0.5f);
    addChild(arrow, kHintZ);
    hintNode = arrow;
    eng::Weak<Board> self(this);
    // hintNode is cleared before the arrow removes itself, so a later resetPos finds no hint and
    // leaves the pieces alone.
    arrow->runAction(eng::Sequence::create(eng::DelayTime::create(kHintArrowLife), eng::FadeOut::create(kHintArrowFade),
                                           eng::CallFunc::create([self] {
                                               if (Board* board = self.get())
                                                   board->hintNode = nullptr;
                                           }),
                                           eng::RemoveSelf::create()));
}

void Board::resetPos() {
    eng::Node* hint = hintNode.get();
    if (!hint)
        return;
    // Stopping the actions also stops the arrow's own closing sequence, so its removal and the
    // clearing of hintNode have to be done here.
    hint->stopAllActions();
    hint->setVisible(false);
    removeOnMainThread(hint);
    hintNode = nullptr;
    for (auto [row, column] : hintPositions)
        if (BoxSprite* p = getCandy(row, column, false)) {
            // This ends every action of the piece, not just the wiggle; setPos then puts it back
            // on its cell.
            p->stopAllActions();
            p->setPos(row, column);
        }
    // Cleared, so a later reset never stops a piece that has since come to these cells.
    hintPositions.clear();
}

std::vector<Board::Pair> Board::possibleSwaps() {
    std::vector<Pair> moves;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            BoxSprite* a = getCandy(row, column, false);
            if (!a)
                continue;
            // Looking only up and to the right lists each pair once, with the lower or left piece
            // first. firstMove can look to all four sides because it stops at the first find.
            for (auto [dr, dc] : {IntPos{1, 0}, IntPos{0, 1}}) {
                BoxSprite* b = inBoard(row + dr, column + dc) ? getCandy(row + dr, column + dc, false) : nullptr;
                if (b && canSwapCandy(a, b) >= 1)
                    moves.emplace_back(a, b);
            }
        }
    return moves;
}

bool Board::isNoMatch() {
    // False can also mean that it is too early to tell: the board is not idle, phases are still
    // queued or the level has finished. Only true is a firm answer.
    if (getBoardState() != BoxSprite::State::Idle || (controller_ && controller_->finished) || !phaseQueue.empty())
        return false;
    return !firstMove(*this);
}

void Board::processNoMatch() {
    if (getBoardState() != BoxSprite::State::Idle)
        return;
    showReshuffleNotice();
    std::vector<IntPos> cells;
    for (auto& p : pieces) {
        const CellInfo* cell = getCellInfo(p->getRow(), p->getCol());
        if (reshuffles(p->getType()) && cell && cell->isMovable())
            cells.push_back({p->getRow(), p->getCol()});
    }
    // The order of the piece list depends on how the pieces came into it. Sorted first, the same
    // cells and the same generator state give the same shuffle; without a controller the cells
    // stay in sorted order.
    std::sort(cells.begin(), cells.end());
    if (controller_)
        controller_->random.shuffle(cells.begin(), cells.end());
    // Cells are taken off in pairs and their pieces swapped, so a cell is used at most once: of 7
    // cells, 6 trade pieces and one keeps its own. Both pieces are looked up before either move
    // starts.
    while (cells.size() >= 2) {
        IntPos p = cells.back();
        cells.pop_back();
        IntPos q = cells.back();
        cells.pop_back();
        BoxSprite* onP = getCandy(p[0], p[1], false);
        BoxSprite* onQ = getCandy(q[0], q[1], false);
        if (onP)
            moveTo(onP, q);
        if (onQ)
            moveTo(onQ, p);
    }
    collectFloorPending = true;
}
