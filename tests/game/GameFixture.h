#pragma once
// Shared by the game's tests: a real database in a scratch folder, a fixed clock in UTC, and the player data loaded
// from it. `restart` ends the tick, closes the database and loads everything again, as a new run of the game would.

#include "Classes/bridge/NeutralHost.h"
#include "Classes/data/ActConfig.h"
#include "Classes/data/ActivityTimeSystem.h"
#include "Classes/data/EnergyTimerManager.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/core/Clock.h"
#include "engine/core/MainQueue.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qbgame {

// Monday 2024-03-04 10:00:00 UTC.
inline constexpr int64_t kMonday10am = 1709546400;

// A host that answers the app's settings from a table, empty for the others.
class TestHost : public bridge::NeutralHost {
public:
    explicit TestHost(std::map<int, std::string>* config) : config_(config) {}
    std::string getConfig(int key) override {
        auto it = config_->find(key);
        return it == config_->end() ? "" : it->second;
    }

private:
    std::map<int, std::string>* config_;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        std::string pattern = (std::filesystem::temp_directory_path() / "qb-game-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern + "/";
        eng::clock::startAt(kMonday10am);
        bridge::setHost(std::make_unique<TestHost>(&hostConfig_));
        seam::resetAll();
        ActConfig::getInstance().reset();
        seam::ui::hooks() = {};
        seam::ui::hooks().refresh = [this](const std::string& name, bool) { refreshes_.push_back(name); };
        seam::dcUtil().aiTrackEvent = [this](const std::string& event, const std::vector<std::string>& keys,
                                             const std::vector<std::string>& values) {
            events_.push_back(event + " " + keys.at(0) + "=" + values.at(0));
        };
        openStore();
        data().load();
    }
    void TearDown() override {
        EnergyTimerManager::getInstance().reset();
        ActivityTimeSystem::getInstance().reset();
        ActConfig::getInstance().reset();
        eng::Director::getInstance().reset();
        while (eng::mainQueue::size())
            eng::mainQueue::drain();
        db().close();
        seam::resetAll();
        seam::ui::hooks() = {};
        // The preload registers the game's forms; a later test builds its layouts with its own creators only.
        zq::UIManager::getInstance().forgetCreators();
        eng::clock::useSystem();
        bridge::setHost(nullptr);
        std::filesystem::remove_all(dir_);
    }

    static eng::Database& db() { return eng::Database::getInstance(); }
    static eng::KeyValueStore& kv() { return eng::KeyValueStore::getInstance(); }
    static GameData& data() { return GameData::getInstance(); }

    void openStore() {
        ASSERT_TRUE(db().open(dir_ + eng::Database::kFileName));
        kv().load();
    }
    // Ends the tick as the director does, closes the database and starts a new run on it.
    void restart() {
        db().commitTick();
        ASSERT_TRUE(db().waitForWrites());
        db().close();
        eng::Director::getInstance().reset();
        openStore();
        data().load();
    }
    // What the database file holds under a key ("" when absent).
    std::string onDisk(const std::string& key) {
        db().commitTick();
        db().waitForWrites();
        auto rows = db().query("SELECT value FROM settings WHERE key = ?", {key});
        return rows.empty() ? "<absent>" : std::get<std::string>(rows[0][0]);
    }
    // The keys written between two calls, by comparing the store's contents.
    std::map<std::string, std::string> snapshot() const { return kv().all(); }
    static std::vector<std::string> changedKeys(const std::map<std::string, std::string>& before) {
        std::vector<std::string> changed;
        for (const auto& [key, value] : kv().all()) {
            auto it = before.find(key);
            if (it == before.end() || it->second != value)
                changed.push_back(key);
        }
        return changed;
    }
    // Sets raw texts in the store and starts a new run on them.
    void restartWith(const std::map<std::string, std::string>& raw) {
        for (const auto& [key, value] : raw)
            kv().setStringForKey(key, value);
        restart();
    }
    // Runs n ticks of the director (the clock moves 1/60 s a tick).
    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance().tick();
    }
    static void advanceSeconds(int64_t s) { eng::clock::startAt(eng::clock::nowSeconds() + s); }
    bool refreshed(const std::string& name) const {
        return std::find(refreshes_.begin(), refreshes_.end(), name) != refreshes_.end();
    }

    std::string dir_;
    std::map<int, std::string> hostConfig_;
    std::vector<std::string> refreshes_;
    std::vector<std::string> events_;
};

} // namespace qbgame
