// The side bar: its pages are built the first time their tab is checked and only shown and hidden afterwards, the
// mailbox page is dropped when a gift code sent mail, touches wait for half a second, and the chapter list shows the
// groups of 15 levels newest first and jumps the map to a group's first level behind its transition.

#include "MapFixture.h"

#include "Classes/map/MapJumpNode.h"
#include "Classes/map/ScrollMap.h"
#include "Classes/map/UIFormSideBar.h"
#include "Classes/zormCore/component/ui/widget/UICheckBox.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIListView.h"
#include "engine/widget/ScrollView.h"

#include <gtest/gtest.h>

namespace qbgame {
namespace {

using zorm::UIFormSideBar;

class SideBarTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // Pages of the features, counted as they are made.
        auto& pages = UIFormSideBar::pages();
        saved_ = pages;
        pages.mailbox = [this] { return made(mailboxes_); };
        pages.dailyTasks = [this] { return made(taskPages_); };
        pages.mailWaiting = [this] { return mailWaiting_; };
    }
    void TearDown() override {
        UIFormSideBar::pages() = saved_;
        MapTest::TearDown();
    }
    eng::Node* made(int& count) {
        ++count;
        auto* node = new eng::Node();
        node->init();
        node->autorelease();
        return node;
    }
    UIFormSideBar* openBar(UIFormSideBar::BoardType first) {
        auto* bar = zq::UIManager::getInstance().popUpFormByNameTo<UIFormSideBar>(UIFormSideBar::kForm, false);
        if (bar)
            bar->initUI(first);
        return bar;
    }
    static void check(UIFormSideBar* bar, const char* box) {
        bar->element<zq::UICheckBox>(box)->setChecked(true, true, false);
    }

    UIFormSideBar::Pages saved_;
    int mailboxes_ = 0;
    int taskPages_ = 0;
    bool mailWaiting_ = false;
};

TEST_F(SideBarTest, PagesAreBuiltWhenFirstShownThenOnlyHiddenAndShown) {
    progress(40);
    ASSERT_NE(openMap(), nullptr);
    UIFormSideBar* bar = openBar(UIFormSideBar::ChapterList);
    ASSERT_NE(bar, nullptr);
    ticks(2);
    eng::Node* chapters = bar->board(UIFormSideBar::ChapterList);
    ASSERT_NE(chapters, nullptr);
    EXPECT_TRUE(chapters->isVisible());
    EXPECT_EQ(mailboxes_ + taskPages_, 0) << "only the first page is built on opening";

    check(bar, UIFormSideBar::kTaskBox);
    EXPECT_EQ(taskPages_, 1);
    EXPECT_EQ(mailboxes_, 0) << "a page is built only to be shown";
    EXPECT_FALSE(chapters->isVisible());
    EXPECT_TRUE(bar->board(UIFormSideBar::DailyTasks)->isVisible());
    check(bar, UIFormSideBar::kChapterBox);
    check(bar, UIFormSideBar::kTaskBox);
    EXPECT_EQ(taskPages_, 1) << "a page once built is shown again, not rebuilt";
    EXPECT_EQ(bar->board(UIFormSideBar::ChapterList), chapters);

    // A gift code that sent mail drops the mailbox page on the next tick; it is built afresh when next shown.
    check(bar, UIFormSideBar::kMailBox);
    EXPECT_EQ(mailboxes_, 1);
    bar->refreshMailbox();
    ticks(1);
    EXPECT_EQ(bar->board(UIFormSideBar::Mailbox), nullptr);
    check(bar, UIFormSideBar::kTaskBox);
    check(bar, UIFormSideBar::kMailBox);
    EXPECT_EQ(mailboxes_, 2);
}

TEST_F(SideBarTest, TouchesWaitHalfASecondAndTheMailMarkFollowsTheMailbox) {
    progress(5);
    ASSERT_NE(openMap(), nullptr);
    UIFormSideBar* bar = openBar(UIFormSideBar::ChapterList);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isTouchEnable());
    ticks(20);
    EXPECT_FALSE(bar->isTouchEnable());
    ticks(20);
    EXPECT_TRUE(bar->isTouchEnable());

    EXPECT_FALSE(bar->element(UIFormSideBar::kMailMark)->isVisible());
    mailWaiting_ = true;
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName("RefreshOptionUITip", false);
    EXPECT_TRUE(bar->element(UIFormSideBar::kMailMark)->isVisible());
}

TEST(MapJumpList, OpensWithThePlayersGroupInSight) {
    // 14 groups (200 levels): up to four reached groups leave the list at its bottom, the newest groups at its top.
    struct Case {
        int unlockedGroups;
        float percent;
    };
    for (const Case& c : {Case{1, 100}, Case{4, 100}, Case{5, 100 - 100.0f / 14}, Case{6, 100 - 200.0f / 14},
                          Case{7, 0}, Case{14, 0}}) {
        EXPECT_FLOAT_EQ(zorm::MapJumpNode::openingPercent(c.unlockedGroups, 14), c.percent) << c.unlockedGroups;
    }
    EXPECT_EQ(zorm::MapJumpNode::groupCount(200), 14);
    EXPECT_EQ(zorm::MapJumpNode::groupCount(195), 13);
}

TEST_F(SideBarTest, ChapterRowsShowTheirGroupAndTheJumpMovesTheMapBehindTheTransition) {
    LevelManager::getInstance().setLevelCountSource([] { return 200; });
    LevelManager::getInstance().load();
    progress(40, {3});
    zorm::UIFormMainMenu_B* menu = openMap();
    ASSERT_NE(menu, nullptr);
    UIFormSideBar* bar = openBar(UIFormSideBar::ChapterList);
    ASSERT_NE(bar, nullptr);
    ticks(2);
    auto* page = dynamic_cast<zorm::MapJumpNode*>(bar->board(UIFormSideBar::ChapterList));
    ASSERT_NE(page, nullptr);

    // A row of its own, kept alive across the ticks below.
    eng::Ptr<zq::UIBase> kept(
        zq::UIManager::getInstance().createUIControlByName("sidebar", zorm::MapJumpNode::kRow, true));
    zq::UIBase* row = kept.get();
    ASSERT_NE(row, nullptr);
    auto text = [row](const char* name) {
        auto* label = dynamic_cast<zq::UILabelBase*>(row->getChildByName(name));
        return label && label->isVisible() ? label->getString() : std::string("hidden");
    };
    auto visible = [row](const char* name) { return row->getChildByName(name)->isVisible(); };
    // The top row: group 14, locked, with its range cut at the last level.
    page->updateNodeInfo(row, 13);
    EXPECT_EQ(text("tb27"), "14");
    EXPECT_EQ(text("tb29"), "0196~0200");
    EXPECT_EQ(text("tb14"), "hidden");
    EXPECT_TRUE(visible("or77"));
    EXPECT_FALSE(visible("bt7"));
    // The player's own group (levels 31-45, newest 40): open, not complete, with the flag and the stars bar.
    page->updateNodeInfo(row, 2);
    EXPECT_EQ(text("tb14"), "3");
    EXPECT_EQ(text("tb15"), "27/45");
    EXPECT_TRUE(visible("or27"));
    EXPECT_TRUE(visible("bt7"));
    // Group 1, every level won with three stars: complete.
    page->updateNodeInfo(row, 0);
    EXPECT_EQ(text("tb13"), "1");
    EXPECT_EQ(text("tb17"), "0001~0015");
    EXPECT_TRUE(visible("or37"));
    EXPECT_FALSE(visible("or27"));

    // Jumping to group 1 closes the bar; 0.45 s after it left, the map stands at level 1 and takes touches again.
    ticks(40);
    zorm::ScrollMap* map = menu->scrollMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->scrollView(), nullptr);
    const float before = map->scrollView()->getInnerContainerPosition().y;
    zq::UIBase* go = row->getChildByName("bt7");
    go->touchEndCallback()(go);
    ticks(60);
    EXPECT_FALSE(zq::UIManager::getInstance().isPopUpFormExit(UIFormSideBar::kForm));
    ticks(30);
    EXPECT_NE(map->scrollView()->getInnerContainerPosition().y, before);
    EXPECT_TRUE(menu->isTouchEnable());
}

} // namespace
} // namespace qbgame
