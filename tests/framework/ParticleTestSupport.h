#pragma once
// Shared by the particle tests: the editor file's byte forms, and records built in code for the emitter tests.

#include "FrameworkFixture.h"

#include "Classes/zormCore/component/particle/ExtendParticleData.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace particletest {

using qbtest::Bytes;
using Record = zq::ExtendParticleData;
using T = zq::ExtendParticleData::TimeLineType;

inline Bytes be16(int v) {
    return {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
}
inline Bytes be32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u >> 24), static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 8),
            static_cast<uint8_t>(u)};
}
inline Bytes le32(int32_t v) {
    auto u = static_cast<uint32_t>(v);
    return {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
            static_cast<uint8_t>(u >> 24)};
}
inline Bytes i8(int v) {
    return {static_cast<uint8_t>(v)};
}
inline Bytes str(const std::string& s) {
    return qbtest::cat({be16(static_cast<int>(s.size())), qbtest::text(s)});
}
// The editor's decimal: digits, then the int32 that many digits are taken off.
inline Bytes dec(int digits, int32_t v) {
    return qbtest::cat({i8(digits), be32(v)});
}

// A constant or keyed time line.
inline Record::TimeLine keys(std::initializer_list<std::pair<float, float>> points) {
    Record::TimeLine line;
    for (auto [p, v] : points)
        line.keys.push_back({p, v});
    return line;
}
inline Record::TimeLine constant(float v) {
    return keys({{0, v}, {100, v}});
}

// An emitter record with what every editor record has: an amount, a life, speed and size at 100 %.
inline Record record(const std::string& key, float amount, float life) {
    Record r;
    r.emitterKey = key;
    r.name = key.substr(key.rfind('\\') + 1);
    r.timeLines[T::EmissionAmount] = constant(amount);
    r.timeLines[T::Life] = constant(life);
    r.timeLines[T::SpeedPercent] = constant(100);
    r.timeLines[T::SizePercent] = constant(100);
    r.timeLines[T::StartSize] = constant(10);
    r.timeLines[T::EndSize] = constant(10);
    return r;
}

constexpr float kTick = 1.f / 60.f;

// A clean manager for each test, seeded visuals, and no sounds.
class ParticleTest : public qbtest::ScratchTest {
protected:
    void SetUp() override {
        ScratchTest::SetUp();
        manager().clear();
        manager().setEditorDebug(false);
        eng::random::seedAll(1);
    }
    void TearDown() override {
        manager().clear();
        ScratchTest::TearDown();
    }
    static zq::ExtendParticleDataManager& manager() { return zq::ExtendParticleDataManager::getInstance(); }
};

} // namespace particletest
