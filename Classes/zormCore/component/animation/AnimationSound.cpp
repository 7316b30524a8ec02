/*
 * Hands the sound requests of animations to the shared sound manager and keeps no state of its
 * own; an empty path is answered here and never reaches the manager.
 */
#include "Classes/zormCore/component/animation/AnimationSound.h"

#include "Classes/zormCore/component/sound/SoundManager.h"
#include "engine/audio/AudioEngine.h"

namespace zq::animationSound {

int play(const std::string& path) {
    if (path.empty())
        return eng::AudioEngine::kInvalidId;
    return SoundManager::getInstance().playSound(path, false, 1.f, nullptr);
}

void stop(int audioId) {
    SoundManager::getInstance().setSoundStop(audioId);
}

void playTableSound(int soundId) {
    SoundManager::getInstance().playSound(soundId, false);
}

} // namespace zq::animationSound
