#pragma once
// The layer that runs one level under the battle HUD. The HUD form creates it when it enters the scene and holds it
// in its board element; the layer builds the level (through the level factory), fills the HUD's moves, score arc
// and goals, shows the goal pop-up, and only once that has closed plays the board's opening and the chain before
// the first move: tutorial, lucky shop, the returning player's extra moves, the boosters chosen before the level,
// and the notices after them. At the end it books the win, plays the victory banner, turns the moves left into
// specials that fire (or pays for them when the player skips), and hands over to the win form; when the moves run
// out it hands over to the revive offer, after too many reshuffles to the level-failed form.
//
// It is the board's host while it lives, the play record's part included (PlayRecordHost): what the level's driver
// tells the screen arrives through BoardHost. One layer is live at a time, reachable through `_instance`. The level
// start is GamePlayLayer.cpp, the HUD's refreshes GamePlayLayerHud.cpp, the level's end GamePlayLayerEnd.cpp.

#include "Classes/data/ItemType.h"
#include "Classes/play/PlayLevel.h"
#include "Classes/play/PlayRecordHost.h"

#include "engine/core/Ref.h"
#include "engine/render/ProgressTimer.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace zq {
class UIBase;
}

class GamePlayLayer : public eng::Layer, public PlayRecordHost {
public:
    // The mascot's moods; the level's driver and the revive offers name them, and they change nothing.
    enum class EmojiState { Normal, Happy, Worried };
    // A cell of the current board: row 0 at the bottom.
    struct Cell {
        int row, column;
    };
    // One piece to place at the start: a kind, and whether it came from the pre-level list.
    struct StartPiece {
        CandyAndTargetID kind;
        bool fromPreLevel;
    };
    // The returning player's extra moves are the start pieces 310 and up: 309 + the moves.
    static constexpr CandyAndTargetID kExtraMovesBase = 309;
    // The score arc spans 110 degrees from 125, on a timer started at 124 degrees.
    static constexpr float kArcSpan = 110.0f, kArcStart = 125.0f, kArcInitialPercent = 124.0f * 100.0f / 360.0f;
    static constexpr float kCellSize = 76.0f;
    static constexpr int kBonusActionTag = 8766;
    static constexpr int kSkipPerMove = 500, kSkipPerSpecial = 200, kSkipPerColourBomb = 500;

    static GamePlayLayer* create();
    static GamePlayLayer* _instance;
    // Builds the level a new layer runs; empty: the layer runs the HUD with no level.
    static PlayLevelFactory& levelFactory();
    // Applies start pieces on the board (the booster flights); empty: only the extra moves are added, at once.
    using PropsApplier = std::function<void(GamePlayLayer&, const std::vector<StartPiece>&)>;
    static PropsApplier& propsApplier();
    // Back to the map when a form the level hands over to is missing; the application fills it.
    static std::function<void()>& leaveToMap();
    // Fills an opened "up_notice" with the notice of a kind; the notice form lives with the features.
    static std::function<void(zq::UIBase*, int kind)>& noticeInit();
    // The lucky shop's kind by the player's coins when it was last offered (0 up to 800, 1 up to 1000, 2 above).
    static int luckyShopKind;

    GamePlayLayer();
    ~GamePlayLayer() override;
    bool init() override;
    void onExit() override;

    PlayLevel* level() const { return level_.get(); }
    LevelController* controller() const { return level_ ? &level_->controller() : nullptr; }
    // The HUD form, or null.
    zq::UIBase* hud() const;

    // ---- the HUD (GamePlayLayerHud.cpp)
    void updateMoveCountUI() override;
    void updateScoreUI();
    void updateTargetInfo() override;
    eng::Node* getTargetItemImage(int goalIndex) const;
    std::vector<zq::UIBase*> getTargetItemForms();
    std::vector<zq::UIBase*> getTargetItemFormsInTips(const std::string& form, const std::string& element,
                                                      const std::string& holder, const std::string& label);
    void setAllTouchEnable(bool on);
    void battleUiIcon(int action, bool loop) override;
    void addCurrentLevelCollection(int column, int row);
    void changeEmoji(EmojiState) {}
    void starFly(eng::Node* marker, int stars);
    // Arc percentages of the three stars.
    const std::array<float, 3>& starPercents() const { return starPercent_; }

    // ---- the level's start (GamePlayLayer.cpp)
    void useProps(const std::vector<StartPiece>& pieces);
    // The display node of a start piece: the special's own piece, a move tag for a move bonus; null for others.
    static eng::Node* createFrontPropSprite(CandyAndTargetID kind);
    void runLevelBeforeEvent();
    void checkUpNotice();
    // The goal pop-up has closed and the opening ran.
    bool isOpened() const { return opened_; }

    // ---- the in-level boosters (GamePlayLayerBoosters.cpp)
    // The booster bar's tap: the overlay "item_use" for a booster the player has, else the shop (or, without it,
    // a pack of the booster for coins and then the overlay). True when something was opened.
    bool onClickPropsBtn(GamePropsType type);
    bool hasProp(GamePropsType type) const;
    // Closes the overlay and goes back to the normal swap.
    void closeUsePropRect() override;
    // The overlay's cancel (its button, the back key): closed, and the booster no longer in use.
    void cancelUseProp();
    // The overlay's use: with a target (or for a booster that needs none) the board uses it; a hammer with none
    // cancels.
    void confirmUseProp();
    // Marks a random piece the booster can take as its target and draws its preview; no candidate, no target.
    void displayUsePropRect(GamePropsType type);
    // A piece of the current board is still moving, or a rule holds the board.
    bool boardBusy() const;
    bool isPopItemUse() const { return popItemUse_; }
    // Where a booster the player has none of is bought; by default the item shop, else a small pack for coins.
    static std::function<bool(GamePropsType)>& boosterShop();
    static constexpr const char* kItemUseForm = "item_use";
    void clearBoosterPopUp() override;
    void statsEvent(int kind, int value) override;
    void usePropInLevel(GamePropsType type, int free) override;
    bool isBoosterTutorial(GamePropsType type) const override;

    // ---- the level's end (GamePlayLayerEnd.cpp)
    void showWin() override;
    void processSuperTime() override;
    void changeSkipSettleBtnState(bool shown) override;
    // Fires the specials one after another, scanning in one of four orders.
    void processForWinWithType(int order, float interval);
    void skipSettle();
    void showWinLayer() override;
    bool hasWinForm() const;
    void showWinForm();
    void showMoreForm() override;
    void showFailFormByShuffle() override;
    // A revive: the moves of a move bonus (310 to 339 add the id - 309 moves), and the level going again. A step
    // bomb that has reached 0 is wound back and a timed level gets more time, or the level would be lost again
    // at once.
    void revive(CandyAndTargetID moveBonus);
    static constexpr float kReviveSeconds = 30.0f;
    static constexpr CandyAndTargetID kMoves4 = 313, kMoves5 = 314, kMoves10 = 319;
    void playComboAnimation(int count) override;
    void showComboAniByIndex(int row, std::function<void()> done) override;
    void processAfterWin();
    // One step of the bonus ("supertime", every 0.2 s).
    void bonusTick();
    int bonusLeft() const { return bonusLeft_; }
    int bonusMovesAtStart() const { return bonusMovesAtStart_; }

    // ---- BoardHost
    bool isPlaying() const override { return true; }
    bool hasBattleForm() const override { return hud() != nullptr; }
    // The win streak's fixed reduction of this level's moves.
    int streakMoveReduction(int levelId) const override;
    // The level's boards are drawn in this layer, so they sit in the HUD's board holder and scale with it.
    eng::Node* boardParent() const override { return const_cast<GamePlayLayer*>(this); }
    eng::Node* battleForm() const override;
    eng::Node* targetItemImage(int goal) const override { return getTargetItemImage(goal); }
    void setLastRemovalCell(int row, int column, int board) override;
    void updateScore(int) override { updateScoreUI(); }
    void collectForMissions(CandyAndTargetID kind) override;
    void promptItem() override;
    // A timed level's end hands its broken shells to the challenge's result form.
    void showTimedResult(int shells) override;
    // Forms the board opens itself (an escaped elf's failure form, the mission notice).
    void popUpForm(const std::string& name) override { formOpener()(name); }
    // Tutorials, the mission step of a booster and the hammer's shake (GamePlayLayerBoosters.cpp).
    bool isTutorialRunning() const override;
    eng::Node* gameLayer() const override;
    void shakeScene(float duration, float interval) override;
    void changeBoosterButtonState(GamePropsType type, int state) override;
    void logEvent(const std::string& name) override;
    int changeMissionTypeFinish(int type, int sub, int value) override;

    int levelSeconds() const { return levelSeconds_; }
    // The centre of a cell of the current board in world space.
    eng::Vec2 cellInWorld(Cell cell) const;
    // Opens a form the level hands over to; the UI manager's pop-up by default (tests watch it).
    static std::function<zq::UIBase*(const std::string&)>& formOpener();
    // Stars reached so far; the win form reads them.
    int starCount() const { return starCount_; }

    // The level a new layer plays by battle type: its id, seed and statistics code.
    struct LevelChoice {
        int levelId, seed, code;
    };

private:
    static LevelChoice chooseLevel();

    // start
    void initBattleuiForm();
    void initScoreProgressBar();
    void updateScoreProgressBar(float before, float after);
    void initGoalForm();
    void openTimedLevel();
    void onGoalClosed();
    void runFuncBeforeLevelStart();
    void initTeach();
    void funcBeforeLevelStart();
    bool popLuckyShop();
    bool countProp();
    void reelPackGet(std::function<void()> then);
    void countEveryDayPlay();
    void updateLevelTime();
    void displayTargetByTopRight();
    std::vector<eng::Ptr<zq::UIBase>> getGoalTargetItemForms();
    eng::Node* goalSprite(CandyAndTargetID kind) const;
    float scorePercent(int score) const;

    // end
    void playVictory();
    void settleTeach(int level);
    void convertForBonus(Cell cell, eng::Vec2 from);
    void showTurned(Cell cell, CandyAndTargetID turned);
    eng::Vec2 movesLabelInHud() const;
    void afterClosing();
    void lowerBonusBusy();
    // Pops up the first of the forms that exists; with none, back to the map.
    static zq::UIBase* handOver(std::initializer_list<const char*> forms);

    std::unique_ptr<PlayLevel> level_;
    int code_ = 0;
    std::vector<Cell> bonusCandidates_;
    int bonusLeft_ = 0;
    int bonusMovesAtStart_ = 0;
    int lastClearedColumn_ = 0, lastClearedRow_ = 0, lastClearedBoard_ = -1;
    bool teachChecked_ = false;
    int collectionCount_ = 0;
    bool reminderHandled_ = false;
    eng::Ptr<eng::ProgressTimer> scoreBar_;
    std::array<float, 3> starPercent_{};
    int thirdStarScore_ = 0;
    int levelSeconds_ = 0;
    int starCount_ = 0;
    bool opened_ = false;
    // The bonus raised the boosters' busy mark on the board and has not lowered it yet.
    bool bonusBusy_ = false;
    bool popItemUse_ = false;
    void fillItemUse(zq::UIBase* overlay, GamePropsType type);
    // Start pieces (GamePlayLayerProps.cpp): the flights, and the end step once the last has landed.
    void placeProps(std::vector<StartPiece> pieces);
    void endPlacing();
    eng::Weak<eng::Node> spotlight_;
    std::vector<eng::Ptr<zq::UIBase>> hudGoalItems_;
};
