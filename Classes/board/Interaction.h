#pragma once
// What a finished interaction hands on: the first piece and, for swaps and the exchange, the second. Held weakly,
// since the pieces may go before the interaction completes.

#include "Classes/board/BoxSprite.h"

#include "engine/core/Ref.h"

struct Interaction {
    Interaction() = default;
    explicit Interaction(BoxSprite* a, BoxSprite* b = nullptr) : first(a), second(b) {}

    eng::Weak<BoxSprite> first;
    eng::Weak<BoxSprite> second;
};
