/*
 * Keeps a countdown and a season per tag in two maps, one filled from server replies and one from
 * stored text, and a flag per tag decides which of them the getters read. A reply enters through
 * `onReply`; a readable body is merged into the live map, compared with the stored seasons, passed
 * to the reset callbacks and copied to the store. Failed requests are sent again until the limit,
 * after which the stored copies take over. Reset callbacks have to be registered before the first
 * reply: a tag without one is skipped, yet its new season is still stored.
 */
#include "Classes/data/ActConfig.h"

#include "Classes/data/JsonUtils.h"
#include "Classes/data/Tools.h"
#include "Classes/data/seam/Network.h"
#include "Classes/data/seam/TeamPointSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/io/Store.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kHttpOk = 200;
constexpr int kStatusGood = 1;
constexpr int kSavedFields = 3;
// The saved copy is written again after this many ticks of its countdown, about once a minute.
constexpr int kSaveEveryTicks = 59;
// Default for a tag with no stored season. A tag seen for the first time with season 0 therefore
// still differs and counts as new.
constexpr int kUnseenSeason = -1;
constexpr auto kTeamTag = "fivesome_team";

eng::KeyValueStore& kv() {
    return eng::KeyValueStore::getInstance();
}
int32_t now() {
    return static_cast<int32_t>(eng::clock::nowSeconds());
}

// "ttl-season-stamp". A minus after a separator is a sign, so a negative field survives; a text that is not three
// such integers gives nothing.
bool parseSaved(const std::string& text, ActConfig::Config& out) {
    int32_t fields[kSavedFields];
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < kSavedFields; ++i) {
        if (i > 0) {
            if (at == end || *at != '-')
                return false;
            ++at;
        }
        // `from_chars` stops at the first character that cannot belong to the number, which is
        // where the next separator is looked for: "50--1-900" gives 50, then -1, then 900. A
        // number outside 32 bits is an error and fails the whole text.
        auto [next, ec] = std::from_chars(at, end, fields[i]);
        if (ec != std::errc())
            return false;
        at = next;
    }
    out = {fields[0], fields[1], fields[2]};
    return true;
}

} // namespace

std::string ActConfig::seasonKey(const std::string& tag) {
    return "ActTag_" + tag;
}

std::string ActConfig::lastSaveKey(const std::string& tag) {
    return "ActTag_" + tag + "_LastSave";
}

void ActConfig::resquestActConfig(const std::string& tags) {
    auto& request = seam::network().resquestActConfig;
    if (!request)
        return;
    request(tags, [this, tags](int status, const std::string& body) { onReply(tags, status, body); });
}

void ActConfig::onReply(const std::string& tags, int httpStatus, const std::string& body) {
    std::unique_lock lock(mutex_);
    // Counted per joined tag string, before the status is looked at: failures 1 and 2 send the
    // request again, failure 3 loads the stored copies.
    int attempts = ++attempts_[tags];
    eng::log::info("requestActConfig tags:{}  code:{} errorinfo: {}", tags, httpStatus,
                   httpStatus == kHttpOk ? "" : body);
    if (httpStatus != kHttpOk) {
        eng::log::info("requestActConfig connect timeout");
        lock.unlock();
        if (attempts >= kMaxAttempts)
            loadLastSaveActConfigs(tags);
        else
            resquestActConfig(tags);
        return;
    }
    eng::log::info("requestActConfig tags:{} json:{}", tags, body);
    readData(body);
}

void ActConfig::readData(const std::string& body) {
    rapidjson::Document document;
    if (!rapidjson::Utils::read(body, document)) {
        eng::log::info("requestActConfig server error");
        return;
    }
    const rapidjson::Value& root = document;
    int status = 0;
    std::string message;
    if (!root.IsObject() || !root.HasMember("status") || !root.HasMember("msg")) {
        eng::log::info("requestActConfig error:{}", body);
        return;
    }
    rapidjson::Utils::read(root, "status", status);
    rapidjson::Utils::read(root, "msg", message);
    eng::log::info("requestActConfig status:{} error:{}", status, message);
    auto data = root.FindMember("data");
    if (status == kStatusGood && data != root.MemberEnd() && data->value.IsArray()) {
        for (const auto& element : data->value.GetArray()) {
            // An element lacking one of the three fields is skipped while the others are still
            // taken. Tags the reply does not name keep their earlier entry. The stamp stays 0,
            // since live entries get the current time when they are saved.
            std::string tag;
            int32_t ttl = 0, season = 0;
            if (element.IsObject() && rapidjson::Utils::read(element, "tag", tag) &&
                rapidjson::Utils::read(element, "ttl", ttl) && rapidjson::Utils::read(element, "season", season))
                configs_[tag] = {ttl, season, 0};
        }
    }
    applyLiveConfigs();
}

// Stored season 3, reply with 500 seconds and season 4: the callback gets true and 4 is stored, so
// the next start with season 4 passes false. With 0 seconds left neither happens, and the new
// season is noticed once it opens. Callbacks run inside this loop, so none may call `reset`, which
// would clear the map being walked.
void ActConfig::applyLiveConfigs() {
    for (const auto& [tag, config] : configs_) {
        int stored = kv().getIntegerForKey(seasonKey(tag), kUnseenSeason);
        if (config.surplusTime > 0 && config.season != stored) {
            callResetFunc(tag, true);
            kv().setIntegerForKey(seasonKey(tag), config.season);
        } else if (config.surplusTime > 0) {
            callResetFunc(tag, false);
        }
        if (tag == kTeamTag)
            if (auto& aiPoint = seam::teamPointSystem().aiPoint)
                aiPoint(config.surplusTime);
        saveLastSaveActConfig(tag, config.surplusTime, config.season, now());
    }
}

const ActConfig::Config* ActConfig::find(const std::string& tag) const {
    const auto& from = isUsingSaved(tag) ? savedConfigs_ : configs_;
    auto it = from.find(tag);
    return it == from.end() ? nullptr : &it->second;
}

bool ActConfig::isUsingSaved(const std::string& tag) const {
    auto it = useSaved_.find(tag);
    return it != useSaved_.end() && it->second;
}

int ActConfig::getActSurplusTime(const std::string& tag) const {
    const Config* config = find(tag);
    return config ? config->surplusTime : 0;
}

int ActConfig::getActSeason(const std::string& tag) const {
    const Config* config = find(tag);
    return config ? config->season : 0;
}

void ActConfig::setActSurplusTime(const std::string& tag, int seconds) {
    if (!isUsingSaved(tag)) {
        auto it = configs_.find(tag);
        if (it != configs_.end())
            it->second.surplusTime = seconds;
        return;
    }
    auto it = savedConfigs_.find(tag);
    if (it == savedConfigs_.end())
        return;
    it->second.surplusTime = seconds;
    // One call stands for one second: 100 seconds at stamp 1000 become 99 at 1001. Both give the
    // same end, 1100, so a later load takes off only the time not yet counted.
    it->second.stamp += 1;
    int& counter = saveCounters_[tag];
    // The count is tested before it is raised: the first save comes on call 61 and the next on
    // call 121, since the saving call also takes the counter from 0 to 1.
    if (counter > kSaveEveryTicks) {
        saveLastSaveActConfig(tag, it->second.surplusTime, it->second.season, it->second.stamp);
        counter = 0;
    }
    ++counter;
}

void ActConfig::registerResetFunc(const std::string& tag, ResetFunc callback) {
    if (callback)
        resetFuncs_[tag] = std::move(callback);
}

void ActConfig::callResetFunc(const std::string& tag, bool newSeason) {
    auto it = resetFuncs_.find(tag);
    if (it != resetFuncs_.end())
        it->second(newSeason);
}

void ActConfig::saveLastSaveActConfig(const std::string& tag, int seconds, int season, int stamp) {
    kv().setStringForKey(lastSaveKey(tag),
                         std::to_string(seconds) + "-" + std::to_string(season) + "-" + std::to_string(stamp));
}

void ActConfig::saveLastSaveActConfigs() {
    for (const auto& [tag, config] : savedConfigs_)
        saveLastSaveActConfig(tag, config.surplusTime, config.season, config.stamp);
}

// The stamp moves to now with the countdown, so that a later load does not count the same time twice. A negative
// count reads as closed.
void ActConfig::loadLastSaveActConfigs(const std::string& tags) {
    if (tags.empty())
        return;
    for (const auto& tag : Tools::componentsSeparatedByString(tags, kTagSeparator)) {
        std::string text = kv().getStringForKey(lastSaveKey(tag));
        Config config;
        if (text.empty() || !parseSaved(text, config))
            continue;
        config.surplusTime = std::max(0, config.surplusTime);
        int32_t t = now();
        // A copy of "600-4-1000" loaded at 1250 leaves 350 seconds with stamp 1250. The sums are
        // done in 64 bits, as a stored stamp can be any 32-bit number. A stamp in the future
        // changes nothing.
        if (t - static_cast<int64_t>(config.stamp) >= 1) {
            config.surplusTime =
                static_cast<int32_t>(std::max<int64_t>(0, static_cast<int64_t>(config.surplusTime) + config.stamp - t));
            config.stamp = t;
        }
        savedConfigs_[tag] = config;
        // From here on the getters read the saved map for this tag. No reset callback is run for a
        // saved copy.
        useSaved_[tag] = true;
    }
}

// The countdowns stand still in the background; the time away is taken off here.
void ActConfig::checkUseSaveConfigs() {
    int32_t t = now();
    for (auto& [tag, config] : savedConfigs_) {
        if (!isUsingSaved(tag))
            continue;
        int64_t passed = static_cast<int64_t>(t) - config.stamp;
        if (passed >= 1) {
            config.surplusTime = static_cast<int32_t>(std::max<int64_t>(0, config.surplusTime - passed));
            config.stamp = t;
        }
    }
    saveLastSaveActConfigs();
    backgroundTime_ = 0;
}

void ActConfig::reset() {
    configs_.clear();
    resetFuncs_.clear();
    attempts_.clear();
    useSaved_.clear();
    saveCounters_.clear();
    savedConfigs_.clear();
    backgroundTime_ = 0;
}
