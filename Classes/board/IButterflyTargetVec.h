#pragma once
// One link of the chain of candidate lists from which a butterfly takes its target. The board fills seven links in
// priority order before each search; the first link that still has a candidate on a cell no other butterfly aims
// at answers, and the later links are not asked.

#include <vector>

class Board;
class BoxSprite;

class IButterflyTargetVec {
public:
    explicit IButterflyTargetVec(Board* board) : board_(board) {}

    void addItem(BoxSprite* piece) { items_.push_back(piece); }
    void setNextHandleTargetVec(IButterflyTargetVec* next) { next_ = next; }
    void clear() { items_.clear(); }
    const std::vector<BoxSprite*>& items() const { return items_; }

    // Draws one candidate of the first link with a free cell (sorted by row, then column, one per cell) with the
    // level's generator, locks its cell and makes it the board's butterfly target. Nothing when no link has one.
    void handlerResponse();

private:
    Board* board_;
    std::vector<BoxSprite*> items_;
    IButterflyTargetVec* next_ = nullptr;
};
