/*
 * Feeds hand-built byte arrays, whole, cut short or damaged, to the readers of the editor's binary
 * data and checks what they keep. InputStream is tested on its own first, since the managers parse
 * from it. The later tests write bytes to a scratch file with put(), or hand a manager an
 * InputStream over memory, then query the manager through its getters. The managers are reached
 * through getInstance() and keep their contents between calls, so a getter answers for the latest
 * load. Expected values are tied to the byte constants at the top, so changing a constant means
 * changing the offsets and expectations too.
 */
#include "FrameworkFixture.h"

#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "Classes/zormCore/component/particle/ParticleDataManager.h"
#include "engine/core/MainQueue.h"

using qbtest::Bytes;
using qbtest::cat;
using qbtest::text;
using zq::EditorDataManager;
using zq::InputStream;

namespace {

// A "gamedata.bin" written by hand from the format: two types, the first with one column of each stored kind and
// one of an unknown kind (7, which reads no bytes).
const Bytes kGameData = cat({
    {0x00, 0x02}, // two types
    {0x00, 0x04},
    text("item"),
    {0x00, 0x05},             // "item", five columns:
    {0x00, 0x00, 0x00, 0x00}, //   string
    {0x00, 0x01, 0x00, 0x09}, //   int32 (the second int16 is ignored)
    {0x00, 0x04, 0x00, 0x00}, //   int16
    {0x00, 0x02, 0x00, 0x00}, //   point
    {0x00, 0x07, 0x00, 0x00}, //   unknown kind
    {0x00, 0x03},
    text("cfg"),
    {0x00, 0x01},                                     // "cfg", one column:
    {0x00, 0x00, 0x00, 0x00},                         //   string
    {0x12, 0x34},                                     // ignored
    {0x00, 0x02},                                     // item: two rows
    {0x00, 0x01},                                     //   row 0: one link
    {0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0xff, 0xff}, //     to cfg row 0, values 5 and -1
    {0x00, 0x05},                                     //     five cells
    {0x00, 0x03},
    text("abc"),              //     "abc"
    {0x00, 0x00, 0x00, 0x07}, //     7
    {0x00, 0x07},             //     7 as int16: the same pool id
    {0x00, 0x0a, 0xff, 0xfe}, //     (10, -2)
    {0x00, 0x00},             //   row 1: no links
    {0x00, 0x05},             //     five cells
    {0x00, 0x03},
    text("abc"),              //     "abc" again
    {0xff, 0xff, 0xff, 0xff}, //     -1
    {0x01, 0x2c},             //     300
    {0x00, 0x0a, 0xff, 0xfe}, //     (10, -2) again
    {0x00, 0x01},             // cfg: one row
    {0x00, 0x00},
    {0x00, 0x01},
    {0x00, 0x00}, //   no links, one cell, ""
});
// Byte offsets into kGameData, counted by hand. The type count (2), the "item" header (2+4+2+20)
// and the "cfg" header (2+3+2+4) make 41, and the ignored int16 brings it to 43. Row 0 then starts
// after a two-byte row count and takes 27 bytes, ending at 72, and row 1 takes 19, ending at 91.
// Any edit to the table above must be carried over here, because the truncation cases and the
// patched cell count depend on these positions.
constexpr std::size_t kHeadersEnd = 41, kTypeBodiesStart = 43, kItemRow0End = 72, kItemRow1End = 91;

// A big-endian count of 3, then one byte pair per variable, index first and scope second: variable
// 0 has scope 1, variable 1 has scope 2 and variable 2 has scope 0.
const Bytes kQuestVar = {0x00, 0x03, 0x00, 0x01, 0x01, 0x02, 0x02, 0x00};

// The unit holds an int16 (5), a length-prefixed name ("fx") and sixteen int16 values counting
// from 1 to 16, so values[15] being 16 shows that the skipped block and the name were stepped over
// by exactly the right number of bytes.
const Bytes kFlyer = cat({
    {0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03}, // one skipped block of one triple
    {0x00, 0x01, 0x00, 0x01},                                     // one group of one unit
    {0x00, 0x05},
    {0x00, 0x02},
    text("fx"),
    {0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00, 0x07, 0x00, 0x08},
    {0x00, 0x09, 0x00, 0x0a, 0x00, 0x0b, 0x00, 0x0c, 0x00, 0x0d, 0x00, 0x0e, 0x00, 0x0f, 0x00, 0x10},
});

// Each animation class is four bytes followed by a length-prefixed name. The two entries differ in
// the first of those bytes, 1 against 0, and that is what marks "a.x" as flagged and "b" as not.
const Bytes kSceneConfig = cat({
    {0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04}, // four leading values
    {0x00, 0x02},                                     // two animation classes
    {0x01, 0x00, 0x00, 0x00},
    {0x00, 0x03},
    text("a.x"), //   flagged
    {0x00, 0x01, 0x02, 0x03},
    {0x00, 0x01},
    text("b"),    //   not flagged
    {0x00, 0x01}, // one scene
    {0x00, 0x02},
    text("s1"),
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
    {0x00, 0x02}, // two images
    {0x00, 0x03},
    text("g.p"),
    {0x01}, //   additive
    {0x00, 0x01},
    text("h"),
    {0x00}, //   not additive
});

class EditorDataTest : public qbtest::ScratchTest {
protected:
    // Hands out the shared manager, not a fresh one per test, so each test has to load its own
    // data before it checks anything.
    EditorDataManager& data() { return EditorDataManager::getInstance(); }
};

} // namespace

TEST(InputStream, ReadsTheEditorConventions) {
    const Bytes bytes = {0x02, 0x00, 0x00, 0x00, 0x96,                   // decimal 150 / 10^2
                         0x00, 0x00, 0x00, 0x00, 0x05,                   // decimal 5 / 10^0
                         0x02, 0x01,                                     // booleans: 2 is false, 1 true
                         0x01, 0x02,                                     // little-endian int16 0x0201
                         0xff, 0xfe,                                     // big-endian int16 -2
                         0x00, 0x02, 0x00, 0x01, 0xff, 0xff,             // int16 array {1, -1}
                         0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x07, // two-level int32 array {{7}}
                         0x00, 0x02, 0xc3, 0xa9};                        // "é" in UTF-8
    // Every read below moves the same cursor, so the expectations must stay in the order of the
    // bytes above; dropping or swapping one shifts all that follow.
    InputStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_FLOAT_EQ(in.ReadJFloat(), 1.5f);
    EXPECT_FLOAT_EQ(in.ReadJFloat(), 5.f);
    EXPECT_FALSE(in.ReadBool());
    EXPECT_TRUE(in.ReadBool());
    EXPECT_EQ(in.ReadInt16(), 0x0201);
    EXPECT_EQ(in.ReadJInt16(), -2);
    EXPECT_EQ(in.ReadArray1Int16(), (std::vector<int16_t>{1, -1}));
    EXPECT_EQ(in.ReadArray2Int32(), (std::vector<std::vector<int32_t>>{{7}}));
    EXPECT_EQ(in.ReadStringUTF8(), "\xc3\xa9");
    // Using up the last byte does not count as ending: remaining() is already 0 here, but ended()
    // turns true only once a read asks for more than is left.
    EXPECT_FALSE(in.ended());
    EXPECT_EQ(in.remaining(), 0u);

    // Past the end: zeros, empties, and the stream says so; reset starts again.
    EXPECT_EQ(in.ReadJInt32(), 0);
    EXPECT_EQ(in.ReadStringUTF8(), "");
    EXPECT_TRUE(in.ended());
    in.reset();
    EXPECT_FALSE(in.ended());
    EXPECT_FLOAT_EQ(in.ReadJFloat(), 1.5f);
}

TEST(InputStream, CountsThatCannotBeRightEndTheStream) {
    struct Case {
        Bytes bytes;
        const char* what;
    };
    // The first two bytes are the big-endian count under test. 0x7fff claims 32767 characters
    // where two follow, and 0x0003 claims three int16 values, six bytes, where only two are left.
    const Case cases[] = {
        {{0xff, 0xff, 'a'}, "negative string length"},
        {{0x7f, 0xff, 'a', 'b'}, "string longer than the file"},
        {{0x80, 0x00}, "negative array count"},
        {{0x00, 0x03, 0x00, 0x01}, "array longer than the file"},
        {{0x00}, "half an int16"},
    };
    for (const auto& c : cases) {
        InputStream in(c.bytes.data(), static_cast<uint32_t>(c.bytes.size()));
        // An 'a' in the third byte marks the string cases; the rest are read as int16 arrays. The
        // size check comes first because two of the cases are shorter than three bytes.
        if (c.bytes.size() > 2 && c.bytes[2] == 'a')
            EXPECT_EQ(in.ReadStringUTF8(), "") << c.what;
        else
            EXPECT_TRUE(in.ReadArray1Int16().empty()) << c.what;
        EXPECT_TRUE(in.ended()) << c.what;
        // A bad count also discards the bytes behind it, so a caller cannot go on to parse the
        // leftovers as if they were the next field.
        EXPECT_EQ(in.remaining(), 0u) << c.what;
    }
    InputStream missing(std::string("/no/such/file.bin"));
    EXPECT_TRUE(missing.invalid());
}

TEST_F(EditorDataTest, ReadsTablesPoolsAndLinks) {
    data().initGameDataWithFile(put("gamedata.bin", kGameData));
    EXPECT_FALSE(loggedError());
    ASSERT_EQ(data().getTypeCount(), 2);
    EXPECT_EQ(data().getType(0)->name, "item");
    EXPECT_EQ(data().getType(0)->kinds, (std::vector<int32_t>{0, 1, 4, 2, 7}));
    EXPECT_EQ(data().getDataCountByType(0), 2);
    // A type index that is out of range, above or below, counts as zero rows or columns, so a loop
    // over the result simply does nothing.
    EXPECT_EQ(data().getDataCountByType(5), 0);
    EXPECT_EQ(data().getElementCountByType(0), 5);
    EXPECT_EQ(data().getElementCountByType(-1), 0);

    EXPECT_EQ(data().getString(0, 0, 0), "abc");
    EXPECT_EQ(data().getValue<int>(0, 0, 1), 7);
    EXPECT_EQ(data().getValue<int>(0, 0, 2), 7);
    EXPECT_EQ(data().getValue<int>(0, 1, 1), -1);
    EXPECT_EQ(data().getValue<int>(0, 1, 2), 300);
    EXPECT_EQ(data().getVector<int>(0, 1, 3), (std::vector<int>{10, -2}));
    EXPECT_EQ(data().getString(1, 0, 0), "");
    // Equal values share one pool id; integers of kinds 1 and 4 share one pool.
    EXPECT_EQ(data().getCellId(0, 0, 0), data().getCellId(0, 1, 0));
    EXPECT_EQ(data().getCellId(0, 0, 1), data().getCellId(0, 0, 2));
    EXPECT_NE(data().getCellId(0, 0, 1), data().getCellId(0, 1, 2));
    EXPECT_EQ(data().getCellId(0, 0, 3), data().getCellId(0, 1, 3));
    // The unknown kind stores nothing in a pool, yet its cell id is 0, not -1. An id of 0 alone
    // therefore does not prove that a value exists; the column's kind has to be checked as well,
    // as getData does by returning monostate.
    EXPECT_EQ(data().getCellId(0, 0, 4), 0);
    EXPECT_EQ(data().getCellId(1, 0, 0), 1); // the second distinct string
    EXPECT_EQ(data().getCellId(0, 0, 5), -1);

    // Wrong kind or out of range: the neutral answers.
    EXPECT_EQ(data().getValue<int>(0, 0, 0), 0);
    EXPECT_EQ(data().getString(0, 0, 1), "");
    EXPECT_TRUE(data().getVector<int>(0, 0, 0).empty());
    EXPECT_EQ(data().getValue<int>(0, 2, 1), 0);
    EXPECT_FALSE(data().rangeCheck(0, 0, 5));
    EXPECT_TRUE(data().rangeCheck(0, 1, 4));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(data().getData(0, 0, 4)));
    EXPECT_EQ(*std::get<const std::string*>(data().getData(0, 1, 0)), "abc");
    EXPECT_EQ(std::get<int32_t>(data().getData(0, 1, 2)), 300);

    EXPECT_EQ(data().getLinkDataCount(0, 0), 1);
    EXPECT_EQ(data().getLinkDataCount(0, 1), 0);
    // Here -1 means there is no such row, while 0 means the row exists and has no links.
    EXPECT_EQ(data().getLinkDataCount(0, 2), -1);
    EXPECT_EQ(data().getLinkDataType(0, 0, 0), 1);
    EXPECT_EQ(data().getLinkDataIndex(0, 0, 0), 0);
    EXPECT_EQ(data().getLinkDataValue1(0, 0, 0), 5);
    EXPECT_EQ(data().getLinkDataValue2(0, 0, 0), -1);
    EXPECT_EQ(data().getLinkDataType(0, 9, 0), -1);
}

TEST_F(EditorDataTest, ACutTableKeepsTheRowsReadWhole) {
    // The first length bytes of kGameData are loaded, and the other fields are the counts of types
    // and rows that must survive.
    struct Case {
        std::size_t length;
        int types, itemRows, cfgRows;
    };
    // The cuts come in pairs around each boundary. With 40 bytes the "cfg" header lacks its last
    // byte and only "item" counts, while 41 bytes give both types. In the same way 71 bytes keep
    // no row and 72 keep row 0, since a row counts only when its last cell is complete.
    const Case cases[] = {
        {0, 0, 0, 0},
        {1, 0, 0, 0},
        {kHeadersEnd - 1, 1, 0, 0},
        {kHeadersEnd, 2, 0, 0},
        {kTypeBodiesStart, 2, 0, 0},
        {kItemRow0End - 1, 2, 0, 0},
        {kItemRow0End, 2, 1, 0},
        {kItemRow1End - 1, 2, 1, 0},
        {kItemRow1End, 2, 2, 0},
        {kGameData.size() - 1, 2, 2, 0},
        {kGameData.size(), 2, 2, 1},
    };
    for (const auto& c : cases) {
        // Logged errors pile up over the test, so without this the message from a shorter cut
        // would make the complete table, the last case, look like a failure.
        errors_.clear();
        Bytes cut(kGameData.begin(), kGameData.begin() + static_cast<long>(c.length));
        data().initGameDataWithFile(put("cut.bin", cut));
        EXPECT_EQ(data().getTypeCount(), c.types) << c.length;
        EXPECT_EQ(data().getDataCountByType(0), c.itemRows) << c.length;
        EXPECT_EQ(data().getDataCountByType(1), c.cfgRows) << c.length;
        EXPECT_EQ(loggedError(), c.length < kGameData.size()) << c.length;
    }
    // Every other cut as well: a log line, and never more than the whole file holds.
    for (std::size_t length = 0; length < kGameData.size(); ++length) {
        errors_.clear();
        data().initGameDataWithFile(put("cut.bin", Bytes(kGameData.begin(), kGameData.begin() + long(length))));
        EXPECT_TRUE(loggedError()) << length;
        EXPECT_LE(data().getDataCountByType(0), 2);
    }
    errors_.clear();
    data().initGameDataWithFile(dir_ + "missing.bin");
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], "LoadFile :" + dir_ + "missing.bin Failed!");
}

TEST_F(EditorDataTest, DamagedTablesNeitherCrashNorAllocateWithoutEnd) {
    // A header of 32767 columns of an unknown kind and rows of no bytes would ask for a billion cells.
    Bytes header = {0x00, 0x01, 0x00, 0x00, 0x7f, 0xff};
    auto add = [&](std::initializer_list<uint8_t> bytes) { header.insert(header.end(), bytes); };
    for (int c = 0; c < 0x7fff; ++c)
        add({0x00, 0x07, 0x00, 0x00});
    // The ignored int16 that follows the headers, then the row count of 32767.
    add({0x00, 0x00, 0x7f, 0xff});
    for (int r = 0; r < 0x7fff; ++r)
        add({0x00, 0x00, 0x7f, 0xff});
    data().initGameDataWithFile(put("wide.bin", header));
    EXPECT_TRUE(loggedError());
    // Fewer than 100 rows of 32767 cells keeps the total under about 3.3 million.
    EXPECT_LT(data().getDataCountByType(0), 100);

    // A row whose cell count is not its type's column count is damage.
    Bytes wrongCells = kGameData;
    // Offset 56 is the low byte of row 0's cell count: past the row count (2), the link count (2),
    // the single link (8) and the count's high byte (1). The row then declares 4 cells for a type
    // with 5 columns.
    wrongCells[kTypeBodiesStart + 2 + 2 + 8 + 1] = 0x04;
    errors_.clear();
    data().initGameDataWithFile(put("cells.bin", wrongCells));
    EXPECT_TRUE(loggedError());
    EXPECT_EQ(data().getDataCountByType(0), 0);

    for (uint32_t seed = 0; seed < 300; ++seed) {
        auto bytes = qbtest::scrambled(kGameData, seed);
        InputStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
        data().readGameData(in, "scrambled");
        // The largest count a signed int16 can hold, so this stays true whatever the scrambling
        // did to the header.
        EXPECT_LE(data().getTypeCount(), 0x7fff);
    }
}

TEST_F(EditorDataTest, SystemVariablesScopesAndListeners) {
    data().initSystemVariatesAndQuestVarWithFile(put("questvar.bin", kQuestVar));
    EXPECT_FALSE(loggedError());
    ASSERT_EQ(data().getSystemVariateCount(), 3);
    EXPECT_EQ(data().getSystemVariateScope(1), 2);
    EXPECT_EQ(data().getSystemVariateValue(3), -1);

    std::vector<std::string> calls;
    auto listen = [&](int i, EditorDataManager::ListenerCall call, const char* name) {
        // The index and name are captured by value because they are parameters of listen and are
        // gone by the time the listener runs. The call list and the fixture are captured by
        // reference and must outlive the registration.
        data().setSystemVariateListener(i, call, [&, i, name](int16_t old, int32_t v) {
            calls.push_back(std::string(name) + " " + std::to_string(old) + "->" + std::to_string(v) + " stored " +
                            std::to_string(data().getSystemVariateValue(i)));
        });
    };
    listen(0, EditorDataManager::ListenerCall::BeforeStore, "before");
    listen(1, EditorDataManager::ListenerCall::AfterStore, "after");
    listen(2, EditorDataManager::ListenerCall::NextFrame, "later");
    // Empties the queue beforehand, so that the drain further down runs only what this test has
    // posted.
    eng::mainQueue::drain();
    data().setSystemVariateValue(0, 4);
    data().setSystemVariateValue(1, 5);
    data().setSystemVariateValue(2, 6);
    // The stored value tells the two moments apart: the first listener still sees the old 0, the
    // second already sees the new 5. The third has not run, although its variable was set, because
    // it waits in the main queue.
    EXPECT_EQ(calls, (std::vector<std::string>{"before 0->4 stored 0", "after 0->5 stored 5"}));
    eng::mainQueue::drain();
    EXPECT_EQ(calls.back(), "later 0->6 stored 6");
    calls.clear();
    data().changeSystemVariateValue(1, 2); // no listener call
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(data().getSystemVariateValue(1), 7);
    data().resetLocalLSystemVariates(); // only variable 1 has a scope above 1
    EXPECT_EQ(data().getSystemVariateValue(0), 4);
    EXPECT_EQ(data().getSystemVariateValue(1), 0);
    data().clearAllSystemVariates();
    EXPECT_EQ(data().getSystemVariateValue(0), 0);
    // The listeners refer to local variables of this test, while the manager lives on, so none may
    // stay registered when the test returns.
    for (int i = 0; i < 3; ++i)
        data().setSystemVariateListener(i, EditorDataManager::ListenerCall::AfterStore, nullptr);

    // A declared count of zero is a valid file, and it also replaces the three variables loaded
    // before it.
    data().initSystemVariatesAndQuestVarWithFile(put("none.bin", {0x00, 0x00}));
    EXPECT_EQ(data().getSystemVariateCount(), 0);
    EXPECT_FALSE(loggedError());
    for (std::size_t length = 1; length < kQuestVar.size(); ++length) {
        errors_.clear();
        data().initSystemVariatesAndQuestVarWithFile(
            put("cut.bin", Bytes(kQuestVar.begin(), kQuestVar.begin() + long(length))));
        EXPECT_TRUE(loggedError()) << length;
    }
    // One variable is declared, so 0 is the only valid index, but the pair names index 5.
    Bytes badIndex = {0x00, 0x01, 0x05, 0x01};
    errors_.clear();
    data().initSystemVariatesAndQuestVarWithFile(put("bad.bin", badIndex));
    EXPECT_TRUE(loggedError());
}

TEST_F(EditorDataTest, ParticleListAndSceneConfig) {
    auto& particles = zq::ParticleDataManager::getInstance();
    particles.initWithFile(put("flyer.bin", kFlyer));
    ASSERT_EQ(particles.getGroups().size(), 1u);
    ASSERT_EQ(particles.getGroups()[0].size(), 1u);
    EXPECT_EQ(particles.getGroups()[0][0].first, 5);
    EXPECT_EQ(particles.getGroups()[0][0].name, "fx");
    EXPECT_EQ(particles.getGroups()[0][0].values[15], 16);
    // Two zero counts, for skipped blocks and for groups. The load succeeds and drops the group
    // read from the previous file.
    particles.initWithFile(put("empty.bin", {0x00, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(particles.getGroups().empty());

    auto& scene = zq::SceneCommonDataManager::getInstance();
    scene.initWithFile(put("scene.config", kSceneConfig));
    EXPECT_EQ(scene.getAniFileNameByClassID(0), "a.x");
    EXPECT_EQ(scene.getAniFileNameByClassID(1), "b");
    EXPECT_EQ(scene.getAniFileNameByClassID(-1), "__cantFind__");
    EXPECT_EQ(scene.getAniFileNameByClassID(2), "__cantFind__");
    EXPECT_EQ(scene.getClassIDByAniFileName("b"), 1);
    EXPECT_EQ(scene.getClassIDByAniFileName("c"), -1);
    EXPECT_EQ(scene.getFlaggedClassID(0), 0);
    EXPECT_EQ(scene.getFlaggedClassID(1), -1);
    EXPECT_EQ(scene.getSceneFileNameBySceneID(0), "s1");
    EXPECT_EQ(scene.getSceneFileNameBySceneID(1), "");
    // The file stores the bare name "g.p", but the lookup takes the full path with the "vfs/"
    // prefix, the same form that getClipAnimationTextureFullPath returns.
    EXPECT_TRUE(scene.isImageNeedBlendAdditive("vfs/g.p"));
    EXPECT_FALSE(scene.isImageNeedBlendAdditive("vfs/h"));
    EXPECT_EQ(scene.getClipAnimationTextureFullPath("h"), "vfs/h");
    EXPECT_EQ(scene.getImageMaskByName("h"), -1);
    EXPECT_FALSE(loggedError());

    // Both report nothing, whatever the damage, and keep what came whole before it.
    for (std::size_t length = 0; length < kSceneConfig.size(); ++length) {
        Bytes cut(kSceneConfig.begin(), kSceneConfig.begin() + long(length));
        InputStream in(cut.data(), static_cast<uint32_t>(cut.size()));
        scene.read(in);
        EXPECT_LE(scene.getClassCount(), 2);
        EXPECT_LE(scene.getSceneCount(), 1);
    }
    for (std::size_t length = 0; length < kFlyer.size(); ++length) {
        Bytes cut(kFlyer.begin(), kFlyer.begin() + long(length));
        InputStream in(cut.data(), static_cast<uint32_t>(cut.size()));
        particles.read(in);
        // The only unit ends on the file's last byte, so every cut leaves it incomplete, and
        // neither it nor an empty group around it may show up.
        EXPECT_TRUE(particles.getGroups().empty()) << length;
    }
    for (uint32_t seed = 0; seed < 200; ++seed) {
        auto a = qbtest::scrambled(kSceneConfig, seed), b = qbtest::scrambled(kFlyer, seed);
        InputStream sa(a.data(), uint32_t(a.size())), sb(b.data(), uint32_t(b.size()));
        scene.read(sa);
        particles.read(sb);
    }
    // Covers the cut and scrambled reads above as well: unlike the game data and the system
    // variables, these two formats stay silent on damage.
    EXPECT_FALSE(loggedError());
}
