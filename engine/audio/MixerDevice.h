#pragma once
// The audio device, through SDL_mixer: decoded sounds on mixing channels and one streamed music track.
//
// A voice sits in a slot: a mixing channel, or the music slot. The mixer reports each end on its own thread; the
// report is only queued here, and `takeEnded` hands the queue to the main thread. A slot is not given to another
// sound until its end has been taken (or it was halted), so a late report can never end the wrong voice.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class MixerDevice {
public:
    static constexpr int kMusicSlot = -2;
    static constexpr int kNoSlot = -1;

    // Null, with the reason, when no device opens.
    static std::unique_ptr<MixerDevice> open(std::string& error);
    ~MixerDevice();
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    // Decodes a whole file held in memory; null, with the reason, when it does not decode.
    Mix_Chunk* decode(const std::vector<uint8_t>& bytes, std::string& error);
    void free(Mix_Chunk* chunk);
    double seconds(const Mix_Chunk* chunk) const;

    // Starts the sound on a free channel, adding channels when all are busy; kNoSlot when none is left.
    int play(Mix_Chunk* chunk, bool loop, float volume);
    bool isMusicFree() const { return !musicBusy_; }
    // Streams the file in the music slot, which must be free; `seconds` is its length, or -1 when unknown.
    bool playMusic(const std::string& file, bool loop, float volume, double& seconds, std::string& error);

    void setVolume(int slot, float volume);
    void pause(int slot);
    void resume(int slot);
    // Stops the slot and frees it at once; its end is not reported.
    void halt(int slot);
    // The slots whose sound reached its end since the last call, in the order they ended; each is free again.
    std::vector<int> takeEnded();

    int channelCount() const { return static_cast<int>(channelBusy_.size()); }

private:
    MixerDevice() = default;
    void release(int slot);

    int frequency_ = 0;
    int outChannels_ = 0;
    int sampleBytes_ = 0;
    std::vector<bool> channelBusy_;
    bool musicBusy_ = false;
    Mix_Music* music_ = nullptr;
};

} // namespace eng
