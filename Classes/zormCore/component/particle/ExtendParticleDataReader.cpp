// Reading "ParticleEx/particle.bin". Counts are big-endian unless a field says otherwise; only the points of a custom
// create zone and the integer of a path event are little-endian words. Each section is read whole or dropped: an
// element cut off by the end of the data is not kept, and the sections after it stay empty.

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/particle/ExtendParticleDataManager.h"

#include <algorithm>

namespace zq {

namespace {

constexpr uint8_t kYes = 1;
// The fewest bytes each kind of element can take, so that a damaged count cannot ask for more than the file holds.
constexpr std::size_t kStringBytes = 2;
constexpr std::size_t kFloatBytes = 5;
constexpr std::size_t kRectBytes = 8;
// Name, x and y, z order and child count: 2 + 10 + 4 + 4 = 20. The path name is left out because
// files before version 103 lack it, and a minimum has to hold for the shortest form.
constexpr std::size_t kEmitterBytes = kStringBytes + 2 * kFloatBytes + 4 + 4;
// A timed event: 4 + 5 + 2 + 4 + 5 + 2 = 22. Events of path points carry no time, so `readPaths`
// adds up its own smaller minimum.
constexpr std::size_t kEventBytes = 4 + kFloatBytes + kStringBytes + 4 + kFloatBytes + kStringBytes;
constexpr std::size_t kKeyBytes = 2 * kFloatBytes;
constexpr std::size_t kPointBytes = 4;
constexpr std::size_t kFrameBytes = 4;
// In file order: kind, two durations, move ease, six vectors, the rotate and scale blocks, the
// shorter skew block and a 16-bit event count, which makes 1 + 10 + 1 + 90 + 66 + 23 + 2 = 193.
constexpr std::size_t kPathPointBytes =
    1 + 2 * kFloatBytes + 1 + 18 * kFloatBytes + 2 * (3 + 6 * kFloatBytes) + (3 + 4 * kFloatBytes) + 2;
// Child emitters nest; a damaged file must not nest them without end.
constexpr int kMaxEmitterDepth = 32;
constexpr int kShift = 16;
constexpr int32_t kLowMask = 0xFFFF;
constexpr char kKeySeparator = '\\';

// Only the byte 1 means yes; every other value reads as no.
bool flag(InputStream& in) {
    return in.ReadUInt8() == kYes;
}

// Serves two layouts. Without a time the field keeps its 0, and the integer is read in the other
// byte order, so a wrong `withTime` misreads all that follows in the stream.
EventData readEvent(InputStream& in, bool withTime) {
    EventData e;
    e.type = static_cast<float>(in.ReadJInt32());
    if (withTime)
        e.time = in.ReadJFloat();
    e.name = in.ReadStringUTF8();
    e.value = withTime ? in.ReadJInt32() : in.ReadInt32();
    e.amount = in.ReadJFloat();
    e.text = in.ReadStringUTF8();
    return e;
}

bool readEvents(InputStream& in, std::vector<EventData>& out) {
    int count = in.ReadJCount32(kEventBytes);
    for (int i = 0; i < count && !in.ended(); ++i)
        out.push_back(readEvent(in, true));
    // An event cut off by the end may already be in `out`; the caller must drop the whole record
    // on false, as `readRecords` does.
    return !in.ended();
}

// Separate statements fix the order of the reads; as arguments of one function call they could run
// in any order and swap the axes.
eng::Vec3 readVec3(InputStream& in) {
    float x = in.ReadJFloat();
    float y = in.ReadJFloat();
    float z = in.ReadJFloat();
    return {x, y, z};
}

// An emitter list below `parentKey`; false when the data ended or nested too deep.
bool readEmitters(InputStream& in, int version, const std::string& parentKey, int depth,
                  std::map<std::string, ParticleEmitterEditorData>& out) {
    // A layer's own list has depth 0, and each emitter reads a child list even when it is empty.
    // Emitters can therefore sit in the lists of depth 0 to 31; one at depth 32 would ask for
    // depth 33 and fail the read.
    if (depth > kMaxEmitterDepth)
        return false;
    int count = in.ReadJCount32(kEmitterBytes);
    for (int i = 0; i < count && !in.ended(); ++i) {
        ParticleEmitterEditorData e;
        e.name = in.ReadStringUTF8();
        // The key is built here and not read: group "a", layer "b", emitter "c" and its child "d"
        // give a\b\c\d. Records carry theirs as text in the file, so both spellings have to agree
        // for a lookup by this key to find the record.
        e.key = parentKey + kKeySeparator + e.name;
        e.x = in.ReadJFloat();
        e.y = in.ReadJFloat();
        e.localZOrder = in.ReadJInt32();
        if (version >= ExtendParticleDataManager::kVersionPaths)
            e.pathName = in.ReadStringUTF8();
        // The children follow their parent's fields directly, so they must be read before the next
        // sibling. A false passes up through all levels to `readGroups`, which then drops the
        // whole group.
        if (!readEmitters(in, version, e.key, depth + 1, e.children))
            return false;
        // `std::move` is only a cast here, so the name is still whole when the map looks it up. A
        // second emitter of the same name replaces the first.
        out[e.name] = std::move(e);
    }
    return !in.ended();
}

// The two-axis form takes four floats instead of six and leaves z at 0. Asking for the wrong form
// would shift each later field of the path.
PathPointData::Block readBlock(InputStream& in, bool threeAxes) {
    PathPointData::Block b;
    b.by = flag(in);
    b.enabled = flag(in);
    b.ease = in.ReadInt8();
    if (threeAxes) {
        b.value = readVec3(in);
        b.variance = readVec3(in);
    } else {
        b.value.x = in.ReadJFloat();
        b.value.y = in.ReadJFloat();
        b.variance.x = in.ReadJFloat();
        b.variance.y = in.ReadJFloat();
    }
    return b;
}

} // namespace

bool ExtendParticleDataManager::read(InputStream& in) {
    // Comes before the validity test, so an unusable stream leaves the tables empty and not filled
    // with an earlier file's effects.
    clear();
    if (in.invalid())
        return false;
    version_ = in.ReadJInt16();
    if (version_ >= kVersionLabelAndFlags)
        label_ = in.ReadStringUTF8();
    if (in.ended())
        return false;
    // Nothing in the stream marks where a section begins, so each must be read to its exact end
    // and in this order. The packed textures came with the highest version but stand first; a
    // version 102 file goes through groups, records, zones and textures, and has no paths.
    if (version_ >= kVersionPacked && !readPacked(in))
        return false;
    if (!readGroups(in) || !readRecords(in))
        return false;
    if (version_ >= kVersionZonesAndColourMode && !readZones(in))
        return false;
    if (version_ >= kVersionTexturesAndEvents && !readTextures(in))
        return false;
    if (version_ >= kVersionPaths && !readPaths(in))
        return false;
    return true;
}

bool ExtendParticleDataManager::readPacked(InputStream& in) {
    int count = in.ReadJCount32(2 * kStringBytes + 4);
    for (int i = 0; i < count && !in.ended(); ++i) {
        PackedInfo p;
        p.name = in.ReadStringUTF8();
        p.textureFile = in.ReadStringUTF8();
        int frames = in.ReadJCount32(kStringBytes + 4);
        for (int f = 0; f < frames && !in.ended(); ++f) {
            std::string frameName = in.ReadStringUTF8();
            int rects = in.ReadJCount32(kRectBytes);
            std::vector<eng::Rect> list;
            for (int r = 0; r < rects && !in.ended(); ++r) {
                // Each word holds two numbers: 0x00400020 gives 64 from the high half and 32 from
                // the low half. The shift keeps the sign, so the high half runs from -32768 to
                // 32767, while the masked low half runs from 0 to 65535.
                int32_t a = in.ReadJInt32();
                int32_t b = in.ReadJInt32();
                list.emplace_back(static_cast<float>(a >> kShift), static_cast<float>(a & kLowMask),
                                  static_cast<float>(b >> kShift), static_cast<float>(b & kLowMask));
            }
            p.frames[frameName] = std::move(list);
        }
        // Tested before storing: if the third of five is cut off, the first two stay in `packed_`
        // and the third is never seen by a lookup.
        if (in.ended())
            return false;
        packed_[p.name] = std::move(p);
    }
    return !in.ended();
}

bool ExtendParticleDataManager::readGroups(InputStream& in) {
    int count = in.ReadJCount32(2 * kStringBytes + 2 * kFloatBytes + 4 + 4);
    for (int i = 0; i < count && !in.ended(); ++i) {
        ParticleGroupEditorData g;
        g.name = in.ReadStringUTF8();
        // This string is not kept but must still be read, or every field after it would be taken
        // from the wrong place. The same holds for the second string of a layer.
        in.ReadStringUTF8();
        g.x = in.ReadJFloat();
        g.y = in.ReadJFloat();
        g.localZOrder = in.ReadJInt32();
        if (version_ >= kVersionPaths)
            g.pathName = in.ReadStringUTF8();
        int layers = in.ReadJCount32(2 * kStringBytes + 2 * kFloatBytes + 4 + 4);
        for (int l = 0; l < layers && !in.ended(); ++l) {
            ParticleLayerEditorData layer;
            layer.name = in.ReadStringUTF8();
            layer.key = g.name + kKeySeparator + layer.name;
            in.ReadStringUTF8();
            layer.x = in.ReadJFloat();
            layer.y = in.ReadJFloat();
            layer.localZOrder = in.ReadJInt32();
            if (version_ >= kVersionPaths)
                layer.pathName = in.ReadStringUTF8();
            if (!readEmitters(in, version_, layer.key, 0, layer.emitters))
                return false;
            g.layers[layer.name] = std::move(layer);
        }
        if (in.ended())
            return false;
        groups_[g.name] = std::move(g);
    }
    return !in.ended();
}

bool ExtendParticleDataManager::readRecords(InputStream& in) {
    // Counts just four of a record's strings. A minimum may lie below the true size, but never
    // above it.
    int count = in.ReadJCount32(4 * kStringBytes);
    for (int i = 0; i < count && !in.ended(); ++i) {
        ExtendParticleData d;
        d.name = in.ReadStringUTF8();
        d.emitterKey = in.ReadStringUTF8();
        d.pathName = in.ReadStringUTF8();
        d.textureFile = in.ReadStringUTF8();
        // Strings added by later versions stand between the older ones: a version 105 record has
        // no packed texture name, and its death group name directly follows the texture file.
        if (version_ >= kVersionPacked)
            d.packedTextureName = in.ReadStringUTF8();
        d.deathGroupName = in.ReadStringUTF8();
        if (version_ >= kVersionZonesAndColourMode)
            d.createZoneName = in.ReadStringUTF8();
        d.rotationFollowsDirection = flag(in);
        d.loopForever = flag(in);
        d.emitterMode = in.ReadInt8();
        d.positionType = in.ReadInt8();
        d.totalParticles = in.ReadJInt32();
        // Totals from 0 to 10000 pass. Any other ends the whole read here: the records before it
        // stay, and zones, textures and paths remain empty.
        if (d.totalParticles < 0 || d.totalParticles > ExtendParticleData::kMostParticles)
            return false;
        d.duration = in.ReadJFloat();
        d.loopCount = in.ReadJInt32();
        d.createZoneType = in.ReadInt8();
        d.ellipseEdgeOnly = flag(in);
        d.removeWhenFinished = flag(in);
        d.separateSize = flag(in);
        d.blendSrc = d.blendSrc2 = in.ReadJInt16();
        d.blendDst = d.blendDst2 = in.ReadJInt16();
        d.continuousEmission = flag(in);
        if (version_ >= kVersionZonesAndColourMode)
            d.colorChangeMode = in.ReadInt8();
        // Records of older files keep the defaults of the structure, which are false for all
        // seven.
        if (version_ >= kVersionLabelAndFlags) {
            d.batchStartColor = flag(in);
            d.batchStartSize = flag(in);
            d.constantSize = flag(in);
            d.evenlySpreadAngles = flag(in);
            d.inheritAngle = flag(in);
            d.inheritSpeed = flag(in);
            d.inheritColor = flag(in);
        }
        if (version_ >= kVersionTexturesAndEvents) {
            d.dynamicTextureName = in.ReadStringUTF8();
            // `||` runs left to right, so the emitter's events are read first, as they stand in
            // the file, and the particle events are not tried once the first list has failed.
            if (!readEvents(in, d.emitterEvents) || !readEvents(in, d.particleEvents))
                return false;
        }
        int lines = in.ReadJCount16(2 + 2 * kFloatBytes + 4);
        for (int l = 0; l < lines && !in.ended(); ++l) {
            // The number serves as a map key, not an array index, so one outside the enum only
            // adds an entry. A repeated type replaces the earlier line.
            int type = in.ReadJInt16();
            ExtendParticleData::TimeLine line;
            line.minimum = in.ReadJFloat();
            line.maximum = in.ReadJFloat();
            int keys = in.ReadJCount32(kKeyBytes);
            for (int k = 0; k < keys && !in.ended(); ++k) {
                float position = in.ReadJFloat();
                float value = in.ReadJFloat();
                line.keys.push_back({position, value});
            }
            // The editor writes keys in order; a damaged file may not, and the evaluation searches by position.
            std::stable_sort(line.keys.begin(), line.keys.end(),
                             [](const auto& a, const auto& b) { return a.position < b.position; });
            // The sort has to be stable, since two keys at one position make a step: with (0, 1),
            // (50, 1), (50, 9), (100, 9) the value is 1 below 50 and 9 from 50 on. Swapping the
            // middle two would turn the step into two slopes.
            d.timeLines[type] = std::move(line);
        }
        if (in.ended())
            return false;
        std::string key = d.emitterKey;
        // Filed under the key text from the file, which `getParticleDataByNamePath` searches by; a
        // second record with the same key replaces the first.
        records_[key] = std::move(d);
    }
    return !in.ended();
}

bool ExtendParticleDataManager::readZones(InputStream& in) {
    int count = in.ReadJCount16(kStringBytes + 2 + 2 + 4);
    for (int i = 0; i < count && !in.ended(); ++i) {
        ParticleCustomCreateZoneData z;
        z.name = in.ReadStringUTF8();
        z.anchorX = in.ReadJInt16();
        z.anchorY = in.ReadJInt16();
        int points = in.ReadJCount32(kPointBytes);
        // Relies on the count having been bounded by `kPointBytes`: a negative one would turn into
        // an enormous size in this cast.
        z.points.reserve(static_cast<std::size_t>(points));
        for (int p = 0; p < points && !in.ended(); ++p)
            z.points.push_back(in.ReadInt32());
        if (in.ended())
            return false;
        zones_[z.name] = std::move(z);
    }
    return !in.ended();
}

bool ExtendParticleDataManager::readTextures(InputStream& in) {
    // Two lists stand in this section, clips before dynamics. Clips are stored as they are read,
    // so they stay even when the dynamics after them are cut off.
    int clips = in.ReadJCount16(2 * kStringBytes + 8);
    for (int i = 0; i < clips && !in.ended(); ++i) {
        ParticleClipTextureData c;
        c.name = in.ReadStringUTF8();
        c.textureFile = in.ReadStringUTF8();
        c.columns = in.ReadJInt32();
        c.rows = in.ReadJInt32();
        if (in.ended())
            return false;
        clips_[c.name] = std::move(c);
    }
    int dynamics = in.ReadJCount16(2 * kStringBytes + 2 + 4);
    for (int i = 0; i < dynamics && !in.ended(); ++i) {
        ParticleDynamicTextrueData d;
        d.name = in.ReadStringUTF8();
        // Only the clip's name is kept; whether such a clip exists is not checked here, so users
        // of the record must expect the lookup to answer null.
        d.clipTextureName = in.ReadStringUTF8();
        d.playMode = in.ReadInt8();
        d.randomStartFrame = flag(in);
        int frames = in.ReadJCount32(kFrameBytes);
        for (int f = 0; f < frames && !in.ended(); ++f) {
            int16_t cell = in.ReadJInt16();
            int16_t hold = in.ReadJInt16();
            d.frames.push_back({cell, hold});
        }
        if (in.ended())
            return false;
        dynamics_[d.name] = std::move(d);
    }
    return !in.ended();
}

bool ExtendParticleDataManager::readPaths(InputStream& in) {
    // Name, two vectors, forever flag, repeat count, ease and point count: 2 + 30 + 1 + 4 + 1 + 4
    // = 42. The flag added in version 104 is not counted, because version 103 files have paths
    // without it.
    int count = in.ReadJCount16(kStringBytes + 6 * kFloatBytes + 1 + 4 + 1 + 4);
    for (int i = 0; i < count && !in.ended(); ++i) {
        PathData p;
        p.name = in.ReadStringUTF8();
        p.offset = readVec3(in);
        p.offsetVar = readVec3(in);
        p.forever = flag(in);
        p.repeatCount = in.ReadJInt32();
        p.ease = in.ReadInt8();
        if (version_ >= kVersionFreshPasses)
            p.freshEachPass = flag(in);
        int points = in.ReadJCount32(kPathPointBytes);
        for (int k = 0; k < points && !in.ended(); ++k) {
            PathPointData pt;
            pt.kind = in.ReadInt8();
            pt.duration = in.ReadJFloat();
            pt.durationVar = in.ReadJFloat();
            pt.moveEase = in.ReadInt8();
            pt.end = readVec3(in);
            pt.endVar = readVec3(in);
            pt.control1 = readVec3(in);
            pt.control1Var = readVec3(in);
            pt.control2 = readVec3(in);
            pt.control2Var = readVec3(in);
            pt.rotate = readBlock(in, true);
            pt.scale = readBlock(in, true);
            pt.skew = readBlock(in, false);
            // Without the time an event takes at least 4 + 2 + 4 + 5 + 2 = 17 bytes; `kEventBytes`
            // would overstate it.
            int events = in.ReadJCount16(4 + kStringBytes + 4 + kFloatBytes + kStringBytes);
            for (int e = 0; e < events && !in.ended(); ++e)
                pt.events.push_back(readEvent(in, false));
            p.points.push_back(std::move(pt));
        }
        // A point cut off midway may already be in `p.points`, so the whole path is given up here
        // before it can reach `paths_`.
        if (in.ended())
            return false;
        paths_[p.name] = std::move(p);
    }
    return !in.ended();
}

} // namespace zq
