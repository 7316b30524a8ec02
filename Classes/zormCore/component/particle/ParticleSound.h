#pragma once
// The one place where particle events make a sound. It plays through the audio engine directly for now; once the
// game's sound manager is in, this becomes its playSound(path, false, 1.0, no profile), so the sound switch and the
// per-frame limits apply to particle sounds too.

#include "engine/audio/AudioEngine.h"

#include <string>

namespace zq::particleSound {

inline void play(const std::string& path) {
    constexpr float kFullVolume = 1.f;
    if (!path.empty())
        eng::AudioEngine::play2d(path, false, kFullVolume);
}

} // namespace zq::particleSound
