#pragma once
// The treasure box (110-113): a cover of one to four layers over a cell, holding the cell's piece in the "yuansu"
// slot of its skeleton. Each armed hit takes one layer (the box plays that layer's opening and then stands as the
// next kind); the last one opens the box: the piece it held drops back onto the board, a crown under it is
// collected, and the box goes. While the last layer opens the board keeps the "TBox" running marker raised, so no
// one moves before the piece is back.
//
// Without a skeleton the same happens on the plain look: the death effect per layer, and the removal when the last
// death effect ends.

#include "Classes/board/BoxSprite.h"

class TBoxBoxSprite : public BoxSprite {
public:
    static TBoxBoxSprite* create() { return eng::createAutoreleased<TBoxBoxSprite>(); }
    // The running marker of an opening box and the skeleton event at which the box lets its piece go.
    static constexpr const char* kRunOpening = "TBox";
    static constexpr const char* kOpenEvent = "die";

    bool initWithType(CandyAndTargetID kind) override;
    void destroy() override;
    void updateLevelLabel(int layers) override { layers_ = layers; }
    int layersShown() const { return layers_; }

    // Completes a layer change still waiting for its opening to end: the new layer's look loops.
    void doDying();

private:
    void loseLayer(CandyAndTargetID k);
    void openLastLayer();
    // The box lets its piece go (its own cell gets it back), collects a crown or a going piece under it and leaves
    // the board's covers.
    void letGo();

    int layers_ = 0;
    bool layerPending_ = false;
    bool released_ = false;
    bool removed_ = false;
};
