/*
 * Checks how atlas text becomes pages and regions, and how cached skeletons share the result. The
 * parsing tests give Atlas::parse the shared.atlas fixture or short inline strings, then compare
 * fields or look for a fragment of the error text. The last test goes through the process-wide
 * SkeletonDataCache with a recording texture loader, so it clears the cache on both sides and
 * takes its loader out again before returning.
 */
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonAssets.h"
#include "engine/skeleton/SkeletonDataCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace eng;
using namespace eng::skel;

namespace {

const std::string kDir = std::string(QB_TEST_DATA) + "/skeleton/";

// A file that cannot be opened does not fail here: the stream copy adds nothing and the caller
// gets empty text, so the trouble first shows in the parse.
std::string readFixture(const std::string& name) {
    std::ifstream in(kDir + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::shared_ptr<Atlas> parseShared() {
    std::string error;
    auto atlas = Atlas::parse(readFixture("shared.atlas"), kDir, error);
    // EXPECT, since a fatal gtest assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(atlas) << error;
    return atlas;
}

} // namespace

TEST(SkeletonAtlas, ReadsPagesWithTheirSettings) {
    auto atlas = parseShared();
    ASSERT_EQ(atlas->pages().size(), 2u);
    const AtlasPage& first = *atlas->pages()[0];
    const AtlasPage& second = *atlas->pages()[1];
    EXPECT_EQ(first.name, "shared.png");
    EXPECT_EQ(first.path, kDir + "shared.png");
    EXPECT_EQ(first.width, 64);
    EXPECT_FALSE(first.premultipliedAlpha);
    EXPECT_FALSE(first.nearestFilter);
    EXPECT_EQ(second.height, 16);
    EXPECT_TRUE(second.premultipliedAlpha);
    EXPECT_TRUE(second.nearestFilter);
    EXPECT_EQ(atlas->findRegion("glow")->page, &second);
    EXPECT_EQ(atlas->findRegion("nothing"), nullptr);
}

TEST(SkeletonAtlas, RegionsKeepTrimAndRotationAndTheirPageFootprint) {
    // Texture coordinates are the packed rectangle divided by the 64 x 64 page, trim excluded:
    // "head" spans x 16 to 32, so u runs from 0.25 to 0.5, though its untrimmed picture is 20 wide
    // (2 + 16 + 2).
    struct Case {
        const char* name;
        int x, y, w, h, origW, origH, offX, offY;
        bool rotated;
        float u, v, u2, v2;
    };
    const Case cases[] = {
        {"body", 0, 0, 16, 32, 16, 32, 0, 0, false, 0, 0, 16 / 64.f, 32 / 64.f},
        {"head", 16, 0, 16, 16, 20, 20, 2, 2, false, 16 / 64.f, 0, 32 / 64.f, 16 / 64.f},
        // Rotated: the 8 x 16 picture lies as 16 x 8 on the page.
        {"spark", 32, 0, 8, 16, 8, 16, 0, 0, true, 32 / 64.f, 0, 48 / 64.f, 8 / 64.f},
        // No "orig": untrimmed.
        {"gem_red", 8, 32, 8, 8, 8, 8, 0, 0, false, 8 / 64.f, 32 / 64.f, 16 / 64.f, 40 / 64.f},
    };
    auto atlas = parseShared();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AtlasRegion* r = atlas->findRegion(c.name);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->x, c.x);
        EXPECT_EQ(r->y, c.y);
        EXPECT_EQ(r->width, c.w);
        EXPECT_EQ(r->height, c.h);
        EXPECT_EQ(r->originalWidth, c.origW);
        EXPECT_EQ(r->originalHeight, c.origH);
        EXPECT_EQ(r->offsetX, c.offX);
        EXPECT_EQ(r->offsetY, c.offY);
        EXPECT_EQ(r->rotated, c.rotated);
        EXPECT_FLOAT_EQ(r->u, c.u);
        EXPECT_FLOAT_EQ(r->v, c.v);
        EXPECT_FLOAT_EQ(r->u2, c.u2);
        EXPECT_FLOAT_EQ(r->v2, c.v2);
    }
}

TEST(SkeletonAtlas, ReadsTheBoundsFormAndWindowsLineEnds) {
    std::string error;
    auto atlas =
        Atlas::parse("p.png\r\nsize: 10,10\r\nr\r\n  bounds: 1, 2, 3, 4\r\n  offsets: 1, 1, 5, 6\r\n", "", error);
    ASSERT_TRUE(atlas) << error;
    // "bounds" holds position then size, "offsets" the trim offset then the untrimmed size. A
    // carriage return left on the name line would make the region "r\r" and this lookup would
    // fail.
    const AtlasRegion* r = atlas->findRegion("r");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 1);
    EXPECT_EQ(r->height, 4);
    EXPECT_EQ(r->originalWidth, 5);
    EXPECT_EQ(r->offsetY, 1);
}

TEST(SkeletonAtlas, MalformedTextIsAnErrorNamingTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "no pages"},
        {"size: 4,4\n", "before the first page"},
        {"p.png\nsize: 4,4\nr\n  xy: 0, 0\n  size: 8, 8\n", "outside its page"},
        // 12 x 4 would fit; turned, it stands 12 high on a page 8 high.
        {"p.png\nsize: 16,8\nr\n  rotate: true\n  xy: 0, 0\n  size: 12, 4\n", "outside its page"},
        {"p.png\nsize: 4,4\nr\n  xy: a, 0\n  size: 1, 1\n", "line 4"},
        {"p.png\nsize: 4\n", "needs 2 numbers"},
        {"p.png\nr\n  xy: 0, 0\n  size: 1, 1\n", "has no size"},
        {"p.png\nsize: 4,4\nr\n  xy: 0, 0\n  size: 2, 2\n  orig: 1, 1\n", "larger than its untrimmed"},
        {"p.png\nsize: 4,4\nr\n  rotate: 45\n", "unsupported rotation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(Atlas::parse(c.text, "", error), nullptr);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(SkeletonAtlas, SkeletonsShareOneAtlasAndItsTexturesLoadOnceWhenDrawn) {
    auto& cache = SkeletonDataCache::getInstance();
    cache.clear();
    std::vector<std::string> loads;
    skeletonAssets::setTextureLoader([&](const std::string& path) {
        loads.push_back(path);
        return nullptr;
    });
    auto hero = cache.get(kDir + "hero.json", kDir + "shared.atlas");
    auto spark = cache.get(kDir + "spark.json", kDir + "shared.atlas");
    ASSERT_TRUE(hero && spark);
    EXPECT_EQ(hero->getAtlas(), spark->getAtlas());
    EXPECT_EQ(cache.get(kDir + "hero.json", kDir + "shared.atlas"), hero);
    EXPECT_TRUE(loads.empty()) << "loading data must not load pictures";
    const AtlasPage& page = *hero->getAtlas()->pages()[0];
    // Two calls, one load: the loader hands back null, so even an empty result is remembered and
    // not asked for again.
    page.texture();
    page.texture();
    EXPECT_EQ(loads, std::vector<std::string>{kDir + "shared.png"});
    // The loader captures the local "loads" by reference, so it must be gone before this function
    // ends.
    skeletonAssets::setTextureLoader(nullptr);
    cache.clear();
}
