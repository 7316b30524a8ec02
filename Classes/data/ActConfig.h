#pragma once
// Which live features run, as the game API server says: for each activity tag its remaining seconds ("ttl") and its
// season. The answer is asked for once at start-up; until it comes every tag has 0 seconds left, so the features stay
// closed. The features count their seconds down through `setActSurplusTime`, and a tag whose season changed calls the
// feature's reset callback, so a new season starts from nothing.
//
// Every good answer is also kept in the store ("ActTag_<tag>_LastSave"). When three requests in a row fail, the tags
// run on those copies instead, counted down by the time that passed since they were written, so a player without a
// connection keeps the features that were running. An answer that arrives but does not read changes nothing and does
// not fall back: the server did answer.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

class ActConfig : public zq::SingletonT<ActConfig> {
    friend class zq::SingletonT<ActConfig>;

public:
    struct Config {
        int32_t surplusTime = 0; // remaining seconds
        int32_t season = 0;
        int32_t stamp = 0; // when the remaining seconds were counted, seconds since the epoch
        bool operator==(const Config&) const = default;
    };
    using ResetFunc = std::function<void(bool newSeason)>;

    // The tags asked for at start-up, joined as the request wants them.
    static constexpr const char* kStartTags =
        "battlepass%7Cnewbattlepass%7Cfirst_victory%7Cblind_box%7Cfivesome_team%7Creel_pack";
    static constexpr const char* kTagSeparator = "%7C";
    static constexpr int kMaxAttempts = 3;

    // Asks the server for the tags (joined by "%7C"); the reply goes to `onReply`.
    void resquestActConfig(const std::string& tags);
    // The server's reply to a request for `tags`.
    void onReply(const std::string& tags, int httpStatus, const std::string& body);

    int getActSurplusTime(const std::string& tag) const;
    int getActSeason(const std::string& tag) const;
    void setActSurplusTime(const std::string& tag, int seconds);

    void registerResetFunc(const std::string& tag, ResetFunc callback);
    void callResetFunc(const std::string& tag, bool newSeason);

    void saveLastSaveActConfig(const std::string& tag, int seconds, int season, int stamp);
    void saveLastSaveActConfigs();
    void loadLastSaveActConfigs(const std::string& tags);
    // On return to the foreground: the tags on their saved copies catch up with the time spent away, and are stored.
    void checkUseSaveConfigs();
    void setBackgroundTime(int64_t seconds) { backgroundTime_ = seconds; }
    // When the game last went to the background, seconds since the epoch; 0 before it ever did.
    int64_t backgroundTime() const { return backgroundTime_; }

    bool isUsingSaved(const std::string& tag) const;
    // Forgets everything but the stored copies (tests, and a new start of the services).
    void reset();

    static std::string seasonKey(const std::string& tag);
    static std::string lastSaveKey(const std::string& tag);

private:
    ActConfig() = default;
    const Config* find(const std::string& tag) const;
    void readData(const std::string& body);
    void applyLiveConfigs();

    // Recursive: a reset callback run under it may ask for the configuration again.
    std::recursive_mutex mutex_;
    std::map<std::string, Config> configs_;
    std::map<std::string, ResetFunc> resetFuncs_;
    std::map<std::string, int> attempts_;
    std::map<std::string, bool> useSaved_;
    std::map<std::string, int> saveCounters_;
    std::map<std::string, Config> savedConfigs_;
    int64_t backgroundTime_ = 0;
};
