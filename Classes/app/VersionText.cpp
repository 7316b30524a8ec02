/*
 * Splits both texts at their dots, turns each part into a number and lets the first unequal pair
 * from the left decide the order.
 */
#include "Classes/app/VersionText.h"

#include <cctype>
#include <cstdint>
#include <vector>

namespace zorm {

namespace {

// Digits at the start of a part; anything else in it is ignored, and a part without leading digits is 0.
int64_t partValue(const std::string& part) {
    int64_t value = 0;
    constexpr int64_t kCap = 1'000'000'000;
    for (char c : part) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            break;
        value = value * 10 + (c - '0');
        // Capping after each digit keeps the next step at or below 10,000,000,009, so no run of
        // digits overflows int64_t; two parts above the cap compare as equal.
        if (value > kCap)
            value = kCap;
    }
    return value;
}

std::vector<int64_t> parts(const std::string& text) {
    std::vector<int64_t> out;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = text.find('.', start);
        // An empty text still gives one part, 0, and "2." gives 2 and 0.
        out.push_back(partValue(text.substr(start, dot == std::string::npos ? std::string::npos : dot - start)));
        if (dot == std::string::npos)
            return out;
        start = dot + 1;
    }
}

} // namespace

int compareVersions(const std::string& a, const std::string& b) {
    auto left = parts(a), right = parts(b);
    std::size_t n = std::max(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        int64_t x = i < left.size() ? left[i] : 0;
        int64_t y = i < right.size() ? right[i] : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace zorm
