// The helpers that chain a form's steps: they go on when the animation, the action or the form is missing, and
// give touch back on the way. The small pure helpers of CommonTools: layouts, angles, bar heads, animation swaps.

#include "UITestSupport.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/common/PlayThen.h"
#include "Classes/common/PopUpChain.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using zorm::CommonTools;

// Drives the form helpers through forms and animations built by the UI manager and checks what
// they leave behind: callback order, touch state, node positions and the action each player is on.
// Tests of chained steps append words to the fixture's log, advance time with tick() and compare
// the whole list, so a lost, doubled or early callback fails the same check. The UI manager and
// CommonTools are shared instances reached through getInstance(), so a test that installs a fade
// condition or an avatar source takes it out again before it ends.
class HelpersTest : public qbtest::UIFixture {
protected:
    zq::UIManager& ui = zq::UIManager::getInstance();
    // GoogleTest builds a new fixture object for each test, so this starts empty every time.
    std::vector<std::string> log;
};

TEST_F(HelpersTest, PlayThenGoesOnAtTheNextTickWhenTheAnimationIsMissing) {
    zq::UIBase* form = ui.popUpFormByName("quit", false);
    ASSERT_NE(form, nullptr);
    // No parent holds this player, so the Ptr has to keep it alive until the tick below.
    eng::Ptr<zq::AniPlayer> coin(zq::AniPlayer::create(CommonTools::kCoinIconFile, 0));
    ASSERT_NE(coin.get(), nullptr);

    zorm::playOnceThen(
        nullptr, 0, [&] { log.push_back("no player"); }, form);
    EXPECT_FALSE(form->isTouchEnable()) << "touch is off while the step waits";
    // Action 5 is the missing one here. Both callbacks still run, the awaited event's before the
    // next step's, so work hung on the event is not lost.
    zorm::playOnceThen(
        coin.get(), 5, "hit", [&] { log.push_back("hit"); }, [&] { log.push_back("no action"); });
    zorm::runGameActionThen(form, -1, [&] { log.push_back("no editor action"); });
    zorm::runThen(nullptr, nullptr, [&] { log.push_back("no node"); });
    EXPECT_TRUE(log.empty()) << "never inside the caller's own step";
    tick();
    // The entries stand in the order the calls above were made, so steps waiting for the same tick
    // run first come, first served.
    EXPECT_EQ(log, (std::vector<std::string>{"no player", "hit", "no action", "no editor action", "no node"}));
    EXPECT_TRUE(form->isTouchEnable());
}

TEST_F(HelpersTest, PlayThenFiresAnAwaitedEventThatNeverCame) {
    zq::AniPlayer* coin = zq::AniPlayer::create(CommonTools::kCoinIconFile, 0);
    ASSERT_NE(coin, nullptr);
    scene_->addChild(coin);
    // The player and its action exist, but the event name does not occur. The end of the action
    // then has to stand in for the event and run both callbacks.
    zorm::playOnceThen(
        coin, 0, "no_such_event", [&] { log.push_back("event"); }, [&] { log.push_back("next"); });
    tick(300);
    EXPECT_EQ(log, (std::vector<std::string>{"event", "next"})) << "once each, the event first";
}

TEST_F(HelpersTest, PlayThenGoesOnWhenASkeletonsActionEnds) {
    // The goal tick's skeleton: its pop lasts 0.6 s.
    zq::AniPlayer* check = zq::AniPlayer::create("duigou", 0);
    ASSERT_NE(check, nullptr);
    // Pins the player kind, so that this test keeps covering the skeleton path if the asset is
    // ever replaced.
    ASSERT_EQ(check->getPlayerType(), zq::AniPlayerType::Skeleton);
    scene_->addChild(check);
    zorm::playOnceThen(check, 1, [&] { log.push_back("next"); });
    tick(120);
    EXPECT_EQ(log, std::vector<std::string>{"next"});
}

TEST_F(HelpersTest, PopUpChainOpensEachAfterTheLastClosedAndSkipsMissingForms) {
    std::vector<std::string> opened;
    // Runs with the form just opened. A form that cannot be built leaves no entry, which is how
    // the skip shows up in the list.
    auto note = [&](zq::UIBase* form) { opened.push_back(form->getFormName()); };
    zorm::popUpChain({{"quit", false, note}, {"no_such_form", false, note}, {"zhuanchang", false, note}},
                     [&] { log.push_back("done"); });
    // The first form opens inside the popUpChain call itself, before any tick.
    EXPECT_EQ(opened, (std::vector<std::string>{"quit"}));
    ui.removePopUpFormByName("quit");
    tick(3);
    EXPECT_EQ(opened, (std::vector<std::string>{"quit", "zhuanchang"})) << "a form that cannot be built is passed";
    // The final callback waits for the last form to close; opening it is not enough.
    EXPECT_TRUE(log.empty());
    ui.removePopUpFormByName("zhuanchang");
    tick(3);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

// Main-form elements fade out while any pop-up is open and back in when the last has gone, once per change.
TEST_F(HelpersTest, PopUpFadesFollowTheStackUnlessHeld) {
    auto& tools = CommonTools::getInstance();
    ui.runWithFormByName("cover", 0);
    zq::UIBase* cover = ui.getFormByName("cover");
    std::vector<std::string> heard;
    zq::UIBase* watcher = cover->getChildByName("tb1");
    ui.registerUIRefreshFunctionWithName(CommonTools::kFadeInGroup, watcher, [&] { heard.push_back("in"); });
    ui.registerUIRefreshFunctionWithName(CommonTools::kFadeOutGroup, watcher, [&] { heard.push_back("out"); });
    // The second name matches no element. Registration has to pass over it and still serve the
    // first.
    tools.registerUIFadeFunc(cover, {"or11", "no_such_element"});

    // No pop-up is open and nothing is faded, so this call must leave no entry in heard.
    tools.changeUIFadeState();
    ui.popUpFormByName("quit", false);
    tools.changeUIFadeState();
    // A second call with the same pop-up still open is no change of state, so heard gets a single
    // "out".
    tools.changeUIFadeState();
    tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"out"}));
    EXPECT_TRUE(tools.isFadedOut());

    ui.removePopUpFormByName("quit");
    bool held = true;
    // The lambda reads held by reference, so changing the variable later changes the answer
    // without a new registration.
    tools.setFadeCondition([&] { return held; });
    tools.changeUIFadeState();
    tick();
    EXPECT_TRUE(tools.isFadedOut()) << "the condition holds the state";
    held = false;
    // Clearing held does nothing by itself; the state is looked at again when changeUIFadeState is
    // called.
    tools.changeUIFadeState();
    tick();
    EXPECT_EQ(heard, (std::vector<std::string>{"out", "in"}));
    EXPECT_FALSE(tools.isFadedOut());
    // The condition refers to a local variable while the tools instance outlives this test, so it
    // must be removed before held goes out of scope.
    tools.setFadeCondition(nullptr);
}

TEST_F(HelpersTest, NextTickSkipsANodeThatIsGone) {
    eng::Ptr<eng::Node> kept(eng::Node::create());
    zorm::nextTick(kept.get(), [&] { log.push_back("kept"); });
    // Nothing but the autorelease pool holds this node. Draining the pool before the tick destroys
    // it while its callback is still queued.
    zorm::nextTick(eng::Node::create(), [&] { log.push_back("gone"); });
    eng::AutoreleasePool::drain();
    tick();
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

TEST(CommonToolsLayout, RingsRowsAndAngles) {
    // The size check comes first so that the loop cannot index past the shorter list. A failed
    // ASSERT leaves just this lambda, and the layouts after it are still compared.
    auto near = [](const std::vector<eng::Vec2>& got, const std::vector<eng::Vec2>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, want[i].x, 0.05f) << i;
            EXPECT_NEAR(got[i].y, want[i].y, 0.05f) << i;
        }
    };
    near(CommonTools::getPosWithCount(0), {});
    near(CommonTools::getPosWithCount(1), {{0, 0}});
    near(CommonTools::getPosWithCount(2), {{-100, 0}, {100, 0}});
    // Three points sit on a ring of radius 100, the first at the top and the others 120 degrees
    // apart going clockwise: 100 * cos(30°) = 86.60 and -100 * sin(30°) = -50.
    near(CommonTools::getPosWithCount(3), {{0, 100}, {86.60f, -50}, {-86.60f, -50}});
    // Two counts give two rows, at y 100 and y -100, each centred on x 0 with a step of 100. Two
    // points therefore land on -50 and 50, three on -100, 0 and 100.
    near(CommonTools::getPosWithCount(2, 3), {{-50, 100}, {50, 100}, {-100, -100}, {0, -100}, {100, -100}});

    struct Angle {
        eng::Vec2 to;
        float degrees;
    };
    // Angles grow clockwise: up is -90 and down is 90. Left comes out as -180, while up-left is
    // 225 and not the equivalent -135, so callers must not assume one range of 360 degrees centred
    // on zero.
    for (const Angle& a : {Angle{{0, 5}, -90}, Angle{{0, -5}, 90}, Angle{{-5, 0}, -180}, Angle{{5, 0}, 0},
                           Angle{{-1, 1}, 225}, Angle{{1, 1}, -45}})
        EXPECT_NEAR(CommonTools::angleFromPoint({0, 0}, a.to), a.degrees, 0.01f) << a.to.x << "," << a.to.y;
}

// A progress bar's stand-in: what the head asks of the bar widget.
class FakeBar : public eng::Node {
public:
    static FakeBar* create() { return eng::createAutoreleased<FakeBar>(); }
    // This and setPercent override nothing in the base class, so registerBarHead reaches them
    // through the bar's own type.
    float getPercent() const { return percent; }
    void setPercent(float p, bool) { percent = p; }
    // Starts between the two targets used below, 30 and 80, so one registration moves backwards
    // and the other forwards.
    float percent = 50;
};

TEST_F(HelpersTest, BarHeadMovesAtOnceBackwardsAndFollowsTheBarForwards) {
    FakeBar* bar = FakeBar::create();
    bar->setContentSize({200, 20});
    scene_->addChild(bar);
    auto& tools = CommonTools::getInstance();
    tools.registerBarHead(bar, "particles/sparkle.png", 30);
    eng::Node* head = bar->getChildByName("barhead");
    ASSERT_NE(head, nullptr);
    const float half = head->getContentSize().width / 2;
    // 30 percent of the 200 wide bar is 60. Taking off half the bar (100) and adding half the head
    // gives the position.
    EXPECT_FLOAT_EQ(head->getPositionX(), 60 - 100 + half);
    EXPECT_FALSE(head->isScheduled("movebar"));

    // Registering the same bar again works on the head that is already there: the pointer fetched
    // above gets the schedule.
    tools.registerBarHead(bar, "particles/sparkle.png", 80);
    EXPECT_TRUE(head->isScheduled("movebar"));
    bar->percent = 70;
    tick();
    EXPECT_FLOAT_EQ(head->getPositionX(), 140 - 100 + half);
    // Overshoots the target of 80 on purpose. The head must pull the bar back, stop at 80 percent
    // (160) and end its own schedule.
    bar->percent = 85;
    tick();
    EXPECT_FLOAT_EQ(bar->percent, 80) << "the bar stops on the target";
    EXPECT_FLOAT_EQ(head->getPositionX(), 160 - 100 + half);
    EXPECT_FALSE(head->isScheduled("movebar"));
}

// Digit boxes as a form holds them: an element whose one child is the digit animation.
std::vector<zq::UIBase*> digitBoxes(eng::Node* parent, int count) {
    std::vector<zq::UIBase*> out;
    for (int i = 0; i < count; ++i) {
        zq::UIBase* box = zq::UIBase::create();
        box->addChild(zq::AniPlayer::create("clock_digits", 0));
        // The parent keeps the boxes alive; the returned pointers are valid no longer than it
        // holds them.
        parent->addChild(box);
        out.push_back(box);
    }
    return out;
}

TEST_F(HelpersTest, ClockRollsOnlyTheDigitsThatChange) {
    auto& tools = CommonTools::getInstance();
    std::vector<zq::UIBase*> digits = digitBoxes(scene_.get(), 4);
    auto actions = [&] {
        std::vector<int> out;
        for (zq::UIBase* d : digits)
            out.push_back(CommonTools::getAnimation(d)->getPlayer()->getActionID());
        return out;
    };
    EXPECT_EQ(tools.clockTime({digits[0], digits[1], digits[2]}, "", 60, false), "") << "too few digits";
    EXPECT_EQ(tools.clockTime(digits, "", 60, false), "0100");
    // Shown without a roll, a digit's action number is the digit itself.
    EXPECT_EQ(actions(), (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(tools.clockTime(digits, "0100", 59, false), "0059");
    // 1 -> 0 rolls down (11 + 1), 0 -> 5 and 0 -> 9 roll over; the first digit stays.
    EXPECT_EQ(actions(), (std::vector<int>{0, 12, 10, 11}));
    EXPECT_EQ(CommonTools::getAnimation(digits[1])->getPlayer()->getPlayState(), zq::AniPlayState::Once);
    EXPECT_EQ(CommonTools::getAnimation(digits[0])->getPlayer()->getPlayState(), zq::AniPlayState::Loop);
    // A jump that is no roll shows the new digit.
    EXPECT_EQ(tools.clockTime(digits, "0059", 30, false), "0030");
    // The second digit is 0 before and after, so it is left on action 12 from its last roll. 5 to
    // 3 and 9 to 0 are jumps and show plain actions 3 and 0.
    EXPECT_EQ(actions(), (std::vector<int>{0, 12, 3, 0}));
}

TEST_F(HelpersTest, StarsPlayTheirIntroOnceThenLoop) {
    ui.runWithFormByName("cover", 0);
    zq::UIBase* cover = ui.getFormByName("cover");
    zq::UIBase* holder = cover->getChildByName("tb1");
    ASSERT_NE(holder, nullptr);
    const size_t before = holder->getChildren().size();
    CommonTools::getInstance().showStarsSubgruop(cover, "tb1", "level_stars", 3);
    ASSERT_EQ(holder->getChildren().size(), before + 1);
    // The new player is found as the last child, which holds because the count above grew by
    // exactly one.
    auto* stars = dynamic_cast<zq::AniPlayer*>(holder->getChildren().back());
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getPlayer()->getActionID(), 8);
    tick(240);
    EXPECT_EQ(stars->getPlayer()->getActionID(), 10);
    EXPECT_EQ(stars->getPlayer()->getPlayState(), zq::AniPlayState::Loop);
    // A missing holder has to be tolerated; the test passes here simply by getting through the
    // call.
    CommonTools::getInstance().showStarsSubgruop(cover, "no_such_child", "level_stars", 3);
}

TEST_F(HelpersTest, AvatarRidesTheHaloWithPortraitPictureAndFrame) {
    auto& tools = CommonTools::getInstance();
    tools.setAvatarSource([] { return CommonTools::Avatar{3, 5, ""}; });
    eng::Node* avatar = tools.getIcon(0.5f);
    ASSERT_NE(avatar, nullptr);
    scene_->addChild(avatar);
    auto* portrait = dynamic_cast<zq::AniPlayer*>(avatar->getChildByTag(10001));
    auto* frame = dynamic_cast<zq::AniPlayer*>(avatar->getChildByTag(10003));
    ASSERT_TRUE(portrait && frame);
    EXPECT_EQ(portrait->getPlayer()->getActionID(), 3);
    EXPECT_EQ(frame->getPlayer()->getActionID(), 5);
    EXPECT_EQ(avatar->getChildByTag(10002), nullptr) << "no social picture when not logged in";
    EXPECT_FLOAT_EQ(avatar->getScale(), 0.5f);

    // Logged in: the social picture in its rounded page hides the portrait.
    tools.setAvatarSource([] { return CommonTools::Avatar{0, 0, "vfs/portraits.png"}; });
    eng::Node* social = tools.getIcon(1.0f);
    ASSERT_NE(social, nullptr);
    ASSERT_NE(social->getChildByTag(10002), nullptr);
    EXPECT_FALSE(social->getChildByTag(10001)->isVisible());
    // Clears the shared instance, so later tests do not inherit this avatar.
    tools.setAvatarSource(nullptr);
}

TEST_F(HelpersTest, AnimationHelpersFindTheOnlyPlayerChild) {
    auto& tools = CommonTools::getInstance();
    zq::UIBase* box = zq::UIBase::create();
    EXPECT_EQ(CommonTools::getAnimation(box), nullptr);
    zq::AniPlayer* coin = zq::AniPlayer::create(CommonTools::kCoinIconFile, 0);
    ASSERT_NE(coin, nullptr);
    box->addChild(coin);
    EXPECT_EQ(CommonTools::getAnimation(box), coin);
    // An action of -1 is refused: the result is null and the coin stays on action 0.
    EXPECT_EQ(tools.changeAnimation(box, zq::AnimationID(-1, 0)), nullptr);
    EXPECT_EQ(coin->getPlayer()->getActionID(), 0);
    // The extra child is a plain node, not a player, and still makes the lookup give null: the
    // player has to be the sole child.
    box->addChild(eng::Node::create());
    EXPECT_EQ(CommonTools::getAnimation(box), nullptr) << "a second child leaves no one player";
    EXPECT_EQ(CommonTools::getAnimation(nullptr), nullptr);
}

} // namespace
