/*
 * Checks how AnimationState plays entries on its tracks: time steps, loops, queues, delays, and
 * the order in which listeners hear about it. Most tests attach a Recorder, advance the state with
 * update() and compare the log with the exact expected sequence. Poses are checked apart from
 * that, by applying the state to a Skeleton, since update() moves time and apply() writes the
 * pose. The last tests change or destroy the state from inside a listener and filter events before
 * they are delivered.
 */
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <gtest/gtest.h>

using namespace eng;
using namespace eng::skel;

namespace {

const std::string kDir = std::string(QB_TEST_DATA) + "/skeleton/";

std::shared_ptr<const SkeletonData> hero() {
    auto data = SkeletonDataCache::getInstance().get(kDir + "hero.json", kDir + "shared.atlas");
    EXPECT_TRUE(data);
    return data;
}

// Writes every notification as "kind:track:animation[:event]" into one log.
struct Recorder {
    std::vector<std::string> log;

    // The listeners keep a pointer to this recorder, so it must stay where it is while the state
    // can still notify. Starts are logged only for animations set after this call.
    void attach(AnimationState& state) {
        auto entryName = [](const TrackEntryPtr& e) {
            return std::to_string(e->getTrackIndex()) + ":" + e->getAnimationName();
        };
        state.setStartListener([=, this](const TrackEntryPtr& e) { log.push_back("start:" + entryName(e)); });
        state.setEndListener([=, this](const TrackEntryPtr& e) { log.push_back("end:" + entryName(e)); });
        state.setCompleteListener([=, this](const TrackEntryPtr& e) { log.push_back("complete:" + entryName(e)); });
        state.setEventListener([=, this](const TrackEntryPtr& e, const Event& ev) {
            log.push_back("event:" + entryName(e) + ":" + ev.getName());
        });
    }
    // Hands over the log and leaves it empty, so each check sees only what happened since the
    // previous one.
    std::vector<std::string> take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

// Applies the state at its present time without advancing it. The local pose is read, so no world
// transform update is needed.
float hipRotation(AnimationState& state, Skeleton& skeleton) {
    state.apply(skeleton);
    return skeleton.findBone("hip")->pose().rotation;
}

} // namespace

TEST(SkeletonState, HigherTracksOverrideOnlyWhatTheyKey) {
    auto data = hero();
    Skeleton skeleton(data);
    AnimationState state(data);
    state.setAnimation(0, "idle", true);
    state.setAnimation(1, "wave", true);
    state.update(0.5f);
    state.apply(skeleton);
    // At 0.5 s idle has turned the hip to 45, and wave has added 40 to the arm's setup of -90.
    // Neither track disturbs the other, because each writes only the bones it keys.
    EXPECT_NEAR(skeleton.findBone("hip")->pose().rotation, 45, 1e-3);  // from track 0
    EXPECT_NEAR(skeleton.findBone("arm")->pose().rotation, -50, 1e-3); // from track 1

    state.setAnimation(1, "lean", false); // keys the hip
    EXPECT_NEAR(hipRotation(state, skeleton), 30, 1e-3);
    state.clearTrack(1);
    EXPECT_NEAR(hipRotation(state, skeleton), 45, 1e-3);
    // With no track left, apply() brings the hip back to its setup value instead of keeping the
    // last pose.
    state.clearTracks();
    EXPECT_EQ(hipRotation(state, skeleton), 0);
}

TEST(SkeletonState, ALongStepFiresEveryEventInOrderBeforeEachPassCompletes) {
    struct Case {
        const char* animation;
        bool loop;
        float step;
        Log expected;
    };
    // Idle lasts 1 s, so a step of 2.3 s holds two whole passes, each closed by its complete, and
    // 0.3 s of a third, which reaches hit but not step. Burst lasts 0.5 s and does not loop, so a
    // step of 2 s still gives a single pass.
    const Case cases[] = {
        {"burst",
         false,
         2.f,
         {"event:0:burst:hit", "event:0:burst:step", "event:0:burst:boom", "event:0:burst:hush", "complete:0:burst"}},
        {"idle",
         true,
         2.3f,
         {"event:0:idle:hit", "event:0:idle:step", "complete:0:idle", "event:0:idle:hit", "event:0:idle:step",
          "complete:0:idle", "event:0:idle:hit"}},
        // Landing exactly on the end of a pass completes it.
        {"idle", true, 1.f, {"event:0:idle:hit", "event:0:idle:step", "complete:0:idle"}},
        // No length: the first step is its whole play, also when the step takes no time.
        {"blink", false, 0.f, {"event:0:blink:hit", "complete:0:blink"}},
        {"lean", true, 0.1f, {"complete:0:lean"}},
    };
    auto data = hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        AnimationState state(data);
        Recorder r;
        r.attach(state);
        state.setAnimation(0, c.animation, c.loop);
        EXPECT_EQ(r.take(), Log{std::string("start:0:") + c.animation});
        state.update(c.step);
        EXPECT_EQ(r.take(), c.expected);
    }
}

TEST(SkeletonState, PlayOnceCompletesOnceAndHoldsItsLastPose) {
    auto data = hero();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder r;
    r.attach(state);
    auto entry = state.setAnimation(0, "idle", false);
    // 90 steps of 1/60 s make 1.5 s, well past idle's one second, so a second complete or a
    // repeated event would show up in the counts.
    for (int i = 0; i < 90; ++i)
        state.update(1 / 60.f);
    Log log = r.take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete:0:idle"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "event:0:idle:hit"), 1);
    EXPECT_TRUE(entry->isComplete());
    EXPECT_EQ(state.getCurrent(0), entry);
    EXPECT_NEAR(hipRotation(state, skeleton), 90, 1e-3);

    auto blink = state.setAnimation(0, "blink", true);
    r.take();
    state.update(1 / 60.f);
    state.update(1 / 60.f);
    EXPECT_EQ(r.take(), (Log{"event:0:blink:hit", "complete:0:blink", "event:0:blink:hit", "complete:0:blink"}));
}

TEST(SkeletonState, CompletesComeForEveryTrackInTrackOrderEntryListenersFirst) {
    auto data = hero();
    AnimationState state(data);
    Recorder r;
    // Track 1 is set before track 0, so the expected order can only come from the track index. The
    // entry's listener writes into the same log, which shows that it runs before the state's own.
    state.setAnimation(1, "lean", true)->setCompleteListener([&](const TrackEntryPtr&) { r.log.push_back("entry:1"); });
    state.setAnimation(0, "wave", false);
    r.attach(state);
    state.update(1.f);
    EXPECT_EQ(r.take(), (Log{"complete:0:wave", "entry:1", "complete:1:lean"}));
}

TEST(SkeletonState, PlayingBackwardsFiresEventsInReverseAndCompletesAtTheStart) {
    auto data = hero();
    AnimationState state(data);
    Recorder r;
    r.attach(state);
    auto entry = state.setAnimation(0, "burst", false);
    state.update(0.5f);
    r.take();
    entry->setTimeScale(-1);
    // Burst stood at its end, 0.5, so this goes back to 0.25 and passes the last two events, the
    // later one first.
    state.update(0.25f);
    EXPECT_EQ(r.take(), (Log{"event:0:burst:hush", "event:0:burst:boom"}));
    // A full second back from 0.25 would end below zero; a play-once entry stops at 0 and
    // completes there.
    state.update(1.f);
    EXPECT_EQ(r.take(), (Log{"event:0:burst:step", "event:0:burst:hit", "complete:0:burst"}));
    EXPECT_TRUE(entry->isComplete());
    EXPECT_EQ(entry->getAnimationTime(), 0);

    auto loop = state.setAnimation(0, "idle", true);
    loop->setTimeScale(-1);
    loop->setTrackTime(1.f);
    state.update(0.01f); // the first step after a jump counts its starting point
    r.take();
    // From 0.99 one second back crosses 0 once, so exactly one pass completes.
    state.update(1.f);
    EXPECT_EQ(r.take(), (Log{"event:0:idle:step", "event:0:idle:hit", "complete:0:idle"}));
}

TEST(SkeletonState, QueuedEntriesFollowAtTheEndOfThePreviousAndKeepTheRestOfTheStep) {
    auto data = hero();
    AnimationState state(data);
    Recorder r;
    r.attach(state);

    // On an empty track an added entry is current at once.
    auto burst = state.addAnimation(0, "burst", false, 0);
    EXPECT_EQ(state.getCurrent(0), burst);
    auto idle = state.addAnimation(0, "idle", true, 0);
    EXPECT_EQ(burst->getNext(), idle);
    EXPECT_EQ(r.take(), Log{"start:0:burst"});
    // Burst uses 0.5 s of this step and idle gets the remaining 0.1 s, too little to reach its
    // first event, so the log stops at idle's start.
    state.update(0.6f);
    EXPECT_EQ(r.take(), (Log{"event:0:burst:hit", "event:0:burst:step", "event:0:burst:boom", "event:0:burst:hush",
                             "complete:0:burst", "end:0:burst", "start:0:idle"}));
    EXPECT_EQ(state.getCurrent(0), idle);
    EXPECT_NEAR(idle->getTrackTime(), 0.1f, 1e-5);

    // After a looping entry: at the end of its current pass.
    state.update(1.2f); // idle at 1.3
    auto lean = state.addAnimation(0, "lean", false, 0);
    // Idle goes from 1.3 to 1.9, short of its pass end at 2.0. The next 0.2 s reaches 2.1, so lean
    // takes over with 0.1 s already played.
    state.update(0.6f);
    EXPECT_EQ(state.getCurrent(0), idle);
    state.update(0.2f);
    EXPECT_EQ(state.getCurrent(0), lean);
    EXPECT_NEAR(lean->getTrackTime(), 0.1f, 1e-5);
}

TEST(SkeletonState, AnEntryHandedOverFromAnOddTrackTimeStillCompletes) {
    // 0.8 - 0.0185 rounds so that adding it back falls one step short of 0.8 in floats; the hand-over must still
    // reach the end of the pass and report its complete before the next entry starts.
    struct Case {
        const char* name;
        bool loop;
        float first;
    };
    // Swap lasts 0.8 s, so 0.8185 lies 0.0185 into the second pass and leaves about the same
    // 0.7815 s as the other rows. The recorder is attached after that first step, which keeps the
    // first pass's complete out of the log.
    const Case cases[] = {
        {"play once", false, 0.0185f},
        {"looping", true, 0.0185f},
        {"looping, second pass", true, 0.8185f},
    };
    auto data = hero();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimationState state(data);
        Recorder r;
        state.setAnimation(0, "swap", c.loop);
        state.update(c.first);
        state.addAnimation(0, "idle", true, 0);
        r.attach(state);
        state.update(1.f);
        EXPECT_EQ(r.take(), (Log{"complete:0:swap", "end:0:swap", "start:0:idle"}));
    }
}

TEST(SkeletonState, DelaysTimeScalesAndUnknownNames) {
    auto data = hero();
    Skeleton skeleton(data);
    AnimationState state(data);
    auto idle = state.addAnimation(0, "idle", true, 0.5f);
    state.update(0.25f);
    EXPECT_EQ(hipRotation(state, skeleton), 0); // still waiting
    // The entry has now waited 0.75 s in all; 0.5 s of that was its delay, so it has played 0.25
    // s.
    state.update(0.5f);
    EXPECT_NEAR(idle->getTrackTime(), 0.25f, 1e-5);

    // The two scales multiply: 2 times 0.5 is 1, so the next 0.25 s step moves the entry by just
    // 0.25 s.
    state.setTimeScale(2);
    idle->setTimeScale(0.5f);
    state.update(0.25f);
    EXPECT_NEAR(idle->getTrackTime(), 0.5f, 1e-5);

    // A refused call returns null and changes nothing: idle stays current with no entry queued
    // behind it. Track numbers run from 0 to kMaxTracks - 1.
    EXPECT_EQ(state.setAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.addAnimation(0, "nope", true, 0), nullptr);
    EXPECT_EQ(state.setAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(state.setAnimation(AnimationState::kMaxTracks, "idle", true), nullptr);
    EXPECT_EQ(state.getCurrent(0), idle);
    EXPECT_EQ(idle->getNext(), nullptr);
}

TEST(SkeletonState, StoppingALoopEndsItAtTheEndOfItsCurrentPass) {
    auto data = hero();
    Skeleton skeleton(data);
    AnimationState state(data);
    Recorder r;
    r.attach(state);
    auto idle = state.setAnimation(0, "idle", true);
    auto lean = state.addAnimation(0, "lean", false, 3.f);
    state.update(1.5f);
    r.take();
    // Stopping drops the pass already played: the track time goes from 1.5 to 0.5 and the queued
    // delay shrinks by the same second, from 3 to 2. Idle then completes at 1.0 and holds its last
    // pose until lean starts at 2.0.
    idle->stopLooping();
    EXPECT_FALSE(idle->getLoop());
    EXPECT_NEAR(idle->getTrackTime(), 0.5f, 1e-5);
    EXPECT_NEAR(lean->getDelay(), 2.f, 1e-5); // still starts 3 s after idle started
    state.update(0.6f);
    EXPECT_EQ(r.take(), (Log{"event:0:idle:step", "complete:0:idle"}));
    EXPECT_NEAR(hipRotation(state, skeleton), 90, 1e-3);
    state.update(1.f);
    EXPECT_EQ(state.getCurrent(0), lean);
}

TEST(SkeletonState, ListenersMayChangeTheStateFromInsideTheirCall) {
    auto data = hero();
    AnimationState state(data);
    Recorder r;
    r.attach(state);
    int completes = 0;
    auto burst = state.setAnimation(0, "burst", true);
    // Replaces the animation and clears itself on its first call.
    burst->setCompleteListener([&](const TrackEntryPtr& e) {
        ++completes;
        // The lambda goes on using its captures after this line, so the function being called has
        // to outlive the copy stored in the entry.
        e->setCompleteListener(nullptr);
        state.setAnimation(0, "idle", true);
    });
    state.update(1.2f); // more than two passes
    // Two passes of 0.5 s end within the step, but by the second complete the entry has no
    // listener left.
    EXPECT_EQ(completes, 1);
    Log log = r.take();
    // Everything the step produced comes first, then what the listener caused.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[log.size() - 2], "end:0:burst");
    EXPECT_EQ(log.back(), "start:0:idle");
    EXPECT_EQ(state.getCurrent(0)->getAnimationName(), "idle");

    // A state listener that replaces itself with one that clears every track.
    int calls = 0;
    state.setCompleteListener([&](const TrackEntryPtr&) {
        ++calls;
        state.setCompleteListener([&](const TrackEntryPtr&) {
            ++calls;
            state.clearTracks();
        });
    });
    state.setAnimation(1, "lean", true);
    state.update(0.01f);
    // The replacement is not called for the notification that installed it. Lean has no length and
    // loops, so the next update completes it again and reaches the new listener.
    EXPECT_EQ(calls, 1);
    state.update(0.01f);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(state.getCurrent(0), nullptr);
    EXPECT_EQ(state.getCurrent(1), nullptr);
}

TEST(SkeletonState, AListenerMayDestroyTheStateAndKeepTheEntryForLater) {
    auto state = std::make_unique<AnimationState>(hero());
    TrackEntryPtr kept;
    int after = 0;
    state->setEventListener([&](const TrackEntryPtr&, const Event&) { ++after; });
    auto entry = state->setAnimation(0, "burst", false);
    entry->setEventListener([&](const TrackEntryPtr& e, const Event&) {
        kept = e;
        // Destroys the state in the middle of its own update(). Burst has further events and a
        // complete to deliver after this one, and the state's listener would also have heard this
        // event, so the counter would reveal a late delivery.
        state.reset();
    });
    state->update(1.f);
    EXPECT_EQ(state, nullptr);
    EXPECT_EQ(after, 0) << "nothing is delivered once the state is gone";
    entry.reset();
    // With the state, the local entry and the cache's reference gone, the kept entry is what this
    // test still holds on the data.
    SkeletonDataCache::getInstance().clear();
    // The entry keeps its animation (and the data under it) alive.
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->getAnimationName(), "burst");
    EXPECT_FLOAT_EQ(kept->getDuration(), 0.5f);
}

TEST(SkeletonState, TheEventFilterSeesEventsFirstAndMayConsumeThem) {
    auto data = hero();
    AnimationState state(data);
    Recorder r;
    r.attach(state);
    std::vector<std::string> sounds;
    state.setEventFilter([&](const TrackEntryPtr&, const Event& e) {
        // Returning true consumes the event, so boom and hush, which both carry a sound path, are
        // missing from the log below while complete still arrives. Volume is noted in tenths: 0.8
        // becomes 8.
        if (e.getAudioPath().empty())
            return false;
        sounds.push_back(e.getAudioPath() + "@" + std::to_string(int(e.volume * 10)));
        return true;
    });
    state.setAnimation(0, "burst", false);
    r.take();
    state.update(1.f);
    EXPECT_EQ(sounds, (std::vector<std::string>{"sounds/boom.mp3@8", "sounds/boom.mp3@0"}));
    EXPECT_EQ(r.take(), (Log{"event:0:burst:hit", "event:0:burst:step", "complete:0:burst"}));
}
