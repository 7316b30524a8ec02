#pragma once
// The twelve belt kinds. They add nothing to the belt but their kind, whose directions IConvoyer looks up: four
// straight belts, four turns, and four turns the other way round ("Against").

#include "Classes/board/IConvoyer.h"

template <CandyAndTargetID Kind>
class ConvoyerBoxSprite : public IConvoyer {
public:
    static constexpr CandyAndTargetID kKind = Kind;
    static ConvoyerBoxSprite* create() { return eng::createAutoreleased<ConvoyerBoxSprite>(); }
};

using ConvoyerBoxSpriteCR = ConvoyerBoxSprite<kind::Conveyor>;
using ConvoyerBoxSpriteR = ConvoyerBoxSprite<kind::Conveyor + 1>;
using ConvoyerBoxSpriteCD = ConvoyerBoxSprite<kind::Conveyor + 2>;
using ConvoyerBoxSpriteD = ConvoyerBoxSprite<kind::Conveyor + 3>;
using ConvoyerBoxSpriteCL = ConvoyerBoxSprite<kind::Conveyor + 4>;
using ConvoyerBoxSpriteL = ConvoyerBoxSprite<kind::Conveyor + 5>;
using ConvoyerBoxSpriteCU = ConvoyerBoxSprite<kind::Conveyor + 6>;
using ConvoyerBoxSpriteU = ConvoyerBoxSprite<kind::Conveyor + 7>;
using ConvoyerBoxSpriteAgainstD = ConvoyerBoxSprite<kind::ConveyorAgainst>;
using ConvoyerBoxSpriteAgainstR = ConvoyerBoxSprite<kind::ConveyorAgainst + 1>;
using ConvoyerBoxSpriteAgainstU = ConvoyerBoxSprite<kind::ConveyorAgainst + 2>;
using ConvoyerBoxSpriteAgainstL = ConvoyerBoxSprite<kind::ConveyorAgainst + 3>;

// A belt of the kind, initialised as the factory does (kind, true); null for a kind that is not a belt.
IConvoyer* createConvoyer(CandyAndTargetID kind);
