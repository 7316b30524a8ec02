#pragma once
// Runs one level from its start until it is won, lost or left: it owns the run-time level, the level's seeded
// generator, up to six boards, the copy of the goals, the moves or the clock of a timed level, the score and the
// cascade count. Once a frame `update` drives falling, the match scan, the end-of-move phases, the goal and
// game-over checks, the reshuffle, hints and flashes, and moves the view between the boards of a multi-board level.
//
// Everything it asks of the play screen goes through `BoardHost`, so a controller runs in a test or under the bot
// with no screen. A tick runs actions first and `update` after them.

#include "Classes/board/Level.h"
#include "Classes/board/Random.h"
#include "Classes/board/Target.h"
#include "Classes/board/TileSource.h"
#include "Classes/data/ItemType.h"

#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/scene/Node.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Board;
class BoxSprite;
class CellInfo;
class InteractionController;

class LevelController {
public:
    static constexpr float kTimedSeconds = 60.0f;
    static constexpr int kSwapScoreStep = 10;
    static constexpr int kCascadeScoreStep = 5;
    // Boards sit on a grid of three columns this far apart in the boards container.
    static constexpr float kBoardPitch = 1094.4f;

    // Loads the level by id from the level catalogue (by the table of `LevelManager::_nowBattleType`), picks the
    // seed and the moves and adopts the level. A level that cannot start leaves `cannotStart()` set.
    LevelController(int levelId, int seed);
    // The controller of a level that can start, or none: then the host has been told why and nothing is spent.
    static std::unique_ptr<LevelController> create(int levelId, int seed);
    // Why a level cannot start (no definition, no cell, no colour); empty when it can.
    static std::string whyCannotStart(const Level* level);
    // The same for a level of the catalogue (by the table of `LevelManager::_nowBattleType`), so that a level
    // start can ask before anything is spent on it.
    static std::string whyCannotStart(int levelId);
    // Adopts a level already built (the catalogue's, or one built by hand): the plain fields of construction,
    // current board = the first of the order map, moves and goals from the level. The generator is seeded with seed.
    LevelController(std::unique_ptr<Level> level, int seed);
    ~LevelController();
    const std::string& cannotStart() const { return cannotStart_; }
    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;

    // ---- start and frame
    // Interaction controller, boards container, boards and start pieces.
    void startLevel();
    // The opening animation, then the frame update and touch.
    void showOpening(std::function<void()> done);
    void startUpdate();
    void stopUpdate();
    // The per-frame driver.
    void update(float dt);
    void fillRandBoard(Board* board);
    void checkBoard();
    void drawBoards();
    void initInteractionController();

    // ---- moves, time, score
    void reduceMoveCount(int n);
    void addMoves(int n, bool refresh);
    void addTime(float t, bool refresh);
    void resurgenceStepBomp();
    // score += n; n = 0 is ignored.
    void addScore(int n);
    void addCombo() { ++cascadeCount; }
    void reduceCombo() { --cascadeCount; }

    // ---- goals
    // Offers one collected piece to every goal not yet complete. A goal in `fed` is skipped, and each goal that
    // counts it is added, so one piece adds at most one to each goal however often it is offered.
    void onCandyAcquired(CandyAndTargetID kind, std::set<int>* fed = nullptr);
    bool isGoalAttainment() const;
    bool isGameOver() const;
    float getTargetCountPersent() const;
    int getLoseTargetCount() const;
    int getTreasureTargetCount() const;
    bool isHaveCandyRunning() const;
    // Touch off, update off, the play screen shows the win.
    void settle();

    // ---- boards
    Board* getBoard(int area) const;
    Board* getCurrentBoard() const { return getBoard(currentBoard); }
    int getCurrentBoardIndex() const { return currentBoard; }
    // Adds a board built elsewhere (the level's start builds them; tests build them from text).
    void addBoard(int area, Board* board);
    // The area index a board plays; Level::kNoArea for a board of no area.
    int areaOf(const Board* board) const;
    // Every board by its area index, in area order.
    const std::map<int32_t, eng::Ptr<Board>>& boardsByArea() const { return boards_; }
    void setBoardTouchEnable(bool on);
    void focusBoard(const int& orderPosition);
    bool nextboard(Board* board, bool noMatch, float delay);
    // The order map has a board after the one in play.
    bool hasNextBoard() const;
    void moveToBoard(Board* board, int from, float delay);
    void clearAllBoardsBGCoverImage();
    eng::Vec2 getGameItemWorldPosInView(int column, int row) const;
    void resetMovesTink();
    void setReviveTimes(int n) { reviveTimes = n; }
    void delay(float t);
    int getChargeReleaseItemCount() const { return level_->chargerEnergy; }

    // ---- falling and refill
    // Landed pieces (idle with a path count) have their count reset and bounce; true when any had.
    bool fillReady();
    // Generator timers of every board count down.
    void updateBoard(float dt);
    // The boards in falling order: the current one, then the others in play order.
    std::vector<Board*> fallboards() const;
    // A refill piece from the colour bag and the extra kinds, maybe turned into a ball or explore energy.
    int getDropBoxSpriteId(Board* board);
    bool checkDropTreasure();
    bool checkDropButterfly();
    // The kind of a new piece entering a generator of the board: the spawn tables, then a treasure, a butterfly or
    // a refill piece.
    CandyAndTargetID chooseSpawnKind(Board* board);
    int getTreasureCountInScreen() const;
    // Pieces of the kinds on the board.
    int countCandy(Board* board, std::initializer_list<CandyAndTargetID> kinds) const;
    int countCandy(Board* board, const std::vector<CandyAndTargetID>& kinds) const;
    bool existCandy(BoxSprite* piece, std::initializer_list<CandyAndTargetID> kinds) const;
    // The cell, piece or first cover of a position on its board; none off the board.
    CellInfo* getCell(const game::Location& at) const;
    BoxSprite* getCandy(const game::Location& at) const;
    BoxSprite* getTop(const game::Location& at) const;
    // The cell exists, is movable and holds no piece or a movable one.
    bool isCellPaveable(const CellInfo* cell) const;
    // The cells a cell hands its pieces to by a way of falling (inside the boards only).
    std::vector<game::Location> forward(const game::Location& at, game::TileFallType type) const;
    // k = 0: the exit-link cell and the gravity neighbour; k = -1 or +1: the diagonal on that side.
    std::vector<game::Location> forward(const game::Location& at, int k) const;
    std::vector<game::Location> forward(const game::Location& at, std::initializer_list<int> ks) const;

    Level& getLevel() { return *level_; }
    const Level& getLevel() const { return *level_; }
    game::Random& getRandom() { return random; }
    InteractionController* getInteractionController() const { return interaction_.get(); }
    const std::vector<Target>& getTargets() const { return goals; }
    std::vector<Target>& getTargets() { return goals; }

    // ---- state, in the order the rules name it
    bool timed = false;
    int32_t timedScore = 0;
    game::Random random;
    // Set when an obstacle goes, so the next fall step rebuilds the fall sources.
    bool obstacleMark = true;
    std::map<CandyAndTargetID, int32_t> dropQuota;
    bool settled = false;
    int32_t currentBoard = 0;
    int32_t boardStep = 0;
    int32_t score = 0;
    int32_t pieceScoreStep = 0;
    int32_t moves = 0;
    float timeLeft = kTimedSeconds;
    int32_t shownSecond = static_cast<int32_t>(kTimedSeconds);
    int32_t timeExtensions = 1;
    int32_t cascadeCount = 0;
    GamePropsType boosterType = GamePropsType_None;
    float hintTimer = 0.0f;
    float flashTimer = 0.0f;
    bool victoryMark = false;
    bool bonusDone = false;
    bool finished = false;
    bool boosterInUse = false;
    // Counted shells (415) broken so far.
    int32_t shellsCollected = 0;
    eng::Ptr<eng::Node> boardsContainer;
    bool lowMovesArmed = true;
    bool delaying = false;
    std::vector<Target> goals;
    int32_t reviveTimes = 0;
    int32_t movesSinceTreasure = 0;
    bool treasureDropped = false;
    bool lowMovesShown = false;
    int32_t reshuffleCount = 0;
    float landTimer = 0.0f;
    bool bonusSkipped = false;
    GamePropsType freeBoosterType = GamePropsType_None;
    bool freeBoosterAvailable = false;
    bool betweenBoards = false;
    bool countdownPaused = false;
    // The stars the play screen gives the level as it is won; the win form reads them.
    int32_t stars = 0;

private:
    void adoptLevel();
    void chooseSeed(int seed);
    // The steps of `update` after the board is idle: the goal, game-over and reshuffle checks (step 10), and the
    // endings of timed and moves levels (steps 11, 12).
    void updateIdle(Board* board, float dt);
    void updateTimedEnding(Board* board);
    void updateMovesEnding(Board* board);
    // Step 3's clock; false when the frame ends there.
    bool runClock(Board* board, float dt);
    void finishTimed(bool timeUp);
    void showLowMoves();
    void spawnHistory(Level::Fall& fall);

    std::unique_ptr<Level> level_;
    std::string cannotStart_;
    // Cleared when the controller goes, so that actions it started do nothing afterwards.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool updating_ = false;
    std::map<int32_t, eng::Ptr<Board>> boards_;
    std::unique_ptr<InteractionController> interaction_;
};
