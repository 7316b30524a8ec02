#pragma once
// What the board asks of the game around it: the level's play screen, the player's history, the statistics. The
// board sees only this interface, so a board runs in a test or under the bot with no screen; the play screen
// installs its own host while a level is shown, and without one every question has the quiet answer below.

#include "Classes/board/CandyKind.h"

#include <optional>

namespace eng {
class Node;
}

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // Losses of the level being built since it was last won, from the loaded behaviour record; none when no record
    // is loaded.
    virtual std::optional<int> lostCount() const { return std::nullopt; }
    // A level's play screen exists.
    virtual bool isPlaying() const { return false; }

    // ---- what the pieces ask while they go
    // Pieces count for goals only while the level's play form is there; for tests and the bot the quiet answer is
    // that it is, so the counts run as they would on screen.
    virtual bool hasBattleForm() const { return true; }
    // The play form's node that goal copies fly over; none without a screen (the count still happens).
    virtual eng::Node* battleForm() const { return nullptr; }
    // The goal icon of a target index on that form; none when it has no icon.
    virtual eng::Node* targetItemImage(int) const { return nullptr; }
    // Refreshes the goal display.
    virtual void updateTargetInfo() {}
    // The cell of the last removal, for effects of the play screen.
    virtual void setLastRemovalCell(int /*row*/, int /*column*/, int /*board*/) {}
    // One piece of a kind removed, for the missions that collect pieces.
    virtual void collectForMissions(CandyAndTargetID) {}
    // The score changed.
    virtual void updateScore(int) {}

    // ---- what the level's driver tells the play screen (each a no-op without one)
    // The moves changed.
    virtual void updateMoveCountUI() {}
    // Every goal is met: the win bookkeeping and the victory animation, then the end-of-level bonus.
    virtual void showWin() {}
    // The victory animation is done and the bonus not yet: start turning the moves left into specials.
    virtual void processSuperTime() {}
    // The skip control of the bonus, shown while it runs.
    virtual void changeSkipSettleBtnState(bool /*shown*/) {}
    // The level is settled after a win: the closing, then the win form.
    virtual void showWinLayer() {}
    // The moves ran out (or a step bomb went off): the revive offers.
    virtual void showMoreForm() {}
    // Too many reshuffles in a row: the level-failed form.
    virtual void showFailFormByShuffle() {}
    // A cascade of this many matches ended.
    virtual void playComboAnimation(int /*count*/) {}
    // A banner of the combo table by row (the start and time-up banners of timed levels too), then `done`.
    virtual void showComboAniByIndex(int /*row*/) {}
    // A mascot reaction on the play screen.
    virtual void battleUiIcon(int /*action*/, bool /*loop*/) {}
    // Once an idle frame: the booster hint at three moves left.
    virtual void promptItem() {}

    // The host in use: the installed one, else one that answers as above.
    static BoardHost& current();
    // Installs a host (null: back to the quiet one). The caller keeps it alive while it is installed.
    static void install(BoardHost* host);
};
