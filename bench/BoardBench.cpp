// How fast a board plays without a window: the bot's random moves on random levels, each to rest, over the game's
// own tables and animations, on one core. The counter gameSeconds is the game time a move took; scripts/bench
// divides it by the real time to give the times-real-time figure.

#include "Classes/board/BoardBot.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/SceneCommonDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <sched.h>

#include <cstdlib>
#include <string>

namespace {

constexpr uint32_t kBotSeed = 1;

// Keeps the process on the core it started on, so the figure is that of one core.
void pinToOneCore() {
    int cpu = sched_getcpu();
    if (cpu < 0)
        return;
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    sched_setaffinity(0, sizeof set, &set);
}

void loadGameTables() {
    eng::AudioEngine::init(eng::AudioOutput::Silent);
    const std::string assets = QB_BUILT_ASSETS;
    eng::files::setSearchPaths({assets + "/"});
    zq::EditorDataManager::getInstance().initGameDataWithFile(assets + "/gamedata.bin");
    zq::SceneCommonDataManager::getInstance().initWithFile("Scene/scene.config");
    zorm::RunDataManager::getInstance().initDatas();
}

} // namespace

static void BoardUnderBot(benchmark::State& state) {
    // Headless: no window and no sound device.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    pinToOneCore();
    loadGameTables();
    eng::Director& director = eng::Director::getInstance();
    director.reset();
    director.runWithScene(eng::Scene::create());
    BoardBot bot(kBotSeed);
    for (auto _ : state) {
        std::string fault = bot.playMove();
        if (!fault.empty()) {
            state.SkipWithError(fault.c_str());
            break;
        }
    }
    state.counters["gameSeconds"] = benchmark::Counter(bot.gameSeconds(), benchmark::Counter::kAvgIterations);
    state.counters["levels"] = bot.levelsStarted();
    state.SetItemsProcessed(state.iterations());
    director.reset();
    while (eng::mainQueue::size())
        eng::mainQueue::drain();
    eng::AudioEngine::end();
}
BENCHMARK(BoardUnderBot)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

BENCHMARK_MAIN();
