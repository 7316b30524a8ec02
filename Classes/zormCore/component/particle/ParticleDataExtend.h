#pragma once
// The particles of one emitter, as parallel arrays of its capacity. Live particles are always the first
// particle-count slots: a dead one is replaced by the last live one.

#include <array>
#include <cstddef>
#include <vector>

struct ParticleDataExtend {
    std::vector<float> prevPosX, prevPosY;
    std::vector<float> posx, posy;
    std::vector<float> startPosX, startPosY;
    std::vector<float> colorR, colorG, colorB, colorA;
    std::vector<float> deltaColorR, deltaColorG, deltaColorB, deltaColorA;
    std::vector<float> size, deltaSize;
    std::vector<float> width, deltaWidth, height, deltaHeight;
    std::vector<float> rotation, deltaRotation;
    std::vector<float> timeToLive, prevTimeToLive, lifeAtBirth;
    std::vector<int> atlasIndex;
    // Gravity mode.
    std::vector<float> dirX, dirY, radialAccel, tangentialAccel;
    // Radius mode.
    std::vector<float> angle, degreesPerSecond, radius, deltaRadius;
    // Animated texture cells: the frame shown and the updates left on it.
    std::vector<int> frameSlot, frameCountdown;

    // False when the arrays cannot be had.
    bool init(int count);
    void release();
    int capacity() const { return static_cast<int>(posx.size()); }
    void copyParticle(int dst, int src);

private:
    std::array<std::vector<float>*, 33> floats();
    std::array<std::vector<int>*, 3> ints();
};
