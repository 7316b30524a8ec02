/*
 * Checks voice ids, end callbacks, pausing, volume, profiles and failed loads through the audio
 * engine's static interface. The tests share that engine's state, so the fixture clears the
 * missing-file list, sets the path resolver and starts the engine, then shuts it down after the
 * test. With silent output a voice's life is counted in director ticks, which makes exact tick
 * numbers testable. With device output the mixer runs in real time, and the tests pump updates
 * until a callback arrives. The last test asks for a device that cannot open and expects the
 * silent behaviour.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

using eng::AudioEngine;
using eng::AudioOutput;
using eng::AudioState;

namespace {

constexpr auto kTone = "sounds/tone_500ms.mp3"; // 0.5 s: 30 ticks
constexpr auto kShort = "sounds/vbr_250ms.mp3"; // just under 0.25 s: 15 ticks
constexpr auto kMusic = "sounds/music_12s.mp3";
constexpr auto kMissing = "sounds/no_such_sound.mp3";
constexpr auto kNotAudio = "sounds/not_audio.mp3";

// The game names sounds "sounds/..."; here they come from the fixtures folder.
std::string resolve(const std::string& path) {
    const std::string prefix = "sounds/";
    // Searching with rfind from position 0 matches the prefix only at the start:
    // "sounds/tone_500ms.mp3" becomes the fixtures folder plus "/tone_500ms.mp3".
    return path.rfind(prefix, 0) == 0 ? std::string(QB_AUDIO_FIXTURES) + "/" + path.substr(prefix.size()) : "";
}

void ticks(int n) {
    for (int i = 0; i < n; ++i)
        eng::Director::getInstance().tick();
}

struct Finished {
    std::vector<std::pair<int, std::string>> calls;
    AudioEngine::FinishCallback callback() {
        // The callback holds a pointer to this object, so a Finished must stay in place while its
        // voices can still end.
        return [this](int id, const std::string& path) { calls.emplace_back(id, path); };
    }
};

class AudioTest : public ::testing::Test {
protected:
    // Called from the derived fixtures' SetUp, or by a test that must change the environment
    // first. Old entries in the missing list would break the tests that compare the whole list.
    void start(AudioOutput output) {
        eng::missing::clear();
        AudioEngine::setPathResolver(resolve);
        AudioEngine::init(output);
    }
    void TearDown() override {
        AudioEngine::end();
        AudioEngine::setPathResolver(nullptr);
        // A test's sink refers to that test's own locals and must not stay set for the next one.
        eng::log::setSink(nullptr);
    }
};

class SilentAudio : public AudioTest {
protected:
    void SetUp() override { start(AudioOutput::Silent); }
};

} // namespace

TEST_F(SilentAudio, IdsStartAtOneAndAreNeverReused) {
    EXPECT_EQ(AudioEngine::output(), AudioOutput::Silent);
    AudioEngine::stop(0); // what a caller does before its first music: harmless
    EXPECT_EQ(AudioEngine::getState(0), AudioState::None);
    const int a = AudioEngine::play2d(kTone);
    const int b = AudioEngine::play2d(kTone);
    AudioEngine::stop(a);
    // The stopped voice's id is not handed out again: this one gets 3, not 1, and the count of 2
    // is b and c.
    const int c = AudioEngine::play2d(kShort);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(AudioEngine::voiceCount(), 2);

    AudioEngine::end();
    // Numbering belongs to one run of the engine: a new init starts again at 1, so an id kept
    // across end() could name another voice.
    AudioEngine::init(AudioOutput::Silent);
    EXPECT_EQ(AudioEngine::play2d(kTone), 1);
}

TEST_F(SilentAudio, EachVoiceFinishesOnTheTickThatReachesItsLength) {
    struct Case {
        const char* path;
        int ticks;
    };
    // 0.5 s; 5512 samples at 22.05 kHz; 12.168 s of frames.
    const Case cases[] = {{kTone, 30}, {kShort, 15}, {kMusic, 731}};
    // At 60 ticks a second, part of a tick counts as a whole one: 5512 / 22050 s is 14.999 ticks
    // and ends on the 15th, while 12.168 s is 730.08 and ends on the 731st.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Finished finished;
        const int id = AudioEngine::play2d(c.path);
        ASSERT_GT(id, 0);
        AudioEngine::setFinishCallback(id, finished.callback());
        ticks(c.ticks - 1);
        EXPECT_TRUE(finished.calls.empty());
        EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
        ticks(1);
        ASSERT_EQ(finished.calls.size(), 1u);
        EXPECT_EQ(finished.calls[0], std::make_pair(id, std::string(c.path)));
        EXPECT_EQ(AudioEngine::getState(id), AudioState::None);
        ticks(60);
        EXPECT_EQ(finished.calls.size(), 1u);
    }
}

TEST_F(SilentAudio, PausedVoicesHoldTheirPlaceAndLoopsNeverFinish) {
    Finished finished;
    const int paused = AudioEngine::play2d(kTone);
    const int looped = AudioEngine::play2d(kShort, true);
    AudioEngine::setFinishCallback(paused, finished.callback());
    AudioEngine::setFinishCallback(looped, finished.callback());
    ticks(10);
    AudioEngine::pause(paused);
    EXPECT_EQ(AudioEngine::getState(paused), AudioState::Paused);
    // Ten times the paused sound's length; meanwhile the looped one passes its own 15 ticks some
    // 20 times, and neither calls back.
    ticks(300);
    EXPECT_TRUE(finished.calls.empty());
    EXPECT_EQ(AudioEngine::getState(looped), AudioState::Playing);
    EXPECT_TRUE(AudioEngine::isLoop(looped));

    AudioEngine::resume(paused);
    // 10 ticks ran before the pause, so 20 remain: after 19 the voice still plays, and the next
    // tick ends it.
    ticks(19);
    EXPECT_TRUE(finished.calls.empty());
    ticks(1);
    ASSERT_EQ(finished.calls.size(), 1u);
    EXPECT_EQ(finished.calls[0].first, paused);

    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(looped), AudioState::Paused);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(looped), AudioState::Playing);
}

TEST_F(SilentAudio, StoppedAndUncachedVoicesEndWithoutCallingBack) {
    Finished finished;
    const int stopped = AudioEngine::play2d(kTone);
    const int uncached = AudioEngine::play2d(kShort);
    const int all = AudioEngine::play2d(kTone);
    for (int id : {stopped, uncached, all})
        AudioEngine::setFinishCallback(id, finished.callback());
    AudioEngine::stop(stopped);
    // Dropping a file from the cache ends the voices that play it; the remaining voice on kTone
    // goes on.
    AudioEngine::uncache(kShort);
    EXPECT_EQ(AudioEngine::getState(stopped), AudioState::None);
    EXPECT_EQ(AudioEngine::getState(uncached), AudioState::None);
    EXPECT_EQ(AudioEngine::getState(all), AudioState::Playing);
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::voiceCount(), 0);
    // Longer than either sound, so a callback left behind by stop, uncache or stopAll would have
    // come by now.
    ticks(60);
    EXPECT_TRUE(finished.calls.empty());
    // An uncached file loads again on its next play.
    EXPECT_GT(AudioEngine::play2d(kShort), 0);
}

TEST_F(SilentAudio, VolumeIsKeptWithinZeroAndOne) {
    const int id = AudioEngine::play2d(kTone, false, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.25f);
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1.f, 0.f}, {3.f, 1.f}, {0.f, 0.f}};
    for (auto [set, expected] : cases) {
        AudioEngine::setVolume(id, set);
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), expected) << set;
    }
    AudioEngine::setVolume(999, 0.5f); // unknown ids are ignored
    EXPECT_EQ(AudioEngine::getState(999), AudioState::None);
}

TEST_F(SilentAudio, MissingAndUnreadableFilesPlayNothingAndAreReportedOnce) {
    int warnings = 0;
    // Adds 1 for a warning and 0 for other levels. Six failed plays and a failed preload must give
    // 2 in all, one for each file.
    eng::log::setSink([&](eng::log::Level level, std::string_view) { warnings += level == eng::log::Level::Warn; });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(AudioEngine::play2d(kMissing), AudioEngine::kInvalidId);
        EXPECT_EQ(AudioEngine::play2d(kNotAudio), AudioEngine::kInvalidId);
    }
    EXPECT_FALSE(AudioEngine::preload(kMissing));
    // Only the file that does not exist is listed as missing; the one that exists but cannot be
    // read gets a warning and no entry.
    EXPECT_EQ(eng::missing::all(), std::vector<std::string>{kMissing});
    EXPECT_EQ(warnings, 2);
    // Calls on the id a failed start returns are harmless.
    AudioEngine::setVolume(AudioEngine::kInvalidId, 1.f);
    AudioEngine::pause(AudioEngine::kInvalidId);
    AudioEngine::stop(AudioEngine::kInvalidId);
    // Failed starts use up no id.
    EXPECT_EQ(AudioEngine::play2d(kTone), 1);
}

TEST_F(SilentAudio, ProfilesLimitVoicesAtOnceAndStartsTooCloseTogether) {
    // At most 2 voices at once and no spacing. Only voices started with the profile count, and
    // stopping one frees its place at once.
    const eng::AudioProfile twoAtOnce{"hits", 2, 0};
    EXPECT_GT(AudioEngine::play2d(kTone, false, 1, &twoAtOnce), 0);
    const int second = AudioEngine::play2d(kTone, false, 1, &twoAtOnce);
    EXPECT_GT(second, 0);
    EXPECT_EQ(AudioEngine::play2d(kTone, false, 1, &twoAtOnce), AudioEngine::kInvalidId);
    EXPECT_GT(AudioEngine::play2d(kTone), 0); // without the profile
    AudioEngine::stop(second);
    EXPECT_GT(AudioEngine::play2d(kTone, false, 1, &twoAtOnce), 0);

    // A limit of 0 sets no cap: the last play starts while the first still sounds. The gap of 0.1
    // s is 6 ticks, so after 5 (0.083 s) a start is refused, and that refusal does not restart the
    // wait.
    const eng::AudioProfile spaced{"steps", 0, 0.1};
    EXPECT_GT(AudioEngine::play2d(kShort, false, 1, &spaced), 0);
    ticks(5);
    EXPECT_EQ(AudioEngine::play2d(kShort, false, 1, &spaced), AudioEngine::kInvalidId);
    ticks(1);
    EXPECT_GT(AudioEngine::play2d(kShort, false, 1, &spaced), 0);
}

TEST_F(SilentAudio, ACallbackMayStartAndStopVoices) {
    std::vector<int> order;
    const int first = AudioEngine::play2d(kShort);
    const int other = AudioEngine::play2d(kShort);
    int chained = 0;
    AudioEngine::setFinishCallback(first, [&](int id, const std::string&) {
        order.push_back(id);
        AudioEngine::stop(other);
        // A voice started while ends are being reported does not end in the same pass; it calls
        // back during the next 15 ticks.
        chained = AudioEngine::play2d(kShort);
        AudioEngine::setFinishCallback(chained, [&](int id, const std::string&) { order.push_back(id); });
    });
    AudioEngine::setFinishCallback(other, [&](int id, const std::string&) { order.push_back(id); });
    ticks(15);
    // Both ended on the same tick: the earlier one calls back first and stopping the other is then a no-op.
    EXPECT_EQ(order, (std::vector<int>{first, other}));
    ticks(15);
    EXPECT_EQ(order, (std::vector<int>{first, other, chained}));
}

// With SDL's dummy driver: a device that mixes in real time and plays to no one.
class DeviceAudio : public AudioTest {
protected:
    void SetUp() override {
        // The last argument, 0, keeps a driver already chosen in the environment. A device that
        // will not open leaves the engine silent, so output() is asked and the test is skipped,
        // not failed.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        start(AudioOutput::Device);
        if (AudioEngine::output() != AudioOutput::Device)
            GTEST_SKIP() << "no dummy audio device";
    }
    // Runs the per-tick work until `done` holds; the mixer ends voices in real time.
    template <class F>
    bool pumpUntil(F done, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Callbacks are expected inside this call, on the test's own thread, which the thread
            // check below relies on.
            AudioEngine::update(0.005);
        }
        return true;
    }
};

TEST_F(DeviceAudio, ManyVoicesAndOneStreamPlayAtOnceAndEndOnTheMainThread) {
    constexpr int kVoices = 40; // more than the mixer's first allocation of channels
    Finished finished;
    const int music = AudioEngine::play2d(kMusic, true);
    EXPECT_EQ(music, 1);
    EXPECT_NEAR(AudioEngine::getDuration(music), 12.168, 0.01);
    // A second long file while the stream is taken is decoded whole instead.
    const int secondMusic = AudioEngine::play2d(kMusic);
    EXPECT_GT(secondMusic, 0);
    std::vector<int> ids;
    for (int i = 0; i < kVoices; ++i) {
        ids.push_back(AudioEngine::play2d(i % 2 ? kTone : kShort));
        ASSERT_GT(ids.back(), 0) << i;
    }
    EXPECT_EQ(AudioEngine::voiceCount(), kVoices + 2);
    EXPECT_NEAR(AudioEngine::getDuration(ids[1]), 0.5, 1e-3);

    const auto mainThread = std::this_thread::get_id();
    bool offThread = false;
    for (int id : ids)
        AudioEngine::setFinishCallback(id, [&, cb = finished.callback()](int id, const std::string& path) {
            // Or-ing keeps a single call from another thread on record, whatever comes after it.
            offThread |= std::this_thread::get_id() != mainThread;
            cb(id, path);
        });
    ASSERT_TRUE(pumpUntil([&] { return finished.calls.size() == kVoices; }));
    EXPECT_FALSE(offThread);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Playing);
    // The short sounds are over within about half a second of play; the looped music and the
    // second long file remain.
    EXPECT_EQ(AudioEngine::voiceCount(), 2);
}

TEST_F(DeviceAudio, StopPauseAndResumeReachTheMixer) {
    Finished finished;
    const int stopped = AudioEngine::play2d(kShort);
    const int paused = AudioEngine::play2d(kShort);
    const int plain = AudioEngine::play2d(kShort);
    for (int id : {stopped, paused, plain})
        AudioEngine::setFinishCallback(id, finished.callback());
    AudioEngine::stop(stopped);
    AudioEngine::pause(paused);
    AudioEngine::setVolume(plain, 0.5f);
    ASSERT_TRUE(pumpUntil([&] { return !finished.calls.empty(); }));
    // Give a paused voice time to end if the pause had not reached the mixer.
    pumpUntil([] { return false; }, 0.5);
    // Half a second more is twice the sound's length, and still neither the stopped nor the paused
    // voice has reported an end.
    ASSERT_EQ(finished.calls.size(), 1u);
    EXPECT_EQ(finished.calls[0].first, plain);
    EXPECT_EQ(AudioEngine::getState(paused), AudioState::Paused);

    AudioEngine::resume(paused);
    ASSERT_TRUE(pumpUntil([&] { return finished.calls.size() == 2; }));
    EXPECT_EQ(finished.calls[1].first, paused);

    // A channel freed by a stop serves the next voice without a stale end reaching it.
    const int next = AudioEngine::play2d(kTone);
    AudioEngine::stop(next);
    const int after = AudioEngine::play2d(kTone);
    AudioEngine::setFinishCallback(after, finished.callback());
    // No time passes, but an end still waiting to be reported would be handled here; one from the
    // stopped voice must not end this one.
    AudioEngine::update(0);
    EXPECT_EQ(AudioEngine::getState(after), AudioState::Playing);
}

TEST_F(DeviceAudio, UnreadableFilesPlayNothing) {
    EXPECT_EQ(AudioEngine::play2d(kNotAudio), AudioEngine::kInvalidId);
    EXPECT_EQ(AudioEngine::play2d(kMissing), AudioEngine::kInvalidId);
    EXPECT_EQ(eng::missing::all(), std::vector<std::string>{kMissing});
    EXPECT_EQ(AudioEngine::play2d(kTone), 1);
}

TEST_F(AudioTest, ADeviceThatWillNotOpenFallsBackToSilence) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may make the pointer from getenv invalid.
    const std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    start(AudioOutput::Device);
    // Put back before the checks, so later tests find the environment as it was.
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(AudioEngine::output(), AudioOutput::Silent);
    Finished finished;
    const int id = AudioEngine::play2d(kTone);
    EXPECT_EQ(id, 1);
    AudioEngine::setFinishCallback(id, finished.callback());
    ticks(30);
    EXPECT_EQ(finished.calls.size(), 1u);
}
