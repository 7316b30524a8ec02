#pragma once
// The exchange booster: touch a piece, then slide onto a neighbour; the two trade places without a run and without
// spending a move. It crosses sticks. The first piece stays chosen until the finger reaches an acceptable neighbour.

#include "Classes/board/BaseInteraction.h"
#include "Classes/board/BoxSprite.h"

#include "engine/core/Ref.h"

class ExchangeInteraction : public BaseInteraction {
public:
    using BaseInteraction::BaseInteraction;

    void handleComplete() override;
    void handleTouchBegin(const eng::Vec2& point) override;
    void handleTouchMove(const eng::Vec2& point) override;

    BoxSprite* first() const { return first_.get(); }

private:
    eng::Weak<BoxSprite> first_;
    eng::Weak<BoxSprite> second_;
};

// The refresh booster: no touch, the confirm button reshuffles the board.
class RefreshInteraction : public BaseInteraction {
public:
    using BaseInteraction::BaseInteraction;

    void handleComplete() override {}
    void handleTouchBegin(const eng::Vec2&) override {}
    void useProp() override;
};
