#pragma once
// Shared by the live events' tests: the player data of GameFixture.h, the editor tables the game ships, a host that
// records the analytics it is sent, the player's unlocked level, and the server clock set to a given time.

#include "GameFixture.h"

#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qbgame {

// Friday 2024-03-08 00:00:05 UTC, and Monday 2024-03-11 10:00 UTC, the next week.
inline constexpr int64_t kFriday5s = kMonday10am + 4 * 86400 - 10 * 3600 + 5;
inline constexpr int64_t kNextMonday10am = kMonday10am + 7 * 86400;

class RecordingHost : public TestHost {
public:
    RecordingHost(std::map<int, std::string>* config, std::vector<std::string>* tracked)
        : TestHost(config), tracked_(tracked) {}
    void trackEvent(const std::string& name, const std::string& params) override {
        tracked_->push_back(name + " " + params);
    }

private:
    std::vector<std::string>* tracked_;
};

class EventTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bridge::setHost(std::make_unique<RecordingHost>(&hostConfig_, &tracked_));
        zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
        zorm::RunDataManager::getInstance().initDatas();
        connectLevels();
    }
    // seam::resetAll empties the level slots; they read this fixture's levels.
    void connectLevels() {
        auto& levels = seam::levelManager();
        levels.getUnlockLevelId = [this] { return unlocked_; };
        levels.getSelectLevelId = [this] { return selected_ ? selected_ : unlocked_; };
        levels.getNowBattleType = [this] { return battleType_; };
    }
    // The server's answer to the time request, as at start-up; the week it falls in is stored as the current one
    // when `sameWeek` holds, so the first tick does not turn the week.
    void serverTimeAt(int64_t utc, bool sameWeek = true) {
        auto& server = ActivityTimeSystem::getInstance();
        server.reset();
        if (sameWeek)
            kv().setIntegerForKey(ActivityTimeSystem::kWeekKey, ActivityTimeSystem::weekOf(static_cast<int32_t>(utc)));
        server.loadServiceTime();
        eng::clock::startAt(utc);
        server.onTimeReply(200, std::to_string(utc));
    }
    // Seconds of the game: the director's ticks run the one-second timers. One tick more, since sixty steps of 1/60
    // may add up to a hair below a second.
    static void playSeconds(int seconds) { ticks(seconds * 60 + 1); }
    int trackedCount(const std::string& line) const {
        return static_cast<int>(std::count(tracked_.begin(), tracked_.end(), line));
    }

    int unlocked_ = 1;
    int selected_ = 0;
    int battleType_ = 0;
    std::vector<std::string> tracked_;
};

} // namespace qbgame
