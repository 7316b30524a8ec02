#pragma once
// A battery (180-185, colour kind - 179): removed pieces of its colour drain its charge; at 0 it blasts the
// cells around it, stays spent (-1) and recovers on an idle board with a move. It never leaves the board: a hit
// costs it one unit of charge instead.
//
// The board keeps the per-colour energy and decides when a battery drains and blasts (BoardBatteryBlast.cpp);
// the battery shows it: the charge label, the collecting clip "show_01", and the blast clip "show_02", whose
// event "event_1" is the moment the cells around are hit.

#include "Classes/board/BoxSprite.h"

#include <functional>

namespace eng {
class Label;
}

class BatterySprite : public BoxSprite {
public:
    static constexpr int kDefaultCharge = 3;
    static constexpr int kSpent = -1;
    static constexpr const char* kCollectClip = "show_01";
    static constexpr const char* kBlastClip = "show_02";
    static constexpr const char* kBlastEvent = "event_1";
    static constexpr const char* kBlastGlowClip = "effect_01";
    static constexpr const char* kCollectSound = "sounds/battle_battery_collect.mp3";
    static constexpr const char* kBlastSound = "sounds/battle_battery_die.mp3";

    static BatterySprite* create() { return eng::createAutoreleased<BatterySprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    // One unit of charge while it has any; otherwise (and while removing) it goes back to idle and stays.
    void destroy() override;
    // Charge left; 0 full, -1 once spent.
    virtual int getCharge() const { return charge_; }
    using BoxSprite::destroy;
    // Loses n units of charge, playing its collecting clip.
    virtual void destroy(int n);
    // Blasts: spent at once; `hit` runs at the clip's blast moment and hits the cells around.
    virtual void bomb(const std::function<void()>& hit);
    // Charge back to n (3 when n < 1).
    virtual void recover(int n);

private:
    void showCharge();
    void backToRest();

    int charge_ = 0;
    eng::Label* label_ = nullptr;
};
