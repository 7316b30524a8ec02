#pragma once
// The one place for music and sound effects, over the engine's audio engine.
//
// Effects play by path or by id in the editor's sound table ("Scene/music.bin"); one music track plays at a time.
// The two player switches decide what is heard. A looping effect is kept by path so that switching sounds off and on
// silences and resumes it: one started while sounds are off lives on, paused at volume 0, until they come back on.
// With the per-frame limit on, each path starts at most `audioCountPerFrame` times a frame; the counts are emptied
// by the manager's per-frame update.
//
// Nothing here is logged: an invalid id, an empty path or a refused start simply gives -1 or nothing.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {
struct AudioProfile;
}

namespace zq {

class InputStream;

class SoundManager : public SingletonT<SoundManager> {
    friend class SingletonT<SoundManager>;

public:
    static constexpr int kNoSound = -1;
    static constexpr const char* kSoundFolder = "sounds/";
    // The music cross-fade's timer and its step.
    static constexpr const char* kMixKey = "MixWeaken";
    static constexpr float kMixStep = 0.01f;
    static constexpr float kDefaultMusicVolume = 0.6f;
    static constexpr float kDefaultSoundVolume = 0.8f;
    static constexpr int kDefaultAudioCountPerFrame = 5;

    // Fills the sound table; a missing file is logged and leaves it empty, a cut one leaves it short.
    void initWithFile(const std::string& path);
    void read(InputStream& in, const std::string& path);

    // Table entry `id`, looping or not, at the sound volume.
    void playSound(int id, bool loop);
    // The new audio id, or -1 when nothing started. A looping path stops its previous instance first.
    int playSound(const std::string& path, bool loop, float volume, const eng::AudioProfile* profile);
    // Nothing when the path is the current track and `force` is false.
    void playMusic(const std::string& path, bool loop, float volume, const eng::AudioProfile* profile, bool force);
    // Starts the new track at once and fades the old one out over `duration` seconds.
    void playMusicMix(float duration, const std::string& path, bool loop, float volume);

    void setSoundStop(int audioId);
    // Stops the latest instance of a looping effect; the path keeps its entry.
    void setLoopSoundStop(const std::string& path);
    // Stops every sound and the music; the music path is forgotten, so the same track can be started again.
    void setAllSoundStop();
    // Stops the music and forgets its path.
    void setMusicStop();
    void setMusicPause();
    void setMusicResume();

    bool isMusicCanPlay() const { return musicOn_; }
    bool isSoundCanPlay() const { return soundOn_; }
    void setMusicCanPlay(bool on);
    void setSoundCanPlay(bool on);
    void setSoundVolume(float volume);
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }
    float getSoundVolume() const { return soundVolume_; }

    void preloadSound(const std::string& path);
    void preloadMusic(const std::string& path);
    void unloadEffect(const std::string& path);
    void preloadAllEditorSound();
    void unloadAllEffectFromEditor();
    void pauseAll();
    void resumeAll();

    // Empties the per-frame counts; scheduled on the engine's scheduler for every frame.
    void update(float dt);
    // Schedules `update` again after the scheduler was emptied (the director's reset does that).
    void scheduleFrameUpdate();
    // Counts one start of the path in this frame; false once it has reached the limit.
    bool isConformToAudioCountPerFrame(const std::string& path);

    const std::vector<std::string>& getSoundTable() const { return table_; }
    int getCurrentMusicId() const { return musicId_; }
    const std::string& getCurrentMusicPath() const { return musicPath_; }
    int getLoopSoundId(const std::string& path) const;

    // The start-up writes these directly: one start per path and frame, limit on.
    int audioCountPerFrame = kDefaultAudioCountPerFrame;
    bool isLimitAudioCountPerFrame = false;

private:
    SoundManager();
    ~SoundManager();

    void mixStep(float dt);
    void endMix();

    std::vector<std::string> table_;
    bool soundOn_ = true;
    bool musicOn_ = true;
    float musicVolume_ = kDefaultMusicVolume;
    float soundVolume_ = kDefaultSoundVolume;
    int musicId_ = 0;
    int previousMusicId_ = 0;
    std::map<std::string, int32_t> loopSounds_;
    std::map<std::string, int32_t> frameCounts_;
    std::string musicPath_;
    // The running cross-fade.
    float mixDuration_ = 0;
    float mixElapsed_ = 0;
    float mixVolume_ = 1;
};

} // namespace zq
