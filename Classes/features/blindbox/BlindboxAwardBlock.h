#pragma once
// The row of prizes won in the blind box, centred on its origin with 140 between icons. A new prize flies in from
// its hat through a first point and lands at the row's end (the row slides left to stay centred) or, for a kind
// already in the row, onto that icon, whose count grows a second after the flight starts.

#include "Classes/features/blindbox/BlindboxGame.h"
#include "engine/scene/Node.h"

#include <functional>
#include <vector>

namespace zorm {

class ItemNode;

class BlindboxAwardBlock : public eng::Node {
public:
    static constexpr float kSpacing = 140.0f, kHalf = 70.0f;
    static constexpr float kLegSeconds = 0.5f, kPause = 0.3f, kMergeDelay = 1.0f, kSlide = 0.2f;
    static constexpr float kBigScale = 1.5f;
    static constexpr const char* kGlow = "dbs_giftlight";
    static constexpr const char* kLayout = "manghe";
    static constexpr const char* kControl = "or25";
    static constexpr const char* kIcon = "or9";

    static BlindboxAwardBlock* create() { return eng::createAutoreleased<BlindboxAwardBlock>(); }
    // An icon of the layout "manghe" for a prize.
    static ItemNode* makeIcon(const Jackpot& prize);

    void addWithFly(ItemNode* icon, eng::Vec2 from, eng::Vec2 to, int count, std::function<void()> done);
    void add(ItemNode* icon, int count);
    void add(const std::vector<Jackpot>& prizes);
    const std::vector<ItemNode*>& icons() const { return icons_; }

private:
    ItemNode* sameKind(const ItemNode* icon) const;
    static void glowBehind(ItemNode* icon);

    std::vector<ItemNode*> icons_;
};

} // namespace zorm
