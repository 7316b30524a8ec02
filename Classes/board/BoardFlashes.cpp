// The idle board's sparkle: every few seconds a quarter of the plain candies flash, and after a touch the arrows
// run once along each conveyor chain from its start. Purely visual, so the choices draw from the engine's random,
// never from the level's generator.
#include "Classes/board/Board.h"
#include "Classes/board/IConvoyer.h"

#include "Classes/zormCore/component/animation/Spine.h"
#include "engine/action/Actions.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace {

constexpr float kFlashShare = 0.25f;
constexpr const char* kFlashSkeleton = "jewel_flash";
constexpr const char* kFlashAnimation = "jewel_flash1_%d";
constexpr int kFlashVariants = 3;
constexpr int kFlashZ = 10000;
const eng::Vec2 kLookCentre{BoxSprite::kFrameSize / 2, BoxSprite::kFrameSize / 2};

constexpr const char* kArrowSkeleton = "jiantou";
constexpr const char* kArrowAnimation = "stand";
constexpr const char* kArrowEvent = "go";
constexpr int kArrowZ = 1000;

// Removes the skeleton when its animation first completes (completion fires on every loop).
void removeOnCompletion(zq::Spine* spine) {
    // The skeleton holds this listener, so the listener refers back to it only weakly; a strong
    // reference would keep both alive. The flag is set before the removal, so a further completion
    // does nothing.
    eng::Weak<zq::Spine> weak(spine);
    auto done = std::make_shared<bool>(false);
    spine->setCompleteListener([weak, done](const auto&) {
        if (*done)
            return;
        *done = true;
        if (zq::Spine* s = weak.get())
            s->removeFromParent();
    });
}

// The skeleton hangs on the candy, so it moves with it and leaves the scene with it. It stays
// hidden until a random delay of up to a second is over, which keeps the flashes from starting
// together; the skin is chosen by the number of the candy's kind.
void flash(BoxSprite* candy) {
    zq::Spine* spine = zq::Spine::create(kFlashSkeleton);
    if (!spine)
        return;
    spine->setVisible(false);
    spine->setSkin(std::to_string(candy->getType()));
    spine->setPosition(kLookCentre);
    candy->addChild(spine, kFlashZ);
    char name[32];
    std::snprintf(name, sizeof name, kFlashAnimation, eng::random::randomInt(1, kFlashVariants));
    std::string animation = name;
    eng::Weak<zq::Spine> weak(spine);
    spine->runAction(
        eng::Sequence::create(eng::DelayTime::create(eng::random::random01()), eng::CallFunc::create([weak, animation] {
                                  zq::Spine* s = weak.get();
                                  if (!s)
                                      return;
                                  s->setVisible(true);
                                  s->setAnimation(0, animation, false);
                                  removeOnCompletion(s);
                              })));
}

IConvoyer* beltAt(std::vector<IConvoyer*>& belts, IntPos at) {
    auto it = std::find_if(belts.begin(), belts.end(),
                           [at](IConvoyer* c) { return c->getRow() == at[0] && c->getCol() == at[1]; });
    return it == belts.end() ? nullptr : *it;
}

// Moves the chain that starts at `first` out of the remaining belts, following each belt to its next cell.
std::vector<IConvoyer*> takeChain(std::vector<IConvoyer*>& rest, IConvoyer* first) {
    std::vector<IConvoyer*> chain;
    for (IConvoyer* c = first; c;) {
        // Taking the belt out before looking for the next one is what ends a closed loop: when the
        // last belt points back to the first, that one is no longer in `rest`.
        std::erase(rest, c);
        chain.push_back(c);
        c = beltAt(rest, c->nextLocation());
    }
    return chain;
}

// Belts in a cell with a PortalOut start their chains first. What is left starts at a random belt:
// for A to B to C with B drawn, B and C form one chain and A a second. A key is the map's size
// less one, so they run -1, 0, 1 and so on, and they stay distinct because the map starts empty
// and only grows here.
void buildConveyorChains(Board& board) {
    std::vector<IConvoyer*> rest = board.conveyors;
    auto& chains = board.conveyorArrows;
    for (int row = 0; row < Board::kSize; ++row)
        for (int column = 0; column < Board::kSize; ++column) {
            const CellInfo* cell = board.getCellInfo(row, column);
            if (!cell || !cell->portals.count(kind::PortalOut))
                continue;
            if (IConvoyer* first = beltAt(rest, {row, column})) {
                int key = static_cast<int>(chains.size()) - 1;
                chains[key] = takeChain(rest, first);
            }
        }
    while (!rest.empty()) {
        IConvoyer* first = rest[eng::random::randomInt(0, static_cast<int>(rest.size()) - 1)];
        int key = static_cast<int>(chains.size()) - 1;
        chains[key] = takeChain(rest, first);
    }
}

float arrowRotation(IConvoyer* c) {
    IntPos to = c->nextLocation();
    int dr = to[0] - c->getRow(), dc = to[1] - c->getCol();
    if (dr == 0 && dc == 1)
        return 90.0f;
    if (dr == 0 && dc == -1)
        return -90.0f;
    if (dr == 1 && dc == 0)
        return 0.0f;
    if (dr == -1 && dc == 0)
        return 180.0f;
    // The next cell is not a direct neighbour, so the step gives no direction and the belt itself
    // is asked for the angle.
    return c->rotationForPortalEnter();
}

} // namespace

void Board::RandColorTypeFlash() {
    std::vector<BoxSprite*> candies;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            if (BoxSprite* p = getCandy(row, column, false); p && kind::isPlainColour(p->getType()))
                candies.push_back(p);
    if (candies.empty())
        return;
    std::shuffle(candies.begin(), candies.end(), eng::random::visual());
    // Rounded up, so even a lone candy flashes: 10 candies give 3, and 1 gives 1.
    auto kept = static_cast<std::size_t>(std::ceil(static_cast<float>(candies.size()) * kFlashShare));
    for (std::size_t i = 0; i < kept; ++i)
        flash(candies[i]);
    // Arrows still on their way keep their chains in the map, so no second run is laid over the
    // first.
    if (conveyors.empty() || !conveyorArrows.empty())
        return;
    buildConveyorChains(*this);
    std::vector<int> keys;
    for (auto& [key, chain] : conveyorArrows) {
        // Reversed, so that the start of a chain is at the back, where playConveyorEffect reads
        // and its listener pops. The keys are copied out so that no loop over the map is open
        // while the effects, whose listeners erase entries, are started.
        std::reverse(chain.begin(), chain.end());
        keys.push_back(key);
    }
    for (int key : keys)
        playConveyorEffect(key);
}

void Board::playConveyorEffect(int key) {
    auto it = conveyorArrows.find(key);
    if (it == conveyorArrows.end() || it->second.empty())
        return;
    IConvoyer* c = it->second.back();
    zq::Spine* arrow = zq::Spine::create(kArrowSkeleton);
    if (!arrow)
        return;
    arrow->setAnimation(0, kArrowAnimation, false);
    arrow->setRotation(arrowRotation(c));
    arrow->setPosition(c->getPosition());
    if (eng::Node* layer = getLayer(ZOrder::Tops))
        layer->addChild(arrow, kArrowZ);
    eng::Weak<Board> self(this);
    auto went = std::make_shared<bool>(false);
    // One arrow hands over to the next: its event drops the belt just shown and plays the same key
    // again, until the empty chain is erased. The flag lets an arrow do this once; a repeated
    // event would otherwise drop a belt that has not had its turn.
    arrow->setEventNameListener([self, key, went](const std::string& event) {
        Board* b = self.get();
        if (event != kArrowEvent || *went || !b)
            return;
        *went = true;
        auto chain = b->conveyorArrows.find(key);
        if (chain == b->conveyorArrows.end())
            return;
        chain->second.pop_back();
        if (chain->second.empty())
            b->conveyorArrows.erase(chain);
        else
            b->playConveyorEffect(key);
    });
    removeOnCompletion(arrow);
}
