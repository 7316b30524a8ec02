// "ParticleEx/particle.bin": a small file written by hand from the format, read field by field; an old version's
// defaults; cut and scrambled files; and the compiler's own output read by the game's reader.

#include "ParticleTestSupport.h"

#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/io/FileUtils.h"

using namespace particletest;
using qbtest::Bytes;
using qbtest::cat;

namespace {

// The two decimals after each name are a position, then come the z order, the path name and the
// count of children, each child written in the same layout. "spark" announces one child, and
// "tail" ends the nesting with a count of 0.
Bytes emitterList() {
    // One emitter "spark" with one child "tail".
    return cat({be32(1), str("spark"), dec(0, 3), dec(0, 4), be32(5), str("p1"), be32(1), str("tail"), dec(0, 0),
                dec(0, 0), be32(0), str(""), be32(0)});
}

constexpr int32_t kFixtureTotal = 30;

// The total is a parameter so that a test can damage that one number while every other byte keeps
// its place. In dec the first argument is the number of decimal places, so dec(1, 15) is a
// duration of 1.5.
Bytes sixFlagsAndCounts(int32_t total) {
    return cat({i8(1), i8(0), i8(1), i8(2), be32(total), dec(1, 15), be32(3), i8(2), i8(1), i8(1), i8(0), be16(770),
                be16(1), i8(0)});
}

// Builds a whole file one section at a time. Nothing marks where a section starts, so a field
// added, dropped or resized here shifts everything the reader sees after it. Change a value only
// together with the expectations in ReadsEverySectionOfTheCurrentVersion.
Bytes version106(int32_t total = kFixtureTotal) {
    Bytes header = cat({be16(106), str("fx")});
    // A frame's rectangle is packed into two words, x and width in the high halves, y and height
    // in the low ones: (3 << 16) | 4 and (16 << 16) | 8 give Rect(3, 4, 16, 8).
    Bytes packed = cat({be32(1), str("pack"), str("pack.png"), be32(1), str("spark"), be32(1), be32((3 << 16) | 4),
                        be32((16 << 16) | 8)});
    Bytes groups = cat({be32(1), str("boom"), str(""), dec(0, 10), dec(1, -25), be32(2), str(""), be32(1), str("main"),
                        str(""), dec(0, 1), dec(0, 2), be32(0), str(""), emitterList()});
    // The second string is the full key by which the record is looked up. It must equal the key
    // the reader joins for the emitter in the groups section, or the group's emitter has no
    // record.
    Bytes record =
        cat({str("spark"), str("boom\\main\\spark"), str("p1"), str("spark.png"), str("pack"), str("boom"), str("zone"),
             sixFlagsAndCounts(total), i8(2), i8(1), i8(0), i8(1), i8(0), i8(0), i8(1), i8(0), str("anim"),
             // one emitter event, no particle event
             be32(1), be32(0), dec(0, 50), str("e"), be32(7), dec(1, 5), str("sounds/a.mp3"), be32(0),
             // two time lines
             be16(2), be16(0), dec(0, 0), dec(0, 10), be32(2), dec(0, 0), dec(0, 10), dec(0, 100), dec(0, 10), be16(65),
             dec(0, 0), dec(0, 0), be32(1), dec(0, 0), dec(1, 5)});
    Bytes records = cat({be32(1), record});
    // The anchor is 2, 1. The single point is spelled out as raw bytes because its byte order is
    // the reverse of the counts around it.
    Bytes zones = cat({be16(1), str("zone"), be16(2), be16(1), be32(1), Bytes{0x03, 0x00, 0x05, 0x00}});
    // "anim" refers to the sheet "clip" by name. Its two frames are pairs of cell and hold: cell 0
    // for 3, then cell 1 for 2.
    Bytes textures = cat({be16(1), str("clip"), str("cells.png"), be32(4), be32(2), be16(1), str("anim"), str("clip"),
                          i8(1), i8(0), be32(2), be16(0), be16(3), be16(1), be16(2)});
    // The values 0 to 17 are all different, so a vector read out of order or from the wrong offset
    // shows up in the expectations.
    Bytes floats18;
    for (int i = 0; i < 18; ++i)
        floats18 = cat({floats18, dec(0, i)});
    // Two vectors of three; the 90 is the z of the first. The same bytes serve both blocks in the
    // point that take six numbers.
    Bytes six = cat({dec(0, 0), dec(0, 0), dec(0, 90), dec(0, 0), dec(0, 0), dec(0, 0)});
    // The event's value is written with le32, unlike the big-endian counts beside it. Read the
    // other way round, -2 would come out as -16777217.
    Bytes point = cat({i8(1),     dec(1, 5), dec(0, 0), i8(0),   floats18,    i8(1),    i8(1),     i8(0),     six,
                       i8(0),     i8(0),     i8(0),     six,     i8(0),       i8(0),    i8(0),     dec(0, 0), dec(0, 0),
                       dec(0, 0), dec(0, 0), be16(1),   be32(1), str("boom"), le32(-2), dec(0, 0), str("")});
    Bytes paths = cat({be16(1), str("p1"), dec(0, 1), dec(0, 2), dec(0, 3), dec(0, 0), dec(0, 0), dec(0, 0), i8(1),
                       be32(2), i8(21), i8(1), be32(1), point});
    // The order is part of the format: the reader takes the sections one after another, so a cut
    // file keeps just those that come before the cut.
    return cat({header, packed, groups, records, zones, textures, paths});
}

// Reads into the one shared manager, so each call must replace what the previous one left; tests
// that call this in a loop depend on it. The stream gets only a pointer and a size, and the bytes
// outlive it here.
bool readBytes(const Bytes& bytes) {
    zq::InputStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return zq::ExtendParticleDataManager::getInstance().read(in);
}

class ParticleData : public ParticleTest {};

} // namespace

TEST_F(ParticleData, ReadsEverySectionOfTheCurrentVersion) {
    ASSERT_TRUE(readBytes(version106()));
    auto& m = manager();
    EXPECT_EQ(m.getVersion(), 106);
    EXPECT_EQ(m.getLabel(), "fx");

    const zq::PackedInfo* packed = m.getPackedData("pack");
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->textureFile, "pack.png");
    EXPECT_EQ(packed->frames.at("spark").at(0), eng::Rect(3, 4, 16, 8));

    const zq::ParticleGroupEditorData* group = m.getParticleGroupData("boom");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->x, 10.f);
    EXPECT_EQ(group->y, -2.5f);
    EXPECT_EQ(group->localZOrder, 2);
    const auto& layer = group->layers.at("main");
    // The file stores only "boom" and "main"; the reader joins them with a backslash into the key.
    EXPECT_EQ(layer.key, "boom\\main");
    const auto& spark = layer.emitters.at("spark");
    EXPECT_EQ(spark.key, "boom\\main\\spark");
    EXPECT_EQ(spark.localZOrder, 5);
    EXPECT_EQ(spark.pathName, "p1");
    // A child emitter's key holds two backslashes after the layer name.
    EXPECT_EQ(spark.children.at("tail").key, "boom\\main\\spark\\tail");

    const zq::ExtendParticleData* r = m.getParticleDataByNamePath("boom\\main\\spark");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->pathName, "p1");
    EXPECT_EQ(r->textureFile, "spark.png");
    EXPECT_EQ(r->packedTextureName, "pack");
    EXPECT_EQ(r->deathGroupName, "boom");
    EXPECT_EQ(r->createZoneName, "zone");
    EXPECT_TRUE(r->rotationFollowsDirection);
    EXPECT_FALSE(r->loopForever);
    EXPECT_EQ(r->emitterMode, 1);
    EXPECT_EQ(r->positionType, 2);
    EXPECT_EQ(r->totalParticles, 30);
    EXPECT_EQ(r->duration, 1.5f);
    EXPECT_EQ(r->loopCount, 3);
    EXPECT_EQ(r->createZoneType, 2);
    EXPECT_TRUE(r->ellipseEdgeOnly);
    EXPECT_TRUE(r->removeWhenFinished);
    EXPECT_FALSE(r->separateSize);
    EXPECT_EQ(r->blendSrc, 770);
    EXPECT_EQ(r->blendDst2, 1);
    EXPECT_FALSE(r->continuousEmission);
    EXPECT_EQ(r->colorChangeMode, 2);
    // Listed in file order, matching the bytes 1, 0, 1, 0, 0, 1, 0 after the colour mode. A
    // swapped pair of unequal flags therefore fails.
    EXPECT_EQ((std::vector<bool>{r->batchStartColor, r->batchStartSize, r->constantSize, r->evenlySpreadAngles,
                                 r->inheritAngle, r->inheritSpeed, r->inheritColor}),
              (std::vector<bool>{true, false, true, false, false, true, false}));
    EXPECT_EQ(r->dynamicTextureName, "anim");
    ASSERT_EQ(r->emitterEvents.size(), 1u);
    EXPECT_EQ(r->emitterEvents[0].time, 50.f);
    EXPECT_EQ(r->emitterEvents[0].value, 7);
    EXPECT_EQ(r->emitterEvents[0].amount, 0.5f);
    EXPECT_EQ(r->emitterEvents[0].text, "sounds/a.mp3");
    EXPECT_TRUE(r->particleEvents.empty());
    ASSERT_TRUE(r->timeLine(T::EmissionAmount));
    EXPECT_EQ(r->timeLine(T::EmissionAmount)->maximum, 10.f);
    EXPECT_EQ(r->timeLine(T::EmissionAmount)->keys.size(), 2u);
    ASSERT_TRUE(r->timeLine(T::BurstInterval));
    EXPECT_EQ(r->timeLine(T::BurstInterval)->keys.at(0).value, 0.5f);

    // The four bytes 03 00 05 00 are one little-endian word: x 5 (high half), y 3 (low half).
    const zq::ParticleCustomCreateZoneData* zone = m.getRandomCustomParticleCreateZoneData("zone");
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->anchorX, 2.f);
    EXPECT_EQ(zone->anchorY, 1.f);
    ASSERT_EQ(zone->points.size(), 1u);
    EXPECT_EQ(zone->points[0] >> 16, 5);
    EXPECT_EQ(zone->points[0] & 0xFFFF, 3);

    const zq::ParticleClipTextureData* clip = m.getParticleClipTextureData("clip");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->columns, 4);
    EXPECT_EQ(clip->rows, 2);
    const zq::ParticleDynamicTextrueData* anim = m.getParticleDynamicTextrueData("anim");
    ASSERT_TRUE(anim);
    EXPECT_EQ(anim->playMode, 1);
    ASSERT_EQ(anim->frames.size(), 2u);
    EXPECT_EQ(anim->frames[1].cell, 1);
    EXPECT_EQ(anim->frames[1].hold, 2);

    const zq::PathData* path = m.getPathData("p1");
    ASSERT_TRUE(path);
    EXPECT_EQ(path->offset, eng::Vec3(1, 2, 3));
    EXPECT_TRUE(path->forever);
    EXPECT_EQ(path->repeatCount, 2);
    EXPECT_EQ(path->ease, 21);
    EXPECT_TRUE(path->freshEachPass);
    ASSERT_EQ(path->points.size(), 1u);
    const zq::PathPointData& p = path->points[0];
    EXPECT_EQ(p.kind, 1);
    EXPECT_EQ(p.duration, 0.5f);
    // The end is the first of the six vectors and control2Var the last, so together they show that
    // all 18 numbers were consumed in place.
    EXPECT_EQ(p.end, eng::Vec3(0, 1, 2));
    EXPECT_EQ(p.control2Var, eng::Vec3(15, 16, 17));
    EXPECT_TRUE(p.rotate.by && p.rotate.enabled);
    EXPECT_EQ(p.rotate.value.z, 90.f);
    ASSERT_EQ(p.events.size(), 1u);
    EXPECT_EQ(p.events[0].name, "boom");
    EXPECT_EQ(p.events[0].value, -2);

    // Asking for an unknown name gives null or false and must not bring an entry into being.
    EXPECT_FALSE(m.getParticleDataByNamePath("boom\\main\\none"));
    EXPECT_FALSE(m.isParticleGroupExist("none"));
    EXPECT_FALSE(m.createParticleGroupByName("none"));
}

TEST_F(ParticleData, VersionHundredHasNoLaterSectionsAndKeepsTheDefaults) {
    // This record has five leading strings instead of seven, and no colour mode, batch flags,
    // texture name or events. Its closing 16-bit zero stands where the current version counts its
    // time lines.
    Bytes record =
        cat({str("a"),  str("g\\l\\a"), str(""), str("a.png"), str(""), i8(0), i8(1),   i8(0),     i8(0), be32(20),
             dec(0, 1), be32(1),        i8(0),   i8(0),        i8(0),   i8(0), be16(1), be16(771), i8(1), be16(0)});
    // No label follows the version number, so the counts start straight after it.
    Bytes file = cat({be16(100), be32(0), be32(1), record});
    ASSERT_TRUE(readBytes(file));
    const zq::ExtendParticleData* r = manager().getParticleDataByNamePath("g\\l\\a");
    ASSERT_TRUE(r);
    EXPECT_EQ(manager().getLabel(), "");
    EXPECT_EQ(r->colorChangeMode, 0);
    EXPECT_FALSE(r->inheritColor || r->batchStartColor || r->evenlySpreadAngles);
    EXPECT_TRUE(r->emitterEvents.empty());
    EXPECT_TRUE(r->dynamicTextureName.empty());
    EXPECT_TRUE(r->timeLines.empty());
}

TEST_F(ParticleData, CutFilesKeepTheWholeSectionsBeforeTheCut) {
    const Bytes whole = version106();
    // The bound leaves out the full length, the one size that must read successfully. Length 0, an
    // empty file, is included and has to fail as well.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(readBytes(cut)) << n;
    }
    // Cut inside the paths: everything before them is there.
    Bytes cut(whole.begin(), whole.end() - 3);
    // Three bytes short, the cut falls in the last event of the only path, so "p1" must not be
    // stored half read. The result is ignored because the loop has already checked this length.
    readBytes(cut);
    EXPECT_TRUE(manager().getParticleDataByNamePath("boom\\main\\spark"));
    EXPECT_TRUE(manager().getParticleDynamicTextrueData("anim"));
    EXPECT_FALSE(manager().isPathDataExist("p1"));

    manager().initWithFile(put("cut.bin", cut));
    // One error after hundreds of failed reads above: initWithFile reports the failure, while read
    // only returns false. The missing file then adds the second.
    EXPECT_EQ(errors_.size(), 1u);
    manager().initWithFile(dir_ + "missing.bin");
    EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(ParticleData, ScrambledFilesNeverCrashNorNestWithoutEnd) {
    const Bytes whole = version106();
    // The results are ignored, since a scrambled file may still happen to read whole. Surviving
    // each seed is the check, and the seeds are the same on every run.
    for (uint32_t seed = 1; seed <= 400; ++seed)
        readBytes(qbtest::scrambled(whole, seed));
    // Child emitters nested far deeper than any effect: refused, not followed down.
    Bytes deep = cat({be16(106), str(""), be32(0), be32(1), str("g"), str(""), dec(0, 0), dec(0, 0), be32(0), str(""),
                      be32(1), str("l"), str(""), dec(0, 0), dec(0, 0), be32(0), str("")});
    // The leading be32(1) of each block is the child count of the emitter before it, so every pass
    // goes one level deeper, 5000 in all.
    for (int i = 0; i < 5000; ++i)
        deep = cat({deep, be32(1), str("e"), dec(0, 0), dec(0, 0), be32(0), str("")});
    EXPECT_FALSE(readBytes(deep));
    // The failure happens inside the group, so the group itself must not be stored.
    EXPECT_FALSE(manager().isParticleGroupExist("g"));
}

TEST_F(ParticleData, ADamagedParticleTotalEndsTheRecordsInsteadOfSizingTheArrays) {
    // Both ends of the range are accepted: 0 and kMostParticles are kept, while -1 and one above
    // the ceiling are refused.
    struct Case {
        int32_t total;
        bool kept;
    } cases[] = {
        {0, true},   {kFixtureTotal, true}, {Record::kMostParticles, true}, {Record::kMostParticles + 1, false},
        {-1, false}, {0x7FFFFF1E, false}};
    for (Case c : cases) {
        EXPECT_EQ(readBytes(version106(c.total)), c.kept) << c.total;
        // The refused cases run after kept ones on the same manager, so this also requires that a
        // new read drops the old records.
        EXPECT_EQ(manager().getParticleDataByNamePath("boom\\main\\spark") != nullptr, c.kept) << c.total;
        // The groups before the records stay, and build without the refused emitter.
        EXPECT_TRUE(manager().createParticleGroupByName("boom")) << c.total;
    }
    // Whatever a scrambled file holds, every effect it names can be built at a modest size.
    for (uint32_t seed = 1; seed <= 400; ++seed) {
        readBytes(qbtest::scrambled(version106(), seed));
        for (const auto& [key, r] : manager().getRecords())
            EXPECT_LE(r.totalParticles, Record::kMostParticles) << seed << " " << key;
        for (const auto& [name, _] : manager().getGroups())
            manager().createParticleGroupByName(name);
    }
}

TEST_F(ParticleData, TheCompiledEffectsReadWholeWithTheLinesTheGameNeeds) {
    // The search path is needed only for this one load and is emptied again right after it, so
    // later lookups don't resolve against the built assets.
    eng::files::setSearchPaths({QB_BUILT_ASSETS});
    manager().initWithFile("ParticleEx/particle.bin");
    eng::files::setSearchPaths({});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    EXPECT_EQ(manager().getVersion(), zq::ExtendParticleDataManager::kVersionPacked);
    for (const char* name :
         {"item_effect", "diamond_01", "dice_01", "xbs_dianji", "get_key", "piece_burst_red", "piece_burst_purple"})
        EXPECT_TRUE(manager().isParticleGroupExist(name)) << name;
    // Without this the loop below would pass on a file that holds no records.
    ASSERT_FALSE(manager().getRecords().empty());
    for (const auto& [key, r] : manager().getRecords()) {
        // An emitter is sized either by separate width and height lines or by one size line, so
        // which lines are required depends on separateSize.
        std::vector<int> needed = {T::EmissionAmount, T::Life, T::SpeedPercent};
        if (r.separateSize)
            needed.insert(needed.end(), {T::WidthPercent, T::HeightPercent});
        else
            needed.push_back(T::SizePercent);
        for (int type : needed) {
            // This must be an ASSERT, as the next line dereferences the same pointer.
            ASSERT_TRUE(r.timeLine(type)) << key << " line " << type;
            // A first key at position 0 gives the line a value from the very start, with no
            // stretch before its first key.
            EXPECT_EQ(r.timeLine(type)->keys.at(0).position, 0.f) << key << " line " << type;
        }
        // An effect that ends has to be marked for removal; one that loops forever is exempt.
        if (!r.loopForever) {
            EXPECT_TRUE(r.removeWhenFinished) << key;
        }
    }
    EXPECT_EQ(manager().getParticleDataByNamePath("item_effect\\main\\trail")->textureFile, "particles/sparkle.png");
}
