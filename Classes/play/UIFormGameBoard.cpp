// The HUD's share of the board: the touches that reach it and the cell conversions of the in-level tutorials.
// The gameplay layer sits under every HUD element, so a touch the buttons and the booster bar leave reaches the
// board's own touch handling, which takes it only while the level is settled and touch is on.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/InLevelTeach.h"
#include "Classes/play/UIFormGame.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <cmath>

namespace zorm {

namespace {

// Tutorials touch with one finger of their own, clear of the player's.
constexpr int kTeachTouchId = 900;

Board* currentBoard() {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* controller = layer ? layer->controller() : nullptr;
    return controller ? controller->getCurrentBoard() : nullptr;
}

// A finger of the tutorial's own, held by the pointer alone.
eng::Ptr<eng::Touch> madeTouch(eng::Vec2 world) {
    auto* touch = new eng::Touch(kTeachTouchId, world, world);
    touch->autorelease();
    return eng::Ptr<eng::Touch>(touch);
}

eng::Ptr<eng::Touch>& teachTouch() {
    static eng::Ptr<eng::Touch> touch;
    return touch;
}

} // namespace

bool UIFormGame::handleTouchBegin(eng::Vec2 world) {
    Board* board = currentBoard();
    if (!board)
        return false;
    teachTouch() = madeTouch(world);
    return board->onTouchBegan(teachTouch().get(), nullptr);
}

void UIFormGame::handleTouchMove(eng::Vec2 world) {
    Board* board = currentBoard();
    if (!board)
        return;
    if (!teachTouch())
        teachTouch() = madeTouch(world);
    teachTouch()->moveTo(world, world);
    board->onTouchMoved(teachTouch().get(), nullptr);
}

void UIFormGame::handleTouchEnd(eng::Vec2 world) {
    Board* board = currentBoard();
    if (board && teachTouch()) {
        teachTouch()->moveTo(world, world);
        board->onTouchEnded(teachTouch().get(), nullptr);
    }
    teachTouch() = nullptr;
}

eng::Vec2 UIFormGame::convertIntPosToPos(int x, int y) const {
    GamePlayLayer* layer = GamePlayLayer::_instance;
    LevelController* controller = layer ? layer->controller() : nullptr;
    return controller ? controller->getGameItemWorldPosInView(x, y) : BoxSprite::cellCentre(y, x);
}

std::pair<int, int> UIFormGame::covertPosToIntPos(eng::Vec2 world) const {
    Board* board = currentBoard();
    if (!board)
        return {-1, -1};
    const game::Location at = board->touchAt(world);
    return {at.x(), at.y()};
}

void UIFormGame::listenToBoardTouches(eng::Node* layer) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch* touch, eng::Event* event) {
        Board* board = currentBoard();
        return board && board->onTouchBegan(touch, event);
    };
    listener->onTouchMoved = [](eng::Touch* touch, eng::Event* event) {
        if (Board* board = currentBoard())
            board->onTouchMoved(touch, event);
    };
    auto ended = [](eng::Touch* touch, eng::Event* event) {
        if (Board* board = currentBoard())
            board->onTouchEnded(touch, event);
    };
    listener->onTouchEnded = ended;
    listener->onTouchCancelled = ended;
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layer);
}

void UIFormGame::installTeachHooks() {
    auto& hooks = boardTeachHooks();
    eng::Weak<UIFormGame> self(this);
    hooks.cellPosition = [self](int x, int y) {
        UIFormGame* form = self.get();
        return form ? form->convertIntPosToPos(x, y) : eng::Vec2();
    };
    hooks.cellAt = [self](eng::Vec2 point) {
        UIFormGame* form = self.get();
        return form ? form->covertPosToIntPos(point) : std::pair{-1, -1};
    };
    hooks.boardScale = [] {
        Board* board = currentBoard();
        return board ? board->getScale() : 1.0f;
    };
    hooks.touchBegin = [self](eng::Vec2 point) {
        if (UIFormGame* form = self.get())
            form->handleTouchBegin(point);
    };
    hooks.touchMove = [self](eng::Vec2 point) {
        if (UIFormGame* form = self.get())
            form->handleTouchMove(point);
    };
}

} // namespace zorm
