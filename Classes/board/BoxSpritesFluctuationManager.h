#pragma once
// The ripple around a blast: the pieces near it nudge outwards and spring back, on screen only (their cells never
// change). One manager for the process collects the pieces of one ripple and starts their moves.

#include "Classes/zormCore/component/base/SingletonT.h"

class BoxSprite;

class BoxSpritesFluctuationManager : public zq::SingletonT<BoxSpritesFluctuationManager> {
public:
    // The ring two cells out from a bomb, corners left out.
    void bombFluctuating(BoxSprite* piece, float strength);
};
