#pragma once
// The one place where particle events make a sound: through the sound manager, so its switch and per-frame limits
// hold for particle sounds too.

#include "Classes/zormCore/component/sound/SoundManager.h"

#include <string>

namespace zq::particleSound {

inline void play(const std::string& path) {
    constexpr float kFullVolume = 1.f;
    if (!path.empty())
        SoundManager::getInstance().playSound(path, false, kFullVolume, nullptr);
}

} // namespace zq::particleSound
