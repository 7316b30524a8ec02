#pragma once
// Shared by the statistics tests: the game fixture with a host that records every analytics event, the network
// seam's statistics ids and a recorder of the POSTs, and the statistics' own slots emptied around each test.

#include "Classes/net/DcUtil.h"
#include "Classes/net/stats/PlayerClassify.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/net/stats/UserTagManager.h"
#include "GameFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace qbgame {

using TrackedEvent = std::pair<std::string, std::string>;

class StatsRecordingHost : public TestHost {
public:
    StatsRecordingHost(std::map<int, std::string>* config, std::vector<TrackedEvent>* events)
        : TestHost(config), events_(events) {}
    void trackEvent(const std::string& name, const std::string& params) override {
        events_->emplace_back(name, params);
    }

private:
    std::vector<TrackedEvent>* events_;
};

class StatsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bridge::setHost(std::make_unique<StatsRecordingHost>(&hostConfig_, &tracked_));
        stats::resetStatsHooks();
        DcUtil::installSeams();
        resetServices();
        DcUtil::GAME_TIMER = 0;
        DcUtil::levelInfo.reset();
        seam::network().statsIds = [this] { return ids_; };
        seam::network().post = [this](const std::string& url, const std::string& body) {
            posts_.emplace_back(url, body);
        };
    }
    void TearDown() override {
        resetServices();
        stats::resetStatsHooks();
        GameTest::TearDown();
    }

    static void resetServices() {
        PlayerClassify::getInstance().reset();
        zorm::UserBehaviorAnalyze::getInstance().reset();
        UserTagManager::getInstance().reset();
    }
    // The statistics' part of a start, in the preload scene's order.
    static void startServices() {
        behavior().init();
        behavior().loadCombinationEvent();
        UserTagManager::getInstance().load();
        PlayerClassify::getInstance().load();
    }
    // A new run of the game on the same database, at the clock's current time.
    void restartRun() {
        resetServices();
        restart();
        startServices();
    }
    static zorm::UserBehaviorAnalyze& behavior() { return zorm::UserBehaviorAnalyze::getInstance(); }
    static zorm::RDBehaviorData& record() { return *behavior().getData(); }

    std::vector<std::string> trackedNames() const {
        std::vector<std::string> names;
        for (const auto& [name, params] : tracked_)
            names.push_back(name);
        return names;
    }
    // The parameter text of the last event of that name, "<none>" when it was not sent.
    std::string paramsOf(const std::string& name) const {
        for (auto it = tracked_.rbegin(); it != tracked_.rend(); ++it)
            if (it->first == name)
                return it->second;
        return "<none>";
    }

    seam::Network::StatsIds ids_{"qb-app", "u-77", "3.2.1"};
    std::vector<TrackedEvent> tracked_;
    std::vector<std::pair<std::string, std::string>> posts_;
};

} // namespace qbgame
