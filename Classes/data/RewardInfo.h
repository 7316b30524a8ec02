#pragma once
// One reward: an item kind and a count, and whether it is a one-hour copy of a booster. In JSON it is
// {"typeId":kind,"num":count}; remote settings write lists of them as text, "1-3,41-2". The one-hour flag is never
// stored: it is derived from the kind on every read (kinds 41-45), so only rewards built in code or from editor
// tables can carry it for a base kind.

#include "Classes/data/ItemType.h"
#include "Classes/data/JsonUtils.h"

#include <string>
#include <vector>

struct RewardInfo : public rapidjson::Utils::Serialize {
    ItemType item = ItemType_Gold;
    int32_t num = 0;
    bool limited = false;

    RewardInfo() = default;
    RewardInfo(ItemType item_, int32_t num_, bool limited_ = false) : item(item_), num(num_), limited(limited_) {}

    bool read(const rapidjson::Value& value) override;
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override;

    bool operator==(const RewardInfo& other) const {
        return item == other.item && num == other.num && limited == other.limited;
    }
    // True for kinds 41-45, which stand for one-hour copies.
    static bool isOneHourKind(ItemType item) { return oneHourRemap(item) != item; }
};

// Appends the rewards of a text such as "1-3,41-2". Empty pieces are skipped, and so is an entry without a count.
void stringToReward(const std::string& text, std::vector<RewardInfo>& out);
// One list per text, in order; an empty text gives an empty list.
void stringToReward(const std::vector<std::string>& texts, std::vector<std::vector<RewardInfo>>& out);
