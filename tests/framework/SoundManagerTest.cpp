// The sound manager's rules, over the engine's audio engine in silent mode (ids, states and volumes as with a
// device), with the sounds the content compiler made.

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using eng::AudioEngine;
using eng::AudioState;
using qbtest::Bytes;
using qbtest::cat;
using qbtest::text;
using zq::SoundManager;

namespace {

constexpr auto kTap = "sounds/ui_button_tap.mp3";
constexpr auto kOpen = "sounds/ui_popup_open.mp3";
constexpr auto kFly = "sounds/ui_mark_fly.mp3";
constexpr auto kMusic = "sounds/music_title.mp3";
constexpr auto kOtherMusic = "sounds/ui_shop_buycoin.mp3"; // any long-enough file serves as a second track
constexpr float kNear = 1e-4f;

// "Scene/music.bin" by hand: two bare names.
const Bytes kTable = cat({{0x00, 0x02}, {0x00, 0x05}, text("a.mp3"), {0x00, 0x01}, text("b")});

// Installed as the audio engine's path resolver, so tests hand the manager plain paths such as
// "sounds/music_title.mp3" and the engine finds them under the built assets. Loads and file checks
// that bypass the audio engine must call it themselves.
std::string builtPath(const std::string& path) {
    return std::string(QB_BUILT_ASSETS) + "/" + path;
}

class SoundTest : public qbtest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        eng::Director::getInstance().reset();
        eng::Director::getInstance().runWithScene(eng::Scene::create());
        AudioEngine::setPathResolver(builtPath);
        AudioEngine::init(eng::AudioOutput::Silent);
        // The manager lives for the process; give every test the constructor's settings.
        auto& m = sound();
        m.setAllSoundStop();
        // Both switches go on before the volumes are set, because a volume set while its switch is
        // off is dropped. In the other order, a test that ended with music off would leave its
        // volume to the next one.
        m.setMusicCanPlay(true);
        m.setSoundCanPlay(true);
        m.setMusicVolume(SoundManager::kDefaultMusicVolume);
        m.setSoundVolume(SoundManager::kDefaultSoundVolume);
        m.audioCountPerFrame = SoundManager::kDefaultAudioCountPerFrame;
        m.isLimitAudioCountPerFrame = false;
        m.update(0);
        // The director was reset above while the manager lived on, so it is registered for frame
        // updates again; the fade and the per-frame limit tests advance by ticking the director.
        m.scheduleFrameUpdate();
        m.initWithFile(builtPath("Scene/music.bin"));
    }
    void TearDown() override {
        sound().setAllSoundStop();
        eng::Director::getInstance().reset();
        AudioEngine::end();
        AudioEngine::setPathResolver(nullptr);
        ScratchTest::TearDown();
    }
    static SoundManager& sound() { return SoundManager::getInstance(); }
    // Drives the director by hand, so scheduled work moves only when a test asks for it; 30 ticks
    // are half a second.
    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }
    static bool playing(int id) { return AudioEngine::getState(id) == AudioState::Playing; }
};

} // namespace

// The hand-written table is 12 bytes: a count of 2, then each name behind a two-byte length, high
// byte first. Reading puts "sounds/" before each name.
TEST_F(SoundTest, ReadsTheSoundTable) {
    zq::InputStream in(kTable.data(), uint32_t(kTable.size()));
    sound().read(in, "music.bin");
    EXPECT_EQ(sound().getSoundTable(), (std::vector<std::string>{"sounds/a.mp3", "sounds/b"}));
    EXPECT_TRUE(errors_.empty());

    // Cut: the names read whole stay, with one log line.
    for (std::size_t cut = 1; cut < kTable.size(); ++cut) {
        // Emptied on each pass so that the single message counted below belongs to this cut. The
        // first name ends at byte 9, so cuts of 9 to 11 bytes can still hold "a.mp3" and shorter
        // ones hold no name.
        errors_.clear();
        zq::InputStream part(kTable.data(), uint32_t(cut));
        sound().read(part, "music.bin");
        EXPECT_LT(sound().getSoundTable().size(), 2u) << cut;
        EXPECT_EQ(errors_.size(), 1u) << cut;
    }
    for (uint32_t seed = 1; seed <= 100; ++seed) {
        Bytes damaged = qbtest::scrambled(kTable, seed);
        zq::InputStream part(damaged.data(), uint32_t(damaged.size()));
        sound().read(part, "music.bin");
        // Each name needs at least its two length bytes, so n bytes can never give more than n / 2
        // names; for 12 bytes that is 6, whatever count the damaged table claims.
        EXPECT_LE(sound().getSoundTable().size(), damaged.size() / 2);
    }
    errors_.clear();
    sound().initWithFile(dir_ + "none.bin");
    EXPECT_TRUE(sound().getSoundTable().empty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("LoadFile :"), std::string::npos);

    // The compiler's table names sounds the compiler made.
    sound().initWithFile(builtPath("Scene/music.bin"));
    ASSERT_GE(sound().getSoundTable().size(), 4u);
    for (const auto& path : sound().getSoundTable())
        EXPECT_TRUE(eng::files::isFileExist(builtPath(path))) << path;
}

TEST_F(SoundTest, EffectsByTableIdAndByPath) {
    const int size = int(sound().getSoundTable().size());
    // Valid ids run from 0 to size - 1, so all three must start nothing. The voice count tells
    // whether a sound began, as these calls give no id to check.
    for (int id : {-1, size, size + 1})
        sound().playSound(id, false);
    EXPECT_EQ(AudioEngine::voiceCount(), 0);
    sound().playSound(0, false);
    EXPECT_EQ(AudioEngine::voiceCount(), 1);

    const int id = sound().playSound(kTap, false, 0.5f, nullptr);
    ASSERT_NE(id, SoundManager::kNoSound);
    EXPECT_NEAR(AudioEngine::getVolume(id), SoundManager::kDefaultSoundVolume * 0.5f, kNear);
    EXPECT_EQ(sound().playSound("", false, 1, nullptr), SoundManager::kNoSound);
    EXPECT_EQ(sound().playSound("sounds/not_made.mp3", false, 1, nullptr), SoundManager::kNoSound);

    // The sound volume is kept only while sounds are on.
    sound().setSoundCanPlay(false);
    sound().setSoundVolume(0.1f);
    // With sounds off, neither the table id nor the one-shot path gets a voice, so the count at
    // the end is still the two voices started before the switch.
    sound().playSound(0, true);
    EXPECT_EQ(sound().playSound(kTap, false, 1, nullptr), SoundManager::kNoSound);
    sound().setSoundCanPlay(true);
    EXPECT_FLOAT_EQ(sound().getSoundVolume(), SoundManager::kDefaultSoundVolume);
    EXPECT_EQ(AudioEngine::voiceCount(), 2);
}

TEST_F(SoundTest, LoopingEffectsFollowTheSoundSwitch) {
    sound().setSoundCanPlay(false);
    // Unlike a one-shot, a looping effect asked for while sounds are off still gets a voice,
    // paused and at volume 0, so that switching sounds on can resume it under the same id.
    const int loop = sound().playSound(kFly, true, 1, nullptr);
    ASSERT_NE(loop, SoundManager::kNoSound);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::Paused);
    EXPECT_EQ(AudioEngine::getVolume(loop), 0.f);
    sound().setSoundCanPlay(true);
    EXPECT_TRUE(playing(loop));
    EXPECT_NEAR(AudioEngine::getVolume(loop), SoundManager::kDefaultSoundVolume, kNear);

    // One looping path never plays twice.
    const int again = sound().playSound(kFly, true, 1, nullptr);
    EXPECT_EQ(AudioEngine::getState(loop), AudioState::None);
    EXPECT_TRUE(playing(again));
    EXPECT_EQ(sound().getLoopSoundId(kFly), again);
    EXPECT_EQ(AudioEngine::voiceCount(), 1);

    sound().setSoundCanPlay(false);
    EXPECT_EQ(AudioEngine::getState(again), AudioState::Paused);
    sound().setSoundCanPlay(true);
    // Stopping ends the voice but leaves the path's id on record, so an id from getLoopSoundId is
    // no sign that the loop is playing.
    sound().setLoopSoundStop(kFly);
    EXPECT_EQ(AudioEngine::voiceCount(), 0);
    EXPECT_EQ(sound().getLoopSoundId(kFly), again); // the entry stays
}

TEST_F(SoundTest, StartsPerFrameAreLimited) {
    struct Start {
        const char* path;
        bool loop;
        bool plays;
    };
    // perFrame caps the starts of one path within one frame and applies only when limit is true.
    // Each list of starts is replayed in two frames and must give the same answers in both.
    struct Case {
        const char* what;
        int perFrame;
        bool limit;
        std::vector<Start> starts;
    };
    const Case cases[] = {
        {"the constructor's values: every start plays",
         SoundManager::kDefaultAudioCountPerFrame,
         false,
         {{kTap, false, true},
          {kTap, false, true},
          {kTap, false, true},
          {kTap, false, true},
          {kTap, false, true},
          {kTap, false, true},
          {kTap, false, true}}},
        {"as the start-up sets it: once per path and frame",
         1,
         true,
         {{kTap, false, true}, {kTap, false, false}, {kOpen, false, true}, {kOpen, true, false}}},
        {"five per frame",
         5,
         true,
         {{kTap, false, true},
          {kTap, false, true},
          {kTap, false, true},
          {kTap, false, true},
          {kTap, false, true},
          {kTap, false, false}}},
    };
    for (const auto& c : cases) {
        sound().audioCountPerFrame = c.perFrame;
        sound().isLimitAudioCountPerFrame = c.limit;
        for (int frame = 0; frame < 2; ++frame) {
            // In the second case the cap is 1: the first tap plays, the second is refused, the
            // popup plays because each path has its own count, and its looping start is refused
            // because loops share that count.
            for (std::size_t i = 0; i < c.starts.size(); ++i) {
                const auto& s = c.starts[i];
                int id = sound().playSound(s.path, s.loop, 1, nullptr);
                // The second frame is what shows the reset: with a cap of 1 and no fresh count,
                // its first tap would be refused too.
                EXPECT_EQ(id != SoundManager::kNoSound, s.plays) << c.what << ", frame " << frame << ", start " << i;
            }
            tick(); // the next frame starts counting afresh
        }
        sound().setAllSoundStop();
    }
}

TEST_F(SoundTest, MusicSwitchingAndTheStoppedPathMend) {
    sound().playMusic(kMusic, true, 1, nullptr, false);
    const int first = sound().getCurrentMusicId();
    ASSERT_TRUE(playing(first));
    EXPECT_NEAR(AudioEngine::getVolume(first), SoundManager::kDefaultMusicVolume, kNear);
    EXPECT_TRUE(AudioEngine::isLoop(first));

    // Asking for the current track again changes nothing unless the last argument forces it; then
    // the old voice ends and a new id takes its place. An empty path is ignored even when forced.
    sound().playMusic(kMusic, true, 1, nullptr, false);
    EXPECT_EQ(sound().getCurrentMusicId(), first);
    sound().playMusic(kMusic, true, 1, nullptr, true);
    const int forced = sound().getCurrentMusicId();
    EXPECT_NE(forced, first);
    EXPECT_EQ(AudioEngine::getState(first), AudioState::None);
    sound().playMusic("", true, 1, nullptr, true);
    EXPECT_EQ(sound().getCurrentMusicId(), forced);

    // Off and on again: the same track, at the music volume. A volume set while off is not kept.
    sound().setMusicCanPlay(false);
    EXPECT_EQ(AudioEngine::getState(forced), AudioState::Paused);
    sound().setMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(sound().getMusicVolume(), SoundManager::kDefaultMusicVolume);
    sound().playMusic(kOtherMusic, false, 1, nullptr, false);
    EXPECT_EQ(AudioEngine::getVolume(sound().getCurrentMusicId()), 0.f); // started silent while off
    // The factor 0.5 given while music is off leaves no trace: switching on brings the track to
    // the plain music volume, not to half of it.
    sound().playMusic(kMusic, true, 0.5f, nullptr, false);
    const int quiet = sound().getCurrentMusicId();
    sound().setMusicCanPlay(true);
    EXPECT_TRUE(playing(quiet));
    EXPECT_NEAR(AudioEngine::getVolume(quiet), SoundManager::kDefaultMusicVolume, kNear);
    sound().setMusicVolume(0.3f);
    EXPECT_NEAR(AudioEngine::getVolume(quiet), 0.3f, kNear);

    sound().setMusicPause();
    EXPECT_EQ(AudioEngine::getState(quiet), AudioState::Paused);
    sound().setMusicResume();
    EXPECT_TRUE(playing(quiet));

    // Stopping forgets the path, so the same track starts again without being forced.
    sound().setMusicStop();
    EXPECT_EQ(AudioEngine::getState(quiet), AudioState::None);
    sound().playMusic(kMusic, true, 1, nullptr, false);
    const int restarted = sound().getCurrentMusicId();
    EXPECT_TRUE(playing(restarted));
    // Stopping everything forgets the music path as well, so an unforced start of the same track
    // makes a new voice.
    sound().setAllSoundStop();
    EXPECT_EQ(AudioEngine::voiceCount(), 0);
    sound().playMusic(kMusic, true, 1, nullptr, false);
    EXPECT_TRUE(playing(sound().getCurrentMusicId()));
    EXPECT_NE(sound().getCurrentMusicId(), restarted);
}

TEST_F(SoundTest, AMusicMixFadesTheOldTrackAndThenStopsIt) {
    auto& scheduler = eng::Director::getInstance().getScheduler();
    sound().playMusic(kMusic, true, 1, nullptr, false);
    // Taken before the mix, because from then on getCurrentMusicId answers the new track and the
    // fading one can be followed only by its old id.
    const int old = sound().getCurrentMusicId();
    const float duration = 0.5f;
    sound().playMusicMix(duration, kOtherMusic, true, 1);
    const int fresh = sound().getCurrentMusicId();
    EXPECT_NE(fresh, old);
    // The new track has the full music volume from the start; only the old one is ramped down, by
    // a callback scheduled under kMixKey until the fade is over.
    EXPECT_NEAR(AudioEngine::getVolume(fresh), SoundManager::kDefaultMusicVolume, kNear);
    EXPECT_TRUE(scheduler.isScheduled(SoundManager::kMixKey, &sound()));

    tick(15); // on the way down

    const float halfway = AudioEngine::getVolume(old);
    EXPECT_GT(halfway, 0.f);
    // 15 ticks are a quarter of a second, half of the fade, so the old track must be quieter than
    // half the music volume but not yet silent. The duration can serve as that factor only because
    // it is 0.5.
    EXPECT_LT(halfway, SoundManager::kDefaultMusicVolume * duration);
    tick(40); // well past the end
    EXPECT_EQ(AudioEngine::getState(old), AudioState::None);
    EXPECT_FALSE(scheduler.isScheduled(SoundManager::kMixKey, &sound()));
    EXPECT_TRUE(playing(fresh));

    // With music off the new track only starts, silent.
    sound().setMusicCanPlay(false);
    sound().playMusicMix(duration, kMusic, true, 1);
    EXPECT_EQ(AudioEngine::getVolume(sound().getCurrentMusicId()), 0.f);
    EXPECT_FALSE(scheduler.isScheduled(SoundManager::kMixKey, &sound()));
}

TEST_F(SoundTest, PreloadAndUnloadTheEditorSounds) {
    sound().preloadAllEditorSound();
    sound().preloadSound("");
    sound().preloadMusic(kMusic);
    sound().playSound(0, true);
    sound().playMusic(kMusic, true, 1, nullptr, false);
    sound().pauseAll();
    EXPECT_EQ(AudioEngine::getState(sound().getCurrentMusicId()), AudioState::Paused);
    sound().resumeAll();
    EXPECT_TRUE(playing(sound().getCurrentMusicId()));
    // Unloading ends the music along with the effects: no voice is left and the current music path
    // is empty.
    sound().unloadAllEffectFromEditor();
    EXPECT_EQ(AudioEngine::voiceCount(), 0);
    EXPECT_EQ(sound().getCurrentMusicPath(), "");
    EXPECT_TRUE(errors_.empty());
}
