// Reward flights over a real form: how many icons fly, that they land on their target, and the order in which
// their callbacks run, also when the icon's animation is missing. Merging of reward lists.

#include "UITestSupport.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/RewardCell.h"
#include "Classes/common/TitleNode.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"

#include <string>
#include <vector>

namespace {

using zorm::CommonTools;

// A kind that no item row describes, so it has no icon whatever tables are loaded.
constexpr auto kNoIconKind = static_cast<ItemType>(99);

// Runs the "cover" form and uses two of its elements as the ends of a flight, "bt1" as source and
// "or11" as target. Flights put their icons directly on the form, where the tests find them again
// by z-order.
class FlightTest : public qbtest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        ui.runWithFormByName("cover", 0);
        form = ui.getFormByName("cover");
        from = form->getChildByName("bt1");
        to = form->getChildByName("or11");
        tick();
    }
    // Icons still in flight on the form.
    std::vector<eng::Node*> flying() const {
        // Built anew from the form's children on every call, so an icon that has left the form is
        // no longer listed. Another direct child with the same z-order would be counted as an
        // icon.
        std::vector<eng::Node*> out;
        for (eng::Node* child : form->getChildren()) {
            if (child->getLocalZOrder() == CommonTools::kFlightZ)
                out.push_back(child);
        }
        return out;
    }

    zq::UIManager& ui = zq::UIManager::getInstance();
    CommonTools& tools = CommonTools::getInstance();
    zq::UIBase* form = nullptr;
    zq::UIBase* from = nullptr;
    zq::UIBase* to = nullptr;
    // Callback names in the order they ran; a test with several cases has to clear it between
    // them.
    std::vector<std::string> log;
};

TEST_F(FlightTest, StreamRunsEachForEveryIconAndTheOthersOnce) {
    struct Case {
        RewardInfo reward;
        bool single;
        int icons;
    };
    // The icon count follows the amount but stops at ten: 3 gold fly as 3 icons, 25 as 10. The
    // single flag brings 25 down to 1, and an amount of 0 starts no flight.
    const Case cases[] = {
        {{ItemType_Gold, 25}, false, 10},
        {{ItemType_Gold, 25}, true, 1},
        {{ItemType_Gold, 3}, false, 3},
        // No icon: invisible stand-ins fly in its place.
        {{kNoIconKind, 2}, false, 2},
        {{ItemType_Gold, 0}, false, 0},
    };
    // Converted to the form's own coordinates, because the icons are children of the form and
    // their getPosition() is relative to it.
    const eng::Vec2 target = CommonTools::positionIn(form, to);
    for (const Case& c : cases) {
        log.clear();
        std::vector<eng::Vec2> landed;
        tools.flyItem(
            c.reward, form, "bt1", "or11", [&] { log.push_back("first"); }, [&] { log.push_back("last"); },
            [&] {
                // Runs while icon 0 is still on the form, so flying() lists it first and
                // landed.front() is its landing point. The later entries are icons still on their
                // way, which is why only the front is compared with the target.
                log.push_back("arrived");
                for (eng::Node* icon : flying())
                    landed.push_back(icon->getPosition());
            },
            {}, c.single, [&] { log.push_back("each"); });
        // Checked before any tick: the icons are all created inside the flyItem call.
        EXPECT_EQ(static_cast<int>(flying().size()), c.icons);
        // Long enough for the longest stream, ten icons; the check for an empty form below relies
        // on it.
        tick(120);
        std::vector<std::string> expected;
        // With no icons, expected stays empty: not even "last" may run.
        if (c.icons > 0) {
            // Icon 0 lands (arrived) and leaves (first, each); the others follow, the last one closing.
            expected = {"arrived", "first"};
            // For 3 icons the whole log reads arrived, first, each, each, each, last.
            expected.insert(expected.end(), static_cast<size_t>(c.icons), "each");
            expected.push_back("last");
            ASSERT_FALSE(landed.empty());
            EXPECT_NEAR(landed.front().x, target.x, 0.5f);
            EXPECT_NEAR(landed.front().y, target.y, 0.5f);
        }
        EXPECT_EQ(log, expected) << "item " << c.reward.item << " x" << c.reward.num;
        EXPECT_TRUE(flying().empty());
    }
}

TEST_F(FlightTest, SingleIconAndCarrierRunTheirDoneWithoutAnIcon) {
    int done = 0;
    // This overload sends one icon whatever the amount, here 3.
    tools.flyItem(kNoIconKind, 3, form, "bt1", "or11", [&] { ++done; });
    ASSERT_EQ(flying().size(), 1u);
    tick(30);
    EXPECT_EQ(done, 0);
    tick(30);
    EXPECT_EQ(done, 1) << "the icon's animation is missing, and the flight still ends";

    // The Ptr keeps the carrier alive once the flight has taken it off the form, so its parent and
    // final position can still be read.
    eng::Ptr<eng::Node> carrier(eng::Node::create());
    // No particle has this name; the carrier must fly, arrive and report all the same.
    tools.flyAni(carrier.get(), form, "bt1", "or11", "no_such_particle", [&] { ++done; });
    tick(70);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(carrier->getParent(), nullptr);
    EXPECT_EQ(carrier->getPosition(), CommonTools::positionIn(form, to));

    tools.flyItem(RewardInfo{ItemType_Gold, 5}, form, nullptr, to, [&] { ++done; }, {}, {});
    EXPECT_TRUE(flying().empty()) << "no source element: no flight";
}

// The ASSERT needs a function returning void, and on failure it leaves this helper only, not the
// test that called it.
void loadPackagedTables() {
    zq::EditorDataManager::getInstance().initGameDataWithFile("gamedata.bin");
    zq::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
    ASSERT_TRUE(zorm::RunDataManager::getInstance().initDatas());
}

// The packaged item table and animations: every kind has both flight icons, so no flight shows an empty stand-in.
TEST_F(FlightTest, EveryItemKindHasItsTwoFlightIcons) {
    loadPackagedTables();
    const auto* items = zorm::RunDataManager::getInstance().getRunData<zorm::RDItemData>(zorm::RunDataManager::ITEM);
    ASSERT_NE(items, nullptr);
    // The table is indexed by kind from 0, so it must be larger than this kind's number for the
    // kind to have a row.
    ASSERT_GT(items->getSize(), ItemType_BundleNoLimit);
    for (int kind = 0; kind < items->getSize(); ++kind) {
        const zorm::Item* row = items->getItemByType(kind);
        ASSERT_NE(row, nullptr) << kind;
        // Each key is a pair of animation id and action index, one for the normal icon and one for
        // the limited one.
        for (const std::vector<int>* key : {&row->flyAnim, &row->limitedAnim}) {
            // Fatal, because the next lines index both elements.
            ASSERT_EQ(key->size(), 2u) << kind;
            eng::Ptr<zq::AniPlayer> icon(zq::AniPlayer::create(zq::AnimationID((*key)[0], (*key)[1])));
            ASSERT_NE(icon.get(), nullptr) << "item kind " << kind;
            // Action indexes start at 0, so the count itself is already out of range.
            EXPECT_LT((*key)[1], icon->getPlayer()->getActionCount()) << "item kind " << kind;
        }
    }
    // The third reward field marks it as limited, so this flight takes the limitedAnim icon. The
    // callbacks are left empty, which a flight accepts.
    tools.flyItem(RewardInfo{ItemType_Prop1, 2, true}, form, from, to, {}, {}, {});
    ASSERT_EQ(flying().size(), 2u);
    EXPECT_NE(dynamic_cast<zq::AniPlayer*>(flying().front()), nullptr) << "a real icon, not the stand-in";
}

TEST_F(FlightTest, RewardCellShowsTheIconAndTheAmount) {
    loadPackagedTables();
    struct Case {
        RewardInfo reward;
        const char* amount;
    };
    // Gold is written as a count, "x250", but the NoLimit kind with an "m" suffix, "30m". The
    // limited flag alone doesn't change the text: one limited prop is still "x1".
    for (const Case& c : {Case{{ItemType_Gold, 250}, "x250"}, Case{{ItemType_NoLimit2, 30}, "30m"},
                          Case{{ItemType_Prop3, 1, true}, "x1"}})
        EXPECT_EQ(zorm::RewardCell::amountText(c.reward), c.amount);
    EXPECT_EQ(zorm::RewardCell::iconOf({ItemType_Prop3, 1, true}).action, 54 + ItemType_Prop3) << "the limited icon";
    // An animation of -1 stands for "no icon", here for a kind without an item row.
    EXPECT_EQ(zorm::RewardCell::iconOf({kNoIconKind, 1}).animation, -1);

    // Any element of a built form serves as the icon holder.
    EXPECT_TRUE(zorm::RewardCell::fill(form, {ItemType_Gold, 5}, "or11", "tb1"));
    zq::UIBase* icon = form->getChildByName("or11");
    // Fatal, since the next line reads the player through this pointer.
    ASSERT_NE(CommonTools::getAnimation(icon), nullptr);
    // The normal gold icon has its kind number as its action, while the limited icon above is
    // offset by 54.
    EXPECT_EQ(CommonTools::getAnimation(icon)->getPlayer()->getActionID(), ItemType_Gold);
    EXPECT_FALSE(zorm::RewardCell::fill(nullptr, {ItemType_Gold, 5}));
}

// A flight holds every live resource bar, and the grant lets them go; a bar that is gone is no longer reached.
TEST_F(FlightTest, ResourceBarsAreHeldAndLetGoTogether) {
    // The form becomes its parent and so keeps this bar alive through the pool drain below.
    zorm::TitleNode* kept = zorm::TitleNode::create({});
    ASSERT_NE(kept, nullptr);
    form->addChild(kept);
    // Never gets a parent, so only the autorelease pool owns it. The drain frees it and the Weak
    // turns null without keeping it alive.
    eng::Weak<zorm::TitleNode> dropped(zorm::TitleNode::create({zq::AnimationID(-1, -1), false}));
    eng::AutoreleasePool::drain();
    EXPECT_EQ(dropped.get(), nullptr);
    // Runs after one bar has been freed, so it also shows that the call reaches the live bars
    // without touching the dead one.
    zorm::TitleNode::setAllMoneyNodeRefresh(false);
    EXPECT_FALSE(kept->isRefreshAllowed());
    zorm::TitleNode::setAllMoneyNodeRefresh(true);
    EXPECT_TRUE(kept->isRefreshAllowed());
}

TEST(FlightArc, BendsAwayFromTheTarget) {
    struct Case {
        eng::Vec2 start, target, control;
    };
    // The control point lies halfway between the ends in x and 100 from the start in y, away from
    // the target. From (0, 50) to (100, 50) that gives x = 50 and y = 50 + 100 = 150.
    const Case cases[] = {
        {{0, 0}, {200, 300}, {100, -100}}, // target above: down first
        {{0, 0}, {200, -300}, {100, 100}},
        {{0, 50}, {100, 50}, {50, 150}}, // level: up
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommonTools::arcControl(c.start, c.target), c.control);
}

TEST(SaveReward, MergesByKindAndLimitedFlagInFirstOrder) {
    const std::vector<RewardInfo> rewards = {
        {ItemType_Gold, 10}, {ItemType_Prop1, 2}, {ItemType_Gold, 5}, {ItemType_Prop1, 1, true}};
    // The second gold entry adds to the first, 10 + 5 = 15, and keeps the first one's place. The
    // limited prop stays apart from the two plain ones, because kind and flag must both match.
    EXPECT_EQ(CommonTools::getInstance().saveReward(rewards, false),
              (std::vector<RewardInfo>{{ItemType_Gold, 15}, {ItemType_Prop1, 2}, {ItemType_Prop1, 1, true}}));
    // An empty reward list has nothing to show, so the call answers null instead of a form.
    EXPECT_EQ(CommonTools::getInstance().showAward(std::vector<RewardInfo>{}, false, false, false,
                                                   zorm::FromUIName_None, {}, true, false),
              nullptr);
}

} // namespace
