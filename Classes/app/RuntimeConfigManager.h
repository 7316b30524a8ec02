#pragma once
// The registry of the game: which class the UI manager builds for which layout name, which scene each game state
// runs, and the tutorial step types. It is filled once, in the preload's registration step, after the layouts were
// read; a layout opened before that, or one without a class, is built from its data alone.

#include "Classes/zormCore/component/base/SingletonT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <functional>
#include <string>

namespace zorm {

class RuntimeConfigManager : public zq::SingletonT<RuntimeConfigManager> {
    friend class zq::SingletonT<RuntimeConfigManager>;

public:
    // What the loading scene shows of the scene being entered.
    enum NextScene : int { None = 0, Map = 1, Level = 2 };

    void registerTeachType();
    // The default controls by type id, then every form class by its layout name.
    void registerUI();
    void registerScenes();

    // Registers a form class under a layout name; a second registration of the name replaces the first.
    template <class T>
    void registerUI(const std::string& name) {
        zq::UIManager::getInstance().registUICustomControlCreateFunc(
            name, name,
            [](zq::CustomControlCreateFuncParameters parameters) -> zq::UIBase* { return T::create(parameters); });
    }

    // Passes through the loading scene: it shows the mark of `nextScene` and runs the continuation a second after.
    void enterToNextScene(std::function<void()> continuation, int nextScene);

    // The form names with a registered class, in registration order (the console's gallery).
    const std::vector<std::string>& formNames() const { return formNames_; }

private:
    RuntimeConfigManager() = default;
    template <class T>
    void registerForm(const std::string& name) {
        registerUI<T>(name);
        formNames_.push_back(name);
    }

    std::vector<std::string> formNames_;
};

} // namespace zorm
