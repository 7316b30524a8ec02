// The run-data records: built from a small hand-written table file, and from the compiled tables the game ships.

#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using zorm::RunDataManager;
using Bytes = std::vector<uint8_t>;

// Big-endian writers of the table file.
struct Writer {
    Bytes bytes;
    // Keeps the low 16 bits, high byte first: 258 becomes 01 02, and -1 becomes ff ff. Returning
    // the writer lets a whole row be written as one chain.
    Writer& i16(int v) {
        bytes.push_back(uint8_t((v >> 8) & 0xff));
        bytes.push_back(uint8_t(v & 0xff));
        return *this;
    }
    // Two 16-bit halves, the high one first, so 5 becomes 00 00 00 05.
    Writer& i32(int32_t v) { return i16(int16_t(uint32_t(v) >> 16)).i16(int16_t(v & 0xffff)); }
    // The byte length goes in front and no end mark follows, so "c" takes three bytes.
    Writer& str(const std::string& s) {
        i16(int(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
};

constexpr int kString = 0, kInt32 = 1, kPoint = 2;

// The tables have to be read before initDatas, which builds the records from them. Both objects
// are singletons, so each load changes what data() answers for the tests that follow.
void load(const Bytes& bytes) {
    zq::InputStream in(bytes.data(), uint32_t(bytes.size()));
    zq::EditorDataManager::getInstance().readGameData(in, "fixture");
    RunDataManager::getInstance().initDatas();
}

const RunDataManager& data() {
    return RunDataManager::getInstance();
}

// Types 0-52, all empty but these: 10 items (two rows, row 1 picks from row 0), 11 rewards (coins 5, booster 2 x3),
// 38 ad rewards (one row linking both rewards, the booster one marked one-hour), 39 daily awards 2, 3, 4, 52 race
// profiles with text weights.
Bytes fixture() {
    constexpr int kTypes = 53;
    Writer w;
    w.i16(kTypes);
    // These column kinds must agree with the cells written further down, in number and in order,
    // or the reader would take the bytes of one cell for another.
    auto columns = [](int type) -> std::vector<int> {
        switch (type) {
        case 10: return {kString, kPoint};
        case 11: return {kString, kInt32, kInt32};
        case 38: return {kInt32};
        case 39: return {kInt32};
        case 52: return {kString, kInt32, kString, kInt32};
        default: return {};
        }
    };
    for (int t = 0; t < kTypes; ++t) {
        // Each type's header is its name, here empty, then the number of columns, then two words
        // for each column, of which the first is its kind.
        w.str("");
        auto kinds = columns(t);
        w.i16(int(kinds.size()));
        for (int k : kinds)
            w.i16(k).i16(0);
    }
    // One more word stands between the headers and the rows. Without it the reads that follow
    // would be two bytes off.
    w.i16(0);
    for (int t = 0; t < kTypes; ++t) {
        switch (t) {
        case 10:
            w.i16(2);
            // A row is its link count, its links of four words each, its cell count and its cells.
            // This one has no links and two cells, the text and the point 3, -1.
            w.i16(0).i16(2).str("coins").i16(3).i16(-1);
            // One link: table 10, row 0, value 7 and a last word 0. It reads back as seven coins.
            w.i16(1).i16(10).i16(0).i16(7).i16(0).i16(2).str("pick").i16(-1).i16(-1);
            break;
        case 11:
            w.i16(2);
            w.i16(0).i16(3).str("c").i32(0).i32(5);
            w.i16(0).i16(3).str("b").i32(2).i32(3);
            break;
        case 38:
            w.i16(1);
            // Two links into table 11, to rows 0 and 1, then a single cell with the weight 4. The
            // last word of the second link is 1, the one-hour mark.
            w.i16(2).i16(11).i16(0).i16(1).i16(0).i16(11).i16(1).i16(1).i16(0).i16(1).i32(4);
            break;
        case 39:
            w.i16(3);
            for (int v : {2, 3, 4})
                w.i16(0).i16(1).i32(v);
            break;
        case 52:
            w.i16(2);
            // The first text holds the weights by column and the second the gains. Column 0 weighs
            // 0 here and 7 in the next row, column 1 weighs 5 here and 0 there.
            w.i16(0).i16(4).str("0,5").i32(50).str("1,3").i32(30);
            w.i16(0).i16(4).str("7,0").i32(60).str("2,4").i32(20);
            break;
        default: w.i16(0);
        }
    }
    return w.bytes;
}

TEST(RunData, RecordsOfAHandWrittenTableFile) {
    load(fixture());
    auto* items = data().getRunData<zorm::RDItemData>(RunDataManager::ITEM);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->getSize(), 2);
    EXPECT_EQ(items->getItemByType(0)->name, "coins");
    EXPECT_EQ(items->getItemByType(0)->flyAnim, (std::vector<int>{3, -1}));
    // Item links: the linked row is the kind, value1 the count.
    EXPECT_EQ(items->getItemByType(1)->rewards, (std::vector<RewardInfo>{{ItemType_Gold, 7}}));
    // Two rows give the kinds 0 and 1. An index past either end answers null.
    EXPECT_EQ(items->getItemByType(2), nullptr);
    EXPECT_EQ(items->getItemByType(-1), nullptr);

    auto* ads = data().getRunData<zorm::RDShowAdReward>(RunDataManager::SHOW_AD_REWARD);
    ASSERT_NE(ads, nullptr);
    auto ad = ads->getShowAdReward(0);
    EXPECT_EQ(ad.weight, 4);
    // The one-hour mark counts for boosters only.
    EXPECT_EQ(ad.rewards, (std::vector<RewardInfo>{{ItemType_Gold, 5, false}, {ItemType_Prop2, 3, true}}));
    // The table has one row. A row past the end gives an empty record by value, so there is no
    // null to check for.
    EXPECT_TRUE(ads->getShowAdReward(1).rewards.empty());

    auto* daily = data().getRunData<zorm::RDDailyEventAwardData>(RunDataManager::DAILY_EVENT_AWARD);
    ASSERT_NE(daily, nullptr);
    // The count adds up the awards from day 0 through n, so n = 1 gives 2 + 3 = 5. Outside the
    // table it is 0, and not the full sum of 9.
    struct Case {
        int n, sum;
    } sums[] = {{-1, 0}, {0, 2}, {1, 5}, {2, 9}, {3, 0}};
    for (auto c : sums)
        EXPECT_EQ(daily->getStarAwardCount(c.n), c.sum) << c.n;

    auto* race = data().getRunData<zorm::RDChapterAIData>(RunDataManager::CHAPTER_AI);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->get(0)->weights, (std::vector<int>{0, 5}));
    EXPECT_EQ(race->get(1)->gain, (std::vector<int>{2, 4}));
    // A fixed seed keeps the draws below the same from run to run.
    srand48(1);
    for (int i = 0; i < 50; ++i) {
        // Column 0: only the second row weighs; column 1: only the first.
        EXPECT_EQ(race->getTeamAIByWeight(0), race->get(1));
        EXPECT_EQ(race->getTeamAIByWeight(1), race->get(0));
    }
    // No weight at all in column 5: a uniform pick, never null.
    std::set<const zorm::ChapterAI*> picked;
    for (int i = 0; i < 50; ++i)
        picked.insert(race->getTeamAIByWeight(5));
    // Both rows must turn up. With even chances, 50 draws would miss one of them about once in 2
    // to the power of 49.
    EXPECT_EQ(picked.size(), 2u);

    // Absent tables give empty records, and the combos are always nine.
    auto* combos = data().getRunData<zorm::RDComboData>(RunDataManager::COMBO);
    ASSERT_NE(combos, nullptr);
    EXPECT_EQ(combos->getSize(), 9);
    EXPECT_EQ(combos->getComboByType(8)->kindA, -1);
    EXPECT_TRUE(combos->getComboByType(8)->flag);
    EXPECT_EQ(combos->getComboByType(9), nullptr);
    // The team table has no rows, so there is nothing to fall back on and the pick is null, though
    // the record object itself exists.
    EXPECT_EQ(data().getRunData<zorm::RDTeamAIData>(RunDataManager::TEAM_AI)->getTeamAIByWeight(), nullptr);
    auto* effects = data().getRunData<zorm::RDEffectData>(RunDataManager::EFFECT);
    // A lookup that finds nothing still gives an effect that can be read, with an empty animation
    // name.
    EXPECT_TRUE(effects->getNewEffectByType(3, 4).anim.empty());
}

TEST(RunData, AnIndexAnswersOnlyItsOwnRecordClass) {
    load(fixture());
    // The item index holds a different record class, so asking for the prop class gives null and
    // not a wrongly typed pointer.
    EXPECT_EQ(data().getRunData<zorm::RDPropData>(RunDataManager::ITEM), nullptr);
    EXPECT_EQ(data().getRunData<zorm::RDItemData>(static_cast<RunDataManager::Index>(2)), nullptr);
    EXPECT_NE(data().getRunData<zorm::RDEventMissionData>(RunDataManager::EVENT_MISSION), nullptr);
    // Asked as RDDelegate, an index only has to hold some record. The list passes over 0, 2 and 7.
    for (int index :
         {1, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30})
        EXPECT_NE(data().getRunData<zorm::RDDelegate>(static_cast<RunDataManager::Index>(index)), nullptr) << index;
}

TEST(RunData, ACutTableFileGivesRecordsOfWhatWasReadWhole) {
    auto bytes = fixture();
    // The cuts leave no bytes, the type count with half of the first name's length, half the file,
    // and the file without its last byte.
    for (std::size_t cut : {std::size_t(0), std::size_t(3), bytes.size() / 2, bytes.size() - 1}) {
        load(Bytes(bytes.begin(), bytes.begin() + long(cut)));
        auto* items = data().getRunData<zorm::RDItemData>(RunDataManager::ITEM);
        ASSERT_NE(items, nullptr);
        // How many rows come through depends on the cut, so only the upper limit of two is fixed.
        // The record itself must exist even for an empty file.
        EXPECT_LE(items->getSize(), 2);
        EXPECT_EQ(data().getRunData<zorm::RDComboData>(RunDataManager::COMBO)->getSize(), 9);
    }
}

// The shipped tables make a working economy: what the shops, chests, videos and random picks rely on.
TEST(RunData, TheCompiledTablesHoldTheEconomy) {
    zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
    // Stops the test when the shipped tables did not build, as the checks below follow pointers
    // without testing each one.
    ASSERT_TRUE(RunDataManager::getInstance().initDatas());

    auto* items = data().getRunData<zorm::RDItemData>(RunDataManager::ITEM);
    ASSERT_EQ(items->getSize(), 54);
    EXPECT_EQ(items->getItemByType(0)->name, "coins");
    // Kinds 50 to 52 stand for a random pick, and their own rewards are the choices. A choice of
    // the same sort would need a second draw.
    for (int kind = 50; kind <= 52; ++kind) {
        const auto& picks = items->getItemByType(kind)->rewards;
        ASSERT_FALSE(picks.empty()) << kind;
        for (const auto& r : picks) {
            EXPECT_GT(r.num, 0);
            EXPECT_FALSE(r.item >= 50 && r.item <= 52) << "a pick must not pick again";
        }
    }

    auto* props = data().getRunData<zorm::RDPropData>(RunDataManager::PROP);
    ASSERT_EQ(props->getSize(), 9);
    for (int kind = 0; kind < 9; ++kind) {
        const auto* p = props->getPropByType(kind);
        EXPECT_GT(p->smallPrice, 0);
        // Compares the price of one piece without dividing, which would round. Say 3 cost 90 and
        // 10 cost 250: 250 * 3 = 750 is below 90 * 10 = 900.
        EXPECT_LT(p->bigPrice * p->smallCount, p->smallPrice * p->bigCount) << "the big pack is cheaper a piece";
        EXPECT_NE(items->getItemByType(p->itemType), nullptr);
    }

    auto* stars = data().getRunData<zorm::RDStarAwardData>(RunDataManager::STAR_AWARD);
    ASSERT_FALSE(stars->awards().empty());
    for (int chest = 0; chest < int(stars->awards().size()); ++chest) {
        EXPECT_FALSE(stars->awards()[std::size_t(chest)].empty());
        // Chest 0 has none before it. From then on the stars needed must rise strictly, so no two
        // chests open at the same count.
        if (chest > 0) {
            EXPECT_GT(stars->getNeedStarCount(chest), stars->getNeedStarCount(chest - 1));
        }
    }

    auto* ads = data().getRunData<zorm::RDShowAdReward>(RunDataManager::SHOW_AD_REWARD);
    int weights = 0;
    for (const auto& ad : ads->rows()) {
        weights += ad.weight;
        EXPECT_FALSE(ad.rewards.empty());
    }
    // A total of 0 would leave the weighted draw without a row to choose.
    EXPECT_GE(weights, 1);

    auto* shop = data().getRunData<zorm::RDTestShopData>(RunDataManager::TEST_SHOP);
    ASSERT_GT(shop->getSize(), 0);
    EXPECT_GT(shop->getPayId(0), 0);
    EXPECT_FALSE(shop->getGiftItem(0).empty());
    // One past the last row gives an empty title.
    EXPECT_EQ(shop->getTitleName(shop->getSize()), "");

    EXPECT_FALSE(
        data().getRunData<zorm::RDGeneralData>(RunDataManager::GENERAL)->getGeneralData().swapBackSound.empty());
    EXPECT_NE(data().getRunData<zorm::RDChapterAIData>(RunDataManager::CHAPTER_AI)->getTeamAIByWeight(0), nullptr);
    EXPECT_NE(data().getRunData<zorm::RDTeamAIData>(RunDataManager::TEAM_AI)->getTeamAIByWeight(), nullptr);
}

// Piece rows are found by their kind, wherever they stand in the table: the first row is kind 1, not kind 0, and
// the butterflies' rows lie far below their kind numbers.
TEST(RunData, ThePieceRowsAreFoundByTheirKind) {
    zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
    ASSERT_TRUE(RunDataManager::getInstance().initDatas());
    auto* elements = data().getRunData<zorm::RDElementData>(RunDataManager::ELEMENT);
    ASSERT_NE(elements, nullptr);
    const std::pair<int, const char*> rows[] = {{1, "strawberry"},
                                                {6, "grapes"},
                                                {70, "strawberry_bomb"},
                                                {420, "strawberry_butterfly"},
                                                {425, "grapes_butterfly"}};
    for (auto [kind, name] : rows) {
        const zorm::Element* e = elements->getElementByType(kind);
        ASSERT_NE(e, nullptr) << kind;
        EXPECT_EQ(e->name, name) << kind;
        // The kind is held in value3, so this shows that the row was found by that column and not
        // by its place.
        EXPECT_EQ(e->value3, kind);
    }
    // No row has kind 0. A lookup by position would return the first row here, the strawberry.
    EXPECT_EQ(elements->getElementByType(0), nullptr);
    EXPECT_EQ(elements->getElementByType(999), nullptr);
}

} // namespace
