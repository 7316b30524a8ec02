#pragma once
// The reward record as the remote settings and the run-data tables use it: an item kind, a count and the one-hour
// flag. This header holds a header-only copy of the game's reward record (same names and behaviour) so that these
// records build on their own; once "Classes/data/RewardInfo.h" and "Classes/data/ItemType.h" are in the tree, this
// whole file becomes those two includes.

#include "Classes/data/JsonUtils.h"
#include "Classes/data/Tools.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

enum ItemType : int32_t {
    ItemType_Gold = 0,
    ItemType_Prop1 = 1,
    ItemType_Prop2 = 2,
    ItemType_Prop3 = 3,
    ItemType_Prop5 = 5,
    ItemType_Prop6 = 6,
    ItemType_PreProp1 = 11,
    ItemType_PreProp3 = 13,
    ItemType_TimeProp1 = 41,
    ItemType_TimeProp2 = 42,
    ItemType_TimeProp3 = 43,
    ItemType_TimeProp5 = 44,
    ItemType_TimeProp6 = 45,
};

// 41 -> 1, 42 -> 2, 43 -> 3, 44 -> 5, 45 -> 6; every other kind to itself.
constexpr ItemType oneHourRemap(ItemType item) {
    switch (item) {
    case ItemType_TimeProp1: return ItemType_Prop1;
    case ItemType_TimeProp2: return ItemType_Prop2;
    case ItemType_TimeProp3: return ItemType_Prop3;
    case ItemType_TimeProp5: return ItemType_Prop5;
    case ItemType_TimeProp6: return ItemType_Prop6;
    default: return item;
    }
}

struct RewardInfo : public rapidjson::Utils::Serialize {
    ItemType item = ItemType_Gold;
    int32_t num = 0;
    bool limited = false;

    RewardInfo() = default;
    RewardInfo(ItemType item_, int32_t num_, bool limited_ = false) : item(item_), num(num_), limited(limited_) {}

    bool read(const rapidjson::Value& value) override {
        rapidjson::Utils::read(value, "typeId", item);
        rapidjson::Utils::read(value, "num", num);
        limited = isOneHourKind(item);
        return true;
    }
    bool write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const override {
        rapidjson::Utils::write(value, "typeId", static_cast<int>(item), allocator);
        rapidjson::Utils::write(value, "num", num, allocator);
        return true;
    }
    bool operator==(const RewardInfo& other) const {
        return item == other.item && num == other.num && limited == other.limited;
    }
    static bool isOneHourKind(ItemType item) { return oneHourRemap(item) != item; }
};

namespace reward_text {
// A leading decimal integer, 0 without digits, clamped to 32 bits.
inline int32_t leadingInt(const std::string& text) {
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}
} // namespace reward_text

// Appends the rewards of a text such as "1-3,41-2"; empty pieces and entries without a count are skipped.
inline void stringToReward(const std::string& text, std::vector<RewardInfo>& out) {
    for (const auto& entry : Tools::split(text, ",")) {
        auto parts = Tools::split(entry, "-");
        if (parts.size() < 2)
            continue;
        auto item = static_cast<ItemType>(reward_text::leadingInt(parts[0]));
        out.emplace_back(item, reward_text::leadingInt(parts[1]), RewardInfo::isOneHourKind(item));
    }
}

// One list per text, in order; an empty text gives an empty list.
inline void stringToReward(const std::vector<std::string>& texts, std::vector<std::vector<RewardInfo>>& out) {
    for (const auto& text : texts) {
        out.emplace_back();
        stringToReward(text, out.back());
    }
}
