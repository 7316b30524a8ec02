#pragma once
// The tutorial runner: plays one tutorial (teach) of "teachData.bin" at a time on the UI manager's tutorial layer.
//
// Running a tutorial puts a `UITeachLayerBase` over the whole screen; the layer takes every touch and every frame
// and hands them here, and the runner passes them to the callbacks registered for the current step's source type.
// The step scripts decide what the player sees, which touches reach the game below, and when to go on
// (`runNextTeachData`). The runner itself knows no step kind. While a tutorial runs, lists stop scrolling in a
// tap step (`setIgnoreScrollCheck`), and any end of the tutorial lets them scroll again.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "Classes/zormCore/component/ui/teach/UITeachLayerBase.h"
#include "engine/core/Ref.h"

#include <functional>
#include <map>

namespace eng {
class Touch;
class Event;
} // namespace eng

namespace zq {

// What a step kind does; each callback defaults to doing nothing (touch began: refusing the touch).
struct TeachSourceTypeCallBackData {
    using Began = std::function<bool(UITeachLayerBase*, eng::Touch*, eng::Event*, int teach, int step)>;
    using Touch = std::function<void(UITeachLayerBase*, eng::Touch*, eng::Event*, int teach, int step)>;
    using Update = std::function<void(UITeachLayerBase*, int teach, int step, float dt)>;
    using Enter = std::function<void(UITeachLayerBase*, int teach, int step)>;

    Began touchBegan = [](UITeachLayerBase*, eng::Touch*, eng::Event*, int, int) { return false; };
    Touch touchMoved = [](UITeachLayerBase*, eng::Touch*, eng::Event*, int, int) {};
    Touch touchEnded = [](UITeachLayerBase*, eng::Touch*, eng::Event*, int, int) {};
    Update update = [](UITeachLayerBase*, int, int, float) {};
    Enter enter = [](UITeachLayerBase*, int, int) {};
};

class TeachManager : public SingletonT<TeachManager> {
    friend class SingletonT<TeachManager>;

public:
    using EndCallback = std::function<void(int teach)>;

    void registerTeachSourceTypeCallBack(int type, TeachSourceTypeCallBackData&& callbacks);
    bool hasTeachSourceType(int type) const { return callbacks_.count(type) != 0; }

    void runTeachByIndex(int teach);
    void runNextTeachData();
    // Ends the running tutorial: the layer leaves on the next tick, and the end callback runs.
    void setTeachEnd();
    // Forgets the layer without touching the scene (the scene is being torn down with it).
    void clear();

    // Runs once each time a tutorial ends through `setTeachEnd` (its last step done, or skipped), with its index.
    void setTeachEndCallback(EndCallback callback) { endCallback_ = std::move(callback); }

    int getCurrentTeachIndex() const { return teach_; }
    int getCurrentStep() const { return step_; }
    bool isTeachRunning() const { return teach_ >= 0; }
    UITeachLayerBase* getTeachLayer() const { return layer_.get(); }

    // Called by the layer.
    bool doTouchBegan(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event);
    void doTouchMoved(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event);
    void doTouchEnded(UITeachLayerBase* layer, eng::Touch* touch, eng::Event* event);
    void update(UITeachLayerBase* layer, float dt);

private:
    TeachManager() = default;
    const TeachSourceTypeCallBackData* callbacksOfCurrentStep() const;
    void enterCurrentStep();

    int teach_ = -1;
    int step_ = 0;
    std::map<int, TeachSourceTypeCallBackData> callbacks_;
    eng::Weak<UITeachLayerBase> layer_;
    EndCallback endCallback_;
};

} // namespace zq
