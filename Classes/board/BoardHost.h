#pragma once
// What the board asks of the game around it: the level's play screen, the player's history, the statistics. The
// board sees only this interface, so a board runs in a test or under the bot with no screen; the play screen
// installs its own host while a level is shown, and without one every question has the quiet answer below.

#include "Classes/board/CandyKind.h"
#include "Classes/board/Location.h"
#include "Classes/data/ItemType.h"

#include <optional>
#include <vector>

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

    // ---- the play record of the level in progress
    // An accepted swap as two locations (column, row, board), the piece the player moved first.
    virtual void recordSwap(const game::Location& /*first*/, const game::Location& /*second*/) {}
    // A booster use with its target cells (none for the refresh, one for the hammers, two for the exchange).
    virtual void recordBooster(GamePropsType, const std::vector<game::Location>& /*cells*/) {}
    // A recorded play is being restored; the normal swap then decides where the finger is released.
    virtual bool isRestoringRecord() const { return false; }
    // -1 recording, 1 replaying a stored record, 0 its replay has ended.
    virtual int playRecordState() const { return -1; }
    // What a replayed record supplies (0: none).
    virtual int recordedSeed() const { return 0; }
    virtual int recordedMoves() const { return 0; }
    // Starts a record of the level with the seed finally chosen and the move limit after every adjustment.
    virtual void beginRecord(int /*levelId*/, int /*seed*/, int /*moves*/) {}
    // The record has a further step to play; the level is then restarted at the record's level.
    virtual bool nextRecordedStep() { return false; }

    // The host in use: the installed one, else one that answers as above.
    static BoardHost& current();
    // Installs a host (null: back to the quiet one). The caller keeps it alive while it is installed.
    static void install(BoardHost* host);
};
