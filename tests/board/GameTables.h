#pragma once
// Board tests that need the game's own tables and animations (booster marks, the hint arrow, use animations):
// the built content on the search path, the editor tables and the run-data records built from them.

#include "TextBoard.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"

namespace boardtest {

class GameTablesTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // The sounds the rules play are found here: decoded, not sent to a device, and freed at the end.
        eng::AudioEngine::end();
        eng::AudioEngine::init(eng::AudioOutput::Silent);
        saved_ = eng::files::getSearchPaths();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
        zq::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
        zorm::RunDataManager::getInstance().initDatas();
    }
    void TearDown() override {
        eng::AudioEngine::end();
        eng::files::setSearchPaths(saved_);
        BoardTest::TearDown();
    }
    std::vector<std::string> saved_;
};

} // namespace boardtest
