// One frame of an emitter: emission, elapsed time, events and loops, then ageing, deaths and movement of the
// particles, then the finish when nothing is left to do.

#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "Classes/zormCore/component/particle/ParticleGroup.h"
#include "Classes/zormCore/component/particle/ParticleSystemExtend.h"

#include <algorithm>
#include <cmath>

namespace {
using Manager = zq::ExtendParticleDataManager;
using T = zq::ExtendParticleData::TimeLineType;
constexpr float kPercent = 100.f;
constexpr float kRadToDeg = 180.f / 3.14159265f;
constexpr float kDegToRad = 3.14159265f / 180.f;
constexpr float kRightAngle = 90.f;
constexpr float kMaxAlpha = 255.f;

// Events whose time lies after `from` percent and not after `to`.
template <class Fire>
void fireBetween(const std::vector<zq::EventData>& events, float from, float to, Fire&& fire) {
    // The lower bound is open and the upper closed, so an event on the border of two successive
    // windows fires in just one of them.
    for (const zq::EventData& e : events)
        if (e.time > from && e.time <= to)
            fire(e);
}
} // namespace

void ParticleSystemExtend::update(float dt) {
    // Under the global pause, updates still pass while pauseStepTime_ is at least 1.
    if (!record_ || (allPause_ && pauseStepTime_ < 1))
        return;
    // Finishing may remove this system from its parent, which may hold the last reference.
    eng::Ptr<ParticleSystemExtend> keep(this);
    dt *= globleTimeScale_;

    if (active_) {
        // The amount follows the emitter's time line and cannot exceed the number of slots.
        float amount =
            std::min(emitterLine(T::EmissionAmount) * totalParticleCountFactor_, static_cast<float>(totalParticles_));
        int free = totalParticles_ - particleCount_;
        if (!continuous_) {
            amount = std::min(amount, static_cast<float>(free));
            if (!hasLine(T::BurstInterval)) {
                // A burst emitter without an interval line adds its amount at each update, as far
                // as slots are free.
                addParticles(static_cast<int>(amount));
            } else if (amount > 0 && burstAccumulator_ >= emitterLine(T::BurstInterval)) {
                // The wait is tested before dt is added: with an interval of 0.5 and steps of
                // 0.25, starting from 0, two updates fill the accumulator and the third emits.
                addParticles(static_cast<int>(amount));
                burstAccumulator_ = 0;
            } else {
                burstAccumulator_ += dt;
            }
        } else {
            // Emitting the amount once per life keeps about that many particles alive: 20 with a
            // life of 2 gives 10 per second.
            float rate = life_ != 0.f ? amount / life_ : 0.f;
            emissionRate_ = rate;
            if (rate != 0.f) {
                // The counter stands still while all slots are taken, so no backlog bursts out
                // when one frees up.
                if (particleCount_ < totalParticles_)
                    emitCounter_ = std::max(0.f, emitCounter_ + dt);
                int count = static_cast<int>(std::min(emitCounter_ * rate, static_cast<float>(free)));
                // The first update of a pass emits at least one particle, however small the step.
                if (elapsed_ <= 0.f && count < 1 && free > 0)
                    count = 1;
                addParticles(count);
                // The counter keeps the unused time: at rate 10, 0.25 seconds emit 2 particles and
                // leave 0.05. The forced first particle can make it negative, but the limit at 0
                // above stops that debt from carrying on.
                emitCounter_ -= static_cast<float>(count) / rate;
            }
        }
        elapsed_ = std::max(0.f, elapsed_ + dt);

        if (!paused_ && duration_ > 0.f && !record_->emitterEvents.empty()) {
            eng::Node* parent = eventParent();
            eng::Vec2 at = toEventSpace({0, 0});
            // Times are in percent of the duration: going from 0.9 to 1.1 of 2 seconds covers 45
            // to 55. This runs before the loop reset below, so events at 100 percent still fire in
            // the update that ends the pass.
            fireBetween(record_->emitterEvents, prevElapsed_ * kPercent / duration_, elapsed_ * kPercent / duration_,
                        [&](const zq::EventData& e) { Manager::getInstance().fireEvent(e, parent, this, at); });
        }

        if (elapsed_ > duration_) {
            // Endless emitters restart even while paused; counted loops only advance when not
            // paused. Both restart at 0 and drop the time past the end.
            if (loopForever_) {
                emitCounter_ = elapsed_ = burstAccumulator_ = 0;
            } else if (!paused_) {
                ++loopsDone_;
                elapsed_ = burstAccumulator_ = 0;
                // With a loopCount_ of 3, emission pauses as the third pass ends; living particles
                // go on until they die.
                if (loopsDone_ >= loopCount_)
                    pauseEmissions();
            }
        }
        // Stored after the loop reset, so that the next event window starts at 0 and not at the
        // end of the old pass.
        prevElapsed_ = elapsed_;
    }

    // Ageing and particle events.
    const bool particleEvents = !record_->particleEvents.empty();
    // Ageing is a pass of its own before the deaths, so a particle that dies in this update still
    // fires its last events from its own slot.
    for (int i = 0; i < particleCount_; ++i) {
        auto s = static_cast<std::size_t>(i);
        particles_.timeToLive[s] -= dt;
        if (particleEvents) {
            float birth = particles_.lifeAtBirth[s];
            // A birth life of zero would divide by zero below.
            if (birth > 0.f) {
                float from = (birth - particles_.prevTimeToLive[s]) * kPercent / birth;
                float to = (birth - particles_.timeToLive[s]) * kPercent / birth;
                fireBetween(record_->particleEvents, from, to, [&](const zq::EventData& e) {
                    Manager::getInstance().fireEvent(e, eventParent(), this, toEventSpace(drawnPosition(i)));
                });
            }
        }
        particles_.prevTimeToLive[s] = particles_.timeToLive[s];
    }

    // Deaths: the last live particle takes the dead one's slot.
    const std::string& deathGroup = record_->deathGroupName;
    for (int i = 0; i < particleCount_;) {
        auto s = static_cast<std::size_t>(i);
        // The index moves on only past a living particle; after a death the same slot is tested
        // again, as the particle moved into it may be dead too.
        if (particles_.timeToLive[s] > 0.f) {
            ++i;
            continue;
        }
        // The sub-emitter riding on the dead particle stops emitting.
        for (auto& [_, list] : subEmitters_)
            if (s < list.size())
                list[s]->pauseEmissions();
        if (!deathGroup.empty())
            if (zq::ParticleGroup* group = Manager::getInstance().createParticleGroupByName(deathGroup)) {
                group->setTag(Manager::kSpawnedGroupTag);
                // The position is read before the slot is overwritten, while it still holds the
                // dead particle.
                group->setPosition(drawnPosition(i));
                addChild(group);
            }
        int last = particleCount_ - 1;
        if (i != last) {
            particles_.copyParticle(i, last);
            // Sub-emitters are swapped, not copied, so each stays with its particle and the dead
            // one's waits in the freed slot. With 5 alive and slot 1 dead, slots 1 and 4 trade
            // places and 4 remain alive.
            for (auto& [_, list] : subEmitters_)
                if (static_cast<std::size_t>(last) < list.size())
                    std::swap(list[s], list[static_cast<std::size_t>(last)]);
            onParticleMoved(i, last);
        }
        --particleCount_;
    }

    if (hasFuture()) {
        if (mode_ == Mode::Gravity) {
            // These lines follow the emitter's time, so one reading serves all particles; the
            // speed and direction lines follow each particle's age and are read inside the loop.
            eng::Vec2 gravity{emitterLine(T::GravityX), emitterLine(T::GravityY)};
            float radialPct = emitterLine(T::RadialPercent) / kPercent;
            float tangentialPct = emitterLine(T::TangentialPercent) / kPercent;
            for (int i = 0; i < particleCount_; ++i) {
                auto s = static_cast<std::size_t>(i);
                eng::Vec2 pos{particles_.posx[s], particles_.posy[s]};
                eng::Vec2 unit{0, 0};
                // A particle exactly at the origin has no outward direction; its zero vector
                // avoids a division by zero and gives no radial or tangential pull.
                if (pos.x != 0.f || pos.y != 0.f)
                    unit = pos / std::sqrt(pos.x * pos.x + pos.y * pos.y);
                eng::Vec2 radial = unit * radialPct * particles_.radialAccel[s];
                // The tangent is the outward direction turned a quarter counter-clockwise: (1, 0)
                // becomes (0, 1).
                eng::Vec2 tangential = eng::Vec2(-unit.y, unit.x) * tangentialPct * particles_.tangentialAccel[s];
                eng::Vec2 dir =
                    eng::Vec2(particles_.dirX[s], particles_.dirY[s]) + (gravity + radial + tangential) * dt;
                if (rotationFollows_)
                    particles_.rotation[s] = -std::atan2(dir.y, dir.x) * kRadToDeg;
                // The percentage scales only this step's movement and is not stored in the
                // velocity, so it does not compound from update to update.
                float speedPct = particleLine(T::SpeedPercent, i) / kPercent;
                if (hasLine(T::DirectionOffset)) {
                    float offset = particleLine(T::DirectionOffset, i);
                    if (offset != 0.f) {
                        float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
                        float a = (offset + std::atan2(dir.y, dir.x) * kRadToDeg - kRightAngle) * kDegToRad;
                        dir = {length * std::cos(a), -length * std::sin(a)};
                    }
                }
                particles_.dirX[s] = dir.x;
                particles_.dirY[s] = dir.y;
                particles_.prevPosX[s] = pos.x;
                particles_.prevPosY[s] = pos.y;
                particles_.posx[s] = pos.x + dir.x * dt * speedPct;
                particles_.posy[s] = pos.y + dir.y * dt * speedPct * yCoordFlipped_;
            }
        } else {
            for (int i = 0; i < particleCount_; ++i) {
                auto s = static_cast<std::size_t>(i);
                float speedPct = particleLine(T::SpeedPercent, i) / kPercent;
                // The angle goes straight into cos and sin, so it and degreesPerSecond are in
                // radians here.
                particles_.angle[s] += particles_.degreesPerSecond[s] * dt;
                particles_.radius[s] += particles_.deltaRadius[s] * dt * speedPct;
                // The old position must be saved before it is replaced: updateParticleQuads()
                // takes the heading in radius mode from the difference.
                particles_.prevPosX[s] = particles_.posx[s];
                particles_.prevPosY[s] = particles_.posy[s];
                particles_.posx[s] = -std::cos(particles_.angle[s]) * particles_.radius[s];
                particles_.posy[s] = -std::sin(particles_.angle[s]) * particles_.radius[s] * yCoordFlipped_;
            }
        }
        const bool alphaLine = hasLine(T::Alpha);
        for (int i = 0; i < particleCount_; ++i) {
            auto s = static_cast<std::size_t>(i);
            if (!subEmitters_.empty()) {
                // Runs after the movement, so sub-emitters sit at this update's position.
                eng::Vec2 at = drawnPosition(i);
                for (auto& [_, list] : subEmitters_)
                    if (s < list.size())
                        list[s]->setPosition(at);
            }
            particles_.colorR[s] += particles_.deltaColorR[s] * dt;
            particles_.colorG[s] += particles_.deltaColorG[s] * dt;
            particles_.colorB[s] += particles_.deltaColorB[s] * dt;
            particles_.colorA[s] += particles_.deltaColorA[s] * dt;
            if (alphaLine) {
                float alpha = particleLine(T::Alpha, i);
                // The line is on a 0 to 255 scale and replaces the faded alpha: 51 gives 0.2. A
                // negative value leaves the fade in force.
                if (alpha >= 0.f)
                    particles_.colorA[s] = alpha / kMaxAlpha;
            }
            if (separateSizes_) {
                // Sizes stop at zero, as a negative one would turn the quad inside out.
                particles_.width[s] = std::max(0.f, particles_.width[s] + particles_.deltaWidth[s] * dt);
                particles_.height[s] = std::max(0.f, particles_.height[s] + particles_.deltaHeight[s] * dt);
            } else {
                particles_.size[s] = std::max(0.f, particles_.size[s] + particles_.deltaSize[s] * dt);
            }
            particles_.rotation[s] += particles_.deltaRotation[s] * dt;
        }
        // Comes last because the quads read the positions, colours and sizes settled above.
        updateParticleQuads();
        return;
    }

    // No future: finish once.
    unscheduleUpdate();
    if (onFinished_)
        onFinished_(this);
    if (record_->removeWhenFinished) {
        // Called before the removal, while the system has not yet been taken from its parent here.
        if (onFinishedRemove_)
            onFinishedRemove_(this);
        // In the editor's debug mode the finished system is only hidden and stays in the tree.
        if (Manager::getInstance().isEditorDebug())
            setVisible(false);
        else
            removeFromParent();
    }
}
