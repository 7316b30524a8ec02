/*
 * Sizes, empties and copies the parallel arrays together, so that one index means one particle in
 * each. The two list functions name the arrays once, and the other methods loop over those lists.
 */
#include "Classes/zormCore/component/particle/ParticleDataExtend.h"

#include <new>

// A new float array must be added here as well, or it stays empty after init and copyParticle
// passes it by.
std::array<std::vector<float>*, 33> ParticleDataExtend::floats() {
    return {&prevPosX,         &prevPosY,    &posx,       &posy,          &startPosX,       &startPosY,
            &colorR,           &colorG,      &colorB,     &colorA,        &deltaColorR,     &deltaColorG,
            &deltaColorB,      &deltaColorA, &size,       &deltaSize,     &width,           &deltaWidth,
            &height,           &deltaHeight, &rotation,   &deltaRotation, &timeToLive,      &prevTimeToLive,
            &lifeAtBirth,      &dirX,        &dirY,       &radialAccel,   &tangentialAccel, &angle,
            &degreesPerSecond, &radius,      &deltaRadius};
}

std::array<std::vector<int>*, 3> ParticleDataExtend::ints() {
    return {&atlasIndex, &frameSlot, &frameCountdown};
}

bool ParticleDataExtend::init(int count) {
    if (count < 0)
        return false;
    try {
        for (auto* v : floats())
            v->assign(static_cast<std::size_t>(count), 0.f);
        for (auto* v : ints())
            v->assign(static_cast<std::size_t>(count), 0);
    } catch (const std::bad_alloc&) {
        // An allocation can fail halfway, with some arrays already long and others not; emptying
        // them all brings the capacity back to 0.
        release();
        return false;
    }
    return true;
}

void ParticleDataExtend::release() {
    // Swapping with an empty temporary gives the memory back, which clear() would not promise.
    for (auto* v : floats())
        std::vector<float>().swap(*v);
    for (auto* v : ints())
        std::vector<int>().swap(*v);
}

void ParticleDataExtend::copyParticle(int dst, int src) {
    auto d = static_cast<std::size_t>(dst), s = static_cast<std::size_t>(src);
    for (auto* v : floats())
        (*v)[d] = (*v)[s];
    // The atlas index belongs to the slot, not to the particle.
    frameSlot[d] = frameSlot[s];
    frameCountdown[d] = frameCountdown[s];
}
