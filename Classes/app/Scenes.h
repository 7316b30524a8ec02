#pragma once
// The game's scenes. Each builds the UI layers of the UI manager into itself and opens exactly one main form by
// name; most also listen to the keyboard for the back key. They are made by the factories that the registry files
// under their game states, and live until the next state replaces them.
//
// The back key of a level, of the weekly event and of the dice board closes what the back-key handling of the forms
// picks; on the map it does the same and, when there was nothing to close, asks whether to leave the game ("quit").

#include "Classes/zormCore/component/base/CreateT.h"
#include "engine/input/Event.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>

namespace zorm {

class FormScene : public eng::Scene {
public:
    // The back-key handling of the forms: true when it closed something. Installed at start-up (the back key of
    // the shared UI helpers); empty, nothing is closed.
    static inline std::function<bool()> funcForBack;
    static bool runFuncForBack() { return funcForBack && funcForBack(); }

    const std::string& mainFormName() const { return mainForm_; }
    // The developer panel's replay event: a stored play record with a level is played again.
    void listenForRecordReplay();

protected:
    // The touch sparkle follows every finger on the scene; the daily event's scene goes without it.
    bool initWithForm(const std::string& form, bool keyboard, bool touchSparkle = true);
    virtual void onKey(eng::KeyCode code) {}

private:
    std::string mainForm_;
};

class CoverScene : public zq::CreateT<CoverScene, FormScene> {
public:
    bool init() override;

protected:
    void onKey(eng::KeyCode code) override;
};

class GameScene : public zq::CreateT<GameScene, FormScene> {
public:
    bool init() override;

protected:
    void onKey(eng::KeyCode code) override;
};

class MainScene : public zq::CreateT<MainScene, FormScene> {
public:
    static constexpr const char* kQuitForm = "quit";
    static constexpr const char* kQuitButton = "bt1";

    bool init() override;
    // Asks whether to leave the game; its "Quit" ends the program.
    static void quit();

protected:
    void onKey(eng::KeyCode code) override;
};

class EventScene : public zq::CreateT<EventScene, FormScene> {
public:
    bool init() override { return initWithForm("event", true); }

protected:
    void onKey(eng::KeyCode code) override;
};

class DailyEventScene : public zq::CreateT<DailyEventScene, FormScene> {
public:
    bool init() override { return initWithForm("d_event", false, false); }
};

class ActivityScene : public zq::CreateT<ActivityScene, FormScene> {
public:
    bool init() override { return initWithForm("f_event", true); }

protected:
    void onKey(eng::KeyCode code) override;
};

class BlindBoxScene : public zq::CreateT<BlindBoxScene, FormScene> {
public:
    bool init() override { return initWithForm("manghe", true); }
};

// The pause between two scenes: the loading form with a tip, then, a second after it entered, the continuation.
class LoadingScene : public zq::CreateT<LoadingScene, FormScene> {
public:
    static constexpr float kContinueDelay = 1.0f;
    static constexpr const char* kForm = "zhuanchang";

    bool init() override { return initWithForm(kForm, false); }
    void onEnter() override;

    void setContinuation(std::function<void()> fn) { continuation_ = std::move(fn); }
    // One tip at random; the picture of the map (next scene 1) or of a level (2).
    void initUI(int nextScene);

private:
    std::function<void()> continuation_;
};

} // namespace zorm
