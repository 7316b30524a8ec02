// Placing start pieces on the board: the pre-level boosters, the win-streak gift, a returning player's extra moves
// and the revive and wheel rewards. Under a dimmed spotlight each piece flies from the middle of the screen to a
// plain piece of the board, which turns into it; a move bonus flies to the move counter and adds its moves at once.
// The board is held (no touch, no update, the back key off) until the last flight lands; when nothing flies it is
// let go at once.
#include "Classes/board/Board.h"
#include "Classes/board/CellInfo.h"
#include "Classes/board/ColorBoxSprite.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/PieceFactory.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/play/BattleLayout.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>
#include <memory>

namespace {

constexpr CandyAndTargetID kFirstColour = 1, kLastColour = 6, kColourBomb = 80;
// Base ids of the coloured specials. On the board the id is the base plus the colour less one:
// bombs run from 70 (colour 1) to 75 (colour 6), and a vertical piece of colour 3 is 52. The bases
// must stay at least six apart.
constexpr CandyAndTargetID kVertical = 50, kHorizontal = 60, kBomb = 70, kLastBomb = 75;
constexpr CandyAndTargetID kLastMoveBonus = 339;
constexpr int kSpotlightZ = 999, kFlightZ = 1000;
constexpr float kDimOpacity = 102.0f;
constexpr float kSpacing = 100.0f, kRaise = 50.0f, kClimb = 300.0f, kBigScale = 1.8f;
// Seconds of one flight in order. A piece lands 0.8 + 0.5 + 0.1 + 0.6 = 2.0 s after the start; a
// lone move bonus takes kToCounter in place of kFly and lands after 1.9 s.
constexpr float kWait = 0.8f, kGrow = 0.5f, kPause = 0.1f, kFly = 0.6f, kToCounter = 0.5f;
constexpr auto kUseSound = "sounds/ui_booster_use.mp3";
constexpr auto kMoveTagFrame = "targets/move_tag.png";
constexpr auto kMovesFont = "fonts/jiawu.fnt";
constexpr float kMoveTagLabelScale = 0.8f, kMoveTagLabelRise = 6.0f;
constexpr float kNoticeAfterExtraMoves = 3.0f;

bool isMoveBonus(CandyAndTargetID kind) {
    return kind > GamePlayLayer::kExtraMovesBase && kind <= kLastMoveBonus;
}

// A board's plain pieces on movable cells, in cell order.
std::vector<eng::Weak<BoxSprite>> plainPieces(Board& board) {
    std::vector<eng::Weak<BoxSprite>> found;
    for (int i = 0; i < Board::kCells; ++i) {
        const int row = i / Board::kSize, column = i % Board::kSize;
        CellInfo* cell = board.getCellInfo(row, column);
        BoxSprite* piece = cell && cell->isMovable() ? board.getCandy(row, column, false) : nullptr;
        if (piece && piece->getType() >= kFirstColour && piece->getType() <= kLastColour)
            found.emplace_back(piece);
    }
    return found;
}

} // namespace

// Builds the flying picture without giving it a parent. Null comes back for a kind that cannot
// fly, such as a plain colour 1 to 6, and placeProps() then starts no flight for it.
eng::Node* GamePlayLayer::createFrontPropSprite(CandyAndTargetID kind) {
    if (isMoveBonus(kind)) {
        const int moves = kind - kExtraMovesBase;
        eng::Sprite* tag = eng::Sprite::create(kMoveTagFrame);
        if (!tag)
            tag = eng::Sprite::create(fmt::format("targets/{}move.png", moves));
        if (!tag)
            return nullptr;
        if (eng::Label* label = eng::Label::createWithBMFont(kMovesFont, fmt::format("+{}", moves))) {
            label->setScale(kMoveTagLabelScale);
            const eng::Size size = tag->getContentSize();
            label->setPosition({size.width / 2, size.height / 2 + kMoveTagLabelRise});
            tag->addChild(label);
        }
        return tag;
    }
    if (kind < kVertical || (kind > kLastBomb && kind != kColourBomb))
        return nullptr;
    const PieceFactory::Row* row = PieceFactory::find(PieceFactory::Layer::Piece, kind);
    return row && row->make ? row->make(kind) : nullptr;
}

// Chooses the targets in one loop and starts the flights in a second. The list is taken by value
// because kinds are rewritten to the target's colour on the way. Once the hold below is set, each
// way out has to lead to endPlacing(), which lifts it.
void GamePlayLayer::placeProps(std::vector<StartPiece> pieces) {
    LevelController* c = controller();
    Board* board = c ? c->getCurrentBoard() : nullptr;
    eng::Node* scene = eng::Director::getInstance().getRunningScene();
    if (!c || !board || !scene) {
        checkUpNotice();
        return;
    }
    auto& tools = zorm::CommonTools::getInstance();
    tools.setBusy(true);
    level_->setBoardTouchEnable(false);
    if (auto* form = dynamic_cast<zorm::UIFormGame*>(hud()))
        form->setBoosterOpened(true);
    level_->stopUpdate();

    // The dim layer is cut open around each target.
    const eng::Size window = eng::Director::getInstance().getWinSize();
    auto* stencil = eng::Node::create();
    auto* spotlight = eng::ClippingNode::create(stencil);
    spotlight->setInverted(true);
    spotlight->setAlphaThreshold(0.8f);
    auto* dim = eng::LayerColor::create({0, 0, 0, uint8_t(kDimOpacity)}, window.width * 2, window.height * 2);
    dim->setPosition({-window.width / 2, -window.height / 2});
    spotlight->addChild(dim);
    scene->addChild(spotlight, kSpotlightZ);
    spotlight_ = eng::Weak<eng::Node>(spotlight);

    std::vector<eng::Weak<BoxSprite>> pool = plainPieces(*board);
    // The shuffle and the colour bomb's pick draw from the controller's generator, so adding or
    // dropping a draw here changes what its later users get. One or two pieces stay in cell order.
    if (pool.size() >= 3)
        c->getRandom().shuffle(pool.begin(), pool.end());
    auto* movesLabel = hud() ? hud()->findChildByName(battle::kHudForm, battle::kMovesLabel) : nullptr;
    struct Flight {
        eng::Node* node;
        eng::Node* target;
        bool onBoard;
    };
    std::vector<Flight> flights;
    bool movesAdded = false;
    const std::size_t n = pieces.size();
    auto& levels = LevelManager::getInstance();
    for (std::size_t i = 0; i < n; ++i) {
        StartPiece& piece = pieces[i];
        eng::Node* target = nullptr;
        bool onBoard = false;
        if (isMoveBonus(piece.kind)) {
            target = movesLabel;
            // Only the first move bonus in the list adds moves: with +3 and then +5 the level
            // gains 3. This comes before the target test, so the moves count even when no counter
            // label was found.
            if (!movesAdded) {
                movesAdded = true;
                level_->addMoves(piece.kind - kExtraMovesBase, false);
            }
        } else if (!pool.empty()) {
            std::size_t at = pool.size() - 1;
            if (piece.kind == kColourBomb)
                at = std::size_t(c->getRandom().random(int(pool.size()) - 1));
            target = pool[at].get();
            // A chosen target leaves the pool, so no two pieces land on the same one.
            pool.erase(pool.begin() + std::ptrdiff_t(at));
            onBoard = target != nullptr;
        }
        // The index passed on is the piece's place in the incoming list, so filtering or
        // reordering that list before this loop would mark another entry.
        if (!target) {
            // A pre-level piece with no place is marked as not placed, so it is not charged for.
            if (piece.fromPreLevel)
                levels.changFlyTypeVec(int(i));
            continue;
        }
        auto* targetPiece = onBoard ? static_cast<BoxSprite*>(target) : nullptr;
        // A base kind takes the target's colour: 60 on a piece of type 4 becomes 63. A kind that
        // already carries a colour, such as 53, and the colour bomb stay as they are.
        if (targetPiece && (piece.kind == kVertical || piece.kind == kHorizontal || piece.kind == kBomb))
            piece.kind += targetPiece->getType() - 1;
        eng::Node* node = createFrontPropSprite(piece.kind);
        if (!node)
            continue;
        // Centres the row on the screen: with three pieces and a width of 720 the x values are
        // 260, 360 and 460. Pieces without a flight are counted too, so their places stay empty.
        const float x = window.width / 2 + kSpacing * float(i) - (kSpacing * float(n) - kSpacing) / 2;
        node->setPosition({x, window.height / 2 + kRaise});
        scene->addChild(node, kFlightZ);
        // The tag carries the final kind to the second loop, which reads it back for the landing.
        node->setTag(int(piece.kind));
        // The stencil opens around the target.
        const eng::Size size{target->getContentSize().width * target->getScale(),
                             target->getContentSize().height * target->getScale()};
        auto* hole = eng::LayerColor::create({0, 0, 0, 255}, size.width, size.height);
        const eng::Vec2 at = target->convertToWorldSpace({0, 0});
        hole->setPosition(at);
        stencil->addChild(hole);
        flights.push_back({node, target, onBoard});
    }

    // The end step follows the last flight that lands; with none, it runs now.
    if (flights.empty()) {
        endPlacing();
        return;
    }
    const bool single = n == 1;
    for (std::size_t i = 0; i < flights.size(); ++i) {
        const Flight& f = flights[i];
        // With several pieces every flight starts now and lasts equally long, so the last in the
        // list lands no earlier than the rest. Giving flights different lengths would break this
        // test.
        const bool last = i + 1 == flights.size();
        const eng::Vec2 end = f.target->convertToWorldSpace(
            {f.target->getContentSize().width / 2, f.target->getContentSize().height / 2});
        // Two seconds pass before the landing. If the target has gone by then, the change is left
        // out but endPlacing() still runs.
        eng::Weak<eng::Node> target(f.target);
        const CandyAndTargetID kind = CandyAndTargetID(f.node->getTag());
        const bool onBoard = f.onBoard;
        f.node->setVisible(false);
        zq::SoundManager::getInstance().playSound(kUseSound, false, 1.0f, nullptr);
        auto land = eng::CallFunc::create([this, target, kind, onBoard, last] {
            if (onBoard)
                if (auto* piece = dynamic_cast<ColorBoxSprite*>(target.get()))
                    piece->changeBoxSprite(kind, false);
            if (last)
                endPlacing();
        });
        eng::FiniteTimeAction* travel = nullptr;
        if (single && isMoveBonus(kind)) {
            travel = eng::EaseExponentialOut::create(eng::MoveTo::create(kToCounter, end));
        } else {
            // The node has not moved yet, so the climb is added to its present place to get the
            // point where the travel will begin.
            const eng::Vec2 from = f.node->getPosition() + eng::Vec2(0, kClimb);
            travel = eng::EaseIn::create(eng::BezierTo::create(kFly, {from, (from + end) * 0.5f, end}), 1.0f);
        }
        // The landing comes before Hide, so the board piece changes while the flying one still
        // covers it.
        f.node->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kWait), eng::Show::create(),
             eng::Spawn::create({eng::ScaleTo::create(kGrow, kBigScale),
                                 eng::EaseExponentialOut::create(eng::MoveBy::create(kGrow, {0, kClimb}))}),
             eng::DelayTime::create(kPause), travel, land, eng::Hide::create(), eng::DelayTime::create(kPause),
             eng::RemoveSelf::create()}));
    }
}

void GamePlayLayer::endPlacing() {
    eng::Weak<eng::Node> spotlight = spotlight_;
    // This can run inside the last flight's action, so the removal waits for the main queue. The
    // reference is captured by copy: a placement begun in between has its own spotlight, which
    // this task leaves alone.
    eng::mainQueue::post([spotlight] {
        if (eng::Node* s = spotlight.get())
            s->removeFromParent();
    });
    auto& data = GameData::getInstance();
    const int back = data.getBackMoves();
    // Back moves of 0 are turned into -1 and the notice check runs now; 5 stays stored as 5 and
    // the check comes 3 s later.
    if (back < 1) {
        if (back != -1)
            data.setBackMoves(-1);
        checkUpNotice();
    } else {
        scheduleOnce([this](float) { checkUpNotice(); }, kNoticeAfterExtraMoves, "placedNotice");
    }
    updateMoveCountUI();
    if (!level_)
        return;
    level_->setBoardTouchEnable(true);
    if (auto* form = dynamic_cast<zorm::UIFormGame*>(hud()))
        form->setBoosterOpened(false);
    // Set before startUpdate(), so the first update already finds the flag on.
    level_->controller().settled = true;
    level_->startUpdate();
    zorm::CommonTools::getInstance().setBusy(false);
}
