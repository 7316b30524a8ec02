#pragma once
// What each live feature does when the activity answer reports its tag as running: a new season starts the feature
// again from nothing, the same season only brings the pass up to date. Registered once at start-up, after the
// features have loaded; the features themselves are reached through their seam slots.

namespace activity_resets {

// Registers the handlers of "battlepass", "newbattlepass", "first_victory", "fivesome_team" and "reel_pack" with
// ActConfig.
void registerAll();

} // namespace activity_resets
