#pragma once
// The explore gift (441): the end of the explore character's road. Nothing breaks it and it never falls; when she
// reaches it, it opens (becomes breakable) and the board removes it, so it flies to its goal icon.

#include "Classes/board/BoxSprite.h"

class ExploreGiftSprite : public BoxSprite {
public:
    static ExploreGiftSprite* create() { return eng::createAutoreleased<ExploreGiftSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    bool isDropable() const override { return false; }
    std::string onFlyToTargetEnded() override { return "sounds/songshu_goal_fly.mp3"; }

    // She has reached it: the next removal takes it.
    void open() { breakable_ = true; }
};
