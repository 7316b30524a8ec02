/*
 * Holds the parts of the settings records that a field table cannot express: the video-shop slot
 * whose members depend on its kind, the race's start text turned into seconds, and the comparisons
 * that tell whether a remote record differs from its saved copy. Those comparisons skip some
 * members, so a change there does not reset the feature.
 */
#include "Classes/data/UserPropertiesRecords.h"

#include <cstdio>
#include <ctime>
#include <limits>

namespace user_properties {

namespace {

// "%d-%d-%d %d:%d:%d", year first.
constexpr int kDateTimeFields = 6;
constexpr int kTmYearBase = 1900;
} // namespace

// The kind must be read first, as it decides whether the new reward is read: typeId 51 takes
// newTypeId and newNum, typeId 7 ignores them.
bool VideoShopItem::read(const rapidjson::Value& value) {
    rapidjson::Utils::read(value, "typeId", reward.item);
    if (isRandomPickKind(reward.item)) {
        rapidjson::Utils::read(value, "newTypeId", newReward.item);
        rapidjson::Utils::read(value, "newNum", newReward.num);
        newReward.limited = RewardInfo::isOneHourKind(newReward.item);
        hasNew = true;
    }
    rapidjson::Utils::read(value, "num", reward.num);
    reward.limited = RewardInfo::isOneHourKind(reward.item);
    rapidjson::Utils::read(value, "times", times);
    rapidjson::Utils::read(value, "cd", cd);
    return true;
}

// Writes the new reward for every slot, also where read will ignore it. The limited flags and
// hasNew are left out because read derives them from the kinds.
bool VideoShopItem::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    rapidjson::Utils::write(value, "typeId", static_cast<int>(reward.item), allocator);
    rapidjson::Utils::write(value, "num", reward.num, allocator);
    rapidjson::Utils::write(value, "newTypeId", static_cast<int>(newReward.item), allocator);
    rapidjson::Utils::write(value, "newNum", newReward.num, allocator);
    rapidjson::Utils::write(value, "times", times, allocator);
    rapidjson::Utils::write(value, "cd", cd, allocator);
    return true;
}

// A text that does not scan as a whole date, or names a time outside 32 bits, leaves startSeconds as it was.
void ChapterStruct::afterRead() {
    if (startTime.empty())
        return;
    std::tm tm{};
    // All six numbers are required: "2021-3-5 10:00" scans only five and is refused.
    if (std::sscanf(startTime.c_str(), "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec) != kDateTimeFields)
        return;
    if (tm.tm_year < kTmYearBase)
        return;
    // std::tm counts years from 1900 and months from 0, so 2021-3-5 becomes 121, 2, 5.
    tm.tm_year -= kTmYearBase;
    tm.tm_mon -= 1;
    tm.tm_isdst = 0;
    std::time_t seconds = std::mktime(&tm);
    // Checked before the narrowing cast; -1 is mktime's failure value, and times before 1970 are
    // refused too.
    if (seconds == static_cast<std::time_t>(-1) || seconds < 0 || seconds > std::numeric_limits<int32_t>::max())
        return;
    startSeconds = static_cast<int32_t>(seconds);
}

bool VideoShopItem::operator==(const VideoShopItem& other) const {
    return reward == other.reward && times == other.times && cd == other.cd;
}

// An empty item list equals any other list, as there is no shared entry to differ.
bool VideoShop::operator==(const VideoShop& other) const {
    return show == other.show && time == other.time && prefixEqual(items, other.items);
}

bool GiftInfo::operator==(const GiftInfo& other) const {
    return payId == other.payId && price == other.price && discountPercent == other.discountPercent &&
           prefixEqual(giftItems, other.giftItems);
}

bool GiftPay::operator==(const GiftPay& other) const {
    return show == other.show && time == other.time && interval == other.interval && compareGift == other.compareGift &&
           prefixEqual(gift, other.gift);
}

bool RevivalGift::operator==(const RevivalGift& other) const {
    return show == other.show && prefixEqual(ids, other.ids);
}

// Compares the start as text, so "2021-3-5 10:00:00" and "2021-03-05 10:00:00" differ although
// they name the same moment.
bool ChapterStruct::operator==(const ChapterStruct& other) const {
    return show == other.show && startTime == other.startTime && duration == other.duration;
}

bool DiscountOfferData::operator==(const DiscountOfferData& other) const {
    return show == other.show && startTime == other.startTime && endTime == other.endTime;
}

} // namespace user_properties
