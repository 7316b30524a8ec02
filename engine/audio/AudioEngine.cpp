/*
 * Plays sounds by path through a mixer device or, without one, only keeps time for them, so ids,
 * states and finish callbacks work in silence too. All functions share one State, which has no
 * lock. play2d takes a sound from the cache, starts it and returns an id; the other calls look
 * that id up and do nothing, or return a default, once the voice is gone. A hook at the end of
 * each Director tick calls update, which moves the clock, collects the voices that have ended and
 * hands them to finish for their callbacks.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/MixerDevice.h"
#include "engine/audio/Mp3Length.h"
#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace eng {

namespace {

// Files at least this long are streamed instead of decoded whole (the music loops are 30 s and more; effects last a
// second or two).
constexpr double kStreamSeconds = 10.0;
// A silent voice has ended once its clock is this close to its length, so float ticks that add up to just under a
// whole number of frames still end on the tick that reaches it.
constexpr double kEndTolerance = 1e-6;

// One cached file, shared by the voices that play it. `chunk` stays null in silent mode, and for a
// streamed sound until decodeWhole has been needed.
struct Sound {
    std::string file;
    double seconds = 0;
    bool stream = false;
    Mix_Chunk* chunk = nullptr;
};

// One playing or paused instance. `slot` is its place in the mixer and stays kNoSlot in silence;
// `elapsed` advances only in silence, as otherwise the device reports the end.
struct Voice {
    std::string path;
    int slot = MixerDevice::kNoSlot;
    bool loop = false;
    bool paused = false;
    float volume = 1.f;
    double seconds = 0;
    double elapsed = 0;
    std::string profile;
    AudioEngine::FinishCallback onFinish;
};

struct ProfileUse {
    unsigned live = 0;
    // Minus infinity lets the first play pass whatever minimum delay the profile sets.
    double lastStart = -std::numeric_limits<double>::infinity();
};

struct State {
    bool initialized = false;
    AudioOutput output = AudioOutput::Silent;
    std::unique_ptr<MixerDevice> device;
    // Packaged sounds are found like every other asset unless a test says otherwise.
    AudioEngine::PathResolver resolver = files::fullPathForFilename;
    // Keyed by the path as the caller gave it, not the resolved file. Map nodes do not move, so a
    // Sound pointer stays valid while other sounds are added.
    std::map<std::string, Sound> sounds;
    // Ordered by id, so voices that end on the same tick call back in the order they started.
    std::map<int, Voice> voices;
    std::map<std::string, ProfileUse> profiles;
    // Paths that exist but would not load; each is reported once.
    std::set<std::string> unreadable;
    int nextId = 1;
    // Sum of the seconds passed to update, so profile delays are measured in game time and stand
    // still when no ticks run.
    double clock = 0;
    // Not cleared by end(), because the hook stays registered with the Director.
    bool hooked = false;
};

State& state() {
    static State s;
    return s;
}

// A first play or preload without init opens the real device, so whoever wants silence has to call
// init beforehand.
void ensureInit() {
    if (!state().initialized)
        AudioEngine::init(AudioOutput::Device);
}

// The pointer holds only until the voice is erased, so it must not be kept across stop or update.
Voice* findVoice(int id) {
    auto& voices = state().voices;
    auto it = voices.find(id);
    return it == voices.end() ? nullptr : &it->second;
}

std::optional<std::vector<uint8_t>> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    // An empty file gives an empty vector, which callers can tell from a file that would not open.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void reportUnreadable(const std::string& path, const std::string& why) {
    if (state().unreadable.insert(path).second)
        log::warn("audio: cannot load {}: {}", path, why);
}

// The cached sound of a path, loading it on first use; null when the file is missing or will not load.
Sound* loadSound(const std::string& path) {
    auto& s = state();
    // Only successful loads are cached; a path that failed is looked up and read again on the next
    // call.
    if (auto it = s.sounds.find(path); it != s.sounds.end())
        return &it->second;
    const std::string file = s.resolver ? s.resolver(path) : path;
    auto bytes = file.empty() ? std::nullopt : readFile(file);
    if (!bytes) {
        if (missing::note(path))
            log::warn("audio: missing {}", path);
        return nullptr;
    }
    Sound sound;
    sound.file = file;
    auto length = mp3Length(*bytes);
    if (!length && !s.device) {
        // Silence has to know how long the sound would last; what the decoder might read it cannot measure.
        reportUnreadable(path, "no MP3 frames");
        return nullptr;
    }
    // If the frames cannot be measured but a device exists, the length starts at 0 and the sound
    // is not streamed, so the decoder below gets to try it and supplies the real length.
    sound.seconds = length ? length->seconds : 0;
    sound.stream = length && length->seconds >= kStreamSeconds;
    if (s.device && !sound.stream) {
        std::string error;
        sound.chunk = s.device->decode(*bytes, error);
        if (!sound.chunk) {
            reportUnreadable(path, error);
            return nullptr;
        }
        // The decoder knows the length to the sample, where an untagged file's frames overstate it.
        sound.seconds = s.device->seconds(sound.chunk);
    }
    return &s.sounds.emplace(path, std::move(sound)).first->second;
}

// Decodes a streamed sound whole, for when the music slot is taken.
bool decodeWhole(const std::string& path, Sound& sound) {
    // Needs a device. The chunk is kept in the cached sound, so the file is decoded once and later
    // plays return here.
    if (sound.chunk)
        return true;
    // loadSound does not keep the bytes of a streamed file, so they are read again.
    auto bytes = readFile(sound.file);
    std::string error = "cannot read";
    if (bytes)
        sound.chunk = state().device->decode(*bytes, error);
    if (!sound.chunk)
        reportUnreadable(path, error);
    return sound.chunk != nullptr;
}

// Only checks; play2d does the counting after the sound has started. A maxInstances of 0 means no
// limit. With a minDelay of 0.1 and a last start at clock 2.0, plays are refused until the clock
// reaches 2.1.
bool profileAllows(const AudioProfile* profile) {
    if (!profile)
        return true;
    auto& use = state().profiles[profile->name];
    if (profile->maxInstances > 0 && use.live >= profile->maxInstances)
        return false;
    return state().clock - use.lastStart >= profile->minDelay;
}

void releaseVoice(std::map<int, Voice>::iterator it) {
    auto& s = state();
    if (!it->second.profile.empty()) {
        auto& use = s.profiles[it->second.profile];
        // The count is unsigned, so it is held at zero instead of wrapping round.
        use.live = use.live > 0 ? use.live - 1 : 0;
    }
    s.voices.erase(it);
}

// Ends the voices that reached their end, in id order, then calls them back: a callback may start, stop or uncache
// anything, so it runs only once the table is settled.
void finish(std::vector<int> ids) {
    auto& s = state();
    // The mixer may report slots in another order than the voices started.
    std::sort(ids.begin(), ids.end());
    std::vector<std::pair<Voice, int>> done;
    for (int id : ids) {
        auto it = s.voices.find(id);
        // An id listed twice is already gone the second time and is skipped, so its callback runs
        // once.
        if (it == s.voices.end())
            continue;
        done.emplace_back(std::move(it->second), id);
        releaseVoice(it);
    }
    // By now the voices are out of the table, so inside a callback getState(id) gives None and
    // stop(id) does nothing.
    for (auto& [voice, id] : done)
        if (voice.onFinish)
            voice.onFinish(id, voice.path);
}

} // namespace

void AudioEngine::init(AudioOutput output) {
    auto& s = state();
    // A second init starts afresh: voices are stopped and the cache is emptied before another
    // output is chosen.
    if (s.initialized)
        end();
    s.initialized = true;
    s.output = AudioOutput::Silent;
    if (output == AudioOutput::Device) {
        std::string error;
        // Failing to open a device is not an error for the caller; output() tells which kind was
        // obtained.
        s.device = MixerDevice::open(error);
        if (s.device)
            s.output = AudioOutput::Device;
        else
            log::warn("audio: no device, playing silently: {}", error);
    }
    if (!s.hooked) {
        s.hooked = true;
        Director::getInstance().addTickEndHook([] {
            // The hook outlives end(), so it has to check that the engine is running.
            if (state().initialized)
                update(Director::kTickSeconds);
        });
    }
}

void AudioEngine::end() {
    auto& s = state();
    if (!s.initialized)
        return;
    // Order matters: voices stop before their sounds are freed, and chunks are freed through the
    // device, so that goes last. The path resolver is kept.
    stopAll();
    uncacheAll();
    s.device.reset();
    s.profiles.clear();
    s.unreadable.clear();
    // Ids begin at 1 again, so one kept from before end() may later name a different voice.
    s.nextId = 1;
    s.clock = 0;
    s.initialized = false;
}

bool AudioEngine::isInitialized() {
    return state().initialized;
}

AudioOutput AudioEngine::output() {
    return state().output;
}

void AudioEngine::setPathResolver(PathResolver resolver) {
    state().resolver = std::move(resolver);
}

// Returns kInvalidId when the sound will not load, the profile refuses it or the device cannot
// start it; nothing is added to the voice table then. The profile is checked after loading, so a
// refused play still leaves the sound cached.
int AudioEngine::play2d(const std::string& path, bool loop, float volume, const AudioProfile* profile) {
    ensureInit();
    auto& s = state();
    Sound* sound = loadSound(path);
    if (!sound || !profileAllows(profile))
        return kInvalidId;

    Voice voice;
    voice.path = path;
    voice.loop = loop;
    voice.volume = std::clamp(volume, 0.f, 1.f);
    voice.seconds = sound->seconds;
    if (s.device) {
        // There is one music slot. A long sound that finds it taken goes the other way and is
        // decoded whole, to play as an effect does.
        if (sound->stream && s.device->isMusicFree()) {
            std::string error;
            double seconds = -1;
            if (!s.device->playMusic(sound->file, loop, voice.volume, seconds, error)) {
                reportUnreadable(path, error);
                return kInvalidId;
            }
            voice.slot = MixerDevice::kMusicSlot;
            // The device's length replaces the one measured from the frames only if it gave a
            // positive one.
            if (seconds > 0)
                voice.seconds = seconds;
        } else {
            if (!decodeWhole(path, *sound))
                return kInvalidId;
            voice.slot = s.device->play(sound->chunk, loop, voice.volume);
            if (voice.slot == MixerDevice::kNoSlot)
                return kInvalidId;
            voice.seconds = s.device->seconds(sound->chunk);
        }
    }
    // Counted only now that the sound has started, so a failed play neither takes up an instance
    // nor restarts the delay.
    if (profile) {
        auto& use = s.profiles[profile->name];
        ++use.live;
        use.lastStart = s.clock;
        voice.profile = profile->name;
    }
    const int id = s.nextId++;
    s.voices.emplace(id, std::move(voice));
    return id;
}

bool AudioEngine::isLoop(int id) {
    auto* v = findVoice(id);
    return v && v->loop;
}

void AudioEngine::setVolume(int id, float volume) {
    auto* v = findVoice(id);
    if (!v)
        return;
    v->volume = std::clamp(volume, 0.f, 1.f);
    if (state().device)
        state().device->setVolume(v->slot, v->volume);
}

float AudioEngine::getVolume(int id) {
    auto* v = findVoice(id);
    return v ? v->volume : 0.f;
}

AudioState AudioEngine::getState(int id) {
    auto* v = findVoice(id);
    return !v ? AudioState::None : v->paused ? AudioState::Paused : AudioState::Playing;
}

double AudioEngine::getDuration(int id) {
    auto* v = findVoice(id);
    return v ? v->seconds : -1;
}

// The reference points into the voice, so it is good only until that voice ends or is stopped.
const std::string& AudioEngine::getPath(int id) {
    static const std::string none;
    auto* v = findVoice(id);
    return v ? v->path : none;
}

void AudioEngine::pause(int id) {
    auto* v = findVoice(id);
    if (!v || v->paused)
        return;
    // In silence this flag alone does the pausing: update leaves the elapsed time of a paused
    // voice as it is.
    v->paused = true;
    if (state().device)
        state().device->pause(v->slot);
}

void AudioEngine::pauseAll() {
    // pause() changes voices but erases none, so the map can be walked while calling it.
    for (auto& [id, v] : state().voices)
        pause(id);
}

void AudioEngine::resume(int id) {
    auto* v = findVoice(id);
    if (!v || !v->paused)
        return;
    v->paused = false;
    if (state().device)
        state().device->resume(v->slot);
}

void AudioEngine::resumeAll() {
    for (auto& [id, v] : state().voices)
        resume(id);
}

// Ends the voice without its finish callback, which is called only for voices that update found
// ended.
void AudioEngine::stop(int id) {
    auto& s = state();
    auto it = s.voices.find(id);
    if (it == s.voices.end())
        return;
    if (s.device)
        s.device->halt(it->second.slot);
    releaseVoice(it);
}

void AudioEngine::stopAll() {
    auto& s = state();
    // stop() erases the entry, so the loop takes the first one afresh each time instead of holding
    // an iterator.
    while (!s.voices.empty())
        stop(s.voices.begin()->first);
}

void AudioEngine::setFinishCallback(int id, FinishCallback callback) {
    // An id that is no longer playing drops the callback without calling it.
    if (auto* v = findVoice(id))
        v->onFinish = std::move(callback);
}

bool AudioEngine::preload(const std::string& path) {
    ensureInit();
    // For a sound long enough to stream this only reads and measures the file; decoding waits
    // until the music slot is found taken.
    return loadSound(path) != nullptr;
}

void AudioEngine::uncache(const std::string& path) {
    auto& s = state();
    auto it = s.sounds.find(path);
    if (it == s.sounds.end())
        return;
    // Ids are gathered first because stop() erases from the map being walked.
    std::vector<int> ids;
    for (auto& [id, v] : s.voices)
        if (v.path == path)
            ids.push_back(id);
    for (int id : ids)
        stop(id);
    // The voices using this chunk were halted above, so the mixer is no longer reading it when it
    // is freed.
    if (s.device)
        s.device->free(it->second.chunk);
    // Stays last: uncacheAll passes the map's own key as `path`, and that reference dies with the
    // entry.
    s.sounds.erase(it);
}

void AudioEngine::uncacheAll() {
    auto& s = state();
    while (!s.sounds.empty())
        uncache(s.sounds.begin()->first);
}

int AudioEngine::voiceCount() {
    return static_cast<int>(state().voices.size());
}

void AudioEngine::update(double seconds) {
    auto& s = state();
    s.clock += seconds;
    std::vector<int> ended;
    if (s.device) {
        // The device names slots, not ids, so each is matched to the voice holding it.
        for (int slot : s.device->takeEnded())
            for (auto& [id, v] : s.voices)
                if (v.slot == slot) {
                    ended.push_back(id);
                    break;
                }
    } else {
        for (auto& [id, v] : s.voices) {
            if (v.paused)
                continue;
            v.elapsed += seconds;
            // Keeps the position within one pass: 3.01 s into a 3 s loop becomes 0.01. A length of
            // 0 is caught because fmod by zero gives NaN.
            if (v.loop)
                v.elapsed = v.seconds > 0 ? std::fmod(v.elapsed, v.seconds) : 0;
            else if (v.elapsed >= v.seconds - kEndTolerance)
                ended.push_back(id);
        }
    }
    // Called after the loops because it erases voices and its callbacks may add new ones.
    finish(std::move(ended));
}

} // namespace eng
