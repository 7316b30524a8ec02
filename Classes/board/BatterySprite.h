#pragma once
// A battery (180-185, colour kind - 179): removed pieces of its colour drain its charge; at 0 it blasts the
// cells around it, stays spent (-1) and recovers on an idle board with a move.
//
// The board's end-of-move phases call the operations below; the family defines them with its look and rules.

#include "Classes/board/BoxSprite.h"

#include <functional>

class BatterySprite : public BoxSprite {
public:
    // Charge left; -1 once spent.
    virtual int getCharge() const = 0;
    using BoxSprite::destroy;
    // Loses n units of charge.
    virtual void destroy(int n) = 0;
    // Blasts; `hit` runs at the blast's moment and hits the cells around.
    virtual void bomb(const std::function<void()>& hit) = 0;
    // Charge back to n (3 when n < 1).
    virtual void recover(int n) = 0;
};
