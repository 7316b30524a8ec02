#pragma once
// The recorder of the level being played: one per process, created on first use. It reads the record left by the
// last run once, when it is created, and writes the current record to "GAME_OPERATE.json" in the writable folder
// when the app goes to the background, when it is destroyed with the application, and from the handlers of SIGSEGV
// and SIGABRT, which store the signal's name in the record first.
//
// A signal handler may not allocate or lock, so the recorder keeps the crash texts ready: after every change it
// serialises the record once for each signal into a spare slot and then publishes that slot. The handler only
// writes the published text (through the engine's allocation-free write) and then lets the signal end the process
// as it would have without a handler, so a crash is never reported as a clean exit.
//
// Besides recording, a stored record can drive a level again (replay mode). Nothing in normal play enters that mode;
// it is kept for the debug tools, and while it runs every append records nothing.

#include "Classes/play/OperateBook.h"

#include <array>
#include <atomic>
#include <memory>
#include <string>

namespace game {

class OperateBookManager {
public:
    enum class Mode : int32_t { Finished = 0, Recording = -1, Replaying = 1 };

    static const std::string DOCUMENT_NAME;
    static constexpr const char* kExtension = ".json";

    static OperateBookManager& sharedInstance();
    // Writes the record and deletes the recorder; the next use creates a new one that reads the file again.
    static void destroyInstance();
    static bool hasInstance();
    // The record's file: the writable folder, DOCUMENT_NAME, the extension.
    static std::string path();

    ~OperateBookManager();

    // A level starts with its id, the seed finally chosen and the move limit after every adjustment.
    void began(int level, int seed, int moves);
    void append(const std::vector<Location>& cells);
    void append(const std::array<Location, 2>& cells) { append(std::vector<Location>(cells.begin(), cells.end())); }
    void append(std::initializer_list<Location> cells) { append(std::vector<Location>(cells)); }
    void append(GamePropsType kind);
    void append(GamePropsType kind, const std::vector<Location>& cells);
    void append(const std::vector<CandyAndTargetID>& pieceKinds);
    // The pieces placed at the level's start: recorded only when there are some, outside the agent's runs and
    // outside a replay.
    void recordStartPieces(const std::vector<CandyAndTargetID>& pieceKinds);
    // Replaces the file's content with the record; a failed write is not reported.
    void write();

    // ---- replay
    void ended();
    bool next(bool) { return false; }
    // The next recorded operation on that board, advancing the cursor; null when the next one is elsewhere.
    const Operate* step(int boardIndex);
    bool recoverable() const { return false; }
    bool recovering() const;
    void setMode(Mode mode) { mode_ = mode; }
    Mode mode() const { return mode_; }

    const OperateBook& book() const { return book_; }
    OperateBook& book() { return book_; }
    // The compact JSON of the record, as written to the file.
    std::string text() const { return book_.to_string(); }
    // Re-prepares the crash texts after the record was changed from outside (tests, the debug tools).
    void refresh() { prepareCrashTexts(); }

private:
    OperateBookManager();
    void readFile();
    void installCrashHandlers();
    void prepareCrashTexts();
    template <class... A>
    void record(const A&... a);

    Mode mode_ = Mode::Recording;
    OperateBook book_;
    uint32_t replayStep_ = 0;
    uint64_t replayStart_ = 0;
};

} // namespace game
