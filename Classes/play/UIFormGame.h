#pragma once
// The battle HUD, the main form of every level ("battleui_b"): moves, score arc with its three stars, goals,
// the hedgehog, the booster bar, the pause and skip buttons, the level number with its difficulty plate, and the
// victory banner. Entering the scene it creates the gameplay layer in its board holder; it books the level's start
// in the statistics and the player data, plays the level's music, keeps the banner ad away while pop-ups are up,
// and at three moves left points at a booster the player has.
//
// Touches that no HUD element takes go to the current board (UIFormGameBoard.cpp), and so do the in-level
// tutorials' own touches, which reach the form with its cell conversions through boardTeachHooks while it is shown.
//
// The booster buttons themselves belong to the in-level boosters; the HUD asks the button factory for one per slot
// and keeps the state it gave each (locked, open, taught), so the hint and the skip can address them.

#include "Classes/data/ItemType.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"
#include "engine/core/Ref.h"

#include <functional>
#include <utility>
#include <vector>

namespace zorm {

class UIFormGame : public zq::CreateSimpleT<UIFormGame, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    // A booster button's state: 0 open, 1 locked, 2 open and taught on this level.
    enum class PropBtnState { Open = 0, Locked = 1, Taught = 2 };
    struct BoosterButton {
        GamePropsType type;
        PropBtnState state;
        zq::UIBase* node; // a child of its slot, or null without a factory
    };
    // Builds the button of a booster in a state; null: the slot stays an empty well. By default the shelf's own
    // booster button (UIFormPropButtonGroup).
    using BoosterButtonFactory = std::function<zq::UIBase*(GamePropsType, PropBtnState)>;
    static BoosterButtonFactory& boosterButtonFactory();
    // The boosters of the bar, slot by slot.
    static constexpr GamePropsType kBarBoosters[] = {GamePropsType_Hammer, GamePropsType_CrossHammer,
                                                     GamePropsType_ColorHammer, GamePropsType_Refresh,
                                                     GamePropsType_Exchange};
    // The level each bar booster is taught on.
    static constexpr int kTaughtOnLevel[] = {7, 9, 12, 14, 18};
    static constexpr float kPauseOpensAfter = 2.5f, kPauseOpensAfterTutorial = 3.5f;
    static constexpr int kHintAtMoves = 3;
    static constexpr const char* kHintName = "PromptAni";

    ~UIFormGame() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void popupGameStepEnd();
    void hidePropBtnForSkipSettle();
    void changeBtnState(GamePropsType type, PropBtnState state);
    // The three-moves booster hint: once until "ResetAlreadyPromptItem".
    void promptItem();
    void clearPromptAni();
    // "%02d:%02d" of what is left of an hour after `seconds`; empty at exactly none left.
    void cutdownTimeTb(const std::string& label, int seconds);
    // The booster the hint points at among the first three buttons, or -1.
    static int chooseHintButton(const std::vector<BoosterButton>& buttons);

    // ---- the board (UIFormGameBoard.cpp)
    // A touch at a world point, as the player's own would reach the current board; begin answers whether the
    // board took it.
    bool handleTouchBegin(eng::Vec2 world);
    void handleTouchMove(eng::Vec2 world);
    void handleTouchEnd(eng::Vec2 world);
    // The world centre of cell (x = column, y = row) of the current board, and the cell under a world point,
    // (-1, -1) off the board.
    eng::Vec2 convertIntPosToPos(int x, int y) const;
    std::pair<int, int> covertPosToIntPos(eng::Vec2 world) const;

    const std::vector<BoosterButton>& buttons() const { return buttons_; }
    // A booster pop-up (the overlay or the shop) opened from the bar and not closed yet.
    bool isBoosterOpened() const { return boosterOpened_; }
    void setBoosterOpened(bool on) { boosterOpened_ = on; }
    // The shelf and the pause button under the booster overlay take no touch while it is up, or they would take
    // the touches meant for the overlay's own buttons.
    void setBarTouch(bool on);
    bool isHintShown() const { return hintShown_; }
    int continueSeconds() const { return continueSeconds_; }

private:
    void initUI();
    void initBoosterBar();
    void initLevelLabel();
    void initPauseButton();
    void openPause();
    void bookStart();
    void listenToBoardTouches(eng::Node* layer);
    void installTeachHooks();
    // The developer panel's events: jump to a level, next or previous level, restart, moves, goals, focus, replay.
    void registerNotification();
    void onDebugEvent(const std::string& name, int value);
    // The dice event's counter on the HUD, and one move offered to it (at a world point; none for a skipped move).
    void initActivity();
    void offerMoveToDice(const eng::Vec2* at);

    std::vector<BoosterButton> buttons_;
    // The gameplay layer this HUD made; one per HUD, made when it first enters the scene.
    eng::Weak<eng::Node> layer_;
    bool boosterOpened_ = false;
    int continueSeconds_ = 0;
    bool hintShown_ = false;
    bool reviveHookArmed_ = true;
    zq::UIBase* activityNode_ = nullptr;
    bool activityShown_ = false;
};

} // namespace zorm
