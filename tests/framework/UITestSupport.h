#pragma once
// A scene with the UI layers, the built layout files, and stand-in controls for every control type: each places
// itself from its layout block and takes its enter and out actions from the control schema; buttons take touches
// and run their click action. Editor actions are stand-ins too: the two that close pop-ups do what their recipes
// end in, the others only run the caller's wrap.

#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UIControlSchema.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

namespace qbtest {

// The editor actions that close pop-ups, as the quit layout names them: its panel's out action ends by removing the
// pop-up, and its "Stay" button's click runs the pop-up's out action.
inline int kPopUpOutAction = -1;
inline int kFormOutAction = -1;
constexpr int kButtonType = zq::ui_schema::UIButton::kType;

inline int schemaPosition(int type, const char* name) {
    for (const auto& spec : zq::ui_schema::kControls) {
        if (spec.id != type)
            continue;
        for (int i = 0; i < spec.count; ++i) {
            if (std::strcmp(spec.values[i].name, name) == 0)
                return i;
        }
    }
    return -1;
}

class TestControl : public zq::CreateT<TestControl, zq::UIBase> {
public:
    bool init(const std::string& form, const std::string& element, const zq::UISourceControlData& data) {
        if (!UIBase::init())
            return false;
        type_ = data.controlType;
        setUIElementName(form, element);
        applyLayoutBlock();
        auto& ui = zq::UIManager::getInstance();
        setEnterActionId(ui.getControlInt(data, schemaPosition(type_, "enter"), -1));
        setOutActionId(ui.getControlInt(data, schemaPosition(type_, "out"), -1));
        if (type_ == kButtonType) {
            click_ = ui.getControlInt(data, zq::ui_schema::UIButton::kClick, -1);
            auto* listener = listenToTouches();
            listener->setSwallowTouches(ui.getControlInt(data, zq::ui_schema::UIButton::kSwallow) == 1);
            listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
                if (!isVisibleOnScreen() || !getEnableUserTouch() ||
                    !getTouchRectInWorldTransform().containsPoint(touch->getLocation()))
                    return false;
                if (touchEnterCallback())
                    touchEnterCallback()(this);
                return true;
            };
            listener->onTouchEnded = [this](eng::Touch*, eng::Event*) {
                if (touchEndCallback())
                    touchEndCallback()(this);
                if (click_ >= 0)
                    zq::runEditorAction(this, click_, {}, -1);
            };
        }
        return true;
    }
    int type() const { return type_; }

private:
    int type_ = -1;
    int click_ = -1;
};

// Stand-ins of the editor actions that close pop-ups; other ids run only the wrap.
inline void runTestAction(eng::Node* node, int id, const zq::UIActionWrap& wrap, int tag) {
    auto* element = dynamic_cast<zq::UIBase*>(node);
    eng::FiniteTimeAction* action = nullptr;
    if (id == kPopUpOutAction) {
        action = eng::CallFuncN::create([](eng::Node* n) {
            auto* e = dynamic_cast<zq::UIBase*>(n);
            auto& manager = zq::UIManager::getInstance();
            if (e)
                manager.removePopUpFormByName(e->getFormName());
            else
                manager.removePopUpForm();
        });
    } else if (id == kFormOutAction && element) {
        action = eng::CallFunc::create([form = element->getFormName()] {
            if (zq::UIBase* popUp = zq::UIManager::getInstance().getPopUpForm(form))
                popUp->runOutAction();
        });
    }
    if (wrap)
        action = wrap(action);
    if (!action)
        return;
    if (tag >= 0)
        action->setTag(tag);
    node->runAction(action);
}

class UIFixture : public ::testing::Test {
protected:
    void SetUp() override { setScreen(720, 1280); }
    void TearDown() override {
        zq::UIManager::getInstance().forgetScene();
        zq::setEditorActionRunner(nullptr);
        eng::Director::getInstance().reset();
        eng::files::setSearchPaths({});
    }

    // A fresh scene on a frame of this size, with the layouts loaded and the stand-ins registered. Phones of
    // classes 0 and 2 keep the design width, the others its height.
    void setScreen(float width, float height) {
        auto& director = eng::Director::getInstance();
        director.reset();
        const float ratio = height / width;
        const bool fixedWidth = ratio >= 1.7f || ratio < 1.3f;
        auto& view = director.getView();
        view.setFrameSize({width, height});
        view.setDesignResolutionSize(zq::UIManager::kLayoutDesignWidth, zq::UIManager::kLayoutDesignHeight,
                                     fixedWidth ? eng::ResolutionPolicy::FixedWidth
                                                : eng::ResolutionPolicy::FixedHeight);
        eng::files::setSearchPaths({QB_BUILT_ASSETS});
        auto& ui = zq::UIManager::getInstance();
        ui.forgetScene();
        ui.resetLayoutData();
        // Only the stand-ins: a form class another test registered would build its own elements in their place.
        ui.forgetCreators();
        ui.initUIDataWithFile("UI/uiform.bin");
        ui.initUIControlDataWithFile("UI/uicontrol.bin");
        for (const auto& spec : zq::ui_schema::kControls) {
            ui.registerUIControlCreateFunc(
                spec.id,
                [](const std::string& f, const std::string& e, const zq::UISourceControlData& d) -> zq::UIBase* {
                    return TestControl::create(f, e, d);
                });
        }
        kPopUpOutAction = ui.getControlInt(ui.getUISourceControlData("quit", "or1"), zq::ui_schema::UIAniBox::kOut);
        kFormOutAction = ui.getControlInt(ui.getUISourceControlData("quit", "bt2"), zq::ui_schema::UIButton::kClick);
        zq::setEditorActionRunner(runTestAction);
        scene_ = eng::Scene::create();
        director.runWithScene(scene_.get());
        ui.initUISystem(scene_.get());
        director.tick();
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }
    // A touch down and up at a point of the design screen (y up).
    void tap(eng::Vec2 at) { eng::Director::getInstance().getEventDispatcher().injectTap(at); }
    void tap(zq::UIBase* element) { tap(element->getWorldPosition()); }

    eng::Ptr<eng::Scene> scene_;
};

} // namespace qbtest
