/*
 * Finds the belt class for a kind at run time and returns the new belt already initialised, or
 * null.
 */
#include "Classes/board/ConvoyerBoxSprites.h"

namespace {

// Tries the first class and recurses on the rest: Conveyor + 1 fails the first test and matches
// the second. The constexpr test ends the recursion, since an empty list has no Belt.
template <class Belt, class... More>
IConvoyer* createOf(CandyAndTargetID kind) {
    if (kind == Belt::kKind)
        return Belt::create();
    if constexpr (sizeof...(More) > 0)
        return createOf<More...>(kind);
    return nullptr;
}

} // namespace

IConvoyer* createConvoyer(CandyAndTargetID kind) {
    IConvoyer* made =
        createOf<ConvoyerBoxSpriteCR, ConvoyerBoxSpriteR, ConvoyerBoxSpriteCD, ConvoyerBoxSpriteD, ConvoyerBoxSpriteCL,
                 ConvoyerBoxSpriteL, ConvoyerBoxSpriteCU, ConvoyerBoxSpriteU, ConvoyerBoxSpriteAgainstD,
                 ConvoyerBoxSpriteAgainstR, ConvoyerBoxSpriteAgainstU, ConvoyerBoxSpriteAgainstL>(kind);
    if (made)
        made->initWithType(kind, true);
    return made;
}
