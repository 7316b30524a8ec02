// The level's screen: the HUD built from its layout, the goal pop-up that holds the opening back, pause and going
// on, the end-of-level bonus and its skip, and the forms the level hands over to when it is won or lost.

#include "PlayFixture.h"

#include "Classes/board/Board.h"
#include "Classes/play/BattleLayout.h"
#include "Classes/play/GuideManager.h"

#include <algorithm>

namespace qbplay {
namespace {

// Each family of specials is a run of kinds in colour order, with colour 1 at its start. For
// colour 3 the accepted kinds are VerticalStripe + 2, HorizontalStripe + 2 and Bomb + 2.
bool isSpecialOfColour(CandyAndTargetID k, CandyAndTargetID colour) {
    return k == kind::VerticalStripe + colour - 1 || k == kind::HorizontalStripe + colour - 1 ||
           k == kind::Bomb + colour - 1;
}

// Entries have the form's name, a slash and then the rest. Matching at position 0 with the slash
// included keeps "goal" from also catching a form whose name merely begins with "goal".
std::vector<std::string> missingOf(const std::vector<std::string>& forms) {
    std::vector<std::string> found;
    for (const std::string& entry : eng::missing::all())
        for (const std::string& form : forms)
            if (entry.rfind(form + "/", 0) == 0)
                found.push_back(entry);
    return found;
}

// Brings each listed form on screen in turn, because a lookup that fails is reported only when the
// code makes it. The list of missing elements is therefore checked last, after the goal pop-up,
// the goal item and the pause form have all been built.
TEST_F(PlayTest, TheHudAndThePauseFormHaveEveryElementTheCodeBinds) {
    zorm::UIFormGame* hud = openHud();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(GamePlayLayer::_instance, nullptr) << "entering the scene creates the gameplay layer";
    EXPECT_EQ(text(hud, battle::kHudForm, battle::kMovesLabel), "10");
    EXPECT_EQ(text(hud, battle::kHudForm, "tb3"), "1");
    EXPECT_EQ(hud->buttons().size(), 5u) << "one booster slot each for 0, 1, 2, 4 and 5";
    open();
    tick(2);
    zq::UIBase* goal = GamePlayLayer::_instance->getTargetItemForms().front();
    EXPECT_EQ(text(goal, battle::kGoalItemForm, battle::kGoalItemCount), "12");
    EXPECT_NE(GamePlayLayer::_instance->getTargetItemImage(0), nullptr) << "the goal icon from the targets sheet";
    ASSERT_NE(zq::UIManager::getInstance().popUpFormByName(battle::kPauseForm, true), nullptr);
    tick();
    // Comparing with an empty list, not just testing for emptiness, makes a failure print the
    // names that were not found.
    EXPECT_EQ(missingOf({"battleui_b", "goal", "it_ls_b", "option_2", "node_list"}), std::vector<std::string>{});
}

TEST_F(PlayTest, TheGoalPopUpClosesItselfAndNoLevelOpensBeforeIt) {
    for (int goalCount : {1, 2}) {
        SCOPED_TRACE(goalCount);
        goals = goalCount == 1 ? std::vector<Target>{Target(kind::Red, 12)}
                               : std::vector<Target>{Target(kind::Red, 12), Target(kind::Blue, 8)};
        // The log belongs to the fixture, so without this the opening of the first round would be
        // counted in the second.
        log = {};
        openHud();
        auto& ui = zq::UIManager::getInstance();
        zq::UIBase* popup = ui.getPopUpForm(battle::kGoalForm);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->findChildByName(battle::kGoalForm, battle::kGoalPopupTwoGoals)->isVisible(), goalCount == 2);
        EXPECT_EQ(popup->findChildByName(battle::kGoalForm, battle::kGoalPopupOneRow)->isVisible(), goalCount != 2);
        // Two checks bracket the pop-up's life: after 61 ticks it must still be up with no opening
        // asked for, and after another 121 it must be gone with exactly one.
        seconds(1);
        EXPECT_EQ(log.openings, 0) << "the pop-up is still up";
        ASSERT_TRUE(ui.isPopUpFormExit(battle::kGoalForm));
        seconds(2);
        EXPECT_FALSE(ui.isPopUpFormExit(battle::kGoalForm)) << "it closes itself through its own action";
        EXPECT_EQ(log.openings, 1);
        // The helper open() is not used here, since it would remove the pop-up by hand and hide
        // whether it can close by itself.
        level->openingDone();
        EXPECT_TRUE(GamePlayLayer::_instance->isOpened());
    }
}

// Tearing down the scene also takes the goal pop-up away. The screen must not mistake that for the
// normal closing, which would start an opening on a level that is being left.
TEST_F(PlayTest, ATornDownLevelDoesNotOpenWhenItsGoalPopUpGoes) {
    openHud();
    zq::UIManager::getInstance().forgetScene();
    tick(3);
    EXPECT_EQ(log.openings, 0);
}

TEST_F(PlayTest, PausingStopsTheClockAndEveryWayOfClosingStartsItAgain) {
    struct Case {
        const char* how;
        std::function<void(zq::UIBase*)> close;
    };
    // The first way goes through the form's button and the second removes the form directly. Both
    // must restart the clock, so resuming cannot depend on the button's handler alone.
    const Case cases[] = {
        {"go on", [this](zq::UIBase* pause) { tap(pause->findChildByName(battle::kPauseForm, "bt1")); }},
        {"back key or a cancelled warning",
         [](zq::UIBase*) { zq::UIManager::getInstance().removePopUpFormByName(battle::kPauseForm); }},
    };
    zorm::UIFormGame* hud = openHud();
    open();
    seconds(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        tap(hud->element(battle::kPauseButton));
        tick();
        zq::UIBase* pause = zq::UIManager::getInstance().getPopUpForm(battle::kPauseForm);
        ASSERT_NE(pause, nullptr);
        // The second round also relies on the first having cleared this flag, as both use the same
        // HUD.
        EXPECT_TRUE(level->controller().countdownPaused);
        seconds(1);
        c.close(pause);
        seconds(1);
        EXPECT_FALSE(zq::UIManager::getInstance().isPopUpFormExit(battle::kPauseForm));
        EXPECT_FALSE(level->controller().countdownPaused);
    }
}

TEST_F(PlayTest, TheBonusTurnsEachMoveLeftIntoASpecialOfTheSameColourThenFiresThem) {
    struct Case {
        int moves, plainPieces, specials;
    };
    // With 4 moves and 6 pieces all four moves become specials. With 5 moves and 2 pieces the
    // board runs out, so 2 specials are made and 5 - 2 = 3 moves stay. With no moves nothing
    // changes.
    for (const Case& c : {Case{4, 6, 4}, Case{5, 2, 2}, Case{0, 6, 0}}) {
        SCOPED_TRACE(c.moves);
        log = {};
        openHud();
        for (int i = 0; i < c.plainPieces; ++i)
            level->kinds[i / 9][i % 9] = kind::Red + i % 6;
        // The pieces run through six colours, so the copy is needed to check each special against
        // the colour its own cell had before.
        const auto before = level->kinds;
        level->controller().moves = c.moves;
        GamePlayLayer::_instance->processSuperTime();
        EXPECT_EQ(GamePlayLayer::_instance->bonusMovesAtStart(), c.moves);
        // Long enough for the turning but meant to end before the firing, which clears cells. For
        // 4 specials it is 0.2 * 6 + 0.5 = 1.7 seconds.
        seconds(0.2f * float(c.specials + 2) + 0.5f);
        int specials = 0;
        for (int i = 0; i < c.plainPieces; ++i) {
            CandyAndTargetID now = level->kinds[i / 9][i % 9];
            if (now != before[i / 9][i % 9]) {
                EXPECT_TRUE(isSpecialOfColour(now, before[i / 9][i % 9])) << now;
                ++specials;
            }
        }
        EXPECT_EQ(specials, c.specials);
        EXPECT_EQ(level->controller().moves, c.moves - c.specials) << "one move for each special";
        seconds(1.0f + 0.15f * float(c.specials) + 0.6f);
        // Entries read "fire" followed by the kind, so they are counted by their beginning.
        EXPECT_EQ(std::count_if(log.steps.begin(), log.steps.end(), [](auto& s) { return s.rfind("fire", 0) == 0; }),
                  c.specials);
        EXPECT_TRUE(level->controller().bonusDone);
        // Equal counts show that each busy mark was taken back; one left over would mean the board
        // stays blocked.
        EXPECT_EQ(std::count(log.steps.begin(), log.steps.end(), "busy"),
                  std::count(log.steps.begin(), log.steps.end(), "not busy"))
            << "the busy mark goes when the bonus is done";
    }
}

// Stops the bonus half-way, with some moves already turned into specials and others still waiting,
// and checks that both kinds are paid.
TEST_F(PlayTest, SkippingPaysFiveHundredForEachMoveAtTheBonusStartAndForTheSpecialsOnTheBoard) {
    openHud();
    for (int i = 0; i < 8; ++i)
        level->kinds[0][i] = kind::Green;
    level->kinds[5][5] = kind::ColourBomb;
    level->kinds[6][6] = kind::Bomb + 2;
    level->controller().moves = 6;
    GamePlayLayer::_instance->processSuperTime();
    seconds(0.75f);
    ASSERT_GE(GamePlayLayer::_instance->bonusLeft(), 1) << "skipped part-way";
    // Counted before the skip, because the expected score depends on the board as it stands at
    // that moment.
    int turned = 0;
    for (int i = 0; i < 8; ++i)
        turned += level->kinds[0][i] != kind::Green;
    const int scoreBefore = level->controller().score;
    GamePlayLayer::_instance->skipSettle();
    // All 6 starting moves pay 500, including those already turned, whose specials pay 200 more.
    // The + 1 is the bomb placed at 6, 6 and the last 500 is the colour bomb. With 3 turned the
    // sum is 3000 + 800 + 500 = 4300.
    EXPECT_EQ(level->controller().score - scoreBefore, 500 * 6 + 200 * (turned + 1) + 500);
    EXPECT_EQ(level->controller().moves, 0);
    EXPECT_EQ(log.settles, 1);
    EXPECT_TRUE(level->controller().bonusSkipped);
}

TEST_F(PlayTest, AWinHandsOverToTheWinFormAndALossToTheReviveOfferThenTheFailedForm) {
    struct Case {
        const char* what;
        // These names go into openable. A form left out opens as null, and the screen is then
        // expected to try the next: with none available the order is more_5_b, retry_1, map.
        std::set<std::string> exists;
        std::function<void(GamePlayLayer&)> end;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"won", {"win_b"}, [](GamePlayLayer& l) { l.showWinLayer(); }, {"win_b"}},
        {"out of moves", {"more_5_b"}, [](GamePlayLayer& l) { l.showMoreForm(); }, {"more_5_b"}},
        {"no revive offer yet", {"retry_1"}, [](GamePlayLayer& l) { l.showMoreForm(); }, {"more_5_b", "retry_1"}},
        {"none of the forms", {}, [](GamePlayLayer& l) { l.showMoreForm(); }, {"more_5_b", "retry_1", "map"}},
        {"no reshuffle", {"retry_1"}, [](GamePlayLayer& l) { l.showFailFormByShuffle(); }, {"retry_1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the HUD opens, so a form requested while the screen enters would also
        // break the comparison below.
        opened.clear();
        openable = c.exists;
        openHud();
        level->controller().moves = 0;
        c.end(*GamePlayLayer::_instance);
        seconds(1.5f);
        EXPECT_EQ(opened, c.opened);
    }
}

TEST_F(PlayTest, ABoosterUsedDuringItsOwnTutorialCostsNothing) {
    openHud();
    LevelController& controller = level->controller();
    eng::Ptr<Board> board(Board::create());
    board->initBoard(&controller, nullptr, controller.getLevel().cellPointers(0));
    data().setProp(GamePropsType_Refresh, 3);
    GuideManager& guide = *GuideManager::getInstance();
    guide.setItemTeachType(GamePropsType_Refresh);
    guide.setItemTeachRunning(true);
    board->useRefreshHammer(true);
    EXPECT_EQ(data().getProp(GamePropsType_Refresh), 3);
    guide.setItemTeachRunning(false);
    // The same call outside the tutorial must take one, from 3 to 2. This shows that the count
    // stayed at 3 because of the tutorial and not because the call did nothing.
    board->useRefreshHammer(true);
    EXPECT_EQ(data().getProp(GamePropsType_Refresh), 2);
}

TEST_F(PlayTest, AWinRefundsTheSpentEnergyAndMarksTheLevelFinished) {
    openHud();
    data().energySpent = true;
    // Read after the spent mark is set and before the win, so the difference is the refund alone:
    // one unit, with the mark cleared so that it is not owed again.
    const int power = data().getTowerPower();
    GamePlayLayer::_instance->showWin();
    EXPECT_TRUE(level->controller().finished);
    EXPECT_FALSE(data().energySpent);
    EXPECT_EQ(data().getTowerPower(), power + 1);
    seconds(2.5f);
    EXPECT_TRUE(level->controller().victoryMark) << "the victory banner ends even without its animation's events";
}

} // namespace
} // namespace qbplay
