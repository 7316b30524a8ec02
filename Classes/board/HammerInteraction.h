#pragma once
// The boosters aimed at one piece: the single hammer, the cross hammer and the colour hammer. A touch picks the
// target and shows the booster's preview; the play screen's confirm button uses it. The hammers aim at the cover of
// a cell when it has one (a stick is not a target: the piece under it is), the colour hammer at the piece.

#include "Classes/board/BaseInteraction.h"
#include "Classes/board/BoxSprite.h"
#include "Classes/data/ItemType.h"

#include "engine/core/Ref.h"

#include <string>

class HammerInteraction : public BaseInteraction {
public:
    static constexpr const char* kWaitingState = "waitingState";

    HammerInteraction(LevelController* level, InteractionController* owner, GamePropsType type = GamePropsType_Hammer)
        : BaseInteraction(level, owner), type_(type) {}

    void handleComplete() override;
    void handleTouchBegin(const eng::Vec2& point) override;
    // Records the use and plays it on the target.
    void useProp() override;

    BoxSprite* target() const { return target_.get(); }
    // The preview's pick, before the player touches anything; null clears it.
    void setTarget(BoxSprite* piece) { target_ = piece; }
    GamePropsType type() const { return type_; }

protected:
    // The booster accepts this object.
    virtual bool accepts(BoxSprite* piece) const;
    // Covers are targets before pieces.
    virtual bool aimsAtCovers() const { return true; }

private:
    GamePropsType type_;
    eng::Weak<BoxSprite> target_;
    std::string state_ = kWaitingState;
};

class CrossInteraction : public HammerInteraction {
public:
    CrossInteraction(LevelController* level, InteractionController* owner)
        : HammerInteraction(level, owner, GamePropsType_CrossHammer) {}

protected:
    bool accepts(BoxSprite* piece) const override;
};

class ColorInteraction : public HammerInteraction {
public:
    ColorInteraction(LevelController* level, InteractionController* owner)
        : HammerInteraction(level, owner, GamePropsType_ColorHammer) {}

protected:
    bool accepts(BoxSprite* piece) const override;
    bool aimsAtCovers() const override { return false; }
};
