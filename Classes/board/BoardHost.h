#pragma once
// What the board asks of the game around it: the level's play screen, the player's history, the statistics. The
// board sees only this interface, so a board runs in a test or under the bot with no screen; the play screen
// installs its own host while a level is shown, and without one every question has the quiet answer below.

#include <optional>

class BoardHost {
public:
    virtual ~BoardHost() = default;

    // Losses of the level being built since it was last won, from the loaded behaviour record; none when no record
    // is loaded.
    virtual std::optional<int> lostCount() const { return std::nullopt; }
    // A level's play screen exists.
    virtual bool isPlaying() const { return false; }

    // The host in use: the installed one, else one that answers as above.
    static BoardHost& current();
    // Installs a host (null: back to the quiet one). The caller keeps it alive while it is installed.
    static void install(BoardHost* host);
};
