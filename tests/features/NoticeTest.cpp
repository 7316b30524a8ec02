// The booster and notice pop-ups: the booster's picture (the one-hour copy's for a limited booster) and its button,
// and a notice by kind, with the "new" badge on every kind but 1.

#include "MetaFeatureFixture.h"

namespace {

using qbfeatures::FeatureTest;
using zorm::UIFormStandbyEnterItem;
using zorm::UIFormUpNotice;

TEST_F(FeatureTest, BoosterPopupShowsTheWonCopyAndClosesOnItsButton) {
    EXPECT_EQ(UIFormStandbyEnterItem::pictureOf({ItemType_Prop1, 1, false}).action, ItemType_Prop1);
    // The third field marks a limited booster: its picture number is then 54 higher, while gold
    // keeps its own number even with the mark set.
    EXPECT_EQ(UIFormStandbyEnterItem::pictureOf({ItemType_Prop1, 1, true}).action, 54 + ItemType_Prop1);
    EXPECT_EQ(UIFormStandbyEnterItem::pictureOf({ItemType_Gold, 1, true}).action, ItemType_Gold)
        << "only boosters have a copy";
    auto* form =
        zq::UIManager::getInstance().popUpFormByNameTo<UIFormStandbyEnterItem>(UIFormStandbyEnterItem::kForm, false);
    ASSERT_NE(form, nullptr);
    form->initWithPlayAnimation({ItemType_PreProp2, 1, true});
    zq::UIBase* holder = form->getChildByName(UIFormStandbyEnterItem::kIcon);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getChildren().size(), 1u);
    form->showBt(false);
    EXPECT_FALSE(shown(form, UIFormStandbyEnterItem::kButton));
    form->showBt(true);
    // Touches wait for the pop-up's entrance.
    seconds(0.5f);
    // The tap goes through the event dispatcher at the button's place on screen, not straight to a
    // handler, so it needs the button shown again and the entrance over.
    eng::Director::getInstance().getEventDispatcher().injectTap(
        form->getChildByName(UIFormStandbyEnterItem::kButton)->getWorldPosition());
    seconds(1);
    EXPECT_EQ(popup(UIFormStandbyEnterItem::kForm), nullptr);
}

TEST_F(FeatureTest, NoticesShowTheirTableRowsAndKindOneHasNoBadge) {
    for (int kind : {0, 1}) {
        auto* form = zq::UIManager::getInstance().popUpFormByNameTo<UIFormUpNotice>(UIFormUpNotice::kForm, false);
        ASSERT_NE(form, nullptr);
        form->initUI(static_cast<zorm::UpNoticeType>(kind));
        // The title and text need only be non-empty, so the wording in the table can change
        // without breaking the test; the badge is expected for kind 0 and not for kind 1.
        EXPECT_NE(text(form, UIFormUpNotice::kTitle), "");
        EXPECT_NE(text(form, UIFormUpNotice::kText), "");
        EXPECT_EQ(shown(form, UIFormUpNotice::kBadge), kind != 1);
        EXPECT_EQ(form->getChildByName(UIFormUpNotice::kPicture)->getChildren().size(), 1u);
        // Both kinds use the same form name, so the first form is removed and a tick run before
        // the next opens; each pass then checks a form filled for its own kind alone.
        zq::UIManager::getInstance().removePopUpFormByName(UIFormUpNotice::kForm);
        ticks(1);
    }
}

} // namespace
