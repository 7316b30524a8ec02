#pragma once
// The records of the particle editor's file "ParticleEx/particle.bin": one extended record per emitter with its time
// lines and events, the effect trees (groups of layers of emitters), and the shared tables the emitters name
// (create zones, clip and dynamic textures, packed textures, movement paths).
//
// Every emitter parameter of the editor is a time line: key points of (position in percent, value), evaluated over
// the emitter's elapsed time as a share of its duration, or over a particle's age as a share of its life.

#include "engine/core/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
}

class ParticleSystemQuadExtend;

namespace zq {

class ParticleGroup;
class ParticleLayer;
class ParticleGroupEditorData;

// An event of an emitter (fired at a share of its duration), of a particle (at a share of its life) or of a path
// point. The type picks the global callback: 0 plays the text as a sound, 1 spawns the named group.
struct EventData {
    float type = 0;
    float time = 0;
    std::string name;
    int32_t value = 0;
    float amount = 0;
    std::string text;
};

struct ExtendParticleData {
    // An emitter's particle arrays are sized by its total, so a damaged total would ask for gigabytes. Real effects
    // hold a few hundred particles; a file's record beyond this is taken for damage, and no system grows past it.
    static constexpr int32_t kMostParticles = 10000;

    // What each time line gives; "over the particle" lines follow each particle's age, the rest the emitter's time.
    enum TimeLineType : int {
        EmissionAmount = 0,
        Life = 1,
        LifeVar = 2,
        Angle = 3,
        AngleVar = 4,
        GravityX = 5,
        GravityY = 6,
        Speed = 7,
        SpeedVar = 8,
        SpeedPercent = 9, // particle
        EmitWidth = 10,
        EmitHeight = 11,
        RadialAccel = 12,
        RadialAccelVar = 13,
        TangentialAccel = 14,
        TangentialAccelVar = 15,
        RadialPercent = 16,
        TangentialPercent = 17,
        StartRadius = 18,
        StartRadiusVar = 19,
        EndRadius = 20,
        EndRadiusVar = 21,
        RotatePerSecond = 22,
        RotatePerSecondVar = 23,
        StartSize = 24,
        StartSizeVar = 25,
        EndSize = 26,
        EndSizeVar = 27,
        SizePercent = 28, // particle
        StartWidth = 29,
        StartWidthVar = 30,
        EndWidth = 31,
        EndWidthVar = 32,
        WidthPercent = 33, // particle
        StartHeight = 34,
        StartHeightVar = 35,
        EndHeight = 36,
        EndHeightVar = 37,
        HeightPercent = 38, // particle
        StartSpin = 39,
        StartSpinVar = 40,
        EndSpin = 41,
        EndSpinVar = 42,
        StartRed = 43, // .. 46 start red, green, blue, alpha
        StartRedVar = 47,
        EndRed = 51,
        EndRedVar = 55,
        SpinOffset = 59,
        SpinOffsetVar = 60,
        Alpha = 61, // particle
        SpreadHalfWidth = 62,
        SpreadJitter = 63,
        DirectionOffset = 64, // particle
        BurstInterval = 65,
        TimeLineTypeCount = 66,
    };

    struct TimeLinePropertyData {
        float position = 0; // percent, 0 to 100
        float value = 0;
    };

    struct TimeLine {
        std::vector<TimeLinePropertyData> keys;
        float minimum = 0, maximum = 0; // the editor's display range
    };

    // Evaluates one time line and remembers the key it was last between, so a value moving forward in time costs
    // a comparison until it crosses the next key.
    struct TimeLineChecker {
        int index = -1;
        const TimeLine* line = nullptr;

        bool exists() const { return line != nullptr; }
        // `time` of `total`; a total of 0 reads the line at 0 percent. A line with one key is that constant, one
        // with no key gives 0.
        float getTimeLineValue(float time, float total);
    };

    int32_t emitterMode = 0;     // 0 gravity, 1 radius
    int32_t createZoneType = 0;  // 0 rectangle, 1 ellipse, 2 custom zone
    int32_t positionType = 0;    // 0 free, 1 relative, 2 grouped
    int32_t colorChangeMode = 0; // 0 colour and alpha, 1 none, 2 alpha only, 3 colour only
    bool ellipseEdgeOnly = false;
    bool batchStartColor = false;
    bool batchStartSize = false;
    bool constantSize = false;
    bool inheritAngle = false, inheritSpeed = false, inheritColor = false;
    bool evenlySpreadAngles = false;
    float duration = 1.f;
    bool loopForever = true;
    bool rotationFollowsDirection = false;
    bool separateSize = false;
    bool removeWhenFinished = false;
    bool continuousEmission = true;
    int32_t loopCount = 1;
    int32_t totalParticles = 20;
    std::string name;
    std::string emitterKey;
    int32_t blendSrc = 1, blendDst = 0x0303;
    int32_t blendSrc2 = 1, blendDst2 = 0x0303; // the editor keeps the pair twice
    std::string textureFile;
    std::string packedTextureName;
    std::string deathGroupName;
    std::string createZoneName;
    std::string dynamicTextureName;
    std::string pathName;
    std::map<int, TimeLine> timeLines;
    std::vector<EventData> emitterEvents;
    std::vector<EventData> particleEvents;

    const TimeLine* timeLine(int type) const {
        auto it = timeLines.find(type);
        return it == timeLines.end() ? nullptr : &it->second;
    }
};

struct ParticleCustomCreateZoneData {
    std::string name;
    float anchorX = 0, anchorY = 0;
    // Pixels packed as x in the high 16 bits and y in the low 16 bits, image coordinates with y down.
    std::vector<int32_t> points;
};

struct ParticleClipTextureData {
    std::string name;
    std::string textureFile;
    int32_t columns = 1, rows = 1;
};

struct ParticleDynamicTextrueData {
    struct Frame {
        int16_t cell = 0;
        int16_t hold = 0;
    };
    std::string name;
    int32_t playMode = 0; // 0 loop, 1 once, other values hold the start frame
    bool randomStartFrame = false;
    std::string clipTextureName;
    std::vector<Frame> frames;
};

struct PackedInfo {
    std::string name;
    std::string textureFile;
    std::map<std::string, std::vector<eng::Rect>> frames;
};

struct PathPointData {
    struct Block {
        bool by = false, enabled = false;
        int32_t ease = 0;
        eng::Vec3 value{0, 0, 0}, variance{0, 0, 0};
    };
    int32_t kind = 0; // 0 move by, 1 cubic Bezier by
    float duration = 0, durationVar = 0;
    int32_t moveEase = 0;
    eng::Vec3 end{0, 0, 0}, endVar{0, 0, 0};
    eng::Vec3 control1{0, 0, 0}, control1Var{0, 0, 0};
    eng::Vec3 control2{0, 0, 0}, control2Var{0, 0, 0};
    Block rotate, scale, skew; // skew uses x and y only
    std::vector<EventData> events;
};

struct PathData {
    std::string name;
    bool forever = false;
    int32_t repeatCount = 1;
    bool freshEachPass = false;
    eng::Vec3 offset{0, 0, 0}, offsetVar{0, 0, 0};
    int32_t ease = 0;
    std::vector<PathPointData> points;
};

class ParticleEmitterEditorData {
public:
    std::string name;
    std::string key;
    std::string pathName;
    int32_t localZOrder = 0;
    float x = 0, y = 0;
    std::map<std::string, ParticleEmitterEditorData> children;
};

class ParticleLayerEditorData {
public:
    std::string name;
    std::string key;
    std::string pathName;
    float x = 0, y = 0;
    int32_t localZOrder = 0;
    std::map<std::string, ParticleEmitterEditorData> emitters;

    ParticleLayer* createParticleLayer(const std::string& groupName, ParticleGroup* group) const;
    // One top-level emitter of the layer, bound to its record; null when the record is missing.
    ParticleSystemQuadExtend* createParticleEmitter(const std::string& emitterName,
                                                    const ParticleEmitterEditorData& record,
                                                    ParticleGroup* group) const;
};

class ParticleGroupEditorData {
public:
    std::string name;
    std::string pathName;
    float x = 0, y = 0;
    int32_t localZOrder = 0;
    std::map<std::string, ParticleLayerEditorData> layers;

    ParticleGroup* createParticleGroup() const;
    ParticleGroup* createParticleGroup(const eng::Vec2& position) const;
};

} // namespace zq
