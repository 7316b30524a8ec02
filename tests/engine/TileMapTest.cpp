// Tiled maps: size, layers and their tiles, object groups in file order with y turned upward, tilesets, and the
// files that are refused.
#include "engine/core/Log.h"
#include "engine/core/Missing.h"
#include "engine/scene/Director.h"
#include "engine/scene/TMXTiledMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace eng;

namespace {

// Loads a small tiled map from the test folder and checks the parsed result, from cell numbers to
// finished quads. Files come in through a reader callback and pictures through one that notes the
// path and returns null, so the quads are checked without textures. The shared Director is reset
// before and after each test, and each test builds its own maps. The last test feeds short XML
// strings instead, telling a refused map from one whose layer stays empty.
const std::string kData = std::string(QB_TEST_DATA) + "/tmx/";

// A file that cannot be opened gives an empty string, not an exception, so the missing files named
// below reach the loader as empty text.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TileMapTest : public ::testing::Test {
protected:
    void SetUp() override { Director::getInstance().reset(); }
    void TearDown() override { Director::getInstance().reset(); }

    // Reads from the test folder and records which pictures were asked for, giving none.
    TMXResources resources() {
        return {readFile, [this](const std::string& path) -> Texture2D* {
                    pictures.push_back(path);
                    return nullptr;
                }};
    }
    Ptr<TMXTiledMap> meadow() { return TMXTiledMap::create(kData + "meadow.tmx", resources()); }

    std::vector<std::string> pictures;
};

TEST_F(TileMapTest, SizeLayersAndTiles) {
    auto map = meadow();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->getContentSize(), Size(128, 96));
    EXPECT_EQ(map->getMapSize(), Size(4, 3));
    EXPECT_EQ(map->getTileSize(), Size(32, 32));
    EXPECT_EQ(map->getProperty("theme"), "meadow");
    EXPECT_EQ(map->getProperty("none"), "");

    ASSERT_EQ(map->getLayers().size(), 2u);
    TMXLayer* ground = map->getLayer("ground");
    TMXLayer* deco = map->getLayer("deco");
    ASSERT_TRUE(ground && deco);
    EXPECT_EQ(map->getChildren().at(0), ground);
    EXPECT_EQ(map->getChildren().at(1), deco);
    EXPECT_LT(ground->getLocalZOrder(), deco->getLocalZOrder());
    EXPECT_EQ(map->getLayer("missing"), nullptr);
    EXPECT_EQ(deco->getOpacity(), 128);

    struct Cell {
        TMXLayer* layer;
        int column, row;
        uint32_t gid;
    };
    // The last three expect 0 for different reasons: deco 1,1 is an empty cell, column 4 is past a
    // width of 4, and row -1 lies above the map. Deco 0,2 reads as plain 6 although it is stored
    // with a flip flag.
    for (Cell c : {Cell{ground, 0, 0, 1}, Cell{ground, 3, 0, 4}, Cell{ground, 1, 1, 6}, Cell{ground, 3, 2, 12},
                   Cell{deco, 3, 0, 13}, Cell{deco, 0, 2, 6}, Cell{deco, 1, 1, 0}, Cell{ground, 4, 0, 0},
                   Cell{ground, 0, -1, 0}})
        EXPECT_EQ(c.layer->getTileGIDAt(c.column, c.row), c.gid) << c.column << "," << c.row;
    EXPECT_EQ(deco->getTileGIDWithFlagsAt(0, 2), kTMXFlipHorizontal | 6);
    // With 3 rows of 32, row 0 starts at (3 - 1 - 0) * 32 = 64 and row 2 at 0.
    EXPECT_EQ(ground->getPositionAt(0, 0), Vec2(0, 64)) << "row 0 is the top row";
    EXPECT_EQ(ground->getPositionAt(3, 2), Vec2(96, 0));
}

TEST_F(TileMapTest, ObjectGroupsInFileOrderWithYUpward) {
    auto map = meadow();
    ASSERT_TRUE(map);
    ASSERT_EQ(map->getObjectGroups().size(), 2u);
    EXPECT_EQ(map->getObjectGroups()[0].name, "object");
    EXPECT_EQ(map->getObjectGroups()[1].name, "other");
    const TMXObjectGroup* group = map->getObjectGroup("object");
    ASSERT_TRUE(group);
    struct Expected {
        const char* name;
        const char* type;
        float x, y, width, height;
    };
    // The y values turn the file's downward y into the lower edge of the object: map height minus
    // y minus height. The tree at y 20 with height 10 becomes 96 - 20 - 10 = 66.
    const Expected expected[] = {
        {"", "", 16, 96 - 80, 0, 0},
        {"tree", "sway", 40, 96 - 20 - 10, 30, 10},
        {"sparkle", "", 100, 96 - 90, 0, 0},
        {"leaf", "fall", 0, 96, 0, 0},
    };
    ASSERT_EQ(group->objects.size(), std::size(expected));
    for (std::size_t i = 0; i < group->objects.size(); ++i) {
        const TMXObject& o = group->objects[i];
        const Expected& e = expected[i];
        EXPECT_EQ(o.name, e.name) << i;
        EXPECT_EQ(o.type, e.type) << i;
        EXPECT_EQ(Rect(o.x, o.y, o.width, o.height), Rect(e.x, e.y, e.width, e.height)) << i;
    }
    EXPECT_EQ(group->getObject("tree")->property("speed"), "2");
    EXPECT_EQ(group->getObject("tree")->property("none"), "");
    EXPECT_EQ(group->getObject("nothing"), nullptr);
    EXPECT_EQ(map->getObjectGroup("none"), nullptr);
}

TEST_F(TileMapTest, TilesetsGiveTileRectsPicturesAndQuads) {
    auto map = meadow();
    ASSERT_TRUE(map);
    const auto& sets = map->getMapInfo().tilesets;
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].columns, 4) << "from the image width, margin and spacing";
    // Gid 6 is index 5 in a set starting at 1, so column 1, row 1 of four columns. Margin 1 plus
    // one step of 32 + 2 gives 35 on both axes.
    EXPECT_EQ(sets[0].rectForGid(6), Rect(35, 35, 32, 32));
    EXPECT_EQ(sets[0].rectForGid(kTMXFlipVertical | 1), Rect(1, 1, 32, 32));
    EXPECT_EQ(sets[1].name, "trees");
    EXPECT_EQ(sets[1].rectForGid(14), Rect(64, 0, 64, 64));
    EXPECT_EQ(map->getMapInfo().tilesetForGid(12), &sets[0]);
    EXPECT_EQ(map->getMapInfo().tilesetForGid(13), &sets[1]);
    EXPECT_EQ(pictures, (std::vector<std::string>{kData + "ground.png", kData + "sets/trees.png"}));

    TMXLayer* deco = map->getLayer("deco");
    ASSERT_EQ(deco->quadsForTileset(0).size(), 1u);
    ASSERT_EQ(deco->quadsForTileset(1).size(), 1u);
    // The tree is twice the cell size and stands on its cell's lower-left corner, in the top row.
    const Quad& tree = deco->quadsForTileset(1)[0];
    // Column 3 of the top row starts at (3 * 32, 2 * 32) = (96, 64). Adding 64 each way puts the
    // top at 128, above the map's own height of 96.
    EXPECT_EQ(Vec2(tree.bl.pos), Vec2(96, 64));
    EXPECT_EQ(Vec2(tree.tr.pos), Vec2(160, 128));
    // The flipped tile shows its image mirrored: its left corners carry the right edge of the tile's picture.
    const Quad& flipped = deco->quadsForTileset(0)[0];
    // Gid 6 spans x 35 to 67 in a picture 138 wide, so the mirrored left corner takes 67 and the
    // right one 35.
    EXPECT_FLOAT_EQ(flipped.bl.uv.x, 67.f / 138);
    EXPECT_FLOAT_EQ(flipped.br.uv.x, 35.f / 138);
    EXPECT_FLOAT_EQ(flipped.tl.uv.y, 35.f / 104);
    EXPECT_EQ(flipped.bl.color.a, 128);

    // The arguments are gid, column, row: gid 0 clears the flipped tile at column 0, row 2, which
    // was this layer's only quad from the first tileset. The ground layer keeps its 4 * 3 = 12.
    deco->setTileGID(0, 0, 2);
    EXPECT_TRUE(deco->quadsForTileset(0).empty());
    EXPECT_EQ(map->getLayer("ground")->quadsForTileset(0).size(), 12u);
}

TEST_F(TileMapTest, RefusedFiles) {
    std::vector<std::string> errors;
    // The sink refers to the local error list, so it must be taken out again before this test
    // returns. Other levels are dropped, so a warning does not count as a failure.
    log::setSink([&](log::Level level, std::string_view m) {
        if (level == log::Level::Error)
            errors.emplace_back(m);
    });
    missing::clear();
    EXPECT_FALSE(TMXTiledMap::create(kData + "nowhere.tmx", resources()));
    auto seen = missing::all();
    EXPECT_NE(std::find(seen.begin(), seen.end(), kData + "nowhere.tmx"), seen.end());

    const std::string head = R"(<map orientation="orthogonal" width="2" height="1" tilewidth="8" tileheight="8">)";
    struct Case {
        const char* what;
        std::string xml;
        bool made;
    };
    // The first three give no map at all. The next two give a map with an error logged and an
    // empty layer: in the short one, even the single value that was supplied is not kept. The last
    // loads without errors.
    const Case cases[] = {
        {"not XML", "<map", false},
        {"isometric", R"(<map orientation="isometric" width="2" height="1" tilewidth="8" tileheight="8"/>)", false},
        {"missing tileset file", head + R"(<tileset firstgid="1" source="none.tsx"/></map>)", false},
        {"compressed layer",
         head + R"(<layer name="a"><data encoding="base64" compression="zlib">eJw=</data></layer></map>)", true},
        {"short layer", head + R"(<layer name="a"><data encoding="csv">1</data></layer></map>)", true},
        {"tile elements", head + R"(<layer name="a"><data><tile gid="3"/><tile/></data></layer></map>)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        errors.clear();
        Ptr<TMXTiledMap> map = TMXTiledMap::createWithXML(c.xml, kData, resources());
        EXPECT_EQ(static_cast<bool>(map), c.made);
        // Matched by the case's label, so renaming that case changes what is expected of it, both
        // for the error list and for the gid.
        bool clean = std::string(c.what) == "tile elements";
        EXPECT_EQ(errors.empty(), clean);
        if (map) {
            // A layer that cannot be read is there, empty.
            EXPECT_EQ(map->getLayer("a")->getTileGIDAt(0, 0), clean ? 3u : 0u);
        }
    }
    log::setSink(nullptr);
}

} // namespace
