// What the board draws around its cells: the rim, the belt shadows, the cover patches and the portal effects.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/LevelManager.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/data/RunDataManager.h"

#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "engine/action/Actions.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

#include <fmt/format.h>

namespace {

constexpr float kCell = Board::kCellSize;
constexpr float kHalf = Board::kHalfCell;
constexpr int kRimZ = 1;
// Rim pieces are drawn 38 units square; the size stands in when a picture is missing.
constexpr float kRimPiece = 38.0f;

// A half cell is 38 units, so at 33 the centre of a shadow lies 5 units inside the edge between
// the belt and the open cell.
constexpr float kShadowOffset = 33.0f;
constexpr float kShadowScale = 0.76f;

constexpr const char* kShadowPicture = "img/gamebg_shadow.png";
constexpr int kShadowAction = 903;

constexpr int kHoleEffectZ = 6;
constexpr int kPortalZ = 11;
constexpr int kExitElement = 230, kEntranceElement = 231;
constexpr float kHoleAlongX = 28.0f, kHoleAlongY = 30.0f;

// A picture by name; missing art still gets a node of the given size, so layouts hold and the engine lists it.
eng::Sprite* picture(const std::string& name, float size) {
    eng::Sprite* s = eng::Sprite::create(name);
    if (!s) {
        s = eng::Sprite::create();
        s->setContentSize({size, size});
    }
    s->setName(name);
    return s;
}

} // namespace

// ---- rim

void Board::drawNewRim() {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            drawRimOfCell(row, column);
}

// Rows grow upwards, so row r - 1 lies below and yb is the lower edge. The border is built of
// half-cell pieces, each decided by the two side neighbours and the diagonal cell at one corner.
// The tests also ask isRealCell about row or column -1 and kSize, so it has to answer for places
// outside the grid.
void Board::drawRimOfCell(int r, int c) {
    auto real = [this](int row, int column) { return isRealCell(row, column); };
    auto empty = [&real](int row, int column) { return !real(row, column); };
    const float x = c * kCell + kHalf, y = r * kCell + kHalf;
    const float xl = x - kHalf, xr = x + kHalf, yb = y - kHalf, yt = y + kHalf;
    // Each piece is placed by a rule of its own width and height, so the position is a function of them.
    auto draw = [&](const char* name, bool flipped, auto place) {
        eng::Sprite* s = picture(fmt::format("img/{}", name), kRimPiece);
        if (eng::Texture2D* t = s->getTexture())
            t->setAliasTexParameters();
        s->setFlippedX(flipped);
        auto size = s->getContentSize();
        s->setPosition(place(size.width, size.height));
        getLayer(ZOrder::Rim)->addChild(s, kRimZ);
        note(s, r, c);
    };
    using V = eng::Vec2;
    // The diagonal decides who draws a half edge. With the left neighbour real and the cell below
    // empty, an empty lower-left cell means the edge runs on straight and is drawn here; a real
    // one means the border turns, and the empty cell below draws that turn as its inner corner.
    // Without the third test both would land on the same spot. For a 38 unit piece that spot is
    // centred at x - 19, yb - 19, so it spans the left half of the cell, just below it.
    if (real(r, c)) {
        // Straight half-edges: the border goes on only towards a neighbour open on the same side.
        if (real(r, c - 1) && empty(r - 1, c) && empty(r - 1, c - 1))
            draw("3.png", false, [&](float w, float h) { return V(x - w / 2, yb - h / 2); });
        if (real(r, c + 1) && empty(r - 1, c) && empty(r - 1, c + 1))
            draw("3.png", false, [&](float w, float h) { return V(x + w / 2, yb - h / 2); });
        // The top edge is measured from the centre with the width: y + 76 - 19 is y + 57, which is
        // 19 above yt and so flush with the edge for a piece 38 units square.
        if (real(r, c - 1) && empty(r + 1, c) && empty(r + 1, c - 1))
            draw("1.png", false, [&](float w, float) { return V(x - w / 2, y + kCell - w / 2); });
        if (real(r, c + 1) && empty(r + 1, c) && empty(r + 1, c + 1))
            draw("1.png", false, [&](float w, float) { return V(x + w / 2, y + kCell - w / 2); });
        if (real(r - 1, c) && empty(r, c - 1) && empty(r - 1, c - 1))
            draw("2.png", false, [&](float w, float h) { return V(xl - w / 2, y - h / 2); });
        if (real(r + 1, c) && empty(r, c - 1) && empty(r + 1, c - 1))
            draw("2.png", false, [&](float w, float h) { return V(xl - w / 2, y + h / 2); });
        if (real(r - 1, c) && empty(r, c + 1) && empty(r - 1, c + 1))
            draw("2.png", true, [&](float w, float h) { return V(xr + w / 2, y - h / 2); });
        if (real(r + 1, c) && empty(r, c + 1) && empty(r + 1, c + 1))
            draw("2.png", true, [&](float w, float h) { return V(xr + w / 2, y + h / 2); });
        // Outer corners.
        if (empty(r, c - 1) && empty(r - 1, c) && empty(r - 1, c - 1)) {
            // At an outer corner the three cells around it are empty, so the straight rules above
            // have drawn neither of the half edges that meet there. Both are drawn here, together
            // with the corner piece that joins them diagonally outside. A cell with no real cell
            // around it passes all four corner tests and gets twelve pieces.
            draw("2.png", false, [&](float w, float h) { return V(xl - w / 2, y - h / 2); });
            draw("3.png", false, [&](float w, float) { return V(x - w / 2, yb - w / 2); });
            draw("5.png", false, [&](float w, float) { return V(xl - w / 2, yb - w / 2); });
        }
        if (empty(r, c + 1) && empty(r - 1, c) && empty(r - 1, c + 1)) {
            draw("2.png", true, [&](float w, float h) { return V(xr + w / 2, y - h / 2); });
            draw("3.png", false, [&](float w, float h) { return V(x + w / 2, yb - h / 2); });
            draw("5.png", true, [&](float w, float h) { return V(xr + w / 2, yb - h / 2); });
        }
        if (empty(r, c - 1) && empty(r + 1, c) && empty(r + 1, c - 1)) {
            draw("2.png", false, [&](float w, float h) { return V(xl - w / 2, yt - h / 2); });
            draw("1.png", false, [&](float w, float) { return V(xl + w / 2, y + kCell - w / 2); });
            draw("4.png", false, [&](float w, float) { return V(xl - w / 2, y + kCell - w / 2); });
        }
        if (empty(r, c + 1) && empty(r + 1, c) && empty(r + 1, c + 1)) {
            draw("2.png", true, [&](float w, float h) { return V(xr + w / 2, yt - h / 2); });
            draw("1.png", false, [&](float w, float) { return V(xr - w / 2, y + kCell - w / 2); });
            draw("4.png", true, [&](float w, float) { return V(xr + w / 2, y + kCell - w / 2); });
        }
        // A real cell stops here: an inner corner fills a quarter of the cell it is drawn in,
        // which only an empty cell has free.
        return;
    }
    // Inner corners, drawn inside an empty cell of the grid.
    if (r > 0 && c > 0 && real(r - 1, c) && real(r, c - 1))
        draw("7.png", false, [&](float w, float h) { return V(xl + w / 2, y - h / 2); });
    // Each test looks at one corner of the empty cell, so a hole with real cells on all four sides
    // gets four pieces, one per quarter. The index checks keep a cell at the edge of the grid from
    // asking past it.
    if (r > 0 && c < kSize - 1 && real(r - 1, c) && real(r, c + 1))
        draw("7.png", true, [&](float w, float h) { return V(xr - w / 2, y - h / 2); });
    if (r < kSize - 1 && c > 0 && real(r + 1, c) && real(r, c - 1))
        draw("6.png", false, [&](float w, float h) { return V(xl + w / 2, yt - h / 2); });
    if (r < kSize - 1 && c < kSize - 1 && real(r + 1, c) && real(r, c + 1))
        draw("6.png", true, [&](float w, float h) { return V(xr - w / 2, yt - h / 2); });
}

// ---- belt shadows

void Board::drawConveyorRim() {
    // True where the neighbouring cell carries no belt; a missing cell and a no-cell count as open
    // as well. Beyond the grid the answer is false, so no shadow falls outside the board.
    auto openAt = [this](int row, int column) {
        if (!inBoard(row, column))
            return false;
        const CellInfo* cell = getCellInfo(row, column);
        return !cell || cell->noCell || !cell->hasConveyor();
    };
    struct Side {
        int dr, dc;
        const char* picture;
    };
    static constexpr Side kVertical[] = {{1, 0, "img/conveyor_shadow_up.png"}, {-1, 0, "img/conveyor_shadow_down.png"}};
    static constexpr Side kHorizontal[] = {{0, 1, "img/conveyor_shadow_right.png"},
                                           {0, -1, "img/conveyor_shadow_left.png"}};
    // The belt list holds exactly the belts made on this board, in the bottoms' order.
    for (const auto& belt : bottoms) {
        CandyAndTargetID k = belt->getType();
        bool vertical = k == kind::Conveyor + 7 || k == kind::Conveyor + 3;
        bool horizontal = k == kind::Conveyor + 1 || k == kind::Conveyor + 5;
        if (!vertical && !horizontal)
            continue;
        // Only the two neighbours along the belt's own line are tested. In a column of three
        // vertical belts the middle one gets nothing, and each outer one gets a single shadow if
        // the cell beyond it is open and on the board.
        for (const Side& side : vertical ? kVertical : kHorizontal) {
            int row = belt->getRow() + side.dr, column = belt->getCol() + side.dc;
            if (!openAt(row, column))
                continue;
            eng::Sprite* shadow = eng::Sprite::createWithSpriteFrameName(side.picture);
            if (!shadow)
                shadow = eng::Sprite::create();
            shadow->setName(side.picture);
            shadow->setScale(kShadowScale);
            shadow->setPosition(BoxSprite::cellCentre(belt->getRow(), belt->getCol()) +
                                eng::Vec2(side.dc * kShadowOffset, side.dr * kShadowOffset));
            getLayer(ZOrder::Bottoms)->addChild(shadow);
            note(shadow, belt->getRow(), belt->getCol());
        }
    }
}

// ---- cover patches

void Board::clearBGCoverImage() {
    // Both layers are emptied together; the shadows over the patches are children of the patches
    // and go with them. drawBGCoverImage only adds, so a redraw without this call would stack a
    // second set on the first.
    getLayer(ZOrder::CoverShadow)->removeAllChildren();
    getLayer(ZOrder::CoverPatches)->removeAllChildren();
}

void Board::drawBGCoverImage() {
    auto& levels = LevelManager::getInstance();
    std::string file = fmt::format("img/gamebg_{}.jpg", levels.isHardMode(levels.selectedLevel()));
    eng::Sprite* probe = eng::Sprite::create(file);
    if (!probe)
        return;
    auto s = probe->getContentSize();
    // The offset that centres the picture in the visible design area.
    auto visible = eng::Director::getInstance().getVisibleSize();
    // A picture 900 wide over a visible width of 720 gives 90, the part of the picture that is cut
    // off at the left.
    eng::Vec2 adaptive{(s.width - visible.width) / 2, (s.height - visible.height) / 2};
    const float far = kSize * kCell;
    // First comes a ring one cell wide around the grid, without its four corners, then each
    // no-cell inside it. The first point is the patch's lower-left corner, used to find the
    // matching part of the picture; the second is the centre where the patch is placed.
    for (int c = 0; c < kSize; ++c) {
        addCoverPatch(file, {c * kCell, -kCell}, {c * kCell + kHalf, -kHalf}, adaptive);
        addCoverPatch(file, {c * kCell, far}, {c * kCell + kHalf, far + kHalf}, adaptive);
    }
    for (int r = 0; r < kSize; ++r) {
        addCoverPatch(file, {-kCell, r * kCell}, {-kHalf, r * kCell + kHalf}, adaptive);
        addCoverPatch(file, {far, r * kCell}, {far + kHalf, r * kCell + kHalf}, adaptive);
    }
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize; ++c) {
            const CellInfo* cell = getCellInfo(r, c);
            if (cell && cell->noCell)
                addCoverPatch(file, {c * kCell, r * kCell}, BoxSprite::cellCentre(r, c), adaptive);
        }
    if (eng::files::isFileExist(kShadowPicture))
        addCoverShadows(kShadowPicture);
}

void Board::addCoverPatch(const std::string& file, eng::Vec2 boardPoint, eng::Vec2 at, eng::Vec2 adaptive) {
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImage(file);
    if (!texture)
        return;
    // Window space runs down from the top of the visible area, as the picture's own rows do; the patch is the
    // 76 x 76 of the picture above that corner.
    auto& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Vec2 world = convertToWorldSpace(boardPoint);
    const eng::Vec2 w{world.x - origin.x, origin.y + director.getVisibleSize().height - world.y};
    // The rows of the rectangle count from the top, so it starts one cell above the corner. With a
    // visible height of 1280, an origin of 0, a corner at world height 300 and an adaptive.y of
    // 110, w.y is 980 and the rows taken are 1014 to 1090.
    eng::Sprite* patch =
        eng::Sprite::createWithTexture(texture, eng::Rect(w.x + adaptive.x, w.y + adaptive.y - kCell, kCell, kCell));
    if (!patch)
        return;
    patch->setPosition(at);
    getLayer(ZOrder::CoverPatches)->addChild(patch);
}

void Board::addCoverShadows(const std::string& shadow) {
    // The node is made transparent only when there is an action to run on it; without one the
    // shadow simply stands at full opacity from the start.
    auto fadeIn = [](eng::Node* node) {
        if (eng::FiniteTimeAction* action = zq::PlimoActionDataManager::getInstance().getGameActionBy(kShadowAction)) {
            node->setOpacity(0);
            node->runAction(action);
        }
    };
    for (eng::Node* patch : getLayer(ZOrder::CoverPatches)->getChildren()) {
        eng::Sprite* s = eng::Sprite::create(shadow);
        if (!s)
            continue;
        auto size = patch->getContentSize();
        auto own = s->getContentSize();
        // The guard keeps a picture without a size from causing a division by zero. The shadow
        // becomes a child of the patch, so half the patch's size centres it, and the list of
        // patches being walked does not change.
        if (own.width > 0 && own.height > 0)
            s->setScale(size.width / own.width, size.height / own.height);
        s->setPosition(size.width / 2, size.height / 2);
        patch->addChild(s);
        fadeIn(s);
    }
    if (eng::Sprite* whole = eng::Sprite::create(shadow)) {
        // It spans the visible area behind the board, so the background shades as evenly as the patches over it.
        auto& director = eng::Director::getInstance();
        const eng::Vec2 from = convertToNodeSpace(director.getVisibleOrigin());
        const eng::Size visible = director.getVisibleSize();
        const eng::Vec2 to = convertToNodeSpace(director.getVisibleOrigin() + eng::Vec2(visible.width, visible.height));
        const auto own = whole->getContentSize();
        if (own.width > 0 && own.height > 0)
            whole->setScale((to.x - from.x) / own.width, (to.y - from.y) / own.height);
        whole->setAnchorPoint({0, 0});
        whole->setPosition(from);
        getLayer(ZOrder::CoverShadow)->addChild(whole);
        fadeIn(whole);
    }
}

// ---- portal effects

void Board::createHolePartical(CellInfo* cell) {
    // A portal is drawn from one end only, the cell that has an entryLink; the link leads to the
    // other end, which may lie on another board.
    if (!cell || !cell->entryLink)
        return;
    const auto* elements =
        zorm::RunDataManager::getInstance().getRunData<zorm::RDElementData>(zorm::RunDataManager::ELEMENT);
    auto elementAnimation = [elements](int record) -> std::optional<zq::AnimationID> {
        const zorm::Element* e = elements ? elements->getElementByType(record) : nullptr;
        return e ? PlayEffectLogic::animationOf(e->anim1) : std::nullopt;
    };
    // Every node of both ends is entered here, so this board's decorations hold the whole portal.
    auto place = [this](eng::Node* node, bool entrance, CellInfo* at) {
        if (node)
            setHoleParticalPosAndAngel(node, entrance, at);
    };
    auto portal = [](const char* skin) {
        zq::Spine* s = zq::Spine::create("portal");
        if (s)
            s->setAnimation(0, skin, true);
        return s;
    };
    auto animation = [](std::optional<zq::AnimationID> id) -> eng::Node* {
        return id ? zq::AniPlayer::create(*id) : nullptr;
    };

    auto addHere = [this](eng::Node* node, int z) {
        if (node)
            addChild(node, z);
        return node;
    };
    place(PlayEffectLogic::createParticle(this, "get_out", {0, 0}, kHoleEffectZ), true, cell);
    place(addHere(animation(elementAnimation(kEntranceElement)), kHoleEffectZ), true, cell);
    place(addHere(portal("purple1"), kPortalZ), true, cell);

    CellInfo* from = cell->entryLink;
    // location.z is the number of the board the other end stands on. Without a controller or
    // without that board, this end keeps its effects and the far end gets none.
    Board* other = controller_ ? controller_->getBoard(from->location.z()) : nullptr;
    if (!other)
        return;
    auto addThere = [other](eng::Node* node, int z) {
        if (node)
            other->addChild(node, z);
        return node;
    };
    // The place is worked out from the far cell's row and column, so these nodes have to be
    // children of the board that holds that cell.
    place(PlayEffectLogic::createParticle(other, "get_in", {0, 0}, kPortalZ), false, from);
    place(addThere(animation(elementAnimation(kExitElement)), kHoleEffectZ), false, from);
    place(addThere(portal("blue1"), kPortalZ), false, from);
}

// An entrance is pushed against gravity and the other end along it. With gravity Down an entrance
// moves up by 30 and an exit down by 30; with Left an entrance moves 28 to the right and is turned
// by 90. Down is the unrotated case.
void Board::setHoleParticalPosAndAngel(eng::Node* node, bool isEntrance, CellInfo* cell) {
    int row = cell->location.y(), column = cell->location.x();
    eng::Vec2 at = BoxSprite::cellCentre(row, column);
    float sign = isEntrance ? 1.0f : -1.0f;
    bool known = true;
    switch (static_cast<Gravity>(cell->gravity)) {
    case Gravity::Left:
        node->setRotation(90);
        at.x += sign * kHoleAlongX;
        break;
    case Gravity::Right:
        node->setRotation(270);
        at.x -= sign * kHoleAlongX;
        break;
    case Gravity::Up:
        node->setRotation(180);
        at.y -= sign * kHoleAlongY;
        break;
    case Gravity::Down: at.y += sign * kHoleAlongY; break;
    default: known = false;
    }
    if (known)
        node->setPosition(at);
    note(node, row, column);
}
