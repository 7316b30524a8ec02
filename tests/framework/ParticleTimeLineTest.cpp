// Time-line values: linear between keys, the last segment extended beyond the last key, constants, and the mended
// cases (fewer than two keys, a total of 0).

#include "ParticleTestSupport.h"

using namespace particletest;

namespace {

// Each case reads a line at time / total * 100 percent. On the ramp, 0.5 of 2 is 25 %, halfway
// from 0 to 10, which gives 5; 3 of 2 is 150 %, and the last segment's slope of 20 per 50 % gives
// 30 + 20 = 50.
struct Case {
    const char* what;
    Record::TimeLine line;
    float time, total, want;
};

// Uses a new checker for every call, so no key remembered from an earlier time can affect the
// answer. The checker points at the line, which must outlive it.
float evaluate(const Record::TimeLine& line, float time, float total) {
    Record::TimeLineChecker checker{-1, &line};
    return checker.getTimeLineValue(time, total);
}

} // namespace

TEST(ParticleTimeLine, ValuesFollowTheKeys) {
    const auto ramp = keys({{0, 0}, {50, 10}, {100, 30}});
    const Case cases[] = {
        {"at the first key", ramp, 0, 2, 0},
        {"between keys", ramp, 0.5f, 2, 5},
        {"on a middle key", ramp, 1, 2, 10},
        {"second segment", ramp, 1.5f, 2, 20},
        {"at the end", ramp, 2, 2, 30},
        {"past the end extends the last segment", ramp, 3, 2, 50},
        {"two equal keys are that value anywhere", constant(7), 99, 1, 7},
        {"one key is a constant", keys({{0, 4}}), 5, 1, 4},
        {"one key not at 0 is a constant too", keys({{60, 4}}), 0.1f, 1, 4},
        {"no key gives 0", keys({}), 0.5f, 1, 0},
        {"a total of 0 reads at 0 percent", ramp, 5, 0, 0},
        {"keys on one position take the later", keys({{0, 1}, {0, 9}, {100, 9}}), 0, 1, 9},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(evaluate(c.line, c.time, c.total), c.want) << c.what;
    // A checker without a line answers 0 instead of reading through a null pointer.
    Record::TimeLineChecker none;
    EXPECT_EQ(none.getTimeLineValue(1, 1), 0.f);
}

TEST(ParticleTimeLine, TheRememberedKeyFollowsTimeBothWays) {
    const auto ramp = keys({{0, 0}, {25, 100}, {50, 0}, {75, 100}, {100, 0}});
    Record::TimeLineChecker checker{-1, &ramp};
    // Forward across every key, then back: each answer matches a fresh evaluation.
    std::vector<float> times;
    // Steps of 1/40 land exactly on the keys at 25, 50 and 75 %, as well as between them.
    for (int i = 0; i <= 40; ++i)
        times.push_back(static_cast<float>(i) / 40.f);
    // Going back by three steps makes the remembered key move down, ending at i = 1.
    for (int i = 40; i >= 0; i -= 3)
        times.push_back(static_cast<float>(i) / 40.f);
    for (float t : times)
        EXPECT_FLOAT_EQ(checker.getTimeLineValue(t, 1), evaluate(ramp, t, 1)) << t;
    // 12.5 % is halfway up the first segment, from 0 to 100.
    EXPECT_FLOAT_EQ(checker.getTimeLineValue(0.125f, 1), 50);
}
