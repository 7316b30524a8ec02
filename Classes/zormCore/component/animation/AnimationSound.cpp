#include "Classes/zormCore/component/animation/AnimationSound.h"

#include "engine/audio/AudioEngine.h"

namespace zq::animationSound {

int play(const std::string& path) {
    if (path.empty())
        return eng::AudioEngine::kInvalidId;
    return eng::AudioEngine::play2d(path, false, 1.f);
}

void stop(int audioId) {
    eng::AudioEngine::stop(audioId);
}

void playTableSound(int) {}

} // namespace zq::animationSound
