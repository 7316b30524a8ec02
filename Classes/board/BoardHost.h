#pragma once
// What the board asks of the game around it: the level's play screen, the player's history, the statistics. The
// board sees only this interface, so a board runs in a test or under the bot with no screen; the play screen
// installs its own host while a level is shown, and without one every question has the quiet answer below.

#include "Classes/board/CandyKind.h"
#include "Classes/board/Location.h"
#include "Classes/data/ItemType.h"

#include <functional>
#include <optional>
#include <string>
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

    // ---- what the level controller asks of the play screen
    // The node that holds the boards container; none: the running scene.
    virtual eng::Node* boardParent() const { return nullptr; }
    // A level cannot start (no definition, no cell, no colour); the text says why. The level is not entered, so
    // nothing may be spent for it.
    virtual void levelCannotStart(const std::string&) {}
    // The next three are asked once: the controller marks the level finished as it asks.
    // Every goal is reached: the win sequence, at whose end the screen sets the controller's victory mark.
    virtual void showWin() {}
    // No moves left: the offers of more moves, then the retry form.
    virtual void showMoreForm() {}
    // Twenty reshuffles in a row found no move: touch off and, after a second, the retry form.
    virtual void showFailFormByShuffle() {}
    // The end-of-level bonus that turns the moves left into specials; at its end the screen sets the bonus-done mark.
    // Asked on every frame after the victory until the bonus is done, so it starts the bonus only once.
    virtual void processSuperTime() {}
    // The win form, once the board has settled after the bonus.
    virtual void showWinLayer() {}
    virtual void changeSkipSettleBtnState(bool) {}
    // The cascade banner of a count of three or more (the controller clears the count afterwards).
    virtual void playComboAnimation(int) {}
    // The combo banner of an index; done runs when it ends (at once without a screen).
    virtual void showComboAniByIndex(int, std::function<void()> done) {
        if (done)
            done();
    }
    // The animation of the in-level icon; loop false plays it once and returns to idle.
    virtual void battleUiIcon(int /*index*/, bool /*loop*/) {}
    virtual void changeEmoji(int) {}
    virtual void updateMoveCountUI() {}
    // The whole seconds of a timed level's countdown.
    virtual void updateTimeLabel(int) {}
    // The last-moves warning of the in-level form: shown with its pulsing, or hidden and reset.
    virtual void setLowMovesWarning(bool) {}
    // The booster suggestion of the in-level form, asked on every idle frame.
    virtual void promptItem() {}
    // The booster bar's pop-up mark, set when the moves reach exactly 0.
    virtual void markBoosterBarPopup() {}
    // The timed level's result form with its chip score, and the offer of more time.
    virtual void showTimedResult(int) {}
    virtual void showMoreTime() {}

    // ---- the play record of the level in progress
    // -1 recording, 1 replaying a stored record, 0 its replay has ended.
    virtual int playRecordState() const { return -1; }
    // What a restored record supplies (0: none).
    virtual int recordedSeed() const { return 0; }
    virtual int recordedMoves() const { return 0; }
    // Starts a record of the level.
    virtual void beginRecord(int /*levelId*/, int /*seed*/, int /*moves*/) {}
    // The record has a further step to play; the level is then restarted at the record's level.
    virtual bool nextRecordedStep() { return false; }
    virtual void restartRecordedLevel() {}
    // An accepted swap as two locations (column, row, board), the piece the player moved first.
    virtual void recordSwap(const game::Location& /*first*/, const game::Location& /*second*/) {}
    // A booster use with its target cells (none for the refresh, one for the hammers, two for the exchange).
    virtual void recordBooster(GamePropsType, const std::vector<game::Location>& /*cells*/) {}
    // A recorded play is being restored; the normal swap then decides where the finger is released.
    virtual bool isRestoringRecord() const { return false; }
    // One queued command of the automation agent: the agent's own poll, when the agent is there.
    virtual void runAgentCommand() {
        if (auto& poll = agentPoll())
            poll();
    }
    // Set by the automation agent, which lives with the play screen above the board.
    static std::function<void()>& agentPoll();

    // ---- statistics and the player's history
    // The level statistics record gets the seed and moves; chosen marks it as played with a seed picked for it.
    virtual void levelSeedChosen(int /*seed*/, int /*moves*/, bool /*chosen*/) {}
    // Moves a win streak takes off this level.
    virtual int streakMoveReduction(int /*levelId*/) const { return 0; }

    // ---- tutorials and forms
    // A tutorial is on screen: no hint, no exchange preview.
    virtual bool isTutorialRunning() const { return false; }
    // The booster tutorial of this kind is running: using it costs nothing.
    virtual bool isBoosterTutorial(GamePropsType) const { return false; }
    virtual void popUpForm(const std::string& /*name*/) {}
    // The game layer, over which notices like the reshuffle's are shown; none without a screen.
    virtual eng::Node* gameLayer() const { return nullptr; }
    // Shakes the running scene (a hammer's blow).
    virtual void shakeScene(float /*duration*/, float /*interval*/) {}

    // ---- boosters
    // The booster bar's pop-up flag is cleared (a use has finished or begun).
    virtual void clearBoosterPopUp() {}
    // The play screen closes its booster preview.
    virtual void closeUsePropRect() {}
    // The in-level button of a booster kind goes to a state (0 normal).
    virtual void changeBoosterButtonState(GamePropsType, int /*state*/) {}
    // Statistics of a spent booster: the named gameplay event, the tutorial's event, the behaviour record's use
    // counter with the player classification, the level record (1 a free or time-limited copy, 0 the stock) and the
    // user tag's counter.
    virtual void statsEvent(int /*kind*/, int /*value*/) {}
    virtual void logEvent(const std::string& /*name*/) {}
    virtual void countBoosterUse() {}
    virtual void usePropInLevel(GamePropsType, int /*free*/) {}
    virtual void countBoosterForUserTag() {}
    // A mission step of (type, sub, value); 1 when a mission was just completed.
    virtual int changeMissionTypeFinish(int /*type*/, int /*sub*/, int /*value*/) { return 0; }

    // The host in use: the installed one, else one that answers as above.
    static BoardHost& current();
    // Installs a host (null: back to the quiet one). The caller keeps it alive while it is installed.
    static void install(BoardHost* host);
};
