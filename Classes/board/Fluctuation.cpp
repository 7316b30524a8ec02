/*
 * Plays one direction's nudge on the held pieces as a delay, a move out and the opposite move
 * back, so each piece ends where it began.
 */
#include "Classes/board/Fluctuation.h"

#include "engine/action/Actions.h"

void Fluctuation::fluctuation(float strength, float timeScale) {
    // With strength 0.5, upwards gives (0, 10); a time scale of 2 makes the moves 0.4 and 0.64
    // seconds but leaves the delay at 0.1.
    const eng::Vec2 out = direction() * (kDistance * strength);
    for (const auto& weak : pieces_) {
        BoxSprite* piece = weak.get();
        if (!piece)
            continue;
        // A piece still rippling from an earlier blast ends this group's ripple.
        if (piece->getActionByTag(kTag))
            return;
        auto* ripple = eng::Sequence::create(eng::DelayTime::create(kDelaySeconds),
                                             eng::MoveBy::create(kOutSeconds * timeScale, out),
                                             eng::MoveBy::create(kBackSeconds * timeScale, -out));
        ripple->setTag(kTag);
        piece->runAction(ripple);
    }
}
