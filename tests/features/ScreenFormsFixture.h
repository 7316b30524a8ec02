#pragma once
// The meta features' screens over the real game (MetaFeatureFixture) with the forms of the team, the league, the
// road gifts, the daily tasks, the gifts and the sign-in registered, the remote records read, and a way to press an
// element as a player does.

#include "MetaFeatureFixture.h"

#include "Classes/data/UserProperties.h"
#include "Classes/features/gifts/UIFormReturnGift.h"
#include "Classes/features/gifts/UIFormReturnGift_Notification.h"
#include "Classes/features/league/UIFormRank.h"
#include "Classes/features/league/UIFormRankTips.h"
#include "Classes/features/missions/UIFormDailyTask.h"
#include "Classes/features/missions/UIFormTaskOp.h"
#include "Classes/features/missions/UIFormTaskTips.h"
#include "Classes/features/roadgift/UIFormDailyGift.h"
#include "Classes/features/roadgift/UIFormRoadGift.h"
#include "Classes/features/signin/UIFormDailySignIn.h"
#include "Classes/features/team/UIFormTeamAddPoint.h"
#include "Classes/features/team/UIFormTeamHelp.h"
#include "Classes/features/team/UIFormTeamPoint.h"
#include "Classes/features/team/UIFormTeamShow.h"

namespace qbfeatures {

class ScreenFormsTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        UserProperties::getInstance().loadSDK();
        registerForms();
    }
    static void registerForms() {
        using namespace zorm;
        form<UIFormTeamPoint>(UIFormTeamPoint::kForm);
        form<UIFormTeamHelp>(UIFormTeamHelp::kForm);
        form<UIFormTeamAddPoint>(UIFormTeamAddPoint::kForm);
        form<UIFormTeamShow>(UIFormTeamShow::kForm);
        form<UIFormRank>(UIFormRank::kForm);
        form<UIFormRankTips>(UIFormRankTips::kForm);
        form<UIFormRoadGift>(UIFormRoadGift::kForm);
        form<UIFormDailyGift>(UIFormDailyGift::kForm);
        form<UIFormDailyTask>(UIFormDailyTask::kForm);
        form<UIFormTaskOp>(UIFormTaskOp::kForm);
        form<UIFormTaskTips>(UIFormTaskTips::kForm);
        form<UIFormReturnGift>(UIFormReturnGift::kForm);
        form<zq::UICustomBase>(UIFormReturnGift::kTipForm);
        form<UIFormReturnGift_Notification>(UIFormReturnGift_Notification::kForm);
        form<UIFormDailySignIn>(UIFormDailySignIn::kForm);
    }
    void restartScreens() {
        restartGame();
        registerForms();
    }
    template <class Form>
    static Form* open(const char* name) {
        return zq::UIManager::getInstance().popUpFormByNameTo<Form>(name, false);
    }
    // A press on the element as a player's finger gives it: its release handler.
    static bool press(zq::UIBase* owner, const std::string& name) {
        return press(owner ? owner->getChildByName(name) : nullptr);
    }
    // The same for an element built from another layout's control.
    static bool press(zq::UIBase* owner, const std::string& layout, const std::string& name) {
        return press(onScreen(owner, layout, name));
    }
    // The first element of that layout and name below the node that is on screen (it and its parents visible).
    static zq::UIBase* onScreen(eng::Node* node, const std::string& layout, const std::string& name) {
        if (!node || !node->isVisible())
            return nullptr;
        auto* element = dynamic_cast<zq::UIBase*>(node);
        if (element && element->getFormName() == layout && element->getElementName() == name)
            return element;
        for (eng::Node* child : node->getChildren())
            if (zq::UIBase* found = onScreen(child, layout, name))
                return found;
        return nullptr;
    }
    static bool press(zq::UIBase* element) {
        if (!element || !element->isVisible() || !element->getEnableUserTouch())
            return false;
        eng::Director::getInstance().getEventDispatcher().injectTap(element->getWorldPosition());
        ticks(1);
        return true;
    }
    static void closeAll() {
        zq::UIManager::getInstance().removeAllPopUpForm();
        ticks(2);
    }
    // The elements of that name on screen: visible, and their parents too.
    static int visibleNamed(eng::Node* node, const std::string& name) {
        if (!node->isVisible())
            return 0;
        auto* element = dynamic_cast<zq::UIBase*>(node);
        int n = element && element->getElementName() == name ? 1 : 0;
        for (eng::Node* child : node->getChildren())
            n += visibleNamed(child, name);
        return n;
    }
    static int count(ItemType item) { return GameData::getInstance().getHaving(item); }
};

} // namespace qbfeatures
