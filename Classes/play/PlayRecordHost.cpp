/*
 * Passes the level's start, swaps and boosters on to the one shared recorder, and answers from it
 * whether a stored record is being replayed. The const questions test hasInstance before they use
 * the shared recorder.
 */
#include "Classes/play/PlayRecordHost.h"

#include "Classes/play/OperateBookManager.h"

namespace {

using Recorder = game::OperateBookManager;

bool replaying() {
    return Recorder::hasInstance() && Recorder::sharedInstance().mode() == Recorder::Mode::Replaying;
}

} // namespace

void PlayRecordHost::beginRecord(int levelId, int seed, int moves) {
    Recorder::sharedInstance().began(levelId, seed, moves);
}

void PlayRecordHost::recordSwap(const game::Location& first, const game::Location& second) {
    Recorder::sharedInstance().append({first, second});
}

void PlayRecordHost::recordBooster(GamePropsType kind, const std::vector<game::Location>& cells) {
    auto& recorder = Recorder::sharedInstance();
    // A booster without cells is appended by its kind alone, one with cells together with them.
    if (cells.empty())
        recorder.append(kind);
    else
        recorder.append(kind, cells);
}

bool PlayRecordHost::isRestoringRecord() const {
    return Recorder::hasInstance() && Recorder::sharedInstance().recovering();
}

int PlayRecordHost::playRecordState() const {
    // Without a recorder the state reads as Recording.
    return Recorder::hasInstance() ? static_cast<int>(Recorder::sharedInstance().mode())
                                   : static_cast<int>(Recorder::Mode::Recording);
}

int PlayRecordHost::recordedSeed() const {
    // Outside a replay the seed is 0, as the moves are below.
    return replaying() ? Recorder::sharedInstance().book().seed : 0;
}

int PlayRecordHost::recordedMoves() const {
    return replaying() ? Recorder::sharedInstance().book().moves : 0;
}

bool PlayRecordHost::nextRecordedStep() {
    return Recorder::sharedInstance().next(true);
}
