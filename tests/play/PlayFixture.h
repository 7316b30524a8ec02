/*
 * Puts a screen under test in front of a board that only keeps notes. SetUp loads the layouts,
 * runs a scene and installs hooks on GamePlayLayer, so that when the HUD enters, the layer
 * receives a StandInLevel and the fixture keeps a bare pointer to it. A test then calls openHud,
 * usually open, and moves time on with tick or seconds. What the screen did is read back from the
 * log, the controller, the piece grid and the list of opened forms. The hooks are static and
 * capture the fixture, so TearDown has to replace them before the fixture goes.
 */
#pragma once
// The level's screen over a stand-in level: the player data on a scratch database (GameTest), the built layouts
// with the real widgets, the HUD and pause forms registered, and a level whose board is a 9 by 9 grid of kinds
// that records what the screen asks of it. The stand-in's opening waits until the test lets it end.

#include "GameFixture.h"

#include "Classes/board/Level.h"
#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/play/UIFormPause.h"
#include "Classes/zormCore/component/action/PlimoActionCreater.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "Classes/zormCore/component/ui/widget/UIWidgets.h"
#include "engine/action/Actions.h"
#include "engine/core/Missing.h"
#include "engine/input/EventDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace qbplay {

// What the stand-in level was asked to do.
struct LevelLog {
    int openings = 0;
    int settles = 0;
    std::vector<std::string> steps;
};

class StandInLevel : public PlayLevel {
public:
    // The log is held by reference and belongs to the fixture, so entries outlive a level and run
    // on into the next HUD's unless the test resets them.
    StandInLevel(std::unique_ptr<Level> level, LevelLog& log) : controller_(std::move(level), 1), log_(log) {}

    // Tests write this grid directly, row first. Indexes are not checked, so both must stay within
    // 0 to 8.
    std::array<std::array<CandyAndTargetID, 9>, 9> kinds{};
    std::function<void()> openingDone;

    LevelController& controller() override { return controller_; }
    void startLevel() override {}
    void showOpening(std::function<void()> done) override {
        ++log_.openings;
        // The board is marked settled before done runs, so code called from done already finds
        // ready() true. The closure captures this and must not be called once the level is gone.
        openingDone = [this, done] {
            controller_.settled = true;
            done();
        };
    }
    void startUpdate() override {}
    void stopUpdate() override {}
    void setBoardTouchEnable(bool) override {}
    void reduceMoveCount(int n) override { controller_.moves -= n; }
    void addMoves(int n, bool) override { controller_.moves += n; }
    // Goes to the win layer at once, so a bonus that is skipped reaches the end of the level
    // without any closing animation.
    void settle() override {
        ++log_.settles;
        BoardHost::current().showWinLayer();
    }
    void processAfterWin() override { log_.steps.push_back("after win"); }
    float showClosing() override { return 0.5f; }
    CandyAndTargetID pieceKind(int row, int column) override { return kinds[row][column]; }
    CandyAndTargetID topKind(int, int) override { return 0; }
    CandyAndTargetID bottomKind(int, int) override { return 0; }
    void setPieceState(int, int, BoxSprite::State) override {}
    void stopPiece(int, int) override {}
    void turn(int row, int column, CandyAndTargetID kind) override { kinds[row][column] = kind; }
    void fire(int row, int column, std::function<void()> gone) override {
        // The kind is logged before the cell is cleared; the other way round, each entry would
        // read "fire 0". The gone callback runs within this same call and may be empty.
        log_.steps.push_back("fire " + std::to_string(kinds[row][column]));
        kinds[row][column] = 0;
        if (gone)
            gone();
    }
    bool canSwap(int, int, int, int) override { return false; }
    bool ready() override { return controller_.settled; }
    void setBusy(bool on) override { log_.steps.push_back(on ? "busy" : "not busy"); }

private:
    LevelController controller_;
    LevelLog& log_;
};

class PlayTest : public qbgame::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        auto& director = eng::Director::getInstance();
        director.getView().setFrameSize({720, 1280});
        director.getView().setDesignResolutionSize(720, 1280, eng::ResolutionPolicy::FixedWidth);
        eng::files::setSearchPaths({QB_BUILT_ASSETS});
        auto& ui = zq::UIManager::getInstance();
        // The UI manager is a singleton shared by the tests, so its old scene and layouts are
        // dropped before the files are loaded again.
        ui.forgetScene();
        ui.resetLayoutData();
        ui.initUIDataWithFile("UI/uiform.bin");
        ui.initUIControlDataWithFile("UI/uicontrol.bin");
        zq::registerUIWidgets();
        zq::PlimoActionDataManager::getInstance().initWithFile("gameaction.bin");
        zq::PlimoActionCreater::getInstance().init();
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("plist/targets.plist");
        ui.registUICustomControlCreateFunc("battleui_b", "battleui_b", [](zq::CustomControlCreateFuncParameters p) {
            return static_cast<zq::UIBase*>(zorm::UIFormGame::create(p));
        });
        ui.registUICustomControlCreateFunc("option_2", "option_2", [](zq::CustomControlCreateFuncParameters p) {
            return static_cast<zq::UIBase*>(zorm::UIFormPause::create(p));
        });
        // The scene must be running before the UI system is attached to it. The list of missing
        // things is cleared last, so a test sees just what was reported after set-up.
        scene_ = eng::Scene::create();
        director.runWithScene(scene_.get());
        ui.initUISystem(scene_.get());
        director.tick();
        eng::missing::clear();
        LevelManager::_nowBattleType = 0;
        LevelManager::getInstance().setSelectedLevel(1);
        // Called when a HUD needs its level, so a test must set moves and goals before openHud.
        // The bare pointer is taken before ownership moves to the caller, and each new HUD
        // overwrites it.
        GamePlayLayer::levelFactory() = [this](int, int) {
            auto built = std::make_unique<StandInLevel>(makeLevel(), log);
            level = built.get();
            return std::unique_ptr<PlayLevel>(std::move(built));
        };
        // Each requested name is recorded, whether or not it can open. A name in openable gets the
        // "quit" form in its place, and another gets null, which is how a test plays a form that
        // does not exist.
        GamePlayLayer::formOpener() = [this](const std::string& name) -> zq::UIBase* {
            opened.push_back(name);
            return openable.count(name) ? zq::UIManager::getInstance().popUpFormByName("quit", false) : nullptr;
        };
        GamePlayLayer::leaveToMap() = [this] { opened.push_back("map"); };
        // The stand-in level's HUD has an empty shelf; the shelf's own tests put the buttons back.
        shelf_ = zorm::UIFormGame::boosterButtonFactory();
        zorm::UIFormGame::boosterButtonFactory() = {};
    }
    void TearDown() override {
        zq::UIManager::getInstance().forgetScene();
        scene_ = nullptr;
        eng::Director::getInstance().reset();
        GamePlayLayer::levelFactory() = {};
        // The hook goes back to opening forms by their real name, since the one from SetUp writes
        // to this fixture's members.
        GamePlayLayer::formOpener() = [](const std::string& name) {
            return zq::UIManager::getInstance().popUpFormByName(name, false);
        };
        GamePlayLayer::leaveToMap() = {};
        zorm::UIFormGame::boosterButtonFactory() = shelf_;
        eng::files::setSearchPaths({});
        GameTest::TearDown();
    }

    // The level the next HUD plays: its moves, goals and star scores.
    int moves = 10;
    std::vector<Target> goals = {Target(kind::Red, 12)};
    std::unique_ptr<Level> makeLevel() {
        auto built = std::make_unique<Level>();
        built->levelId = 1;
        built->moves = moves;
        built->targets = goals;
        built->starScores = {1000, 2000, 3000};
        return built;
    }

    // Opens the HUD as the game scene does and lets it enter; a HUD opened before is left with its scene.
    zorm::UIFormGame* openHud() {
        auto& ui = zq::UIManager::getInstance();
        // A test that loops over cases calls this repeatedly. The old form is forgotten and a new
        // scene started, because a HUD still registered would otherwise be found by name.
        if (ui.getFormByName("battleui_b")) {
            ui.forgetScene();
            scene_ = eng::Scene::create();
            eng::Director::getInstance().runWithScene(scene_.get());
            ui.initUISystem(scene_.get());
            tick();
        }
        ui.runWithFormByName("battleui_b", 0);
        tick();
        return ui.getFormByNameTo<zorm::UIFormGame>("battleui_b");
    }
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }
    // Sixty ticks count as one second. The cast cuts fractions off and the extra tick makes up for
    // it: seconds(0.75f) gives 45 + 1 = 46 ticks.
    void seconds(float s) { tick(int(s * 60.0f) + 1); }
    // A missing owner, a missing child or one that is no label all give "<no label>", so the
    // comparison fails with a readable value instead of a crash.
    static std::string text(zq::UIBase* owner, const std::string& form, const std::string& name) {
        auto* label = owner ? dynamic_cast<zq::UILabelBase*>(owner->findChildByName(form, name)) : nullptr;
        return label ? label->getString() : "<no label>";
    }
    // The goal pop-up goes and the board's opening ends.
    void open() {
        // Removing the pop-up lets the screen ask for the opening during the two ticks. Without
        // that request openingDone would still be empty, and calling it would throw.
        zq::UIManager::getInstance().removePopUpFormByName("goal");
        tick(2);
        level->openingDone();
    }
    void tap(zq::UIBase* element) {
        eng::Director::getInstance().getEventDispatcher().injectTap(element->getWorldPosition());
    }

    eng::Ptr<eng::Scene> scene_;
    zorm::UIFormGame::BoosterButtonFactory shelf_;
    LevelLog log;
    // Not owned; null until the first HUD has asked for its level.
    StandInLevel* level = nullptr;
    std::vector<std::string> opened;
    std::set<std::string> openable;
};

} // namespace qbplay
