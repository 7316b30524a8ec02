// The named behaviour events and the per-day combination events of UserBehaviorAnalyze.

#include "Classes/data/TimeSystem.h"
#include "Classes/net/Analytics.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/io/Store.h"

#include <cstdio>

namespace zorm {
namespace {

using Combination = UserBehaviorAnalyze::CombinationEventType;

// Funnels of three events each (shown, clicked, success), numbered from 0 in steps of three; then a gap at 39 to 45
// for single events, and the last funnel from 46.
struct Funnel {
    int first;
    const char* shown;
    const char* clicked;
    const char* success;
};
// Funnels are searched before the single events, so a number inside one of these three-step ranges
// can never reach the other table.
constexpr Funnel kFunnels[] = {
    {0, "show_lv4video", "show_lv4video_click", "show_lv4video_success"},
    {3, "show_lv8video", "show_lv8video_click", "show_lv8inter_success"},
    {6, "show_lv12inter", "show_lv12inter_click", "show_lv12inter_success"},
    {9, "show_signvideo", "show_signvideo_click", "show_signvideo_success"},
    {12, "show_TVvideo", "show_TVvideo_click", "show_TVvideo_success"},
    {15, "show_starvideo", "show_starvideo_click", "show_starvideo_success"},
    {18, "show_revivalvideo", "show_revivalvideo_click", "show_revivalvideo_success"},
    {21, "show_retryvideo", "show_retryvideo_click", "show_retryvideo_success"},
    {24, "show_losevideo", "show_losevideo_click", "show_losevideo_success"},
    {27, "show_doublevideo", "show_doublevideo_click", "show_doublevideo_success"},
    {30, "show_multivideo", "show_multivideo_click", "show_multivideo_success"},
    {33, "show_racevideo", "show_racevideo_click", "show_racevideo_success"},
    {36, "show_heartvideo", "show_heartvideo_click", "show_heartvideo_success"},
    {46, "show_acheartvideo", "show_acheartvideo_click", "show_acheartvideo_success"},
};
constexpr int kFunnelSteps = 3;

struct SingleEvent {
    int n;
    const char* name;
};
// Numbers 42 to 44 appear in neither table and therefore have no name.
constexpr SingleEvent kSingleEvents[] = {
    {39, "Interad_Impressions"},
    {40, "Videoad_Impressions"},
    {41, "AppStartEach"},
    {45, "enter_activty"},
    {49, "sum_revival"},
    {50, "win_times"},
    {51, "lose_times"},
    {52, "shop_free_show"},
    {53, "shop_free_click"},
    {54, "shop_free_success"},
    {55, "shown_smallrevivalpack"},
    {56, "shown_bigrevivalpack"},
    {57, "shown_smallvaluepack"},
    {58, "shown_bigvaluepack"},
    {59, "shown_smallonetimepack"},
    {60, "shown_bigonetimepack"},
    {61, "click_smallrevivalpack"},
    {62, "click_bigrevivalpack"},
    {63, "click_smallvaluepack"},
    {64, "click_bigvaluepack"},
    {65, "click_smallonetimepack"},
    {66, "click_bigonetimepack"},
    {67, "purchased_smallrevivalpack"},
    {68, "purchased_bigrevivalpack"},
    {69, "purchased_smallvaluepack"},
    {70, "purchased_bigvaluepack"},
    {71, "purchased_smallonetimepack"},
    {72, "purchased_bigonetimepack"},
};

// Each threshold has its own type and its own counter. Reporting one type does not move the
// others.
struct ShopCombination {
    Combination type;
    int threshold;
    const char* name;
};
constexpr ShopCombination kShopCombinations[] = {
    {Combination::ShopShown2, 2, "show_shop_2_in1day"},
    {Combination::ShopShown3, 3, "show_shop_3_in1day"},
    {Combination::ShopShown5, 5, "show_shop_5_in1day"},
};

// Holds "type_count_fired," records. Types are stored as numbers, so renumbering the enumerators
// would attach saved counts to the wrong events.
constexpr const char* kCountsKey = "CombinationEvent";
// Holds "type_startDay," records; the duration is not part of the saved text.
constexpr const char* kStartDaysKey = "CombinationEventStartDays";
// The day on which the shop counters were last reset.
constexpr const char* kDayKey = "CombinationEventDays";
// The fewest parts a usable record has. Shorter records are skipped and extra parts are ignored.
constexpr std::size_t kStartDayParts = 2;
constexpr std::size_t kCountParts = 3;

eng::KeyValueStore& store() {
    return eng::KeyValueStore::getInstance();
}

int today() {
    return TimeSystem::getInstance()->getDays();
}

// Pieces of "a_b_c,a_b_c," with their parts; empty pieces and parts are dropped.
std::vector<std::vector<std::string>> records(const std::string& text) {
    std::vector<std::vector<std::string>> out;
    for (const auto& piece : zq::Tools::split(text, ",")) {
        std::vector<std::string> parts;
        // Dropping an empty part moves later ones forward, so "1__0" becomes two parts and fails
        // the three-part check for counts instead of being read with a gap.
        for (auto& part : zq::Tools::split(piece, "_"))
            if (!part.empty())
                parts.push_back(part);
        if (!parts.empty())
            out.push_back(std::move(parts));
    }
    return out;
}

} // namespace

// Number 13, for example, falls in the funnel that starts at 12; its offset 1 picks the clicked
// name, "show_TVvideo_click". A number in neither table gives an empty text.
std::string UserBehaviorAnalyze::behaviorEventName(UserBehaviorStats n) {
    for (const auto& funnel : kFunnels)
        if (n >= funnel.first && n < funnel.first + kFunnelSteps) {
            const char* steps[] = {funnel.shown, funnel.clicked, funnel.success};
            return steps[n - funnel.first];
        }
    for (const auto& single : kSingleEvents)
        if (single.n == n)
            return single.name;
    return {};
}

void UserBehaviorAnalyze::userBehaviorStats(UserBehaviorStats n) {
    // An unnamed number sends nothing.
    if (auto name = behaviorEventName(n); !name.empty())
        trackEventDefault(name);
}

// Replaces whatever the type held before, which lets the loading code lay saved values over the
// zeroed ones.
void UserBehaviorAnalyze::addRecordData(CombinationEventType type, int count, bool fired) {
    combinationCounts_[type] = {count, fired};
}

void UserBehaviorAnalyze::addStartDaysData(CombinationEventType type, int startDay, int duration) {
    combinationStartDays_[type] = {startDay, duration};
}

// Rebuilds both maps from the store. Counting depends on this having run, because a type without
// an entry in the counts map is ignored by checkCombinationEvent.
void UserBehaviorAnalyze::loadCombinationEvent() {
    // Read once, so the comparison and the saved day below agree even if midnight passes in
    // between.
    int day = today();
    // Every loaded start day gets the standard window, whatever duration it was given before it
    // was saved.
    for (const auto& parts : records(store().getStringForKey(kStartDaysKey)))
        if (parts.size() >= kStartDayParts)
            addStartDaysData(static_cast<Combination>(zq::Tools::toInt(parts[0])), zq::Tools::toInt(parts[1]),
                             kCombinationWindowDays);
    // Zero entries for every type go in before the saved ones. The other order would wipe the
    // saved counts, and without this step a type missing from the saved text could never count.
    for (int type = 0; type < static_cast<int>(Combination::Count); ++type)
        addRecordData(static_cast<Combination>(type), 0, false);
    for (const auto& parts : records(store().getStringForKey(kCountsKey)))
        if (parts.size() >= kCountParts)
            addRecordData(static_cast<Combination>(zq::Tools::toInt(parts[0])), zq::Tools::toInt(parts[1]),
                          zq::Tools::toInt(parts[2]) != 0);
    // On a new day only the shop types start again; the other counters carry over. Saving at once
    // keeps the stored counts in step with the stored day, otherwise a restart on the same day
    // would load yesterday's shop counts.
    if (store().getIntegerForKey(kDayKey) != day) {
        for (const auto& shop : kShopCombinations)
            addRecordData(shop.type, 0, false);
        store().setIntegerForKey(kDayKey, day);
        saveCombinationEvent();
    }
}

// Only types in the shop table are counted here; any other type passes through without effect.
void UserBehaviorAnalyze::combinationEvent(CombinationEventType type) {
    for (const auto& shop : kShopCombinations)
        if (shop.type == type)
            checkCombinationEvent(type, shop.threshold, shop.name);
}

// Counts one occurrence and sends the event once, when the threshold is reached. With threshold 3,
// two calls store counts 1 and 2, and the third stores 3, sets the flag and sends the event. Later
// calls return early, so the count stays at 3 until a reset.
void UserBehaviorAnalyze::checkCombinationEvent(CombinationEventType type, int threshold, const std::string& name) {
    auto it = combinationCounts_.find(type);
    if (it == combinationCounts_.end() || it->second.second)
        return;
    if (++it->second.first >= threshold) {
        it->second.second = true;
        trackEventDefault(name);
    }
    // Saved after every counted call, so a restart keeps progress below the threshold as well as
    // the fired flag.
    saveCombinationEvent();
}

void UserBehaviorAnalyze::saveCombinationEvent() {
    std::string counts;
    // Large enough for the longest record: two 11-character integers, a one-digit flag, three
    // separators and the terminator take 27 bytes.
    char piece[48];
    for (const auto& [type, entry] : combinationCounts_) {
        // The comma after the last record is harmless, since `records` drops empty pieces.
        std::snprintf(piece, sizeof piece, "%d_%d_%d,", static_cast<int>(type), entry.first, entry.second ? 1 : 0);
        counts += piece;
    }
    std::string startDays;
    for (const auto& [type, entry] : combinationStartDays_) {
        std::snprintf(piece, sizeof piece, "%d_%d,", static_cast<int>(type), entry.first);
        startDays += piece;
    }
    store().setStringForKey(kCountsKey, counts);
    store().setStringForKey(kStartDaysKey, startDays);
}

// A type with no start day counts as over. With start day 100 and duration 3, days 100 to 102 are
// inside the window and day 103 is the first one past it.
bool UserBehaviorAnalyze::timeover(CombinationEventType type) const {
    auto it = combinationStartDays_.find(type);
    return it == combinationStartDays_.end() || today() - it->second.first >= it->second.second;
}

} // namespace zorm
