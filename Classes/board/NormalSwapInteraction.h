#pragma once
// The player's ordinary move: press on a piece and slide onto a neighbour. The swap is made as soon as the finger is
// over the neighbouring cell; under the automation agent or while a recorded play is restored it is made where the
// finger is released instead, so that a recorded gesture gives the same move whatever happened in between.

#include "Classes/board/BaseInteraction.h"
#include "Classes/board/BoxSprite.h"

#include "engine/core/Ref.h"

#include <optional>

class NormalSwapInteraction : public BaseInteraction {
public:
    NormalSwapInteraction(LevelController* level, InteractionController* owner, bool releaseMode)
        : BaseInteraction(level, owner), releaseMode_(releaseMode) {}

    // Forgets the gesture, so that one gesture makes at most one move.
    void onEnter() override;
    void handleComplete() override;
    void handleTouchBegin(const eng::Vec2& point) override;
    void handleTouchMove(const eng::Vec2& point) override;
    void handleTouchEnd(const eng::Vec2& point) override;

    bool releaseMode() const { return releaseMode_; }

private:
    void handleTouched(const eng::Vec2& point);

    std::optional<eng::Vec2> start_;
    eng::Weak<BoxSprite> first_;
    eng::Weak<BoxSprite> second_;
    const bool releaseMode_;
};
