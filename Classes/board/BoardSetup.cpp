// Building a board from the cells of one area.
#include "Classes/board/Board.h"
#include "Classes/board/LevelController.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace {

constexpr const char* kLightTile = "img/tile_center.png";
constexpr const char* kDarkTile = "img/tile_center_02.png";
constexpr const char* kCollectMark = "targets/blocks.png";

} // namespace

Board::Board() = default;

Board::~Board() {
    deleteAllButterflyData();
    dyeingFloors.clear();
    collectFloors.clear();
    flipFloors.clear();
}

eng::Node* Board::getLayer(ZOrder key) const {
    return layers_[static_cast<std::size_t>(key)];
}

// A board without a controller reports index 0.
int Board::getIndex() const {
    return controller_ ? controller_->getCurrentBoardIndex() : 0;
}

// Row goes into x and column into y, so row 2, column 5 is stored as (2, 5), the reverse of the
// usual x-across reading. Noting the same node again replaces its entry.
void Board::note(eng::Node* node, int row, int column) {
    decorations_[node] = eng::Vec2(static_cast<float>(row), static_cast<float>(column));
}

// The key serves both as the child's z-order and as its slot in layers_, which is why getLayer can
// index with a ZOrder value directly. It must run before anything asks for a layer.
void Board::createLayers() {
    for (int key = 0; key < kLayerCount; ++key) {
        eng::Node* layer = eng::Layer::create();
        addChild(layer, key);
        layers_[static_cast<std::size_t>(key)] = layer;
    }
}

// The order matters: cells_ must be set before getCellInfo is used, and the layers must exist
// before tiles and marks are added to them. The passes after the loop work on the finished grid.
void Board::initBoard(LevelController* controller, InteractionController* interaction,
                      const std::vector<std::vector<CellInfo*>>& cells) {
    controller_ = controller;
    interaction_ = interaction;
    cells_ = cells;
    createLayers();
    pieces.clear();
    bottoms.clear();
    tops.clear();

    int noCells = 0;
    bool light = true;
    // The shade flips in the loop header, so a skipped cell still takes its turn and the pattern
    // stays in step. With an odd kSize this gives a checkerboard, as the last cell of a row and
    // the first of the next differ.
    for (int i = 0; i < kCells; ++i, light = !light) {
        int row = i / kSize, column = i % kSize;
        CellInfo* cell = getCellInfo(row, column);
        if (!cell)
            continue;
        if (cell->noCell)
            ++noCells;
        else
            placeCell(row, column, light);
        if (cell->exit) {
            eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName(kCollectMark);
            if (!mark)
                mark = eng::Sprite::create();
            mark->setName(kCollectMark);
            mark->setScale(BoxSprite::kPieceScale);
            // Exit cells are marked even when they are no-cells.
            mark->setPosition(BoxSprite::cellCentre(row, column));
            getLayer(ZOrder::CollectMarks)->addChild(mark);
            note(mark, row, column);
        }
    }
    // The comparison is strict: a count of exactly kMinRealCells leaves the board inactive.
    active = kCells - noCells > kMinRealCells;

    initAllPassCellInfo();
    initWithButterflyData();
    initAllElfsWithCreateData();
    initAllChargeWithCreateData();
    drawNewRim();
    drawConveyorRim();

    swapped[0] = nullptr;
    running_.clear();
    initBackgroundFlagVec();
}

// The cell must exist, as it is used without a test. The candy is placed before the covers because
// a treasure box looks up the piece already lying in its cell.
void Board::placeCell(int row, int column, bool lightTile) {
    CellInfo* cell = getCellInfo(row, column);
    const char* tileName = lightTile ? kLightTile : kDarkTile;
    eng::Sprite* tile = eng::Sprite::create(tileName);
    if (!tile) {
        // Missing art is listed by the engine; the tile keeps its place so the board still reads.
        tile = eng::Sprite::create();
        tile->setContentSize({kCellSize, kCellSize});
    }
    tile->setName(tileName);
    addToLayerWithPos(tile, row, column, ZOrder::Tiles);
    note(tile, row, column);

    // Kinds below 1 mean an empty slot, here and for floors and covers.
    if (cell->candy >= 1)
        if (BoxSprite* piece = createBoxSprite(cell->candy))
            piece->setPos(row, column);
    for (CandyAndTargetID floor : cell->floors)
        if (floor >= 1)
            if (BoxSprite* bottom = createBottomSprite(floor))
                bottom->setPos(row, column);
    for (CandyAndTargetID cover : cell->covers) {
        if (cover < 1)
            continue;
        BoxSprite* top = createTopSprite(cover);
        if (!top)
            continue;
        top->setPos(row, column);
        // The box takes the candy placed above into its slot; a box over an empty cell simply
        // holds nothing.
        if (kind::isTreasureBox(cover))
            if (BoxSprite* held = getCandy(row, column, false))
                top->pushToSlot(held);
    }
    for (const auto& [id, link] : cell->portals) {
        BoxSprite* portal = createPortalSprite(id);
        if (portal && kind::isPortal(id))
            portal->setPos(row, column);
    }
}

void Board::initBackgroundFlagVec() {
    for (auto& row : backgroundFlags)
        row.fill(false);
}

// Turns each cell's direction into a back link. A cell at (2, 3) with a step of dx 0, dy 1 becomes
// the upstream of (3, 3). If two cells lead into the same one, the later in row order wins.
void Board::initAllPassCellInfo() {
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            CellInfo* cell = getCellInfo(row, column);
            if (!cell)
                continue;
            game::Direction::Step step = game::Direction::step(cell->direction());
            // A cell with no direction would otherwise be linked as its own upstream.
            if (step.dx == 0 && step.dy == 0)
                continue;
            // A step that leads to no cell leaves no link.
            if (CellInfo* next = getCellInfo(row + step.dy, column + step.dx))
                next->upstream = cell;
        }
}
