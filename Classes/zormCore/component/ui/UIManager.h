#pragma once
// The owner of everything on screen that is built from the layouts.
//
// It holds the layout tables and the control creators, builds forms by name, shows main forms on the scene's
// main-form layer (cached per layer, so switching back is instant), keeps the stack of pop-ups with a blurred
// background behind the first, and runs named refresh broadcasts, so that services announce changes by name and
// never hold a form. Every scene calls `initUISystem(scene)`, which puts the four UI layers into it.
//
// All of it runs on the main thread. Deferred work (broadcasts, blur changes, removals of closed pop-ups) is posted
// to the main queue and runs at the next tick, in posting order.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "Classes/zormCore/component/ui/UILayoutData.h"
#include "engine/core/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace eng {
class RenderTexture;
class Scene;
} // namespace eng

namespace zq {

// What a custom creator gets: the control type (-1 for a whole form), the names, the form's control data and the
// element's tree node. The references live as long as the layout tables.
struct CustomControlCreateFuncParameters {
    int controlType;
    const std::string& formName;
    const std::string& elementName;
    const UIControlDataMap& controls;
    const BlockTreeData& tree;
};

class UIManager : public SingletonT<UIManager> {
    friend class SingletonT<UIManager>;

public:
    using FormDataType = zq::FormDataType;
    using UIDataIndex = zq::UIDataIndex;
    using MainFormLayerIndex = int;
    using ControlCreator =
        std::function<UIBase*(const std::string& form, const std::string& element, const UISourceControlData&)>;
    using CustomCreator = std::function<UIBase*(CustomControlCreateFuncParameters)>;
    using RefreshFunction = std::function<void()>;

    static constexpr int kMainFormLayerZ = 100;
    static constexpr int kOverMainFormLayerZ = 101;
    static constexpr int kPopUpLayerZ = 102;
    static constexpr int kTutorialLayerZ = 103;
    static constexpr int kRootZ = 100;
    static constexpr int kVisibleLimitActionTag = 102;
    // The layouts are drawn on this screen; anchoring compares it with the real one.
    static constexpr float kLayoutDesignWidth = 720.0f;
    static constexpr float kLayoutDesignHeight = 1280.0f;

    // --- tables (read once at start-up)
    void initUIDataWithFile(const std::string& path);
    void initUIControlDataWithFile(const std::string& path);
    const UILayoutData& layoutData() const { return data_; }
    // Forgets the layout tables too (tests and reloading).
    void resetLayoutData() { data_ = UILayoutData(); }

    const std::string& getAniFileNameByUIAniID(int id) const { return data_.animationFile(id); }
    int getBlockDataByType(int formIndex, int elementIndex, FormDataType type) const;
    int getBlockDataByType(const std::string& form, const std::string& element, FormDataType type) const;
    void getBlockDataByType(const std::string& form, const std::string& element, FormDataType type, int& out) const;
    template <class... Rest>
    void getBlockDataByType(const std::string& form, const std::string& element, FormDataType type, int& out,
                            FormDataType nextType, int& nextOut, Rest&... rest) const {
        out = getBlockDataByType(form, element, type);
        getBlockDataByType(form, element, nextType, nextOut, rest...);
    }
    eng::Rect getBlockRect(const std::string& form, const std::string& element) const;
    const std::string& getBlockFatherName(const std::string& form, const std::string& element) const;
    const UIDataIndex& getUIDataIndexByName(const std::string& form, const std::string& element) const;
    const BlockTreeData* getBlockTreeDataByName(const std::string& form, const std::string& element) const;
    static const BlockTreeData* getBlockTreeDataByName(const BlockTreeData* tree, const std::string& element);
    const UISourceControlData& getUISourceControlData(const std::string& form, const std::string& control) const;
    int getControlIntDataByFindIndex(int index) const { return data_.intValue(index); }
    unsigned int getControlUIntDataByFindIndex(int index) const { return data_.uintValue(index); }
    float getControlFloatDataByFindIndex(int index) const { return data_.floatValue(index); }
    const std::string& getControlStringDataByFindIndex(int index) const { return data_.stringValue(index); }

    // Typed reads of one control value: the fallback when the control has no value there, or when the position is
    // of another kind (logged, as the layout and the widget disagree).
    int getControlInt(const UISourceControlData& data, int position, int fallback = 0) const;
    unsigned int getControlColour(const UISourceControlData& data, int position, unsigned int fallback = 0) const;
    float getControlFloat(const UISourceControlData& data, int position, float fallback = 0.0f) const;
    std::string getControlString(const UISourceControlData& data, int position, const std::string& fallback = {}) const;
    int getControlValueCount(const UISourceControlData& data) const { return static_cast<int>(data.values.size()); }

    // --- creators
    void registerUIControlCreateFunc(int id, ControlCreator creator);
    void registUICustomControlCreateFunc(const std::string& form, const std::string& element, CustomCreator creator);
    bool hasUIControlCreateFunc(int id) const { return creators_.count(id) != 0; }
    // Forgets every control and form creator, so the next registrations alone decide what a layout builds (tests,
    // which register stand-ins where another run registered the game's forms).
    void forgetCreators() {
        creators_.clear();
        customCreators_.clear();
    }

    // --- the scene's layers
    void initUISystem(eng::Node* scene);
    void clear();
    // Runs in every `initUISystem`, for caches that belong to one scene (video players, the tutorial).
    void addSceneResetHook(std::function<void()> hook) { sceneResetHooks_.push_back(std::move(hook)); }
    // `clear()`, and also lets go of the kept screenshot (before the renderer goes, and between tests).
    void forgetScene();
    eng::Node* getMainFormLayer() const { return mainLayer_.get(); }
    eng::Node* getOverMainFormLayer() const { return overMainLayer_.get(); }
    eng::Node* getPopUpLayer() const { return popUpLayer_.get(); }
    eng::Node* getTutorialLayer() const { return tutorialLayer_.get(); }

    // --- building
    UIBase* createFormByName(const std::string& name, bool runEnter);
    UIBase* createUIControlBySourceControlType(int id, const std::string& form, const std::string& element,
                                               const UISourceControlData& data);
    // Builds one control of a form, with its subtree, and lays it out (templates such as list rows).
    UIBase* createUIControlByName(const std::string& form, const std::string& element, bool flag = false);
    template <class T>
    T* createUIControlByNameTo(const std::string& form, const std::string& element, bool flag = false) {
        return dynamic_cast<T*>(createUIControlByName(form, element, flag));
    }
    void createElementByBlockTreeData(const BlockTreeData& tree, UIBase* parent, const UIControlDataMap& controls);

    void preCreateUI(const std::string& form, const std::string& element, UIBase* ui);
    UIBase* getPreCreateUI(const std::string& form, const std::string& element) const;
    bool isPreCreateUIExist(const std::string& form, const std::string& element) const;
    void clearAllPreCreateUI() { preCreated_.clear(); }

    // --- main forms
    void runWithFormByName(const std::string& name, MainFormLayerIndex layer);
    UIBase* getFormByName(const std::string& name, MainFormLayerIndex layer = -1) const;
    template <class T>
    T* getFormByNameTo(const std::string& name, MainFormLayerIndex layer = -1) const {
        return dynamic_cast<T*>(getFormByName(name, layer));
    }
    void removeExistFormFromMapByName(const std::string& name, MainFormLayerIndex layer);
    UIBase* getCurrentMainForm(MainFormLayerIndex layer) const;

    // --- pop-ups
    UIBase* popUpFormByName(const std::string& name, bool blur);
    template <class T>
    T* popUpFormByNameTo(const std::string& name, bool blur) {
        return dynamic_cast<T*>(popUpFormByName(name, blur));
    }
    void removePopUpForm();
    void removePopUpFormByName(const std::string& name);
    void removeAllPopUpForm();
    UIBase* getPopUpForm(const std::string& name) const;
    template <class T>
    T* getPopUpFormTo(const std::string& name) const {
        return dynamic_cast<T*>(getPopUpForm(name));
    }
    UIBase* getTopPopUpForm() const;
    bool isPopUpFormExit() const { return !popUps_.empty(); }
    bool isPopUpFormExit(const std::string& name) const { return getPopUpForm(name) != nullptr; }
    std::vector<UIBase*> getPopUpForms() const;
    // A form on screen by its name, the topmost pop-up first, then the main forms; with an element name, that
    // element of it. Null when either is not there (the console's `tap FORM/ELEMENT`).
    UIBase* findShownElement(const std::string& form, const std::string& element = {}) const;
    void showBlurEffect(bool on);
    eng::Node* getBlurNode() const { return blurNode_.get(); }
    // The blurred picture of what lies behind the pop-ups.
    eng::RenderTexture* getBlurTexture() const { return screenshot_.get(); }
    void setVisiblePopUpLimit(int limit) { visibleLimit_ = limit; }

    // --- refresh broadcasts
    void registerUIRefreshFunction(UIBase* ui, RefreshFunction fn);
    void registerUIRefreshFunctionWithName(const std::string& name, UIBase* ui, RefreshFunction fn);
    void removeUIRefreshFunction(UIBase* ui);
    void removeUIRefreshByNameFunction(UIBase* ui);
    void removeUIRefreshByNameFunction(const std::string& name);
    void callUIRefreshFunctions(bool deferred);
    void callUIRefreshFunctionsWithName(const std::string& name, bool deferred);
    void registerSpecialUIRefreshFunction(UIBase* ui, RefreshFunction fn);
    void registerSpecialUIRefreshFunction(const std::string& form, const std::string& element, RefreshFunction fn);
    void callSpecialUIRefreshFunctions(const std::string& form, const std::string& element);
    void removeSpecialUIRefreshFunction(const std::string& form, const std::string& element);
    void removeAllSpecialUIRefreshFunction() { special_.clear(); }
    void setIgnoreScrollCheck(bool ignore);
    bool isIgnoreScrollCheck() const { return ignoreScrollCheck_; }
    // Called by an element when it leaves the scene or is destroyed.
    void forgetElement(UIBase* ui);

    // --- enter-action skip lists
    void registerSkipEnterActionElement(const std::string& form, const std::string& element);
    void unRegisterSkipEnterActionElement(const std::string& form, const std::string& element);
    bool isElementSkipEnterAction(const std::string& form, const std::string& element) const;
    bool isElementSkipOutAction(const std::string& form, const std::string& element) const;

    // --- screen and settings
    float getLayoutScaleX() const { return scaleX_; }
    float getLayoutScaleY() const { return scaleY_; }
    void setLayoutScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    int getTouchChannel() const { return touchChannel_; }
    // The platform's answer to "has the screen a notch?", asked once and kept.
    void setNotchQuery(std::function<bool()> query);
    bool hasNotch();

    // The numbers a new element gets: its creation order, which orders the per-element registries.
    uint64_t nextElementSerial() { return ++elementSerial_; }

    // False once the process-wide manager is gone at exit, for elements destroyed after it.
    static bool alive() { return alive_; }

private:
    UIManager();
    ~UIManager();
    static inline bool alive_ = false;

    struct RefreshEntry {
        uint64_t id; // of the registration, so a checked copy can tell whether it still stands
        uint64_t serial;
        eng::Weak<UIBase> element;
        RefreshFunction fn;
    };
    // Runs a checked copy: an entry removed meanwhile, or whose element is gone, is skipped.
    static void runRefreshes(const std::vector<RefreshEntry>& entries,
                             const std::function<const std::vector<RefreshEntry>*()>& current);
    void pruneStack();
    void applyVisibleLimit();
    void postRemoval(UIBase* form);
    void takeScreenshot();

    UILayoutData data_;
    std::map<int, ControlCreator> creators_;
    std::map<std::string, std::map<std::string, CustomCreator>> customCreators_;

    // The scene owns the layers and the forms on them; the manager only watches them.
    eng::Weak<eng::Node> root_, mainLayer_, overMainLayer_, popUpLayer_, tutorialLayer_;
    std::map<MainFormLayerIndex, std::map<std::string, eng::Weak<UIBase>>> mainForms_;
    std::map<MainFormLayerIndex, eng::Weak<UIBase>> currentForms_;
    std::vector<eng::Weak<UIBase>> popUps_;
    eng::Weak<eng::Node> blurNode_;
    eng::Ptr<eng::RenderTexture> screenshot_;
    eng::Weak<eng::Node> gameObjectRoot_; // never set in this game: the blur's fade of it never acts

    std::map<std::string, std::set<std::string>> skipEnter_, skipOut_;
    bool pendingAll_ = false;
    std::unordered_set<std::string> pendingNames_;
    std::vector<RefreshEntry> perElement_;
    std::map<std::string, std::vector<RefreshEntry>> named_;
    std::map<std::string, std::map<std::string, RefreshFunction>> special_;
    std::map<std::string, std::map<std::string, eng::Ptr<UIBase>>> preCreated_;
    int visibleLimit_ = -1;
    bool ignoreScrollCheck_ = false;
    float scaleX_ = 1.0f, scaleY_ = 1.0f;
    int touchChannel_ = 1;
    std::function<bool()> notchQuery_;
    int notch_ = -1; // -1 not asked yet, 0 no, 1 yes
    uint64_t elementSerial_ = 0;
    uint64_t registrationId_ = 0;
    std::vector<std::function<void()>> sceneResetHooks_;
};

} // namespace zq
