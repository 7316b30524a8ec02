#pragma once
// The board's one-shot effects: skeleton and animation-player plays at a point, the background flashes under a
// blast, and the colour bomb's ray. Every effect that ends reports it once, and removes its node itself.

#include "Classes/board/CandyKind.h"

#include "Classes/zormCore/component/animation/AnimationID.h"
#include "engine/core/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Board;
class BoxSprite;

namespace eng {
class Node;
}

class PlayEffectLogic {
public:
    // The kinds of background flash under a blast.
    // Whole: every cell of the board (two colour bombs).
    enum class LogicType : int32_t { Single = 0, Line = 1, Cross = 2, Square = 3, Whole = 4 };

    // An animation as the element and effect tables write it: animation, action and sequence; none when the list
    // is empty or its first word is -1.
    static std::optional<zq::AnimationID> animationOf(const std::vector<int>& words);

    // A skeleton node of the animation with the skin (when not empty) at the position, added to the parent at z;
    // when not looping it is removed on completion and done runs once.
    static eng::Node* showAnimatonEffect(eng::Node* parent, const zq::AnimationID& id, const eng::Vec2& position, int z,
                                         bool loop, const std::function<void()>& done, const std::string& skin);
    static void showAnimatonEffectWithParticle(eng::Node* parent, const zq::AnimationID& id, const eng::Vec2& position,
                                               int z, std::function<void()> done, std::string particle,
                                               bool particleFirst);
    static void showBackgroundEffect(Board* board, int row, int column, LogicType type, int radius);
    static void showFiveLineEffect(eng::Node* parent, BoxSprite* target, const zq::AnimationID& id,
                                   const eng::Vec2& from, const eng::Vec2& to, const std::function<void()>& onSelect);
    // The colour index 0-5 of a stripe or bomb; -1 for every other kind and for null.
    static int checkEffectColor(CandyAndTargetID kind);
    static int checkEffectColor(const BoxSprite* piece);
    // A particle group by name at a point of the parent; null when the group does not exist.
    static eng::Node* createParticle(eng::Node* parent, const std::string& name, const eng::Vec2& position, int z);
};
