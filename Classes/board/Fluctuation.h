#pragma once
// One direction of the ripple around a blast: the pieces it holds nudge outwards by the distance, times the
// strength, and spring back. Only display positions move, never cells. The nine directions differ in their out move
// alone (the back move is its negative); "Up2" is started with the others and never filled.

#include "Classes/board/BoxSprite.h"

#include "engine/core/Ref.h"

#include <vector>

class Fluctuation {
public:
    // The action tag of a ripple; a second ripple on a piece replaces the first.
    static constexpr int kTag = 1;
    static constexpr float kDistance = 20.0f;
    static constexpr float kOutSeconds = 0.2f;
    static constexpr float kBackSeconds = 0.32f;
    static constexpr float kDelaySeconds = 0.1f;

    virtual ~Fluctuation() = default;

    void addItem(BoxSprite* piece) { pieces_.emplace_back(piece); }
    void clear() { pieces_.clear(); }
    const std::vector<eng::Weak<BoxSprite>>& items() const { return pieces_; }

    // Starts the pieces in order; stops at the first that is already rippling, so the ones after it stay still.
    virtual void fluctuation(float strength, float timeScale);

protected:
    // The out move for a distance of one.
    virtual eng::Vec2 direction() const = 0;

private:
    std::vector<eng::Weak<BoxSprite>> pieces_;
};

#define QB_FLUCTUATION(Name, dx, dy)                                                                                   \
    class Name : public Fluctuation {                                                                                  \
    protected:                                                                                                         \
        eng::Vec2 direction() const override { return {dx, dy}; }                                                      \
    };

QB_FLUCTUATION(UpFluctuation, 0, 1)
QB_FLUCTUATION(Up2Fluctuation, 0, 1)
QB_FLUCTUATION(LeftFluctuation, -1, 0)
QB_FLUCTUATION(RightFluctuation, 1, 0)
QB_FLUCTUATION(DownFluctuation, 0, -1)
QB_FLUCTUATION(TopLeftFluctuation, -1, 1)
QB_FLUCTUATION(TopRightFluctuation, 1, 1)
QB_FLUCTUATION(DownLeftFluctuation, -1, -1)
QB_FLUCTUATION(DownRightFluctuation, 1, -1)

#undef QB_FLUCTUATION
