/*
 * Turns play requests into audio engine calls and keeps the ids that come back, so that later
 * stop, pause and volume calls reach the right instance. Effects pass the sound switch and the
 * per-frame limit; looping ones are also remembered by path. Music has one current id, plus a
 * previous id while a cross-fade timer lowers the old track. Both the frame update and that timer
 * run on the director's scheduler with this object as their target.
 */
#include "Classes/zormCore/component/sound/SoundManager.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace zq {

namespace {
using eng::AudioEngine;
// An editor string takes at least its length.
constexpr std::size_t kEntryBytes = 2;
constexpr int kUpdatePriority = 0;
constexpr float kSilent = 0.f;
} // namespace

SoundManager::SoundManager() {
    scheduleFrameUpdate();
}

SoundManager::~SoundManager() {
    // The scheduled callbacks capture `this`, so the frame update and any running fade must be
    // gone before the object is.
    eng::Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

void SoundManager::scheduleFrameUpdate() {
    eng::Director::getInstance().getScheduler().scheduleUpdate([this](float dt) { update(dt); }, this, kUpdatePriority,
                                                               false);
}

void SoundManager::initWithFile(const std::string& path) {
    InputStream in(path);
    if (in.invalid())
        eng::log::error("LoadFile :{} Failed!", path);
    // An invalid stream is passed on too: read() empties the table before it checks the stream, so
    // the names of an earlier file do not outlive a failed load.
    read(in, path);
}

void SoundManager::read(InputStream& in, const std::string& path) {
    table_.clear();
    if (in.invalid())
        return;
    int count = in.ReadJCount16(kEntryBytes);
    table_.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string name = in.ReadStringUTF8();
        // A name during which the stream ended is dropped, so the table holds only names read
        // before the cut.
        if (in.ended())
            break;
        table_.push_back(kSoundFolder + name);
    }
    if (in.ended())
        eng::log::error("{} is cut at byte {}; it names {} sounds", path, in.position(), table_.size());
}

void SoundManager::playSound(int id, bool loop) {
    if (id < 0 || id >= static_cast<int>(table_.size()) || !soundOn_)
        return;
    playSound(table_[static_cast<std::size_t>(id)], loop, 1.f, nullptr);
}

int SoundManager::playSound(const std::string& path, bool loop, float volume, const eng::AudioProfile* profile) {
    // With sounds off a one-shot is refused, while a loop goes on so that it has an id to resume
    // later.
    if (!soundOn_ && !loop)
        return kNoSound;
    if (path.empty())
        return kNoSound;
    // The old instance has to be stopped before its id is overwritten below; afterwards the path
    // no longer leads to it.
    if (loop)
        setLoopSoundStop(path);
    int id = kNoSound;
    // With the limit off the check is skipped altogether, so no starts are counted.
    if (!isLimitAudioCountPerFrame || isConformToAudioCountPerFrame(path))
        id = AudioEngine::play2d(path, loop, soundVolume_ * volume, profile);
    if (loop) {
        // The loop has just been started at its normal volume, so it is muted and paused here
        // until setSoundCanPlay(true) brings it back.
        if (!soundOn_) {
            AudioEngine::setVolume(id, kSilent);
            AudioEngine::pause(id);
        }
        loopSounds_[path] = id;
    }
    return id;
}

bool SoundManager::isConformToAudioCountPerFrame(const std::string& path) {
    // The first start in a frame enters the path with a count of 1 and passes whatever the limit
    // is. With a limit of 5, the next four raise the count to 5 and the sixth is refused; with a
    // limit of 1, the second is already refused.
    auto [it, added] = frameCounts_.emplace(path, 1);
    if (added)
        return true;
    if (it->second < audioCountPerFrame) {
        ++it->second;
        return true;
    }
    return false;
}

void SoundManager::update(float) {
    frameCounts_.clear();
}

void SoundManager::playMusic(const std::string& path, bool loop, float volume, const eng::AudioProfile* profile,
                             bool force) {
    if (path.empty())
        return;
    if (!force && path == musicPath_)
        return;
    musicPath_ = path;
    AudioEngine::stop(musicId_);
    // With music off the track still starts, at volume 0, so musicId_ names a track that
    // setMusicCanPlay(true) can make audible.
    musicId_ = AudioEngine::play2d(path, loop, musicOn_ ? musicVolume_ * volume : kSilent, profile);
}

void SoundManager::playMusicMix(float duration, const std::string& path, bool loop, float volume) {
    if (!musicOn_) {
        musicId_ = AudioEngine::play2d(path, loop, kSilent);
        return;
    }
    // A fade still running ends here, so no old track is left behind at a fixed volume.
    endMix();
    // Only now may the previous id be replaced, because endMix() needs the old one to stop its
    // track.
    previousMusicId_ = musicId_;
    musicId_ = AudioEngine::play2d(path, loop, musicVolume_ * volume);
    mixDuration_ = duration;
    mixElapsed_ = 0;
    mixVolume_ = volume;
    eng::Director::getInstance().getScheduler().schedule([this](float dt) { mixStep(dt); }, this, kMixStep, false,
                                                         kMixKey);
}

void SoundManager::mixStep(float dt) {
    mixElapsed_ += dt;
    // Checked before the volume is set, so the remaining time used below is never negative. A
    // duration of 0 ends the fade on the first step with a positive dt.
    if (mixElapsed_ > mixDuration_) {
        endMix();
        return;
    }
    AudioEngine::setVolume(previousMusicId_, (mixDuration_ - mixElapsed_) * musicVolume_ * mixVolume_);
}

void SoundManager::endMix() {
    auto& scheduler = eng::Director::getInstance().getScheduler();
    // The timer itself marks a running fade. Without it previousMusicId_ is left over from an
    // earlier fade, or still 0, and must not be stopped.
    if (!scheduler.isScheduled(kMixKey, this))
        return;
    AudioEngine::stop(previousMusicId_);
    scheduler.unschedule(kMixKey, this);
}

void SoundManager::setSoundStop(int audioId) {
    AudioEngine::stop(audioId);
}

void SoundManager::setLoopSoundStop(const std::string& path) {
    auto it = loopSounds_.find(path);
    if (it != loopSounds_.end())
        AudioEngine::stop(it->second);
}

void SoundManager::setAllSoundStop() {
    AudioEngine::stopAll();
    musicPath_.clear();
}

void SoundManager::setMusicStop() {
    AudioEngine::stop(musicId_);
    musicPath_.clear();
}

void SoundManager::setMusicPause() {
    if (!musicOn_)
        return;
    AudioEngine::setVolume(musicId_, kSilent);
    AudioEngine::pause(musicId_);
}

void SoundManager::setMusicResume() {
    if (!musicOn_)
        return;
    AudioEngine::setVolume(musicId_, musicVolume_);
    AudioEngine::resume(musicId_);
}

void SoundManager::setMusicCanPlay(bool on) {
    // Repeating the current value does nothing, so switching on what is already on does not resume
    // a track held by setMusicPause().
    if (on == musicOn_)
        return;
    musicOn_ = on;
    AudioEngine::setVolume(musicId_, on ? musicVolume_ : kSilent);
    if (on)
        AudioEngine::resume(musicId_);
    else
        AudioEngine::pause(musicId_);
}

void SoundManager::setSoundCanPlay(bool on) {
    if (on == soundOn_)
        return;
    soundOn_ = on;
    for (const auto& [path, id] : loopSounds_) {
        AudioEngine::setVolume(id, on ? soundVolume_ : kSilent);
        if (on)
            AudioEngine::resume(id);
        else
            AudioEngine::pause(id);
    }
}

void SoundManager::setSoundVolume(float volume) {
    // The new value is ignored while sounds are off. It counts for later starts; loops already
    // playing keep their volume until the switch goes off and on again.
    if (soundOn_)
        soundVolume_ = volume;
}

void SoundManager::setMusicVolume(float volume) {
    if (!musicOn_)
        return;
    musicVolume_ = volume;
    // Unlike the sound volume, this reaches the current track at once.
    AudioEngine::setVolume(musicId_, volume);
}

void SoundManager::preloadSound(const std::string& path) {
    if (!path.empty())
        AudioEngine::preload(path);
}

void SoundManager::preloadMusic(const std::string& path) {
    if (!path.empty())
        AudioEngine::preload(path);
}

void SoundManager::unloadEffect(const std::string& path) {
    if (!path.empty())
        AudioEngine::uncache(path);
}

void SoundManager::preloadAllEditorSound() {
    for (const auto& path : table_)
        preloadSound(path);
}

void SoundManager::unloadAllEffectFromEditor() {
    // Everything is stopped first, music included, so no table entry is still playing when its
    // data is dropped from the cache.
    setAllSoundStop();
    for (const auto& path : table_)
        unloadEffect(path);
}

void SoundManager::pauseAll() {
    AudioEngine::pauseAll();
}

void SoundManager::resumeAll() {
    AudioEngine::resumeAll();
}

int SoundManager::getLoopSoundId(const std::string& path) const {
    auto it = loopSounds_.find(path);
    return it == loopSounds_.end() ? kNoSound : it->second;
}

} // namespace zq
