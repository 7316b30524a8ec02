// Emitting particles: every start value is its time line's value at the emitter's time, plus its variance times a
// uniform draw in [-1, 1).

#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleRandom.h"
#include "Classes/zormCore/component/particle/ParticleSystemExtend.h"

#include <algorithm>
#include <cmath>

namespace {
using T = zq::ExtendParticleData::TimeLineType;
using zq::particleRandom::minus1To1;
constexpr float kDegToRad = 3.14159265f / 180.f;
constexpr float kRadToDeg = 180.f / 3.14159265f;
constexpr float kMaxChannel = 255.f;
constexpr float kKeepStartValue = -1.f; // an end size or radius of exactly -1 keeps the start value
constexpr int kShift = 16;
constexpr int32_t kLowMask = 0xFFFF;
constexpr int kCreateZoneEllipse = 1, kCreateZoneCustom = 2;

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Change per unit of life: going from 1 to 0 over a life of 2 gives -0.5. A life of 0 gives 0
// instead of a division by zero.
float over(float change, float life) {
    return life > 0.f ? change / life : 0.f;
}
} // namespace

// Starts up to count particles in the slots after the live ones, one group of properties at a
// time. The order matters: life comes first because the rates of colour, size, spin and radius
// divide by it, and spin comes before direction because a rotation that follows the direction
// overwrites it. Nothing happens while paused or without a record.
void ParticleSystemExtend::addParticles(int count) {
    if (paused_ || !record_)
        return;
    // Requests beyond the capacity are cut, not queued: with 100 slots and 95 live particles, a
    // request for 10 starts 5.
    count = std::min(count, totalParticles_ - particleCount_);
    if (count <= 0)
        return;
    const zq::ExtendParticleData& r = *record_;
    auto& manager = zq::ExtendParticleDataManager::getInstance();
    ParticleDataExtend& p = particles_;
    const int first = particleCount_;
    const int end = first + count;

    // 1. Life.
    float life = emitterLine(T::Life), lifeVar = emitterLine(T::LifeVar);
    for (int i = first; i < end; ++i) {
        auto s = static_cast<std::size_t>(i);
        p.timeToLive[s] = std::max(0.f, life + lifeVar * minus1To1());
        p.prevTimeToLive[s] = p.lifeAtBirth[s] = p.timeToLive[s];
    }

    // 2. Animated texture cells.
    const bool cells = dynamic_ && !dynamic_->frames.empty();
    for (int i = first; i < end; ++i) {
        auto s = static_cast<std::size_t>(i);
        if (!cells) {
            p.frameSlot[s] = p.frameCountdown[s] = 0;
            continue;
        }
        int frames = static_cast<int>(dynamic_->frames.size());
        int slot = dynamic_->randomStartFrame ? eng::random::randomInt(0, frames - 1) : 0;
        p.frameSlot[s] = slot;
        p.frameCountdown[s] = dynamic_->frames[static_cast<std::size_t>(slot)].hold;
    }

    // 3. Start position in the create zone.
    float a = emitterLine(T::EmitWidth) / 2.f, b = emitterLine(T::EmitHeight) / 2.f;
    posVar_ = {a, b};
    const zq::ParticleCustomCreateZoneData* zone = nullptr;
    // A custom zone that is not found or has no points leaves zone null, and the particles are
    // then placed in the plain rectangle of the last branch.
    if (r.createZoneType == kCreateZoneCustom) {
        zone = manager.getRandomCustomParticleCreateZoneData(r.createZoneName);
        if (zone && zone->points.empty())
            zone = nullptr;
    }
    for (int i = first; i < end; ++i) {
        auto s = static_cast<std::size_t>(i);
        float x = sourcePosition_.x, y = sourcePosition_.y;
        if (zone) {
            int32_t packed = zone->points[static_cast<std::size_t>(
                eng::random::randomInt(0, static_cast<int>(zone->points.size()) - 1))];
            // A point packs x in the upper 16 bits and y in the lower 16: 0x000A0014 is x 10, y
            // 20.
            float px = static_cast<float>(packed >> kShift), py = static_cast<float>(packed & kLowMask);
            x += (px - zone->anchorX) + a * minus1To1();
            // The point's y is subtracted: one that exceeds the anchor's by 5 lowers the
            // particle's y by 5. The emit size still scatters particles around the point.
            y -= (py - zone->anchorY) - b * minus1To1();
        } else if (r.createZoneType == kCreateZoneEllipse) {
            // The first offset is drawn along one axis, the other follows from the ellipse: on its edge, or inside.
            bool alongX = (a + b) > 0.f ? eng::random::random01() < a / (a + b) : true;
            // The first axis is picked in proportion to its length: half extents of 30 and 10 draw
            // along x three times in four.
            float major = alongX ? a : b, minor = alongX ? b : a;
            float firstOffset = major * minus1To1();
            float second;
            if (major <= 0.f) {
                second = minor * minus1To1();
            } else {
                float ratio = firstOffset / major;
                // How far the ellipse reaches at this offset: 18 on a half extent of 30 is a ratio
                // of 0.6, and a minor half extent of 10 then gives an edge of 8. Edge-only
                // emission takes that value with a random sign, otherwise the draw falls inside
                // it.
                float edge = minor * std::sqrt(std::max(0.f, 1.f - ratio * ratio));
                second = r.ellipseEdgeOnly ? (minus1To1() >= 0.f ? edge : -edge) : edge * minus1To1();
            }
            x += alongX ? firstOffset : second;
            y += alongX ? second : firstOffset;
        } else {
            x += a * minus1To1();
            y += b * minus1To1();
        }
        // The previous position is set too, or it would still be that of the slot's former
        // particle.
        p.posx[s] = p.prevPosX[s] = x;
        p.posy[s] = p.prevPosY[s] = y;
    }

    // 4. Colours; white without the first colour line.
    eng::RgbaF start{1, 1, 1, 1}, startVar{0, 0, 0, 0}, finish{1, 1, 1, 1}, finishVar{0, 0, 0, 0};
    if (hasLine(T::StartRed)) {
        auto channels = [&](int base) {
            // Relies on red, green, blue and alpha being neighbouring enumerators in this order; a
            // line value of 255 becomes 1.
            return eng::RgbaF(emitterLine(static_cast<T>(base)) / kMaxChannel,
                              emitterLine(static_cast<T>(base + 1)) / kMaxChannel,
                              emitterLine(static_cast<T>(base + 2)) / kMaxChannel,
                              emitterLine(static_cast<T>(base + 3)) / kMaxChannel);
        };
        start = channels(T::StartRed);
        startVar = channels(T::StartRedVar);
        finish = channels(T::EndRed);
        finishVar = channels(T::EndRedVar);
    }
    const auto mode = static_cast<ColorChange>(std::clamp(r.colorChangeMode, 0, 3));
    const bool inheritColor = r.inheritColor && inherited_;
    eng::RgbaF batchStart;
    for (int i = first; i < end; ++i) {
        auto s = static_cast<std::size_t>(i);
        eng::RgbaF c{clamp01(start.r + startVar.r * minus1To1()), clamp01(start.g + startVar.g * minus1To1()),
                     clamp01(start.b + startVar.b * minus1To1()), clamp01(start.a + startVar.a * minus1To1())};
        eng::RgbaF e{clamp01(finish.r + finishVar.r * minus1To1()), clamp01(finish.g + finishVar.g * minus1To1()),
                     clamp01(finish.b + finishVar.b * minus1To1()), clamp01(finish.a + finishVar.a * minus1To1())};
        // The first particle's start colour is shared by the whole batch. It is put in before the
        // deltas are taken, so each particle still runs toward its own end colour.
        if (r.batchStartColor) {
            if (i == first)
                batchStart = c;
            c = batchStart;
        }
        float ttl = p.timeToLive[s];
        eng::RgbaF d{0, 0, 0, 0};
        if (mode == ColorChange::All || mode == ColorChange::ColorOnly) {
            d.r = over(e.r - c.r, ttl);
            d.g = over(e.g - c.g, ttl);
            d.b = over(e.b - c.b, ttl);
        }
        if (mode == ColorChange::All || mode == ColorChange::AlphaOnly)
            d.a = over(e.a - c.a, ttl);
        // An inherited colour replaces both the start and the rate; the rate is used as handed
        // over, not recomputed for this particle's life.
        if (inheritColor) {
            c = inheritedColor_;
            d = inheritedDelta_;
        }
        p.colorR[s] = c.r;
        p.colorG[s] = c.g;
        p.colorB[s] = c.b;
        p.colorA[s] = c.a;
        p.deltaColorR[s] = d.r;
        p.deltaColorG[s] = d.g;
        p.deltaColorB[s] = d.b;
        p.deltaColorA[s] = d.a;
    }

    // 5. Sizes.
    auto sizes = [&](T startLine, std::vector<float>& value, std::vector<float>& delta) {
        // The four lines of a size must be neighbours: start, its variance, end, its variance.
        // Starting at 20 and ending at 50 over a life of 2 gives a delta of 15.
        float v0 = emitterLine(startLine), v0Var = emitterLine(static_cast<T>(startLine + 1));
        float v1 = emitterLine(static_cast<T>(startLine + 2)), v1Var = emitterLine(static_cast<T>(startLine + 3));
        float batch = 0;
        for (int i = first; i < end; ++i) {
            auto s = static_cast<std::size_t>(i);
            float from = std::max(0.f, v0 + v0Var * minus1To1());
            if (r.batchStartSize) {
                if (i == first)
                    batch = from;
                from = batch;
            }
            value[s] = from;
            // The end line is compared before its variance is added, so -1 keeps the start size
            // whatever the variance.
            if (r.constantSize || v1 == kKeepStartValue)
                delta[s] = 0;
            else
                delta[s] = over(std::max(0.f, v1 + v1Var * minus1To1()) - from, p.timeToLive[s]);
        }
    };
    if (separateSizes_) {
        sizes(T::StartWidth, p.width, p.deltaWidth);
        sizes(T::StartHeight, p.height, p.deltaHeight);
    } else {
        sizes(T::StartSize, p.size, p.deltaSize);
    }

    // 6. Spin.
    float spin0 = emitterLine(T::StartSpin), spin0Var = emitterLine(T::StartSpinVar);
    float spin1 = emitterLine(T::EndSpin), spin1Var = emitterLine(T::EndSpinVar);
    float spinOffset = emitterLine(T::SpinOffset), spinOffsetVar = emitterLine(T::SpinOffsetVar);
    for (int i = first; i < end; ++i) {
        auto s = static_cast<std::size_t>(i);
        // One draw shifts start and end alike, so the offset turns the particle without changing
        // its rate: with offset 90, spin 0 to 180, life 2 and no variance, rotation is 90 and the
        // delta is (270 - 90) / 2 = 90.
        float offset = spinOffset + spinOffsetVar * minus1To1();
        p.rotation[s] = spin0 + offset + spin0Var * minus1To1();
        p.deltaRotation[s] = over(spin1 + offset + spin1Var * minus1To1() - p.rotation[s], p.timeToLive[s]);
    }

    // 7. Where the particles start, by position type.
    eng::Vec2 origin{0, 0};
    // Free particles keep the emitter's world position at birth, relative ones its position in the
    // parent; with another type the origin stays 0, 0.
    if (positionType_ == PositionType::Free)
        origin = convertToWorldSpace({0, 0});
    else if (positionType_ == PositionType::Relative)
        origin = getPosition();
    for (int i = first; i < end; ++i) {
        auto s = static_cast<std::size_t>(i);
        p.startPosX[s] = origin.x;
        p.startPosY[s] = origin.y;
    }

    // 8, 9. Direction, or orbit.
    float angle = emitterLine(T::Angle), angleVar = emitterLine(T::AngleVar);
    float spread = emitterLine(T::SpreadHalfWidth), jitter = emitterLine(T::SpreadJitter);
    const bool even = r.evenlySpreadAngles && spread > 0.f;
    const float base = angle + angleVar * minus1To1();
    std::vector<float> angles(static_cast<std::size_t>(count));
    // Both lists are kept by batch index because the sub-emitters started at the end need them; in
    // radius mode the speeds stay 0.
    std::vector<float> speeds(static_cast<std::size_t>(count), 0.f);
    for (int k = 0; k < count; ++k) {
        // Even spreading divides by count, not count - 1, so the far edge is left out and a full
        // circle does not double its first direction: base 90, spread 45 and 4 particles give 45,
        // 67.5, 90 and 112.5 before jitter.
        float deg = even ? base - spread + 2.f * spread * static_cast<float>(k) / static_cast<float>(count) +
                               jitter * minus1To1()
                         : angle + angleVar * minus1To1();
        if (r.inheritAngle && inherited_)
            deg = inheritedAngle_;
        angles[static_cast<std::size_t>(k)] = deg;
    }
    if (mode_ == Mode::Gravity) {
        float speed = emitterLine(T::Speed), speedVar = emitterLine(T::SpeedVar);
        float radial = emitterLine(T::RadialAccel), radialVar = emitterLine(T::RadialAccelVar);
        float tangential = emitterLine(T::TangentialAccel), tangentialVar = emitterLine(T::TangentialAccelVar);
        for (int i = first; i < end; ++i) {
            auto s = static_cast<std::size_t>(i);
            auto k = static_cast<std::size_t>(i - first);
            float v = speed + speedVar * minus1To1();
            if (r.inheritSpeed && inherited_)
                v = inheritedSpeed_;
            speeds[k] = v;
            float rad = angles[k] * kDegToRad;
            p.dirX[s] = std::cos(rad) * v;
            p.dirY[s] = std::sin(rad) * v;
            p.radialAccel[s] = radial + radialVar * minus1To1();
            p.tangentialAccel[s] = tangential + tangentialVar * minus1To1();
            // Taken from the direction just written, with the sign turned: a particle flying at 30
            // degrees gets rotation -30, which replaces the one from the spin step.
            if (rotationFollows_)
                p.rotation[s] = -std::atan2(p.dirY[s], p.dirX[s]) * kRadToDeg;
        }
    } else {
        float r0 = emitterLine(T::StartRadius), r0Var = emitterLine(T::StartRadiusVar);
        float r1 = emitterLine(T::EndRadius), r1Var = emitterLine(T::EndRadiusVar);
        float turn = emitterLine(T::RotatePerSecond), turnVar = emitterLine(T::RotatePerSecondVar);
        for (int i = first; i < end; ++i) {
            auto s = static_cast<std::size_t>(i);
            auto k = static_cast<std::size_t>(i - first);
            p.radius[s] = r0 + r0Var * minus1To1();
            p.deltaRadius[s] =
                r1 == kKeepStartValue ? 0.f : over(r1 + r1Var * minus1To1() - p.radius[s], p.timeToLive[s]);
            p.angle[s] = angles[k] * kDegToRad;
            // Despite its name this array holds radians per second, just as angle holds radians:
            // 180 becomes about 3.14.
            p.degreesPerSecond[s] = (turn + turnVar * minus1To1()) * kDegToRad;
        }
    }

    // Raised after the new slots are filled, so that the live range does not cover half-written
    // particles.
    particleCount_ = end;

    // 10. The sub-emitters of the new slots start with their particles.
    for (auto& [_, list] : subEmitters_)
        for (int i = first; i < end && static_cast<std::size_t>(i) < list.size(); ++i) {
            // Sub-emitters are paired with particles by slot, and a list may be shorter than the
            // capacity, which the loop bound allows for.
            auto s = static_cast<std::size_t>(i);
            auto k = static_cast<std::size_t>(i - first);
            ParticleSystemExtend* sub = list[s].get();
            sub->resumeEmissions();
            const zq::ExtendParticleData* subRecord = sub->getExtendData();
            if (subRecord && (subRecord->inheritAngle || subRecord->inheritSpeed || subRecord->inheritColor))
                sub->inheritFromParticle(angles[k], speeds[k], {p.colorR[s], p.colorG[s], p.colorB[s], p.colorA[s]},
                                         {p.deltaColorR[s], p.deltaColorG[s], p.deltaColorB[s], p.deltaColorA[s]});
        }
}
