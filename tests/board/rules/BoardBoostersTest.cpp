// The five in-level boosters on the board: what each does, and what it takes from the player's stock.
#include "../GameTables.h"

#include "Classes/data/GameData.h"

#include <algorithm>

namespace {

using namespace boardtest;

// Records what the board asks of the play screen and the statistics.
struct RecordingHost : BoardHost {
    // True only for the type a test puts in `tutorial`; left at GamePropsType_None, no hammer
    // counts as being taught.
    bool isBoosterTutorial(GamePropsType t) const override { return t == tutorial; }
    void popUpForm(const std::string& name) override { forms.push_back(name); }
    void shakeScene(float, float) override { ++shakes; }
    void clearBoosterPopUp() override { ++popUpCleared; }
    void closeUsePropRect() override { ++previewsClosed; }
    void changeBoosterButtonState(GamePropsType t, int state) override { buttons.emplace_back(t, state); }
    void statsEvent(int kind, int value) override { stats.emplace_back(kind, value); }
    void logEvent(const std::string& name) override { events.push_back(name); }
    void countBoosterUse() override { ++uses; }
    void usePropInLevel(GamePropsType, int free) override { levelRecord.push_back(free); }
    void countBoosterForUserTag() override { ++userTag; }
    // The return value is what the board acts on: 0 reports no mission completed, and a test sets
    // `missionDone` to 1 to make the board announce one.
    int changeMissionTypeFinish(int type, int sub, int value) override {
        missions.push_back({type, sub, value});
        return missionDone;
    }

    // This field and `missionDone` steer what the host answers; the fields below them only record
    // calls.
    GamePropsType tutorial = GamePropsType_None;
    int missionDone = 0;
    std::vector<std::string> forms, events;
    int shakes = 0, popUpCleared = 0, previewsClosed = 0, uses = 0, userTag = 0;
    std::vector<std::pair<GamePropsType, int>> buttons;
    std::vector<std::pair<int, int>> stats;
    std::vector<int> levelRecord;
    std::vector<std::array<int, 3>> missions;
};

// `Base` has to supply SetUp and `board_`. The using-declaration is needed because an unqualified
// name is not looked up in a base class that depends on a template parameter.
template <class Base>
class BoostersTestOn : public Base {
protected:
    using Base::board_;
    void SetUp() override {
        Base::SetUp();
        // The host is a member, so its address holds for the whole test, even when a test assigns
        // a fresh RecordingHost over it.
        BoardHost::install(&host);
        resetStock();
    }
    // GameData is a single shared instance, so what one test or case spends would carry over into
    // the next without this.
    static void resetStock() {
        for (GamePropsType t : {GamePropsType_Hammer, GamePropsType_CrossHammer, GamePropsType_ColorHammer,
                                GamePropsType_Refresh, GamePropsType_Exchange}) {
            data().setProp(t, kStock);
            // Timed copies go before the stock. One left over would be used up instead, and the
            // stock count would not drop as the cases expect.
            data().getTimeLimitPropByType(t).clear();
        }
    }
    static GameData& data() { return GameData::getInstance(); }
    // Kinds without their cells. As a multiset it also counts duplicates, so a shuffle leaves it
    // equal while a lost, added or recoloured piece does not.
    std::multiset<std::string> words() const {
        std::multiset<std::string> out;
        for (auto& p : board_->pieces)
            out.insert(pieceWord(p->getType()));
        return out;
    }

    static constexpr int kStock = 3;
    RecordingHost host;
};
// The hammers play their real effects, so the game's animations are there.
using BoostersTest = BoostersTestOn<GameTablesTest>;
using BoosterAnimationTest = BoostersTestOn<GameTablesTest>;

// The fields up to `tutorial` set the case up and the last three are expected. `levelRecord` lists
// the free flag of each usePropInLevel call: 0 for a stock copy, 1 for a free or timed one, and
// empty when no call is made.
struct SpendCase {
    const char* name;
    bool spend;
    bool free;
    int timeLimited;
    GamePropsType tutorial;
    int stockAfter;
    int timeLimitedAfter;
    std::vector<int> levelRecord;
};

// Only one source pays for a use. With 2 timed copies and a stock of 3, one use leaves 1 and 3;
// with the free booster on offer as well, a single timed copy stays untouched. A tutorial use and
// a replayed one (`spend` false) take nothing at all.
TEST_F(BoostersTest, SpendsTheFreeBoosterThenATimedCopyThenTheStock) {
    const SpendCase cases[] = {
        {"stock", true, false, 0, GamePropsType_None, kStock - 1, 0, {0}},
        {"free", true, true, 1, GamePropsType_None, kStock, 1, {1}},
        {"timed copy", true, false, 2, GamePropsType_None, kStock, 1, {1}},
        {"tutorial", true, true, 1, GamePropsType_Hammer, kStock, 1, {}},
        {"replayed", false, true, 1, GamePropsType_None, kStock, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resetStock();
        build("r g b\ny p o");
        host.tutorial = c.tutorial;
        controller().freeBoosterType = c.free ? GamePropsType_Hammer : GamePropsType_None;
        controller().freeBoosterAvailable = c.free;
        // Each call adds one copy; the case with 2 gets the values 100 and 101, so the size
        // checked below tells how many were used.
        for (int i = 0; i < c.timeLimited; ++i)
            data().setTimeLimitPropByType(GamePropsType_Hammer, 100 + i);
        // usePropAfterAni is bypassed here, so the flag is raised by hand to show that the hammer
        // itself lowers it.
        controller().boosterInUse = true;
        board().useSingleHammer(at(0, 0), c.spend);
        EXPECT_EQ(data().getProp(GamePropsType_Hammer), c.stockAfter);
        EXPECT_EQ(static_cast<int>(data().getTimeLimitPropByType(GamePropsType_Hammer).size()), c.timeLimitedAfter);
        EXPECT_EQ(host.levelRecord, c.levelRecord);
        // The statistics follow `spend`, not the stock: a tutorial use costs nothing but is still
        // counted, while a replayed one is not.
        EXPECT_EQ(host.stats.size(), c.spend ? 1u : 0u);
        EXPECT_EQ(host.events, c.tutorial == GamePropsType_Hammer ? std::vector<std::string>{"teach_item_single"}
                                                                  : std::vector<std::string>{});
        // Using up the free booster withdraws the offer and sets the hammer's button to state 0.
        // Tutorial and replayed uses are left out, as they do not consume it.
        if (c.free && c.tutorial == GamePropsType_None && c.spend) {
            EXPECT_FALSE(controller().freeBoosterAvailable);
            EXPECT_EQ(host.buttons, (std::vector<std::pair<GamePropsType, int>>{{GamePropsType_Hammer, 0}}));
        }
        // No frame has run since the call, so the flag falls and the scene shakes within
        // useSingleHammer itself, for a replayed use too.
        EXPECT_FALSE(controller().boosterInUse);
        EXPECT_EQ(host.shakes, 1);
        // Empties the records and puts `tutorial` back to None; otherwise the counts of one case
        // would add to those of the next.
        host = RecordingHost{};
    }
}

// The notice depends on the host's answer: changeMissionTypeFinish returns 1, and the board then
// opens "up_notice". The use counters go up once each.
TEST_F(BoostersTest, AMissionCompletedByTheUseShowsItsNotice) {
    build("r g b");
    host.missionDone = 1;
    board().useSingleHammer(at(0, 1), true);
    EXPECT_EQ(host.missions, (std::vector<std::array<int, 3>>{{2, 2, 1}}));
    EXPECT_EQ(host.forms, std::vector<std::string>{"up_notice"});
    EXPECT_EQ(host.uses, 1);
    EXPECT_EQ(host.userTag, 1);
}

// Row 0 is the bottom line of the text. From the middle cell the cross takes row 1 and column 1,
// five cells in all. The colour hammer is aimed at the yellow at (1, 0) and also takes the other
// yellow at (0, 1). In the expected text pieces above a hole stay where they are, so the holes
// show just what was hit.
TEST_F(BoostersTest, HammersClearTheirPieces) {
    struct Case {
        const char* name;
        std::function<void(Board&, BoxSprite*)> use;
        GamePropsType type;
        const char* after;
    };
    const Case cases[] = {
        {"single", [](Board& b, BoxSprite* p) { b.useSingleHammer(p, true); }, GamePropsType_Hammer,
         "r g b\n"
         "y . o\n"
         "b y r\n"},
        {"cross", [](Board& b, BoxSprite* p) { b.useCrossHammer(p, true); }, GamePropsType_CrossHammer,
         "r . b\n"
         ". . .\n"
         "b . r\n"},
        {"colour", [](Board& b, BoxSprite* p) { b.useColorHammer(p, true); }, GamePropsType_ColorHammer,
         "r g b\n"
         ". p o\n"
         "b . r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        build("r g b\n"
              "y p o\n"
              "b y r");
        BoxSprite* target = c.name == std::string("colour") ? at(1, 0) : at(1, 1);
        c.use(board(), target);
        run(3.0f);
        std::string text = render(board());
        std::string top3;
        // A rendered row of nine one-character cells takes 18 characters: 9 cells, 8 spaces and
        // the newline. Counting from the end, the last three rows start 54, 36 and 18 characters
        // back, and 5 characters cover their first three cells. A longer piece word would shift
        // these offsets.
        for (int line = 0; line < 3; ++line) {
            std::size_t start = text.size() - 18 * (3 - line);
            top3 += text.substr(start, 5) + "\n";
        }
        EXPECT_EQ(top3, c.after);
        EXPECT_EQ(data().getProp(c.type), kStock - 1);
    }
}

TEST_F(BoostersTest, RefreshMovesOnlyFreePlainCandiesAndTakesASecond) {
    build("r  g  b  Vr\n"
          "y  p+c120 o  *\n"
          "b  y  r  11");
    auto before = words();
    board().useRefreshHammer(true);
    EXPECT_EQ(data().getProp(GamePropsType_Refresh), kStock - 1);
    // Set as soon as the booster is used, while the board is still running.
    EXPECT_TRUE(board().collectFloorPending);
    EXPECT_TRUE(board().isRunning());
    // The two runs bracket the end: still busy at 0.95 s, free at 1.05 s.
    run(0.95f);
    EXPECT_TRUE(board().isRunning());
    run(0.1f);
    EXPECT_FALSE(board().isRunning());
    EXPECT_EQ(words(), before);
    // The stripe, the colour bomb, the block and the masked candy keep their cells.
    EXPECT_EQ(at(2, 3)->getType(), kind::VerticalStripe);
    EXPECT_EQ(at(1, 3)->getType(), kind::ColourBomb);
    EXPECT_EQ(at(0, 3)->getType(), kind::Block + 1);
    EXPECT_EQ(at(1, 1)->getType(), kind::Purple);
    for (auto& p : board().pieces)
        EXPECT_FLOAT_EQ(p->getScale(), BoxSprite::kPieceScale);
}

// The lone red has no partner to change places with and the block does not take part. The use is
// still paid for, and the board stays busy past 0.9 s and is free by 1.1 s, as with a full
// shuffle.
TEST_F(BoostersTest, RefreshWithOneCandyStillTakesItsSecondAndItsBooster) {
    build("r 11");
    board().useRefreshHammer(true);
    EXPECT_EQ(data().getProp(GamePropsType_Refresh), kStock - 1);
    run(0.9f);
    EXPECT_TRUE(board().isRunning());
    run(0.2f);
    EXPECT_FALSE(board().isRunning());
    EXPECT_EQ(at(0, 0)->getType(), kind::Red);
}

// The row becomes g r b, which holds no run, yet the swap stands. Comparing pointers shows that
// the pieces themselves changed cells rather than their colours.
TEST_F(BoostersTest, ExchangeSwapsWithoutARunAndSpendsNoMove) {
    build("r g b");
    int moves = controller().moves;
    BoxSprite* a = at(0, 0);
    BoxSprite* b = at(0, 1);
    board().useExchangeHammer(a, b, true);
    run(0.5f);
    EXPECT_EQ(at(0, 0), b);
    EXPECT_EQ(at(0, 1), a);
    EXPECT_EQ(controller().moves, moves);
    EXPECT_TRUE(board().exchangePending);
    EXPECT_TRUE(board().collectFloorPending);
    EXPECT_EQ(host.previewsClosed, 1);
    EXPECT_EQ(data().getProp(GamePropsType_Exchange), kStock - 1);
}

// With the game's tables and animations: the single hammer strikes 0.66 s into its use animation.
TEST_F(BoosterAnimationTest, SingleHammerStrikesDuringItsAnimation) {
    build("r g b");
    BoxSprite* target = at(0, 1);
    // The board is marked running at once, but the hammer's effect and its cost wait for the
    // strike.
    board().usePropAfterAni(GamePropsType_Hammer, target, true);
    EXPECT_TRUE(board().isRunning());
    // At 0.6 s the strike has not come; at 0.7 s it has, and only then is the stock checked for
    // the spent copy.
    run(0.6f);
    EXPECT_EQ(at(0, 1), target);
    run(0.1f);
    EXPECT_EQ(data().getProp(GamePropsType_Hammer), kStock - 1);
    // By 1.1 s the board is released. The piece is only checked as gone at 3.1 s, after its
    // removal has had time to play.
    run(0.4f);
    EXPECT_FALSE(board().isRunning());
    run(2.0f);
    EXPECT_EQ(at(0, 1), nullptr);
}

} // namespace

namespace {

// The previews are drawn one after another without closing, and the counts of 2, 6, 4 and 5 do not
// add up, so each drawing replaces the one before.
TEST_F(BoosterAnimationTest, PreviewsMarkTheCellsTheBoosterWillTake) {
    build("r g b\n"
          "y r o\n"
          "r+c110 y r");
    eng::Node* layer = board().getLayer(Board::ZOrder::BoosterPreview);
    auto marks = [&] { return layer->getChildren().size(); };
    board().drawSingleHammer(at(1, 1));
    EXPECT_EQ(marks(), 2u);
    // Five cells of the row and the column on the board, and the hammer's own mark.
    board().drawCrossHammer(at(1, 1));
    // Three cells of the row and three of the column share the middle one: 3 + 3 - 1 = 5, plus the
    // hammer's mark.
    EXPECT_EQ(marks(), 6u);
    // The reds but the one under the treasure box, and the hammer's mark.
    board().drawOneColorHammer(at(1, 1));
    // Of the four reds, the one at (0, 0) is covered, which leaves 3 cells plus the mark.
    EXPECT_EQ(marks(), 4u);
    // The four neighbours and the arrow that visits them.
    board().drawExchangeItem(at(1, 1));
    EXPECT_EQ(marks(), 5u);
    board().closePropUseRect();
    EXPECT_EQ(marks(), 0u);
}

} // namespace
