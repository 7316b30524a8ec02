#pragma once
// Reminder notifications, behind the player's notification switch. The switch starts off on every launch, and it is
// stored on every change but never read back; nothing registers a reminder, so by default no notification is ever
// scheduled. The scheduling is all here for when reminders are registered: a builder per reminder type, at most two
// types waiting at once, each push picking one of the type's titles and texts at random, and the switch cancelling
// or re-pushing them all.

#include "Classes/zormCore/component/base/SingletonT.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using RecallType = int;

class RecallSystem : public zq::SingletonT<RecallSystem> {
    friend class zq::SingletonT<RecallSystem>;

public:
    static constexpr const char* kConfigFile = "recallConfig.json";
    static constexpr RecallType kFirstType = 0, kLastType = 7;
    static constexpr std::size_t kMaxPending = 2;

    struct RecallInfo {
        std::string key;
        std::vector<std::string> titles;
        std::vector<std::string> contents;
        std::string soundName;
    };

    // Reads the configuration when the packaged file exists (never called by default: no reminder is in use).
    void load();
    // Reads a configuration text: members "0" to "7", each with "key", "titles" and "contents", "soundName" optional.
    void readConfig(const std::string& json);
    void setRecallButtonState(bool on);
    bool getRecallButtonState() const { return switch_; }
    void setIsPopRecallUI(bool shown);
    bool isPopRecallUI() const { return noticeShown_; }
    void registerMessageFunc(RecallType type, std::function<void()> builder);
    // False when refused: no reminder of that type, or two other types already wait.
    bool pushMessage(RecallType type, int delaySeconds, bool flag);
    void pushAllMessages();
    void cancelMessage(RecallType type);
    void cleanAllRecall();
    void readNotificationSound();
    bool isNotificationSound() const { return sound_; }
    const std::set<RecallType>& pendingTypes() const { return pending_; }
    const std::map<RecallType, RecallInfo>& reminders() const { return reminders_; }
    // Back to the state at creation (tests).
    void reset();

private:
    RecallSystem() = default;

    bool sound_ = false;
    bool switch_ = false;
    bool noticeShown_ = false;
    std::map<RecallType, RecallInfo> reminders_;
    std::set<RecallType> pending_;
    std::map<RecallType, std::function<void()>> builders_;
};
