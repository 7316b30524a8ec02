#include "engine/audio/MixerDevice.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <mutex>

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kOutChannels = 2;
// About 23 ms at 44.1 kHz: short enough for a tap's sound to feel immediate.
constexpr int kBufferFrames = 1024;
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;

// Ends reported by the mixer's thread, waiting for the main thread. Only this queue is shared between the two; the
// callbacks below must not call the mixer, and the main thread never calls the mixer while holding the lock.
std::mutex endedMutex;
std::vector<int> ended;

void SDLCALL channelEnded(int channel) {
    std::lock_guard lock(endedMutex);
    ended.push_back(channel);
}

void SDLCALL musicEnded() {
    std::lock_guard lock(endedMutex);
    ended.push_back(MixerDevice::kMusicSlot);
}

// Removes the one pending report of a slot that was just halted (the halt itself reports synchronously, or the
// sound had already ended and reported).
void forgetEnd(int slot) {
    std::lock_guard lock(endedMutex);
    auto it = std::find(ended.begin(), ended.end(), slot);
    if (it != ended.end())
        ended.erase(it);
}

int mixVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
}

} // namespace

std::unique_ptr<MixerDevice> MixerDevice::open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        log::warn("audio: no MP3 decoder: {}", Mix_GetError());
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutChannels, kBufferFrames) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerDevice> device(new MixerDevice);
    Uint16 format = 0;
    Mix_QuerySpec(&device->frequency_, &format, &device->outChannels_);
    device->sampleBytes_ = SDL_AUDIO_BITSIZE(format) / 8;
    {
        std::lock_guard lock(endedMutex);
        ended.clear();
    }
    Mix_ChannelFinished(channelEnded);
    Mix_HookMusicFinished(musicEnded);
    device->channelBusy_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), false);
    return device;
}

MixerDevice::~MixerDevice() {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_)
        Mix_FreeMusic(music_);
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::lock_guard lock(endedMutex);
    ended.clear();
}

Mix_Chunk* MixerDevice::decode(const std::vector<uint8_t>& bytes, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        error = Mix_GetError();
    return chunk;
}

void MixerDevice::free(Mix_Chunk* chunk) {
    if (!chunk)
        return;
    // The mixer would halt the channels that still hold it, and report them; halting them first keeps the reports
    // of a freed sound out of the queue.
    for (int c = 0; c < channelCount(); ++c)
        if (channelBusy_[static_cast<std::size_t>(c)] && Mix_GetChunk(c) == chunk)
            halt(c);
    Mix_FreeChunk(chunk);
}

double MixerDevice::seconds(const Mix_Chunk* chunk) const {
    const double bytesPerSecond = double(frequency_) * outChannels_ * sampleBytes_;
    return bytesPerSecond > 0 ? chunk->alen / bytesPerSecond : 0;
}

int MixerDevice::play(Mix_Chunk* chunk, bool loop, float volume) {
    auto freeChannel = std::find(channelBusy_.begin(), channelBusy_.end(), false);
    if (freeChannel == channelBusy_.end()) {
        const int wanted = std::min(kMaxChannels, channelCount() * 2);
        if (wanted <= channelCount())
            return kNoSlot;
        const int count = Mix_AllocateChannels(wanted);
        const int before = channelCount();
        channelBusy_.resize(static_cast<std::size_t>(count), false);
        if (count <= before)
            return kNoSlot;
        freeChannel = channelBusy_.begin() + before;
    }
    const int channel = static_cast<int>(freeChannel - channelBusy_.begin());
    // The volume goes first, so the first mixed buffer is already at the right level.
    Mix_Volume(channel, mixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log::warn("audio: cannot play: {}", Mix_GetError());
        return kNoSlot;
    }
    *freeChannel = true;
    return channel;
}

bool MixerDevice::playMusic(const std::string& file, bool loop, float volume, double& seconds, std::string& error) {
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) {
        error = Mix_GetError();
        return false;
    }
    Mix_VolumeMusic(mixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        error = Mix_GetError();
        Mix_FreeMusic(music);
        return false;
    }
    music_ = music;
    musicBusy_ = true;
    seconds = Mix_MusicDuration(music);
    return true;
}

void MixerDevice::setVolume(int slot, float volume) {
    if (slot == kMusicSlot)
        Mix_VolumeMusic(mixVolume(volume));
    else if (slot >= 0)
        Mix_Volume(slot, mixVolume(volume));
}

void MixerDevice::pause(int slot) {
    // The mixer marks a channel paused with the current SDL tick count, and a mark of 0 reads as "not paused": in the
    // first millisecond after SDL starts a pause would be lost.
    while (SDL_GetTicks() == 0)
        SDL_Delay(1);
    if (slot == kMusicSlot)
        Mix_PauseMusic();
    else if (slot >= 0)
        Mix_Pause(slot);
}

void MixerDevice::resume(int slot) {
    if (slot == kMusicSlot)
        Mix_ResumeMusic();
    else if (slot >= 0)
        Mix_Resume(slot);
}

void MixerDevice::halt(int slot) {
    if (slot == kMusicSlot)
        Mix_HaltMusic();
    else if (slot >= 0)
        Mix_HaltChannel(slot);
    else
        return;
    forgetEnd(slot);
    release(slot);
}

std::vector<int> MixerDevice::takeEnded() {
    std::vector<int> slots;
    {
        std::lock_guard lock(endedMutex);
        slots.swap(ended);
    }
    for (int slot : slots)
        release(slot);
    return slots;
}

void MixerDevice::release(int slot) {
    if (slot == kMusicSlot) {
        if (music_)
            Mix_FreeMusic(music_);
        music_ = nullptr;
        musicBusy_ = false;
    } else if (slot >= 0 && slot < channelCount()) {
        channelBusy_[static_cast<std::size_t>(slot)] = false;
    }
}

} // namespace eng
