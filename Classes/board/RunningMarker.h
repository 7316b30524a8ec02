#pragma once
// Holds one of a board's running markers raised for as long as it lives, so that a sequence that may end on
// several paths lowers the marker exactly once. Share it (std::shared_ptr) among the callbacks of a chain: the
// marker drops when the last of them is gone. It holds the board weakly, since a board may go before its effects.

#include "Classes/board/Board.h"

#include <memory>
#include <string>

class RunningMarker {
public:
    RunningMarker(Board* board, std::string name) : board_(board), name_(std::move(name)) {
        board->setRunning(true, name_);
    }
    ~RunningMarker() { release(); }
    RunningMarker(const RunningMarker&) = delete;
    RunningMarker& operator=(const RunningMarker&) = delete;

    // Lowers the marker now; later calls and the destructor do nothing.
    void release() {
        if (released_)
            return;
        released_ = true;
        if (Board* b = board_.get())
            b->setRunning(false, name_);
    }

    static std::shared_ptr<RunningMarker> shared(Board* board, std::string name) {
        return std::make_shared<RunningMarker>(board, std::move(name));
    }

private:
    eng::Weak<Board> board_;
    std::string name_;
    bool released_ = false;
};
