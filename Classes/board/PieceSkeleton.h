#pragma once
// Playing the named animations of a piece's skeleton look, for the families whose rules wait on them (batteries,
// step bombs, desk lamps). A rule that waits on a clip must never hang: when the piece has no skeleton, or the
// skeleton lacks the clip, the continuation runs at once, so the board goes on as if the clip had been zero long.
//
// Continuations run on the tick after the skeleton reports, and only while the piece is alive.

#include "Classes/board/BoxSprite.h"

#include <functional>
#include <string>

namespace pieceskeleton {

// Plays the clip once on the track; done runs when it completes.
void playOnce(BoxSprite& piece, const std::string& clip, std::function<void()> done, int track = 0);
// As playOnce, and `onEvent` runs when the clip passes the named event; a clip that ends without it, or a missing
// clip, runs `onEvent` before `done`, so what the event stands for always happens once.
void playOnceWithEvent(BoxSprite& piece, const std::string& clip, const std::string& event,
                       std::function<void()> onEvent, std::function<void()> done);
// Loops the clip on track 0; nothing when it is missing.
void loop(BoxSprite& piece, const std::string& clip);
// The skeleton has the clip.
bool has(const BoxSprite& piece, const std::string& clip);

} // namespace pieceskeleton
