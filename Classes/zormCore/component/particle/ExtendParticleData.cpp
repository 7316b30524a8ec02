/*
 * Interpolates linearly between the two keys around a moment and keeps the upper key of that pair
 * in `index`, so that time moving forward within the pair needs no new search.
 */
#include "Classes/zormCore/component/particle/ExtendParticleData.h"

#include <algorithm>

namespace zq {

namespace {
constexpr float kPercent = 100.f;
} // namespace

float ExtendParticleData::TimeLineChecker::getTimeLineValue(float time, float total) {
    if (!line || line->keys.empty())
        return 0.f;
    const auto& keys = line->keys;
    // A single key holds for the whole time; the editor writes two equal keys for a constant.
    if (keys.size() == 1 || (keys.size() == 2 && keys[0].value == keys[1].value))
        return keys[0].value;
    float p = total != 0.f ? time * kPercent / total : 0.f;
    int last = static_cast<int>(keys.size()) - 1;
    bool stale = index < 1 || index > last || time == 0.f || p < keys[index - 1].position || p >= keys[index].position;
    if (stale) {
        // With keys (0, 10), (50, 20), (100, 40) and time 1.5 of 2, p is 75: `index` becomes 2 and
        // the answer is 20 + 20 * 25 / 50 = 30.
        auto upper = std::upper_bound(keys.begin(), keys.end(), p,
                                      [](float v, const TimeLinePropertyData& k) { return v < k.position; });
        index = upper == keys.end() ? last : std::max(1, static_cast<int>(upper - keys.begin()));
    }
    const auto& a = keys[index - 1];
    const auto& b = keys[index];
    float span = b.position - a.position;
    // Two keys at one position would divide by zero; the later one gives the value.
    if (span == 0.f)
        return b.value;
    return a.value + (b.value - a.value) * (p - a.position) / span;
}

} // namespace zq
