#pragma once
// One 9 by 9 playing field of a level: a layer with fourteen z-ordered child layers, the piece objects of its cells
// in three lists (bottoms, pieces, tops), the bookkeeping the rules share, and the small queries every rule uses.
// A level has up to six boards, built by the level controller from the level's cells.
//
// Row 0 is the bottom row and column 0 the left one; a cell is 76 units square with its centre at
// (column * 76 + 38, row * 76 + 38). The lists keep insertion order, two pieces may share a cell for a while, and
// `getCandy` answers the first. The board is busy while any running marker is raised or a removal is still
// playing. The class is split by job: BoardSetup.cpp (building), BoardFactory.cpp (the four factories),
// BoardQueries.cpp (the small queries), BoardDecor.cpp (tiles' rim, belt shadows, cover patches, portal effects);
// the rules add their own files (BoardSwap.cpp, BoardMatch.cpp, BoardRemove.cpp, ...).

#include "Classes/board/BoxSprite.h"
#include "Classes/board/CellInfo.h"
#include "Classes/board/DeleteOptions.h"
#include "Classes/board/Direction.h"
#include "Classes/board/IButterflyTargetVec.h"
#include "Classes/board/Location.h"
#include "Classes/data/ItemType.h"

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class LevelController;
class InteractionController;
class IConvoyer;
class DyeingFloorSprite;
class CollectFloorSprite;
class FlipFloorBoxSprite;
class BatterySprite;
class DeskLampBoxSprite;
class InfectionBlockBoxSprite;
class ExploreGirlSprite;
class ElfBoxSprite;
class ChargeBoxSprite;

namespace eng {
class Touch;
class Event;
} // namespace eng

// A cell as (row, column).
using IntPos = std::array<int, 2>;

// A cell where a removed elf asks for a new one.
struct ElfCellData {
    int row = 0;
    int column = 0;
};

class Board : public eng::Layer {
public:
    static constexpr int kSize = 9;
    static constexpr int kCells = kSize * kSize;
    static constexpr float kCellSize = BoxSprite::kCellSize;
    static constexpr float kHalfCell = kCellSize / 2;
    // More real cells than this make a board active (its goals and game over are checked).
    static constexpr int kMinRealCells = 2;

    // The fourteen child layers, each added at z equal to its key.
    enum class ZOrder : int32_t {
        CoverShadow = 0,
        Unused1 = 1,
        Unused2 = 2,
        Tiles = 3,
        CollectMarks = 4,
        Bottoms = 5,
        // Not filled by the board; a piece placed here takes part in the opening and closing fades.
        Faded = 6,
        Pieces = 7,
        Tops = 8,
        CoverPatches = 9,
        Rim = 10,
        Portals = 11,
        BoosterPreview = 12,
        InFlight = 13,
    };
    static constexpr int kLayerCount = 14;

    // The running markers the rules raise; the empty name is the boosters'.
    static constexpr const char* kRunBomb = "bomb";
    static constexpr const char* kRunMoveTo = "moveTo";
    static constexpr const char* kRunDestroyButterfly = "destroyButterfly";
    static constexpr const char* kRunSpecialItem = "doSpecialItemLogic";
    static constexpr const char* kRunBooster = "";

    using ExchangeDirection = ::ExchangeDirection;
    using Pieces = std::vector<eng::Ptr<BoxSprite>>;
    // A cell's two tops or two bottoms: (first layer, second layer).
    using Pair = std::pair<BoxSprite*, BoxSprite*>;

    static Board* create() { return eng::createAutoreleased<Board>(); }
    Board();
    ~Board() override;

    // ================= set-up (BoardSetup.cpp, BoardFactory.cpp, BoardDecor.cpp)
    // Builds the board from the cells of one area: layers, tiles, pieces, floors, covers, portals, rim, shadows.
    void initBoard(LevelController* controller, InteractionController* interaction,
                   const std::vector<std::vector<CellInfo*>>& cells);
    // The four factories: the new object in its list and layer, or null for a kind the factory does not make.
    // The caller places it with setPos.
    BoxSprite* createBoxSprite(CandyAndTargetID kind);
    BoxSprite* createBottomSprite(CandyAndTargetID kind);
    BoxSprite* createTopSprite(CandyAndTargetID kind);
    BoxSprite* createPortalSprite(CandyAndTargetID kind);
    // Straight half-edges, inner and outer corners of the rim around the real cells.
    void drawNewRim();
    // Shadows at the open ends of straight belts.
    void drawConveyorRim();
    // Patches of the background picture over everything outside the real cells.
    void drawBGCoverImage();
    void clearBGCoverImage();
    // The portal effects of a cell fed through a board link, here and on the feeding board.
    void createHolePartical(CellInfo* cell);
    void setHoleParticalPosAndAngel(eng::Node* node, bool isEntrance, CellInfo* cell);
    void initBackgroundFlagVec();

    // ================= queries (BoardQueries.cpp)
    // The first piece of the list on the cell; else, withSlot, the candy in the slot of the cell's first top.
    BoxSprite* getCandy(int row, int column, bool withSlot) const;
    Pair getTop(int row, int column) const;
    Pair getBottom(int row, int column) const;
    static bool inBoard(int row, int column) { return row >= 0 && row < kSize && column >= 0 && column < kSize; }
    CellInfo* getCellInfo(int row, int column) const;
    // Nothing for a null node, a cell off the board or a no-cell; else the node goes to the layer at the centre.
    void addToLayerWithPos(eng::Node* node, int row, int column, ZOrder layer);
    // Objects of the kind over tops, pieces and bottoms.
    int count(CandyAndTargetID kind) const;
    // Out of the three lists and out of its parent.
    void removeCandy(BoxSprite* piece);
    // Raises or lowers a named counter by one; a counter below 1 is erased.
    void setRunning(bool on, const std::string& name);
    bool isRunning() const { return !running_.empty(); }
    const std::map<std::string, int>& runningMarkers() const { return running_; }
    // The highest state over the pieces, both bottoms, the first top and its slot candy of every cell.
    BoxSprite::State getBoardState() const;
    // A floor, explore or charger phase is still pending; withFlipFloors, also a flip floor that must turn. Kept in
    // BoardPending.cpp: it needs the charger and flip-floor tests of their families.
    bool hasCandyRunning(bool withFlipFloors) const;
    // What the game-over test waits for: hasCandyRunning(true) while a move's phases are still to come; once they
    // have all run, a flip floor at its last stage and a dyeing flag no longer count, since both wait for a move.
    bool holdsOffGameOver() const;
    // The offset that centres the real cells (the bounding box persists between calls).
    eng::Vec2 getBoardOffsetPos();
    // The piece under a world point as (column, row, current board); (-1, -1, board) when none.
    game::Location touchAt(const eng::Vec2& world);
    // The first object of the list whose box holds the board point; stops at an object of another board.
    BoxSprite* getTouchBoxSprite(const Pieces& list, const eng::Vec2& point) const;
    eng::Node* getLayer(ZOrder key) const;
    LevelController* getController() const { return controller_; }
    InteractionController* getInteractionController() const { return interaction_; }
    // The area index this board plays.
    int getIndex() const;
    // Its cells as given to initBoard.
    const std::vector<std::vector<CellInfo*>>& cells() const { return cells_; }
    // The delayed-removal list: pieces that have cleaned up and are not yet detached. The board is busy while it
    // is not empty.
    void addToDelayBoxSpriteList(BoxSprite* piece);
    void removeFromeDelayBoxSpriteList(BoxSprite* piece);
    const Pieces& delayedRemovals() const { return delayed_; }
    // Decoration nodes and the (row, column) they belong to.
    const std::map<eng::Node*, eng::Vec2>& decorations() const { return decorations_; }

    // ================= swaps
    // 3 a left of b in a row, 2 right; 1 a at or above b in a column, 0 below; -1 not aligned.
    int checkSlideDirection(BoxSprite* a, BoxSprite* b) const;
    // 0 refused, 1 allowed, 2 blocked by a stick.
    int canBeSwaped(BoxSprite* a, BoxSprite* b);
    bool isHaveNoExchangeStick(BoxSprite* a, BoxSprite* b);
    // The swap class: -2 stick, -1 not movable, 0 no run, 1 and 2 a run at a or b, 3 to 12 the combinations.
    int canSwapCandy(BoxSprite* a, BoxSprite* b);
    // 1 when the move was accepted.
    int trySwapItem(BoxSprite* a, BoxSprite* b);
    void swap(BoxSprite* a, BoxSprite* b, const std::function<void()>& done);
    void swapAndSwap(BoxSprite* a, BoxSprite* b);
    // Pauses the no-move test for 5 s.
    void delayShuffle();

    // ================= match scan
    bool canMatching(BoxSprite* a, BoxSprite* b);
    bool canMatching(int row1, int column1, int row2, int column2, int unused);
    bool hasMatch(int row, int column, int unused);
    bool hasMatch();
    // The match code of a piece; rebuilds the board match list on a run.
    int getCanBeBrokenCandys(BoxSprite* piece, const CellSet& excluded);
    // True when at least one group was removed.
    bool processBoard();
    void doSpecialItemLogic(CandyAndTargetID kind, int row, int column, bool golden, const CellSet& spared,
                            const bool& forceOrigin, const bool& particle, const bool& noButterflyDelay);
    void playMixTileHighlightEffect(IntPos at);
    void buildMixSpecialAnim(IntPos target, const std::vector<IntPos>& positions, std::function<void()> done);

    // ================= removal
    void deleteBoxSprite(BoxSprite* piece, int score, bool fire, int target, bool deadEffect, bool apply, bool dieSound,
                         bool golden, unsigned int groupId, const int& mode, const CellSet& spared);
    // The same with the arguments named.
    void deleteBoxSprite(BoxSprite* piece, const DeleteOptions& options = {});

    // ================= boosters
    bool canUseHammer(BoxSprite* piece);
    bool canUseCross(BoxSprite* piece);
    bool canUseColor(BoxSprite* piece);
    bool canUseExchange(BoxSprite* piece);
    BoxSprite* getExchangeDirectionBoxSprite(BoxSprite* piece, ExchangeDirection d);
    void drawSingleHammer(BoxSprite* piece);
    void drawCrossHammer(BoxSprite* piece);
    void drawOneColorHammer(BoxSprite* piece);
    void drawExchangeItem(BoxSprite* piece);
    void closePropUseRect();
    void usePropAfterAni(GamePropsType type, BoxSprite* piece, bool spend);
    void useSingleHammer(BoxSprite* piece, bool spend);
    void useCrossHammer(BoxSprite* piece, bool spend);
    void useColorHammer(BoxSprite* piece, bool spend);
    void useRefreshHammer(bool spend);
    void useExchangeHammer(BoxSprite* a, BoxSprite* b, bool spend);
    bool useFreeItem(GamePropsType type);

    // ================= touch
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);

    // ================= hints, reshuffle, flashes
    void showHint();
    void resetPos();
    bool isNoMatch();
    // Every pair of neighbours whose swap makes a run or a combination, each pair once (a piece with the one above
    // or to its right), from (0, 0) row by row: the moves a player has.
    std::vector<Pair> possibleSwaps();
    void processNoMatch();
    void RandColorTypeFlash();
    void playConveyorEffect(int key);

    // ================= opening, closing, effects
    void hideAll();
    float showOpening();
    float showClosing();
    void processAfterWin();

    // ================= end-of-move phases
    // Builds or advances the phase queue; true when it is empty.
    bool doSpecilBoxSpriteLogic(float dt);
    void disposeChangeColorBalls();
    void changeColorSprite(BoxSprite* piece, CandyAndTargetID kind);
    void showChangeColorSpriteAnimation(BoxSprite* piece, CandyAndTargetID kind);
    void makeIceNeighbour();
    void ElfRun();
    void findElfs();
    void ElfStartRun();
    void ElfStartCreate();
    void addCreateElfCell(const ElfCellData& cell);
    void clearCreateElfVec();
    int getDiffAroundTypeByPos(int row, int column);
    bool isElfEnoughCount() const { return false; }
    // Each phase below answers true when it started work the board must wait for (see BoardPhases.cpp).
    bool dyeingFloorRun();
    bool collectFloorRun();
    bool deskLampRun();
    bool convoyersRun();
    bool flipFloorRun();
    bool chargerBoxsRun();
    bool hasChargerBoxsRun() const;
    // A flip floor of the list must turn.
    bool anyFlipFloorToTurn() const;
    void bombBattery();
    bool recoverBattery();
    void exploreRun();
    bool collectCup();
    void makeNewRock();
    void InfectionStartRun(BoxSprite* piece);
    void setRockBroken(bool on);
    void addBatteryEnergy(CandyColor colour);
    void addBatteryColor(int colour);
    // The energy gathered for a battery colour this move (0 for a colour without batteries).
    int32_t batteryEnergyOf(int colour) const;
    void addExploreEnergy() { ++exploreEnergy; }
    ExploreGirlSprite* getExploreGirl() const { return exploreGirl; }
    // Each cell with gravity is the upstream cell of the neighbour its gravity points to.
    void initAllPassCellInfo();
    void initAllElfsWithCreateData();
    void initAllChargeWithCreateData();
    // Kinds that react to a hit only when armed: 10-13, 90, 110-113, 150, 250, 410, 415-418.
    static bool cheakIsCanBeTriggerBoxSprite(CandyAndTargetID kind);
    void changeIsCanBeTrigger(int row, int column, bool on);
    // The largest key of the neighbour-group registry + 1 (1 when empty).
    uint32_t new_neighbor() const;
    bool isCanShowBgEffect(int row, int column) const;

    // ================= goals
    bool isNoTarget();
    bool processNoTarget();
    static bool isAllowFindType(CandyAndTargetID kind);
    IntPos getTargetData() const { return targetData_; }
    void setTargetData(BoxSprite* piece);
    eng::Sprite* createAllTargetCopySprite(CandyAndTargetID kind);

    // ================= butterflies (BoardButterfly.cpp)
    // The seven target groups, in the order they are asked.
    enum class ButterflyGroup : int {
        UncoveredCovered = 0, // only from golden floor: pieces under a cover on cells not yet golden
        UncoveredPlain = 1,   // only from golden floor: bare pieces on cells not yet golden
        Goal = 2,             // what counts for the focus goal
        Covers = 3,
        Floors = 4,
        Pieces = 5,
        Specials = 6, // stripes, bombs, butterflies
    };
    static constexpr int kButterflyGroups = 7;
    // Seconds between two of the waits of a butterfly about to fly.
    static constexpr float kButterflyWait = 0.2f;
    // Creates the seven groups and chains them in order.
    void initWithButterflyData();
    void deleteAllButterflyData();
    // Empties the seven target-data lists.
    void clearAllVec();
    IButterflyTargetVec* butterflyGroup(ButterflyGroup g) const;
    // The goal butterflies serve first: the first open goal other than the score; the score when all are done and
    // the level has one; 0 otherwise.
    CandyAndTargetID focusGoal() const;
    // Refills the seven groups.
    void collecTargetsData(bool onGoldenFloor, const CellSet& spared);
    // The cell a butterfly takes (its cell then locked); (-1, -1) when nothing is left to aim at.
    IntPos findTarget(bool onGoldenFloor, const CellSet& spared);
    // Lets a butterfly piece choose its target now; the candidate it took, or null (also for any other piece).
    BoxSprite* findTarget(BoxSprite* butterfly, const CellSet& spared);
    void setButterflyTargetData(BoxSprite* piece);
    IntPos getButterflyTargetData() const { return butterflyTarget_; }
    bool isDesignButterflyLevel() const;
    bool isEnableCreateButterflyByRound() const { return butterflyByRound; }
    void setEnableCreateButterflyByRound(bool on) { butterflyByRound = on; }
    // Holds the butterfly back for one wait (0.2 s), or as many as have been added meanwhile, then sends it off:
    // it chooses a target when it has none (never a spared cell), is destroyed, and done runs.
    void destroyButterfly(BoxSprite* butterfly, const CellSet& spared, std::function<void()> done);
    // One more wait for every butterfly held back; and for one piece, when it is a butterfly held back.
    void addDestroyButterflyDelayTimes(const int& n);
    void addDestroyButterflyDelayTimes(BoxSprite* piece);
    // The waits left of a butterfly held back; 0 when it is not.
    int butterflyWaits(const BoxSprite* butterfly) const;
    bool isLockByButterfly(int row, int column) const;
    void addButterflyTargetLockVec(IntPos at);
    // Removes every lock of the cell.
    void deleteButterflyTargetLockVec(IntPos at);
    const std::vector<IntPos>& butterflyLocks() const { return butterflyLocks_; }

    // ================= ripples and the bird
    void showBirdBackgroundLayer();
    void hideBirdBackgroundLayer();

    // ================= shared state of the rules
    // Pieces, bottoms and tops in the order created.
    Pieces pieces, bottoms, tops;
    // Family lists the end-of-move phases walk.
    std::vector<IConvoyer*> conveyors;
    std::vector<DyeingFloorSprite*> dyeingFloors;
    std::vector<CollectFloorSprite*> collectFloors;
    std::vector<FlipFloorBoxSprite*> flipFloors;
    std::vector<BatterySprite*> batteries;
    std::vector<DeskLampBoxSprite*> deskLamps;
    std::vector<InfectionBlockBoxSprite*> infections;
    ExploreGirlSprite* exploreGirl = nullptr;
    std::vector<ChargeBoxSprite*> chargers;
    std::vector<ElfBoxSprite*> elves;
    // Cells where removed elves ask for new ones, in the order they asked.
    std::vector<ElfCellData> elfCellsToCreate;
    // Energy gathered per battery colour during the move; a colour is present once a battery of it exists.
    std::map<int, int32_t> batteryEnergy;
    // The end-of-move phases still to run; a phase stays at the front while it answers true.
    std::deque<std::function<bool()>> phaseQueue;
    // Belt chains of the idle arrow run, by chain key; emptied when a touch begins.
    std::map<int, std::vector<IConvoyer*>> conveyorArrows;

    bool active = true;
    // Touches reach the board only while this is set; the level controller sets it for the board in play.
    bool touchEnabled = false;
    bool hasChangeColourBalls = false;
    bool noMatch = false;
    bool endOfMove = false;
    bool shufflePause = false;
    bool butterflyByRound = true;
    bool collectFloorPending = false;
    bool dyeingFloorPending = false;
    bool exchangePending = false;
    // Set when a rock or an ice floor broke during this move: nothing of its kind spreads after it.
    bool rockBroken = false;
    bool iceBroken = false;
    // The rock phase was queued for this move and has not yet spread.
    bool rockPhaseArmed = false;
    bool exploreRunning = false;
    // Explore-energy pieces collected and not yet walked.
    int32_t exploreEnergy = 0;
    // The swapped pair; they may go before the swap's follow-up runs.
    std::array<eng::Weak<BoxSprite>, 2> swapped;
    // Cells whose treasure box has opened.
    CellSet openedBoxes;
    // The board match list of the last scan.
    std::vector<eng::Weak<BoxSprite>> matchList;
    // Neighbour groups: id -> (pieces left to hit, cells already hit).
    std::map<uint32_t, std::pair<int, CellSet>> neighbourGroups;
    // Cells whose piece a match removed where it stood, because the cell would not let it move: this scan's, and
    // the previous scan's, which the choice of where a special is made prefers.
    CellSet lockedRemovals;
    CellSet lastLockedRemovals;
    eng::Weak<eng::Node> hintNode;
    std::vector<IntPos> hintPositions;
    // Bounding box of the real cells.
    int maxRow = 0, minRow = 0, maxColumn = 0, minColumn = kSize - 1;
    std::array<std::array<bool, kSize>, kSize> backgroundFlags{};
    // The dark layer behind the colour bomb's strikes (none while hidden) and how many effects have asked for it.
    eng::Ptr<eng::Node> birdLayer;
    int32_t birdLayerCount = 0;

private:
    void createLayers();
    void placeCell(int row, int column, bool lightTile);
    void note(eng::Node* node, int row, int column);
    void drawRimOfCell(int row, int column);
    bool isRealCell(int row, int column) const;
    void addCoverPatch(const std::string& picture, eng::Vec2 boardPoint, eng::Vec2 at, eng::Vec2 adaptive);
    void addCoverShadows(const std::string& shadow);

    LevelController* controller_ = nullptr;
    InteractionController* interaction_ = nullptr;
    std::vector<std::vector<CellInfo*>> cells_;
    std::array<eng::Node*, kLayerCount> layers_{};
    std::map<eng::Node*, eng::Vec2> decorations_;
    std::map<std::string, int> running_;
    Pieces delayed_;
    IntPos targetData_{-1, -1};

    // A butterfly held back before its flight, with its waits left and everyone waiting for it to go.
    struct HeldButterfly {
        eng::Ptr<BoxSprite> piece;
        int waits = 1;
        CellSet spared;
        std::vector<std::function<void()>> done;
    };
    void waitButterfly(BoxSprite* butterfly);
    void collectTargetPieces(CandyAndTargetID focus);
    void collectTargetsBelowTreasure(int row, int column);
    void collectTargetCovers(CandyAndTargetID focus, const CellSet& spared);
    void collectTargetFloors(CandyAndTargetID focus, const CellSet& spared);
    void collectTargetsUncovered();
    std::array<std::unique_ptr<IButterflyTargetVec>, kButterflyGroups> butterflyGroups_;
    IntPos butterflyTarget_{-1, -1};
    eng::Weak<BoxSprite> butterflyChosen_;
    std::vector<IntPos> butterflyLocks_;
    std::vector<HeldButterfly> heldButterflies_;
};
