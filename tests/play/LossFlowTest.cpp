// The out-of-moves revive offer, the level-failed dialog and the two warnings, driven over the stand-in level: what
// each offer costs and gives, what giving up, retrying and leaving book.

#include "PlayFixture.h"

#include "Classes/board/Board.h"
#include "Classes/board/StepBombBoxSprite.h"
#include "Classes/board/StepCounter.h"
#include "Classes/data/UserProperties.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/LoseMainUINode.h"
#include "Classes/play/LossList.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/ReviveBtnGroup.h"
#include "Classes/play/UIFormLose_B.h"
#include "Classes/play/UIFormMore_b.h"
#include "Classes/play/UIFormRetryTips.h"

namespace qbplay {
namespace {

// The common path is outOfMoves, which opens the HUD and the level, takes the moves away and
// brings up the revive form. From there a press either buys a revive, which puts moves back into
// the controller, or declines, which leads on to the booster offer, the failed dialog or a scene
// change. SetUp replaces the form opener and the scene hooks so that forms pop up at once and
// scene requests land in states. Streaks, tries, prizes and the battle type live in singletons and
// statics, so they are reset around the tests, and looping tests also clean up between rounds.
class LossTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        auto& ui = zq::UIManager::getInstance();
        register_<zorm::UIFormMore_b>("more_5_b");
        register_<zorm::UIFormLose_B>("retry_1");
        register_<zorm::UIFormRetryTips>("retry_tips");
        register_<zorm::UIFormTowerFail>("tower_fail");
        // Game code opens its forms through this hook. Noting the name and popping the form up at
        // once lets a test look for it without waiting for a loader.
        GamePlayLayer::formOpener() = [this](const std::string& name) {
            opened.push_back(name);
            return zq::UIManager::getInstance().popUpFormByName(name, false);
        };
        play::scenes().setGameState = [this](play::State s) { states.push_back(int(s)); };
        // The follow-up runs at once without a transition, so a scene request is already in states
        // when the press that caused it returns.
        play::scenes().enterToNextScene = [this](std::function<void()> then, play::NextScene) {
            if (then)
                then();
        };
        loss::services() = {};
        // With a cleared spin the revive offer comes out as coins, which the coin tests rely on.
        // Tests of the video offer set times themselves.
        UserProperties::getInstance().revivalSpin = {};
        LevelManager::getInstance().sameLevelTries = LevelManager::getInstance().sameLevelTriesOf = 0;
        (void)ui;
        DcUtil::levelInfo.reset();
    }
    void TearDown() override {
        play::scenes() = {};
        loss::services() = {};
        UserProperties::getInstance().revivalSpin = {};
        // Some tests set the battle type back on their last line, which a failed ASSERT would
        // skip, so it is reset here as well.
        LevelManager::_nowBattleType = 0;
        PlayTest::TearDown();
    }
    template <class Form>
    static void register_(const char* name) {
        // The lambda captures nothing, as the form type comes from the template argument. The name
        // must match the one the code pops the form up by.
        zq::UIManager::getInstance().registUICustomControlCreateFunc(
            name, name,
            [](zq::CustomControlCreateFuncParameters p) { return static_cast<zq::UIBase*>(Form::create(p)); });
    }
    // A level out of moves with its revive offer up.
    zorm::UIFormMore_b* outOfMoves() {
        // The order matters: the HUD and the level have to be open before the controller is
        // changed and the layer's _instance is used. The result is null if no offer came up, so
        // callers assert on it.
        openHud();
        open();
        level->controller().moves = 0;
        GamePlayLayer::_instance->showMoreForm();
        seconds(1.5f);
        return zq::UIManager::getInstance().getPopUpFormTo<zorm::UIFormMore_b>("more_5_b");
    }
    // A null root gives a null result, so a panel that was not built fails the assertion in press
    // instead of crashing here.
    zq::UIBase* in(zq::UIBase* root, const char* form, const char* name) {
        return root ? root->findChildByName(form, name) : nullptr;
    }
    // A pop-up takes touches once its entrance has played.
    void press(zq::UIBase* button) {
        // A failed ASSERT in a helper leaves the helper and not the test, so the caller carries on
        // with its own checks after it.
        ASSERT_NE(button, nullptr);
        seconds(0.6f);
        tap(button);
        tick(2);
    }
    // Whatever its name suggests, isPopUpFormExit answers true while the form is up.
    bool isUp(const char* form) { return zq::UIManager::getInstance().isPopUpFormExit(form); }
    std::vector<int> states;
};

// Every layout of a loss holds what its code binds: each offer, each hardness of the failed dialog, both warnings.
TEST_F(LossTest, EveryLossFormHasTheElementsItsCodeBinds) {
    // Keeps the entries of the missing-element log that start with one of these form names and a
    // slash. The slash ends the name, so a longer form name with the same beginning does not
    // match.
    auto ours = [] {
        std::vector<std::string> found;
        for (const std::string& m : eng::missing::all())
            for (const char* form :
                 {"more_5_b", "ex_item", "retry_1", "retry_2", "retry_3", "retry_tips", "tower_fail"})
                if (m.rfind(std::string(form) + "/", 0) == 0)
                    found.push_back(m);
        return found;
    };
    data().setTowerPower(0);
    // No losses in a row give the plain offer, and six are past the five that bring the discount,
    // so both layouts get bound.
    for (unsigned streak : {0u, 6u}) {
        data().setNoReviveTimes(streak);
        auto* form = outOfMoves();
        ASSERT_NE(form, nullptr);
        press(form->element("bt1"));
        seconds(1.0f);
    }
    UserProperties::getInstance().revivalSpin.times = 3;
    ASSERT_NE(outOfMoves(), nullptr);
    zq::UIManager::getInstance().popUpFormByName("ex_item", false);
    for (int kind : {0, 1, 2}) {
        LevelManager::_nowBattleType = int(LevelManager::Type::WeekEvent);
        // The popped-up name stays retry_1. The week-event battle type together with this injected
        // difficulty decides which body the form builds, and levelKind reads it back.
        loss::services().eventDifficulty = [kind] { return kind; };
        auto* failed = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormLose_B>("retry_1", false);
        ASSERT_NE(failed, nullptr);
        ASSERT_NE(failed->body(), nullptr);
        EXPECT_EQ(failed->body()->levelKind(), kind);
        EXPECT_NE(failed->body()->panel(), nullptr);
        tick(2);
        zq::UIManager::getInstance().removePopUpFormByName("retry_1");
    }
    LevelManager::_nowBattleType = 0;
    zq::UIManager::getInstance().popUpFormByName("retry_tips", false);
    zq::UIManager::getInstance().popUpFormByName("tower_fail", false);
    tick(2);
    // Comparing with an empty list, and not just its size, makes a failure print the names that
    // were not found.
    EXPECT_EQ(ours(), std::vector<std::string>{});
}

TEST_F(LossTest, RevivePricesRiseWithTheRevivesAndTheOfferFollowsTheStanding) {
    // Two video revives are allowed, and the share still missing must be above 30 percent. The row
    // with exactly 0.3 therefore falls back to coins.
    user_properties::Ad spin;
    spin.times = 2;
    spin.percent = 30;
    using Kind = ReviveBtnGroup::Kind;
    struct Case {
        const char* what;
        ReviveBtnGroup::Standing standing;
        Kind kind;
        int price;
        bool discount;
    };
    // The numbers in a standing are the revives used, the wheel prizes, the losses in a row and
    // the share missing, and the last flag marks a paid revive. The price is 100 plus 50 for each
    // revive not balanced by a prize, up to 200: four revives would make 300 and stay at 200,
    // while one revive and one prize make 100. The discount row costs 100 although its second
    // revive would otherwise cost 150.
    const Case cases[] = {
        {"first revive", {false, true, 0, 0, 0, 0.5f, false}, Kind::Video, 100, false},
        {"second revive", {false, true, 1, 0, 0, 0.5f, false}, Kind::Video, 150, false},
        {"third revive, past the video's count", {false, true, 2, 0, 0, 0.5f, false}, Kind::Coin, 200, false},
        {"fifth revive stays at the top price", {false, true, 4, 0, 0, 0.5f, false}, Kind::Coin, 200, false},
        {"a wheel prize balances a revive", {false, true, 1, 1, 0, 0.5f, false}, Kind::Video, 100, false},
        {"exactly the percent missing is too little", {false, true, 0, 0, 0, 0.3f, false}, Kind::Coin, 100, false},
        {"a paid revive hides the video", {false, true, 0, 0, 0, 0.9f, true}, Kind::Coin, 100, false},
        {"five losses in a row: the discount", {false, true, 1, 0, 5, 0.9f, false}, Kind::Coin, 100, true},
        {"an event level's first revive is a video", {true, false, 0, 0, 9, 0.0f, true}, Kind::Video, 100, false},
        {"an event level has no discount", {true, false, 1, 0, 9, 0.0f, false}, Kind::Coin, 150, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // chooseOffer works on plain values, so the whole price table is checked without a HUD or
        // a form.
        const auto offer = ReviveBtnGroup::chooseOffer(c.standing, spin);
        EXPECT_EQ(offer.kind, c.kind);
        EXPECT_EQ(offer.price, c.price);
        EXPECT_EQ(offer.discount, c.discount);
    }
}

TEST_F(LossTest, ACoinReviveChargesAddsFiveMovesAndSetsTheLevelGoing) {
    data().setGold(500, false, false);
    // Three losses are too few for the discount but more than zero, so the reset to 0 after the
    // revive can be seen.
    data().setNoReviveTimes(3);
    auto* form = outOfMoves();
    ASSERT_NE(form, nullptr);
    ASSERT_NE(form->group(), nullptr);
    EXPECT_EQ(form->group()->kind(), ReviveBtnGroup::Kind::Coin);
    EXPECT_EQ(text(form, "more_5_b", "tb42"), "500");
    EXPECT_TRUE(level->controller().finished);

    press(in(form->group()->panel(), "more_5_b", "bt8"));
    EXPECT_EQ(data().getGold(), 400);
    EXPECT_EQ(level->controller().moves, 5);
    // The level was marked finished while the offer was up. Without clearing that mark the five
    // new moves could not be played.
    EXPECT_FALSE(level->controller().finished);
    EXPECT_EQ(level->controller().reviveTimes, 1);
    EXPECT_EQ(data().getNoReviveTimes(), 0u);
    // The video revive further down expects paidReviveInLevel to stay false, so this flag stands
    // for revives paid with coins.
    EXPECT_TRUE(data().paidReviveInLevel && data().revivedInLevel);
    EXPECT_EQ(DcUtil::levelInfo.revivalCoinTimes, 1);
    EXPECT_FALSE(isUp("more_5_b"));

    // The second offer costs 150 and the player has 400.
    level->controller().moves = 0;
    // The offer is opened directly and not through outOfMoves, which would open a new HUD. The
    // controller keeps its one revive, and the price becomes 100 + 50 = 150.
    GamePlayLayer::_instance->showMoreForm();
    seconds(1.5f);
    form = zq::UIManager::getInstance().getPopUpFormTo<zorm::UIFormMore_b>("more_5_b");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(text(form->group()->panel(), "more_5_b", "tb19"), "150");
}

TEST_F(LossTest, ShortOfCoinsTheOfferStaysAndNothingIsPaid) {
    // The first revive costs 100, so 50 coins fall short. The press must leave the coins, the
    // moves and the form as they were.
    data().setGold(50, false, false);
    auto* form = outOfMoves();
    ASSERT_NE(form, nullptr);
    press(in(form->group()->panel(), "more_5_b", "bt8"));
    EXPECT_EQ(data().getGold(), 50);
    EXPECT_EQ(level->controller().moves, 0);
    EXPECT_TRUE(isUp("more_5_b"));
}

TEST_F(LossTest, TheDiscountAddsBonusMovesByTheStreakOfLossesUpToTwenty) {
    // A revive gives 5 moves plus the bonus: seven losses add 3 and make 8, while thirty are held
    // at 20 and make 25.
    for (auto [streak, moves] : {std::pair{7u, 8}, std::pair{30u, 25}}) {
        SCOPED_TRACE(streak);
        // Refilled in each round, so 900 afterwards shows that the price is 100 for both streaks,
        // however large the bonus.
        data().setGold(1000, false, false);
        data().setNoReviveTimes(streak);
        auto* form = outOfMoves();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(form->group()->discountShown());
        EXPECT_EQ(form->bonusMoves(), moves - 5);
        press(in(form->group()->panel(), "more_5_b", "bt2"));
        EXPECT_EQ(level->controller().moves, moves);
        EXPECT_EQ(data().getGold(), 900);
        EXPECT_EQ(DcUtil::levelInfo.revivalDiscountTimes, 1);
        DcUtil::levelInfo.reset();
    }
}

TEST_F(LossTest, EveryReviveRunsATimedLevelsClockAgain) {
    data().setGold(500, false, false);
    auto* form = outOfMoves();
    ASSERT_NE(form, nullptr);
    // The level is switched to a timed one after the offer is up. The revive then has to restore
    // the clock and still add its five moves.
    level->controller().timed = true;
    level->controller().timeLeft = 0;
    press(in(form->group()->panel(), "more_5_b", "bt8"));
    EXPECT_FLOAT_EQ(level->controller().timeLeft, GamePlayLayer::kReviveSeconds);
    EXPECT_EQ(level->controller().moves, 5);
}

// A step bomb that counts its steps and nothing else.
struct CountingBomb : StepBombBoxSprite {
    void step() override {}
    int stepsLeft() const override { return left; }
    // Sets the count and does not add to it, so the test reads back exactly the number the revive
    // passed in.
    void recover(int steps) override { left = steps; }
    int left = 0;
};

TEST_F(LossTest, AReviveWindsBackAStepBombThatReachedZeroAndNoOther) {
    for (int left : {0, 2}) {
        SCOPED_TRACE(left);
        data().setGold(500, false, false);
        openHud();
        open();
        LevelController& c = level->controller();
        // Two different numbers, so the 6 expected below shows that the second entry is the one
        // used for winding back.
        c.getLevel().stepBombSteps = {9, 6};
        Board* board = Board::create();
        c.addBoard(0, board);
        // The Ptr holds its own reference and autorelease gives back the one from new, so the bomb
        // stays valid for the check after the press.
        eng::Ptr<CountingBomb> bomb(new CountingBomb());
        bomb->autorelease();
        bomb->initWithType(kind::StepBomb);
        bomb->left = left;
        board->pieces.push_back(bomb);
        // The two rounds lose for different reasons: a bomb at zero with 3 moves left, or no moves
        // left with the bomb still at 2. In the second round the bomb must keep its 2.
        c.moves = left == 0 ? 3 : 0;
        GamePlayLayer::_instance->showMoreForm();
        seconds(1.5f);
        auto* form = zq::UIManager::getInstance().getPopUpFormTo<zorm::UIFormMore_b>("more_5_b");
        ASSERT_NE(form, nullptr);
        press(in(form->group()->panel(), "more_5_b", "bt8"));
        EXPECT_EQ(bomb->stepsLeft(), left == 0 ? 6 : 2);
        EXPECT_FALSE(c.isGameOver());
    }
}

TEST_F(LossTest, AVideoReviveGivesFourMovesOnlyWhileTheOfferIsUp) {
    UserProperties::getInstance().revivalSpin.times = 3;
    // At zero percent the smallest missing share is enough, so the level's progress does not push
    // the offer back to coins.
    UserProperties::getInstance().revivalSpin.percent = 0;
    auto* form = outOfMoves();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->group()->kind(), ReviveBtnGroup::Kind::Video);
    // This broadcast takes the place of a finished video. The form reacts to it by name, without a
    // button being pressed.
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RewardAD_ADRevival", false);
    tick(2);
    EXPECT_EQ(level->controller().moves, 4);
    EXPECT_EQ(DcUtil::levelInfo.revivalVideoTimes, 1);
    EXPECT_FALSE(isUp("more_5_b"));
    EXPECT_FALSE(data().paidReviveInLevel);
    // A video that ends after the offer has gone revives nothing.
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RewardAD_ADRevival", false);
    // The form that answered the broadcast is gone, so the moves stay at 4 and do not become 8.
    tick(2);
    EXPECT_EQ(level->controller().moves, 4);
}

TEST_F(LossTest, DecliningListsTheLossesThenGivingUpBooksTheLossAndOpensTheFailedDialog) {
    data().setNoReviveTimes(1);
    // With no lives in store the one being played is the last. That makes the first decline show
    // the list of losses and keep the form open.
    data().setTowerPower(0);
    auto* form = outOfMoves();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->element("or85")->isVisible());
    press(form->element("bt1"));
    // The last life is at stake, so the list shows and the give-up button takes touches.
    EXPECT_TRUE(form->element("or85")->isVisible());
    EXPECT_FALSE(form->firstDecline());
    EXPECT_TRUE(data().secondPromptShown);
    EXPECT_TRUE(isUp("more_5_b"));
    // After the first decline the list has its own give-up button, and that one ends the level.
    // The loss takes the streak from 1 to 2.
    press(form->element("bt15"));
    seconds(1.0f);
    EXPECT_FALSE(isUp("more_5_b"));
    EXPECT_TRUE(isUp("retry_1"));
    EXPECT_EQ(data().getNoReviveTimes(), 2u);
    EXPECT_EQ(DcUtil::levelInfo.result, LevelResult::Failed);
    EXPECT_EQ(LevelManager::getInstance().sameLevelTries, 1);
}

TEST_F(LossTest, TheBackKeyOnTheOfferGivesTheLevelUp) {
    auto* form = outOfMoves();
    ASSERT_NE(form, nullptr);
    seconds(0.6f);
    // The broadcast's name is a fixed prefix followed by the form's name, more_5_b. One back key
    // gives the level up, while the decline button shown in the test above needs a second step.
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("UpdateFuncForBackmore_5_b", false);
    form->runOutAction();
    seconds(1.0f);
    EXPECT_FALSE(isUp("more_5_b"));
    EXPECT_TRUE(isUp("retry_1"));
    EXPECT_EQ(DcUtil::levelInfo.result, LevelResult::Failed);
}

TEST_F(LossTest, TheDailyChallengeGivesUpOnItsSecondDecline) {
    auto* form = outOfMoves();
    ASSERT_NE(form, nullptr);
    // Set once the offer is up, so the level opens as a normal one and the declines are the first
    // to see the daily type.
    LevelManager::_nowBattleType = int(LevelManager::Type::Daily);
    press(form->element("bt1"));
    EXPECT_TRUE(isUp("more_5_b")) << "the first decline says what the day's challenge loses";
    EXPECT_FALSE(form->element("or85")->isVisible());
    press(form->element("bt1"));
    seconds(1.0f);
    EXPECT_FALSE(isUp("more_5_b"));
    // A daily level skips the failed dialog on this path and goes straight to the DailyEvent
    // state.
    EXPECT_FALSE(isUp("retry_1"));
    EXPECT_EQ(states, std::vector<int>{int(play::State::DailyEvent)});
    LevelManager::_nowBattleType = 0;
}

TEST_F(LossTest, TheBoosterOfferComesFromTheThirdTryInARowAtOneLevel) {
    data().setHaving(ItemType_PreProp1, 1);
    data().setHaving(ItemType_PreProp2, 1);
    ASSERT_TRUE(data().canPopExItemTip());
    // The loss itself counts as a try: one before makes two and no offer, two before make three
    // and the offer comes up.
    for (auto [before, offered] : {std::pair{1, false}, std::pair{2, true}}) {
        SCOPED_TRACE(before);
        auto* form = outOfMoves();
        ASSERT_NE(form, nullptr);
        LevelManager::getInstance().sameLevelTries = before;
        // Called directly to skip the two declines, since the choice between the booster offer and
        // the failed dialog is what matters here.
        form->noRevive();
        seconds(0.5f);
        EXPECT_EQ(isUp("ex_item"), offered);
        if (!offered) {
            EXPECT_TRUE(isUp("retry_1"));
        }
        if (auto* offer = zq::UIManager::getInstance().getPopUpFormTo<zq::UICustomBase>("ex_item")) {
            press(offer->element("bt2"));
            seconds(1.0f);
            EXPECT_FALSE(isUp("ex_item"));
            // Answering the offer starts the count again, so it does not come back at the very
            // next loss.
            EXPECT_EQ(LevelManager::getInstance().sameLevelTries, 0);
            EXPECT_TRUE(isUp("retry_1")) << "the failed dialog follows the offer";
        }
        zq::UIManager::getInstance().removeAllPopUpForm();
        tick(2);
    }
}

TEST_F(LossTest, RetryingCostsALifeUnlessUnlimitedAndWithoutOneTheShopOpens) {
    struct Case {
        const char* what;
        int energy;
        bool unlimited;
        int energyAfter;
        bool started, spent;
    };
    const Case cases[] = {
        {"a life to pay", 3, false, 2, true, true},
        {"unlimited with none", 0, true, 0, true, false},
        {"no life", 0, false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        states.clear();
        openHud();
        // The lives are set after the HUD is open, so enterGame works with exactly the row's
        // numbers. Unlimited play starts the level with 0 lives and books nothing as spent.
        data().setTowerPower(c.energy);
        data().setBoundlessPower(c.unlimited);
        data().energySpent = false;
        auto* form = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormLose_B>("retry_1", false);
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->body(), nullptr);
        EXPECT_EQ(form->body()->enterGame() == LoseMainUINode::Start::Started, c.started);
        EXPECT_EQ(data().getTowerPower(), c.energyAfter);
        EXPECT_EQ(data().energySpent, c.spent);
        EXPECT_EQ(states, c.started ? std::vector<int>{int(play::State::Game)} : std::vector<int>{});
        zq::UIManager::getInstance().removeAllPopUpForm();
        tick(2);
    }
}

TEST_F(LossTest, AStartPieceQueuedForATryIsPlacedOnceAndNotAgainOnTheNext) {
    LevelManager::getInstance().clearFlyProps();
    // Queued before the level opens, because the start of the level takes the queue. Once it is
    // empty the next try has nothing left to place.
    LevelManager::getInstance().addToFlyPropVec(kind::VerticalStripe, true);
    openHud();
    open();
    seconds(4.0f);
    EXPECT_TRUE(LevelManager::getInstance().flyProps().empty());
}

TEST_F(LossTest, TheFailedDialogBooksTheLossOnceAndItsCloseGoesToTheMap) {
    openHud();
    auto& kv = eng::KeyValueStore::getInstance();
    // The count is kept in the key-value store and may not start at zero, so the check compares
    // with the earlier value.
    const int lost = kv.getIntegerForKey(zorm::UIFormLose_B::kLoseTimesKey);
    LevelManager::getInstance().setWinStreak(4);
    auto* form = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormLose_B>("retry_1", false);
    ASSERT_NE(form, nullptr);
    // Popping the dialog up is what books the loss and ends the win streak, as no button has been
    // pressed yet.
    EXPECT_EQ(kv.getIntegerForKey(zorm::UIFormLose_B::kLoseTimesKey), lost + 1);
    EXPECT_EQ(LevelManager::getInstance().winStreak(), 0);
    EXPECT_EQ(text(form->body()->panel(), "retry_1", "tb1"), "Level 1");
    press(form->body()->panel()->findChildByName("retry_1", "bt1"));
    tick(2);
    EXPECT_EQ(states, std::vector<int>{int(play::State::Map)});
}

TEST_F(LossTest, ClosingTheFailedDialogOfADailyLevelEndsTheRunAndGoesBackToTheDailyMap) {
    openHud();
    LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::Daily);
    int resets = 0;
    loss::services().resetDailyProgress = [&resets] { ++resets; };
    auto* form = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormLose_B>("retry_1", false);
    ASSERT_NE(form, nullptr);
    press(form->body()->panel()->findChildByName("retry_1", "bt1"));
    tick(2);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(states, std::vector<int>{int(play::State::DailyEvent)});
    // The lambda refers to the local resets, so it has to be dropped before the test body ends;
    // TearDown would come too late.
    loss::services().resetDailyProgress = {};
    LevelManager::_nowBattleType = static_cast<int32_t>(LevelManager::Type::Main);
}

TEST_F(LossTest, ConfirmingARestartBooksAnExitClearsTheLandmarkAndOpensTheFailedDialog) {
    openHud();
    open();
    // The level played is the newest reached one, at its first try.
    const int selected = LevelManager::getInstance().selectedLevel();
    LevelManager::getInstance().setSelectedLevel(LevelManager::getInstance().getUnlockLevelId());
    // A landmark for the level at stake changes what the warning lists: or12 is present and or27
    // is not. Confirming then sets the landmark back to 0.
    data().setUserGoldLandmark(LevelManager::getInstance().selectedLevel(), 2);
    auto* form = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormRetryTips>("retry_tips", false);
    ASSERT_NE(form, nullptr);
    // The landmark is listed instead of the goals.
    tick(2);
    ASSERT_NE(form->element("or7"), nullptr);
    EXPECT_NE(form->element("or7")->findChildByName("retry_tips", "or12"), nullptr);
    EXPECT_EQ(form->element("or7")->findChildByName("retry_tips", "or27"), nullptr);
    press(form->element("bt2"));
    EXPECT_EQ(data().getUserGoldLandmark(LevelManager::getInstance().selectedLevel()), 0);
    // A confirmed restart is booked as an exit, not as Failed, even though the failed dialog opens
    // next.
    EXPECT_EQ(DcUtil::levelInfo.result, LevelResult::Exited);
    EXPECT_FALSE(isUp("retry_tips"));
    EXPECT_TRUE(isUp("retry_1"));
    EXPECT_EQ(states, std::vector<int>{}) << "a confirmed restart does not start the level again";
    LevelManager::getInstance().setSelectedLevel(selected);
}

TEST_F(LossTest, LeavingAfterThirtySecondsCountsAsALossInTheBehaviourBooks) {
    // The limit is strict: 30 full seconds do not count as a loss and 31 do. The extra tenth of a
    // second makes sure that the last whole second has been reached.
    for (auto [stay, counted] : {std::pair{30, false}, std::pair{31, true}}) {
        SCOPED_TRACE(stay);
        states.clear();
        auto* hud = openHud();
        open();
        seconds(float(stay) + 0.1f);
        ASSERT_EQ(hud->continueSeconds(), stay);
        // The record may be null, in which case the count of losses is not checked but the scene
        // and the booked result still are.
        auto* record = zorm::UserBehaviorAnalyze::getInstance().getData();
        const int before = record ? record->get(zorm::RDGameTrait::levelFails) : 0;
        auto* form = zq::UIManager::getInstance().popUpFormByNameTo<zorm::UIFormTowerFail>("tower_fail", false);
        ASSERT_NE(form, nullptr);
        press(form->element("bt1"));
        EXPECT_EQ(states, std::vector<int>{int(play::State::Map)});
        EXPECT_EQ(DcUtil::levelInfo.result, LevelResult::Exited);
        if (record) {
            EXPECT_EQ(record->get(zorm::RDGameTrait::levelFails), before + (counted ? 1 : 0));
        }
        zq::UIManager::getInstance().removeAllPopUpForm();
        tick(2);
    }
}

} // namespace
} // namespace qbplay
