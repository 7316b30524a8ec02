/*
 * Registers a listener for one board event name, sends it matching and unrelated events, then
 * cancels it and checks that the record stays at two entries.
 */
#include "Classes/board/GameBoardEvent.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

TEST(BoardEvent, ListenersHearOnlyBoardEventsOfTheirNameUntilCancelled) {
    eng::Director::getInstance().reset();
    std::vector<std::string> heard;
    GameBoardEvent::regist(GameBoardEvent::EVENT_STEP, [&](GameBoardEvent* e) {
        heard.push_back(e->getEventName() + ":" + e->text + ":" + std::to_string(e->kinds.size()));
    });
    auto& events = eng::Director::getInstance().getEventDispatcher();
    // Flushed before the first dispatch, so the result does not hang on when a new registration
    // takes effect.
    events.flushPending();

    GameBoardEvent step(GameBoardEvent::EVENT_STEP);
    step.kinds = {kind::Red, kind::Bomb};
    step.positions = {{38, 38}, {114, 38}};
    step.dispatch();
    GameBoardEvent::dispatch(GameBoardEvent::EVENT_STEP, "bonus");
    GameBoardEvent::dispatch(GameBoardEvent::EVENT_DROP_COMPOUND_EFFECTS);
    events.dispatchCustomEvent(GameBoardEvent::EVENT_STEP); // someone else's event of the same name
    // The first event carries two kinds and no text, hence the empty middle field; the second
    // carries text and no kinds.
    EXPECT_EQ(heard, (std::vector<std::string>{"EVENT_STEP::2", "EVENT_STEP:bonus:0"}));

    GameBoardEvent::cancel(GameBoardEvent::EVENT_STEP);
    GameBoardEvent::dispatch(GameBoardEvent::EVENT_STEP);
    EXPECT_EQ(heard.size(), 2u);
    eng::Director::getInstance().reset();
}
