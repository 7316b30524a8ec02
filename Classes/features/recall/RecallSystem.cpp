/*
 * Holds the reminder texts by type, the builders that ask for them, and the types counted as
 * waiting. readConfig fills reminders_ and registerMessageFunc fills builders_; both are needed
 * before pushAllMessages can schedule anything. The host is addressed by a reminder's key, so a
 * type without an entry can be neither pushed nor cancelled.
 */
#include "Classes/features/recall/RecallSystem.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>

namespace {

// Stops at the first element that is not a string, leaving earlier ones in out, so the caller must
// drop the result on false. An empty array passes.
bool readTexts(const rapidjson::Value& value, std::vector<std::string>& out) {
    if (!value.IsArray())
        return false;
    for (const auto& item : value.GetArray()) {
        if (!item.IsString())
            return false;
        out.emplace_back(item.GetString());
    }
    return true;
}

} // namespace

void RecallSystem::reset() {
    sound_ = switch_ = noticeShown_ = false;
    reminders_.clear();
    pending_.clear();
    builders_.clear();
}

void RecallSystem::load() {
    if (eng::files::isFileExist(kConfigFile))
        readConfig(eng::files::getStringFromFile(kConfigFile));
}

void RecallSystem::readConfig(const std::string& json) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return;
    for (RecallType type = kFirstType; type <= kLastType; ++type) {
        const std::string name = std::to_string(type);
        auto member = doc.FindMember(name.c_str());
        // A missing or malformed entry skips only its own type; the others still load, and an
        // older entry for the skipped type stays.
        if (member == doc.MemberEnd() || !member->value.IsObject())
            continue;
        const rapidjson::Value& entry = member->value;
        RecallInfo info;
        auto key = entry.FindMember("key");
        auto titles = entry.FindMember("titles");
        auto contents = entry.FindMember("contents");
        if (key == entry.MemberEnd() || !key->value.IsString() || titles == entry.MemberEnd() ||
            contents == entry.MemberEnd() || !readTexts(titles->value, info.titles) ||
            !readTexts(contents->value, info.contents))
            continue;
        info.key = key->value.GetString();
        if (auto sound = entry.FindMember("soundName"); sound != entry.MemberEnd() && sound->value.IsString())
            info.soundName = sound->value.GetString();
        reminders_[type] = std::move(info);
    }
}

void RecallSystem::setRecallButtonState(bool on) {
    // Compared before switch_ is overwritten, and switch_ is set before pushAllMessages reads it.
    // Setting the same state again stores it but pushes nothing.
    const bool changed = on != switch_;
    switch_ = on;
    GameData::getInstance().setRecallButtonState(on);
    if (changed)
        pushAllMessages();
}

void RecallSystem::setIsPopRecallUI(bool shown) {
    noticeShown_ = shown;
    GameData::getInstance().setIsPopRecallUI(shown);
}

void RecallSystem::registerMessageFunc(RecallType type, std::function<void()> builder) {
    if (builder)
        builders_[type] = std::move(builder);
}

bool RecallSystem::pushMessage(RecallType type, int delaySeconds, bool flag) {
    auto it = reminders_.find(type);
    if (it == reminders_.end() || it->second.titles.empty())
        return false;
    // With types 1 and 2 waiting, another push of 1 is accepted and 3 is refused. A type leaves
    // pending_ only by a cancel, a clean-up or a reset.
    if (!pending_.count(type) && pending_.size() >= kMaxPending)
        return false;
    pending_.insert(type);
    const RecallInfo& info = it->second;
    // One index serves title and text, so they stay paired. With three titles and two texts, pick
    // 2 sends an empty text.
    const std::size_t pick = static_cast<std::size_t>(eng::random::lrand48()) % info.titles.size();
    const std::string& content = pick < info.contents.size() ? info.contents[pick] : std::string();
    bridge::host().pushLocalMessage(info.key, info.titles[pick], content, delaySeconds, 0, flag, info.soundName, "");
    return true;
}

void RecallSystem::pushAllMessages() {
    for (const auto& [type, builder] : builders_) {
        // Cancelling first frees the type's place in pending_ for its builder. With the switch
        // off, only the cancelling happens.
        cancelMessage(type);
        if (switch_)
            builder();
    }
}

void RecallSystem::cancelMessage(RecallType type) {
    auto it = reminders_.find(type);
    if (it == reminders_.end())
        return;
    pending_.erase(type);
    bridge::host().cancelLocalMessage(it->second.key);
}

void RecallSystem::cleanAllRecall() {
    // The entries are moved out because their keys are still needed for the host. Builders stay,
    // but pushes are refused until a configuration is read again.
    const auto reminders = std::move(reminders_);
    reminders_.clear();
    pending_.clear();
    for (const auto& [type, info] : reminders)
        bridge::host().cancelLocalMessage(info.key);
}

void RecallSystem::readNotificationSound() {
    std::string text = bridge::host().getExtraData();
    rapidjson::Document doc;
    doc.Parse(text.empty() ? "{}" : text.c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return;
    if (auto member = doc.FindMember("notificationsound"); member != doc.MemberEnd() && member->value.IsBool())
        sound_ = member->value.GetBool();
}
