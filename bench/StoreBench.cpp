// What the saved state costs a frame (the main thread's part of a tick of writes) and what a commit costs the writer.

#include "engine/io/Store.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using eng::Database;
using eng::KeyValueStore;
namespace fs = std::filesystem;

namespace {

// Ticks between the waits that keep the writer's backlog bounded while the main thread runs ahead of it.
constexpr int kTicksBetweenDrains = 600;

class StoreFixture : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        std::string pattern = (fs::temp_directory_path() / "qb-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        dir_ = pattern;
        if (!Database::getInstance().open(dir_ + "/" + Database::kFileName))
            std::abort();
        KeyValueStore::getInstance().load();
        keys_.clear();
        for (int i = 0; i < 256; ++i)
            keys_.push_back("UserDefault_Key" + std::to_string(i));
    }
    void TearDown(const benchmark::State&) override {
        Database::getInstance().close();
        fs::remove_all(dir_);
    }

protected:
    std::string dir_;
    std::vector<std::string> keys_;
};

} // namespace

// Main thread: N keys changed, then the tick ends. The disk is never waited for here.
BENCHMARK_DEFINE_F(StoreFixture, TickOfWrites)(benchmark::State& state) {
    auto& kv = KeyValueStore::getInstance();
    auto& db = Database::getInstance();
    const auto n = static_cast<std::size_t>(state.range(0));
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (std::size_t i = 0; i < n; ++i)
            kv.setIntegerForKey(keys_[i % keys_.size()], tick);
        db.commitTick();
        if (tick % kTicksBetweenDrains == 0) {
            state.PauseTiming();
            db.waitForWrites();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_REGISTER_F(StoreFixture, TickOfWrites)->Arg(1)->Arg(40)->Arg(200);

// Writer: one tick of N writes all the way to the disk (flushed, as committed ticks are).
BENCHMARK_DEFINE_F(StoreFixture, CommitToDisk)(benchmark::State& state) {
    auto& kv = KeyValueStore::getInstance();
    auto& db = Database::getInstance();
    const auto n = static_cast<std::size_t>(state.range(0));
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (std::size_t i = 0; i < n; ++i)
            kv.setIntegerForKey(keys_[i % keys_.size()], tick);
        db.commitTick();
        db.waitForWrites();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_REGISTER_F(StoreFixture, CommitToDisk)->Arg(1)->Arg(40)->Arg(200)->UseRealTime();

BENCHMARK_DEFINE_F(StoreFixture, ReadFromMemory)(benchmark::State& state) {
    auto& kv = KeyValueStore::getInstance();
    for (std::size_t i = 0; i < keys_.size(); ++i)
        kv.setIntegerForKey(keys_[i], static_cast<int>(i));
    Database::getInstance().commitTick();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(kv.getIntegerForKey(keys_[i++ % keys_.size()]));
}
BENCHMARK_REGISTER_F(StoreFixture, ReadFromMemory);
