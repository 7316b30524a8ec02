// The dice event's and the timed challenge's forms in the running game: the board's walk round the start (the cell
// and lap stored before the token moves, the stage reward paid after the stage pop-up), the dice-collected pop-up
// counting a completed die, and the challenge's result turning shells into chips and chips into rewards.

#include "GameFixture.h"

#include "Classes/app/ConnectServices.h"
#include "Classes/app/GameStateManager.h"
#include "Classes/app/PreloadScene.h"
#include "Classes/app/Scenes.h"
#include "Classes/board/LevelManager.h"
#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/GameData.h"
#include "Classes/events/dice/Activity2Manager.h"
#include "Classes/events/dice/DiceCol.h"
#include "Classes/events/dice/DicePopups.h"
#include "Classes/events/dice/UIFormDiceCol.h"
#include "Classes/events/dice/UIFormHalloweenAct.h"
#include "Classes/events/timed/ChallengeEventManager.h"
#include "Classes/events/timed/ChallengeForms.h"
#include "Classes/events/timed/UIFormChallengeStandby.h"
#include "Classes/events/timed/UIFormChipClearing.h"
#include "Classes/map/MapFeatures.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/play/UIFormWinCoin_B.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/core/Missing.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"

namespace qbgame {
namespace {

using zorm::Activity2Manager;
constexpr int kDice = zorm::ActivityType_Dice;
// Friday 2024-03-08 12:00 UTC.
constexpr int64_t kFridayNoon = kMonday10am + 4 * 86400 + 2 * 3600;
constexpr int kFreeDiceTaken = 2;

class DiceFormsTest : public GameTest {
protected:
    static constexpr int kLevels = 300;
    static constexpr int kReached = 31;
    void SetUp() override {
        GameTest::SetUp();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        auto& view = eng::Director::getInstance().getView();
        view.setFrameSize({720, 1280});
        view.setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FixedWidth);
        seam::ui::hooks() = {};
        seam::dcUtil() = {};
        connectServices();
        seam::network().resquestActConfig = [](const std::string&, auto) {};
        for (int step = 0; step < zorm::PreloadScene::kLastStep; ++step)
            zorm::PreloadScene::runStep(step);
        auto& levels = LevelManager::getInstance();
        levels.setLevelCountSource([] { return kLevels; });
        levels.load();
        for (int id = 1; id < kReached; ++id)
            levels.setLevelStarCount(id, 3);
        levels.setCurrentLevel(kReached);
        levels.save();
        auto& server = ActivityTimeSystem::getInstance();
        kv().setIntegerForKey(ActivityTimeSystem::kWeekKey, ActivityTimeSystem::weekOf(kFridayNoon));
        eng::clock::startAt(kFridayNoon);
        server.onTimeReply(200, std::to_string(kFridayNoon));
        dice().reset();
        dice().InitAllactivity();
        ASSERT_TRUE(dice().AvtivityIsOpen(kDice));
    }
    void TearDown() override {
        dice().reset();
        zq::UIManager::getInstance().forgetScene();
        eng::Director::getInstance().reset();
        zorm::FormScene::funcForBack = {};
        LevelManager::getInstance().setNewDayHook({});
        LevelManager::getInstance().setLevelCountSource({});
        stats::resetStatsHooks();
        net::playerData() = {};
        zorm::map::features() = {};
        zorm::UIFormWinCoin_B::services() = {};
        ADs::getInstance().reset();
        eng::missing::clear();
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }
    static Activity2Manager& dice() { return Activity2Manager::getInstance(); }
    static zq::UIManager& ui() { return zq::UIManager::getInstance(); }
    static std::string topPopup() {
        const auto popups = ui().getPopUpForms();
        return popups.empty() ? std::string() : popups.back()->getFormName();
    }
    // Ticks until the named pop-up is on top, at most the given seconds; false when it never came.
    static bool waitFor(const std::string& form, int seconds) {
        for (int i = 0; i < seconds * 60; ++i) {
            if (topPopup() == form)
                return true;
            ticks(1);
        }
        return topPopup() == form;
    }
    static void tapOn(zq::UIBase* element) {
        ASSERT_NE(element, nullptr);
        eng::Director::getInstance().getEventDispatcher().injectTap(element->getWorldPosition());
    }
    zorm::UIFormHalloweenAct* enterBoard() {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::Activity), true, {});
        ticks(2);
        return ui().getFormByNameTo<zorm::UIFormHalloweenAct>(zorm::UIFormHalloweenAct::kForm);
    }
};

TEST_F(DiceFormsTest, ALapRoundTheStartIsStoredFirstAndPaysTheStageAfterItsPopUp) {
    GameData::getInstance().setFirstPopForm(kFreeDiceTaken, true);
    dice().setHalloweenActWheel(1);
    dice().setActivityStep(kDice, 25);
    auto* board = enterBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->token(), nullptr);
    const eng::Vec2 at = board->GetNodePositon(board->element("or28"));
    ASSERT_EQ(board->tokenCell(), 25) << board->token()->getPosition().x << "," << board->token()->getPosition().y
                                      << " cell " << at.x << "," << at.y;
    ASSERT_EQ(board->shownStage(), 1);
    const int coins = GameData::getInstance().getGold();

    // Three stones on: 26, 27 and the start. The new cell, the lap and the first stage's reward are settled
    // before the token has taken a hop.
    board->ShowIconFly(3, {});
    EXPECT_EQ(dice().getActivityStep(kDice), 0);
    EXPECT_EQ(dice().getHalloweenActWheel(), 2);
    EXPECT_EQ(board->currentStage(), 2);
    EXPECT_EQ(board->shownStage(), 1);
    ASSERT_EQ(board->pendingStageRewards().size(), 2u);
    EXPECT_EQ(board->tokenCell(), 25);

    // The start stone has no gift, so the stage pop-up comes at once; the reward pop-up after it pays.
    ASSERT_TRUE(waitFor("f_steppop", 3));
    EXPECT_EQ(board->tokenCell(), 0);
    EXPECT_EQ(GameData::getInstance().getGold(), coins);
    ui().removePopUpFormByName("f_steppop");
    ASSERT_TRUE(waitFor("mail_get", 2));
    EXPECT_EQ(GameData::getInstance().getGold(), coins + 300);
    EXPECT_TRUE(board->pendingStageRewards().empty());
    ui().removePopUpFormByName("mail_get");
    // The stage animations play, then the board shows the new stage.
    ticks(4 * 60);
    EXPECT_EQ(board->shownStage(), 2);
    EXPECT_EQ(dice().getHalloweenActWheelGift(), 1);
}

TEST_F(DiceFormsTest, ALandingStonePaysItsGiftAtTheLapsCoinRate) {
    GameData::getInstance().setFirstPopForm(kFreeDiceTaken, true);
    // Stage 2 takes two laps: the 20-coin stone pays 150 percent.
    dice().setHalloweenActWheel(2);
    dice().setActivityStep(kDice, 0);
    auto* board = enterBoard();
    ASSERT_NE(board, nullptr);
    const int coins = GameData::getInstance().getGold();
    board->ShowIconFly(1, {});
    ASSERT_TRUE(waitFor("mail_get", 3));
    EXPECT_EQ(GameData::getInstance().getGold(), coins + 30);
    EXPECT_EQ(dice().getHalloweenActWheel(), 2);
    EXPECT_TRUE(board->pendingStageRewards().empty());
}

TEST_F(DiceFormsTest, NoDiceRollsForFifteenCoinsOrOffersTheDicePack) {
    GameData::getInstance().setFirstPopForm(kFreeDiceTaken, true);
    auto* board = enterBoard();
    ASSERT_NE(board, nullptr);
    auto& data = GameData::getInstance();

    // 14 coins: nothing is spent, the buy pop-up offers the pack.
    data.setGold(14, false, false);
    board->useDice();
    EXPECT_EQ(data.getGold(), 14);
    EXPECT_EQ(topPopup(), "f_buydice");
    // The pack bought from it: its ten dice, the thanks, and the buy pop-up gone; no invitation on the board.
    PaymentLogic::getInstance().pay(zorm::dice::kDicePack);
    ticks(1);
    PaymentLogic::getInstance().onPurchaseResult(0, zorm::dice::kDicePack);
    ticks(3);
    EXPECT_EQ(dice().GetActivityPropAndTargetCount(kDice).first, 10);
    EXPECT_EQ(topPopup(), "tips_3");
    EXPECT_EQ(ui().getPopUpForm("f_buydice"), nullptr);
    ui().removePopUpFormByName("tips_3");
    ticks(3);
    EXPECT_EQ(ui().getPopUpForm("f_paydice"), nullptr);

    // 15 coins and no dice: the coins pay for the roll.
    dice().addActivityTarget(kDice, -500);
    data.setGold(15, false, false);
    const int cell = dice().getActivityStep(kDice);
    board->useDice();
    EXPECT_EQ(data.getGold(), 0);
    ticks(80);
    EXPECT_NE(dice().getActivityStep(kDice), cell);
}

TEST_F(DiceFormsTest, TheCollectedPopUpBanksTheLevelAndCelebratesTheDieItCompletes) {
    // On the board, where no pop-up queue takes the level's points first: 135 points held, 20 more from the level,
    // 35 of 50 before, a die and 5 after.
    GameData::getInstance().setFirstPopForm(kFreeDiceTaken, true);
    ASSERT_NE(enterBoard(), nullptr);
    dice().addActivityTarget(kDice, 135);
    dice().addLevelTarget(kDice, 20);
    bool closed = false;
    zorm::dice::popDiceCol([&] { closed = true; });
    EXPECT_EQ(dice().getActivityTarget(kDice), 155);
    EXPECT_EQ(dice().getLevelAddTarget(kDice), 0);
    auto* form = ui().getPopUpFormTo<zorm::UIFormDiceCol>(zorm::UIFormDiceCol::kForm);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->shownValue(), 35.f);
    EXPECT_EQ(form->targetValue(), 50);
    bool celebrated = false;
    for (int i = 0; i < 10 * 60 && !closed; ++i) {
        ticks(1);
        if (ui().getPopUpForm(zorm::UIFormDiceCol::kForm))
            celebrated = celebrated || form->dieShown();
    }
    EXPECT_TRUE(celebrated);
    EXPECT_TRUE(closed);

    // With nothing collected it opens nothing and goes on at once.
    bool next = false;
    zorm::dice::popDiceCol([&] { next = true; });
    EXPECT_TRUE(next);
    EXPECT_EQ(ui().getPopUpForm(zorm::UIFormDiceCol::kForm), nullptr);
}

TEST_F(DiceFormsTest, TheChallengeResultDrawsChipsThenTradesEveryTen) {
    auto& challenge = ChallengeEventManager::getInstance();
    challenge.load();
    zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), true, {});
    ticks(2);
    auto* result = dynamic_cast<zorm::UIFormChipClearing*>(zorm::challenge::openResult(25));
    ASSERT_NE(result, nullptr);
    int drawn = 0;
    for (const auto& [kind, n] : result->drawn())
        drawn += n;
    EXPECT_EQ(drawn, 25);
    // Saved at once: a new run would find them.
    int held = 0;
    for (const auto& [kind, clip] : challenge.clips())
        held += clip.chips;
    EXPECT_EQ(held, 25);

    ticks(30);
    tapOn(result->element(zorm::UIFormChipClearing::kButton));
    EXPECT_FALSE(result->firstPress());
    // The gift opens and the chips fly into their cells one kind at a time; then the button comes back.
    ticks(20 * 60);
    ASSERT_EQ(result->cells().size(), result->drawn().size());
    const int hammers = GameData::getInstance().getHaving(ItemType(1), false);
    int tens = 0;
    for (const auto& [kind, clip] : challenge.clips())
        tens += clip.chips / 10;
    tapOn(result->element(zorm::UIFormChipClearing::kButton));
    ticks(2);
    int left = 0;
    for (const auto& [kind, clip] : challenge.clips()) {
        EXPECT_LT(clip.chips, 10);
        left += clip.chips;
    }
    EXPECT_EQ(left, 25 - 10 * tens);
    EXPECT_GE(GameData::getInstance().getHaving(ItemType(1), false), hammers);
    // Entries are left today: the entry form follows.
    ASSERT_TRUE(waitFor(zorm::UIFormChallengeStandby::kForm, 2));
}

TEST_F(DiceFormsTest, TheEntryFormSpendsOneEntryAndNoneWhenNoneAreLeft) {
    auto& challenge = ChallengeEventManager::getInstance();
    challenge.load();
    zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), true, {});
    ticks(2);
    auto* entry = dynamic_cast<zorm::UIFormChallengeStandby*>(zorm::challenge::openEntry());
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->inLevel());
    ticks(30);
    tapOn(entry->element(zorm::UIFormChallengeStandby::kStartButton));
    EXPECT_EQ(challenge.surplusEnterTimes(), 2);
    EXPECT_EQ(challenge.enterTimestamp(), static_cast<int>(kFridayNoon));

    challenge.expendTimes();
    challenge.expendTimes();
    ticks(2 * 60);
    auto* again = dynamic_cast<zorm::UIFormChallengeStandby*>(zorm::challenge::openEntry());
    ASSERT_NE(again, nullptr);
    ticks(30);
    tapOn(again->element(zorm::UIFormChallengeStandby::kStartButton));
    EXPECT_EQ(challenge.surplusEnterTimes(), 0);
    auto* label = dynamic_cast<zq::UILabelBase*>(again->element(zorm::UIFormChallengeStandby::kEntriesText));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString().back(), '0');
}

} // namespace
} // namespace qbgame
