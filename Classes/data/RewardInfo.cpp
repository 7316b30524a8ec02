/*
 * Fills rewards from JSON objects or from compact texts, and writes them back as JSON only. On
 * both ways in, the limited flag is worked out from the item kind.
 */
#include "Classes/data/RewardInfo.h"

#include "Classes/data/Tools.h"

#include <cstdlib>

namespace {
constexpr const char* kTypeKey = "typeId";
constexpr const char* kNumKey = "num";

// A leading decimal integer: blanks and one sign allowed, stops at the first non-digit, 0 without digits. Values
// beyond 32 bits are cut to the nearest end rather than wrapped.
int32_t leadingInt(const std::string& text) {
    // strtoll stops at the 64-bit ends itself, so even a very long run of digits reaches the tests
    // below as a large value and is cut there.
    long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}
} // namespace

bool RewardInfo::read(const rapidjson::Value& value) {
    rapidjson::Utils::read(value, kTypeKey, item);
    rapidjson::Utils::read(value, kNumKey, num);
    // Set after the item is read, because it depends on it; write leaves it out for the same
    // reason.
    limited = isOneHourKind(item);
    return true;
}

bool RewardInfo::write(rapidjson::Value& value, rapidjson::Utils::Allocator& allocator) const {
    rapidjson::Utils::write(value, kTypeKey, static_cast<int>(item), allocator);
    rapidjson::Utils::write(value, kNumKey, num, allocator);
    return true;
}

void stringToReward(const std::string& text, std::vector<RewardInfo>& out) {
    for (const auto& entry : Tools::split(text, ",")) {
        auto parts = Tools::split(entry, "-");
        // An entry without a second part is skipped and the rest still read; parts after the
        // second are ignored.
        if (parts.size() < 2)
            continue;
        auto item = static_cast<ItemType>(leadingInt(parts[0]));
        out.emplace_back(item, leadingInt(parts[1]), RewardInfo::isOneHourKind(item));
    }
}

void stringToReward(const std::vector<std::string>& texts, std::vector<std::vector<RewardInfo>>& out) {
    for (const auto& text : texts) {
        // Added even when the text yields no reward, so the new lists keep the positions of their
        // texts.
        out.emplace_back();
        stringToReward(text, out.back());
    }
}
