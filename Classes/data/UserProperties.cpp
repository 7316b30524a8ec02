/*
 * Fills the remote settings from one table of keys and answers lookups in them. Each row pairs a
 * key with a handler; loadSDK puts the settings back to their defaults, walks the rows in order
 * and hands each handler the text of the row's default file. The handler asks the host through
 * fetch, which chooses between the host's text and that default, and parses the result into one
 * member of the RemoteSettings base. Text that is empty or does not parse leaves the target at its
 * default, so a bad answer for one key costs only that setting.
 */
#include "Classes/data/UserProperties.h"

#include "Classes/bridge/HostBridge.h"
#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

#include <algorithm>
#include <array>

namespace {

using Self = UserProperties;
using TimesCDType = UserProperties::TimesCDType;

// One remote key: its default file, the member name of the single-value keys, and how its text is handled.
struct RemoteKey {
    const char* key;
    const char* file;   // null: "data/<key>.json"
    const char* member; // the member read by the int and bool keys
    // A plain function pointer, so the table can be constexpr; which setting a row fills is fixed
    // by the handler's template argument.
    void (*handle)(Self& self, const RemoteKey& row, const std::string& defaultText);
};

// Reads into the record in place, so members the text lacks keep the defaults that loadSDK has
// just restored.
template <auto Member>
void recordRead(Self& self, const RemoteKey& row, const std::string& defaultText) {
    self.jsonToData(row.key, defaultText, self.*Member);
}

// Appends, so row order decides the index: show_inter_victory lands at 0, VictoryInter, and
// retry_level_video at 3, RetryLevelVideo. A key that yields no text still adds a default Ad,
// which keeps the later indices in place.
void adAppended(Self& self, const RemoteKey& row, const std::string& defaultText) {
    self.levelAds.push_back(self.getAd(row.key, defaultText));
}

template <auto Member>
void adCopied(Self& self, const RemoteKey& row, const std::string& defaultText) {
    self.*Member = self.getAd(row.key, defaultText);
}

// The subscript creates the map entry, so after loadSDK all three types are present, with times 0
// and cd 0 where the text gave nothing.
template <TimesCDType Type>
void timesAndCd(Self& self, const RemoteKey& row, const std::string& defaultText) {
    self.videoLimits[Type] = self.spinVideo(row.key, defaultText);
}

// The member's type, int32_t or bool, picks the readSdkRemoteConfig overload. A row with this
// handler must name its member, because a null pointer cannot be turned into the std::string
// parameter.
template <auto Member>
void memberRead(Self& self, const RemoteKey& row, const std::string& defaultText) {
    self.readSdkRemoteConfig(row.key, defaultText, row.member, self.*Member);
}

// In the order they are read; `levelAds` takes its four entries from the first four rows.
constexpr std::array kRemoteKeys = {
    RemoteKey{"show_inter_victory", nullptr, nullptr, adAppended},
    RemoteKey{"show_inter_fail", nullptr, nullptr, adAppended},
    RemoteKey{"pre_level_video", nullptr, nullptr, adAppended},
    RemoteKey{"retry_level_video", nullptr, nullptr, adAppended},
    RemoteKey{"show_homecustom", nullptr, nullptr, recordRead<&Self::homeCustom>},
    RemoteKey{"revival_spin", nullptr, nullptr, recordRead<&Self::revivalSpin>},
    RemoteKey{"reward_video", nullptr, nullptr, timesAndCd<TimesCDType::MapVideo>},
    RemoteKey{"video_shop", nullptr, nullptr, recordRead<&Self::videoShop>},
    RemoteKey{"add_moves", nullptr, "add", memberRead<&Self::addMoves>},
    RemoteKey{"value_offer", "data/value_off.json", nullptr, recordRead<&Self::valueOffer>},
    RemoteKey{"victory_double_video", nullptr, nullptr, adCopied<&Self::victoryDoubleVideo>},
    RemoteKey{"revival_gift", nullptr, nullptr, recordRead<&Self::revivalGift>},
    RemoteKey{"show_exitinter", nullptr, nullptr, recordRead<&Self::exitInter>},
    RemoteKey{"show_openinter", nullptr, nullptr, recordRead<&Self::openInter>},
    RemoteKey{"life_video", nullptr, nullptr, timesAndCd<TimesCDType::TowerVideo>},
    RemoteKey{"aclife_video", nullptr, nullptr, timesAndCd<TimesCDType::ActivityVideo>},
    RemoteKey{"gift_chasing", nullptr, nullptr, recordRead<&Self::giftChasing>},
    RemoteKey{"round_robin", nullptr, "level", memberRead<&Self::roundRobinLevel>},
    RemoteKey{"lucky_spin", nullptr, nullptr, recordRead<&Self::luckySpin>},
    RemoteKey{"level_seed", "data/seed.json", nullptr, recordRead<&Self::levelSeeds>},
    RemoteKey{"reel_pack", nullptr, nullptr, recordRead<&Self::reelPack>},
    RemoteKey{"streak_control", "data/streak.json", nullptr, recordRead<&Self::streak>},
    RemoteKey{"newbattlepass", "data/battlepass.json", nullptr, recordRead<&Self::battlePass>},
    RemoteKey{"race", nullptr, nullptr, recordRead<&Self::race>},
    RemoteKey{"sign", nullptr, nullptr, recordRead<&Self::sign>},
    RemoteKey{"daily_event", nullptr, nullptr, recordRead<&Self::dailyEvent>},
    RemoteKey{"weekly_tower", nullptr, nullptr, recordRead<&Self::weeklyTower>},
    RemoteKey{"banner", nullptr, "show", memberRead<&Self::bannerShow>},
    RemoteKey{"beginner_pack", nullptr, nullptr, recordRead<&Self::beginnerPack>},
    RemoteKey{"discount_offer", nullptr, nullptr, recordRead<&Self::discountOffer>},
    RemoteKey{"back_moves", nullptr, "add_moves", memberRead<&Self::backMoves>},
    RemoteKey{"shop", nullptr, nullptr, recordRead<&Self::shop>},
    RemoteKey{"utctime", nullptr, "utctime", memberRead<&Self::utcTimeOffset>},
    RemoteKey{"rich_road", nullptr, nullptr, recordRead<&Self::richRoad>},
    RemoteKey{"booster_inlevel", nullptr, "show", memberRead<&Self::boosterInLevel>},
    RemoteKey{"fail_leveltime", nullptr, "show", memberRead<&Self::failLevelTime>},
    RemoteKey{"show_register", nullptr, "show", memberRead<&Self::showRegister>},
    RemoteKey{"event_level", nullptr, "show", memberRead<&Self::eventLevelShow>},
};

// Gives data/shop.json for shop, but data/streak.json for streak_control, whose row names its own
// file.
std::string defaultFile(const RemoteKey& row) {
    return row.file ? std::string(row.file) : "data/" + std::string(row.key) + ".json";
}

// Shared body of the two readSdkRemoteConfig overloads. Only the inner read touches out, so with
// empty or unparsable text it keeps its value; showRegister, for example, stays true.
template <class T>
void readMember(const std::string& key, const std::string& defaultText, const std::string& member, T& out) {
    std::string text = Self::fetch(key, defaultText);
    rapidjson::Document document;
    if (!text.empty() && rapidjson::Utils::read(text, document))
        rapidjson::Utils::read(static_cast<const rapidjson::Value&>(document), member, out);
    // The cast lets one format serve both types, a bool showing as 0 or 1. The line is also
    // written when nothing was read, and then shows the value that was kept.
    eng::log::debug("========tag : {} --> configFull : {} = key : {}={}=", key, text, member, static_cast<int>(out));
}

} // namespace

std::vector<std::string> UserProperties::remoteKeys() {
    std::vector<std::string> keys;
    for (const auto& row : kRemoteKeys)
        keys.push_back(row.key);
    return keys;
}

std::string UserProperties::defaultFileOf(const std::string& key) {
    for (const auto& row : kRemoteKeys)
        if (key == row.key)
            return defaultFile(row);
    // A key outside the table gives an empty path, not a data/<key>.json built from it.
    return {};
}

void UserProperties::loadSDK() {
    // Assigns only the RemoteSettings base, so the player's state in SavedFeatureState is
    // untouched. Without the reset a second call would grow levelAds from four entries to eight,
    // and members missing from the new text would keep their old values.
    static_cast<RemoteSettings&>(*this) = RemoteSettings{};
    // The default file is read before the handler runs, even when the host's answer then takes its
    // place.
    for (const auto& row : kRemoteKeys)
        row.handle(*this, row, eng::files::getStringFromFile(defaultFile(row)));
    // Must follow the loop: load compares the records just read with their saved copies to decide
    // which features to reset.
    load();
}

std::string UserProperties::fetch(const std::string& key, const std::string& defaultText) {
    if (!bridge::hasHost())
        return {};
    // An empty answer counts as no answer and brings in the default text. A non-empty answer
    // replaces that text as a whole, so members it omits fall back to the built-in defaults, not
    // to the values in the default file.
    std::string answer = bridge::host().getRemoteConfigString(key);
    return answer.empty() ? defaultText : answer;
}

std::string UserProperties::fetchLogged(const std::string& key, const std::string& defaultText) {
    std::string text = fetch(key, defaultText);
    eng::log::debug("========tag : {} --> configFull : {}===", key, text);
    return text;
}

UserProperties::Ad UserProperties::getAd(const std::string& key, const std::string& defaultText) {
    Ad ad;
    jsonToData(key, defaultText, ad);
    return ad;
}

// TimesCD is not a record, so this takes the logged text and parses it by member name instead of
// going through jsonToData.
UserProperties::TimesCD UserProperties::spinVideo(const std::string& key, const std::string& defaultText) {
    return stringToTimesCD(fetchLogged(key, defaultText), "times", "cd");
}

// With the keys times and cd, a text holding times 5 and cd 30 gives 5 videos and a 30-minute
// cool-down. The two are read independently: without cd the result is 5 and 0.
UserProperties::TimesCD UserProperties::stringToTimesCD(const std::string& text, const std::string& timesKey,
                                                        const std::string& cdKey) {
    TimesCD limits;
    rapidjson::Document document;
    if (text.empty() || !rapidjson::Utils::read(text, document))
        return limits;
    const rapidjson::Value& root = document;
    rapidjson::Utils::read(root, timesKey, limits.times);
    rapidjson::Utils::read(root, cdKey, limits.cd);
    return limits;
}

void UserProperties::readSdkRemoteConfig(const std::string& key, const std::string& defaultText,
                                         const std::string& member, int32_t& out) {
    readMember(key, defaultText, member, out);
}

void UserProperties::readSdkRemoteConfig(const std::string& key, const std::string& defaultText,
                                         const std::string& member, bool& out) {
    readMember(key, defaultText, member, out);
}

// Not const, because the subscript inserts a zero entry for a type that has none yet, as before
// loadSDK. The result is a copy, so changing it leaves videoLimits alone.
UserProperties::TimesCD UserProperties::getTimesCD(TimesCDType type) {
    return videoLimits[type];
}

UserProperties::LevelSeed UserProperties::getLevelSeed(int32_t levelId) const {
    // Scans in list order, since nothing sorts the seeds by id. The match is returned as a copy,
    // which stays valid if the list is later reloaded.
    auto it = std::find_if(levelSeeds.begin(), levelSeeds.end(), [&](const LevelSeed& s) { return s.id == levelId; });
    return it == levelSeeds.end() ? LevelSeed{} : *it;
}
