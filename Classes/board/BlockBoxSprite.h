#pragma once
// A block of one to four layers (10-13) in the piece layer. It never moves; each armed hit takes one layer, the
// same object taking the look of kind - 1, until the last layer goes with the block. Every hit, the last one too,
// sounds the breaking wood, and the remaining layers are shown on the block.

#include "Classes/board/BoxSprite.h"

class BlockBoxSprite : public BoxSprite {
public:
    static BlockBoxSprite* create() { return eng::createAutoreleased<BlockBoxSprite>(); }

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
    void updateLevelLabel(int layers) override { layers_ = layers; }
    // The layers the block shows it has left.
    int layersShown() const { return layers_; }

private:
    int layers_ = 0;
};
