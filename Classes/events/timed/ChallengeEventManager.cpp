/*
 * Keeps a limited number of event entries per time window and a count of chips for each item kind,
 * which can be swapped for rewards. load() must come first: it reads the chip kinds from the
 * editor table and lays the stored counts over them. After that expendTimes() and checkReset() run
 * the window, randItemChips() adds chips and exchange() spends them. save() turns the state back
 * into the stored fields.
 */
#include "Classes/events/timed/ChallengeEventManager.h"

#include "Classes/data/GameData.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace {

using Id = GameDataKeyId;

// Editor table of the chip kinds: column 0 the weight, column 1 the chip's kind, one link to a reward row.
constexpr int kChipTable = 34;
constexpr int kWeightColumn = 0, kKindColumn = 1;
constexpr int kRewardKindColumn = 1;

GameData::FeatureFields& stored() {
    return GameData::getInstance().features();
}

// The process-wide generator as a standard random engine, for the ticket shuffle.
struct ProcessDraws {
    using result_type = unsigned long;
    static constexpr result_type min() { return 0; }
    // std::shuffle scales its draws by min() and max(), so they must match what the generator
    // returns: 0 to 2^31 - 1.
    static constexpr result_type max() { return 0x7fffffffUL; }
    result_type operator()() const { return static_cast<result_type>(eng::random::lrand48()); }
};

// Boosters and pre-level boosters can be one-hour copies; other kinds never are.
bool canBeLimited(int kind) {
    // Both tests are ranges, so they rely on the booster kinds having consecutive enum values.
    return (kind >= ItemType_Prop1 && kind <= ItemType_Prop6) ||
           (kind >= ItemType_PreProp1 && kind <= ItemType_PreProp3);
}

} // namespace

// Clearing clips_ drops the chip counts as well, which is why load() calls this before it puts the
// stored counts in. If two rows name the same kind, the later one wins.
void ChallengeEventManager::readFromEditor() {
    clips_.clear();
    const auto& editor = zq::EditorDataManager::getInstance();
    for (int row = 0; row < editor.getDataCountByType(kChipTable); ++row) {
        ItemClip clip;
        clip.weight = editor.getValue<int>(kChipTable, row, kWeightColumn);
        clip.kind = static_cast<ItemType>(editor.getValue<int>(kChipTable, row, kKindColumn));
        // The reward is set only for a row with exactly one link; with none or several it keeps
        // its default.
        if (editor.getLinkDataCount(kChipTable, row) == 1) {
            const int linked = editor.getLinkDataIndex(kChipTable, row, 0);
            const int kind = editor.getValue<int>(zorm::table::kReward, linked, kRewardKindColumn);
            const bool limited = canBeLimited(kind) && editor.getLinkDataValue1(kChipTable, row, 0) != 0;
            clip.reward = RewardInfo{static_cast<ItemType>(kind), 1, limited};
        }
        clips_[clip.kind] = clip;
    }
}

void ChallengeEventManager::load() {
    readFromEditor();
    const auto& s = stored();
    windowStart_ = s.challengeWindowStart;
    entries_ = s.challengeEntries;
    // The text is a list of kind_count pairs: "3_5,7_2," gives kind 3 five chips and kind 7 two. A
    // piece with fewer than two parts is skipped, such as an empty one after the last comma. A
    // stored kind that the table does not list still gets a clip, so its chips are kept.
    for (const auto& entry : zq::Tools::split(s.challengeChips, ",")) {
        auto parts = zq::Tools::split(entry, "_");
        if (parts.size() < 2)
            continue;
        auto kind = static_cast<ItemType>(zq::Tools::toInt(parts[0]));
        auto& clip = clips_[kind];
        clip.kind = kind;
        clip.chips = zq::Tools::toInt(parts[1]);
    }
}

void ChallengeEventManager::save() {
    std::string chips;
    for (const auto& [kind, clip] : clips_)
        chips += fmt::format("{}_{},", static_cast<int>(kind), clip.chips);
    auto& s = stored();
    s.challengeWindowStart = windowStart_;
    s.challengeEntries = entries_;
    s.challengeChips = chips;
    // The fields must be filled before this loop, which stores them key by key.
    for (Id id : {Id::ChallengeWindowStart, Id::ChallengeEntries, Id::ChallengeChips})
        GameData::getInstance().storeFeatureKey(id);
}

void ChallengeEventManager::expendTimes() {
    if (entries_ <= 0)
        return;
    // The window starts with the first entry spent from a full set, so this test must come before
    // the decrement. Later entries leave the start as it is.
    if (entries_ == kEntries)
        windowStart_ = static_cast<int>(eng::clock::nowSeconds());
    --entries_;
    save();
}

void ChallengeEventManager::checkReset() {
    // Only the entries are refilled here. The start time stays until expendTimes() spends the
    // first entry of the new set.
    if (eng::clock::nowSeconds() - windowStart_ >= kWindowSeconds) {
        entries_ = kEntries;
        save();
    }
}

std::map<ItemType, int> ChallengeEventManager::randItemChips(int count) {
    std::vector<ItemType> tickets;
    // Each kind gets as many tickets as its weight: weights 2 and 1 give three tickets and chances
    // of 2/3 and 1/3. A negative weight counts as 0, since the cast to an unsigned size would make
    // it huge.
    for (const auto& [kind, clip] : clips_)
        tickets.insert(tickets.end(), static_cast<std::size_t>(std::max(0, clip.weight)), kind);
    std::map<ItemType, int> drawn;
    if (tickets.empty())
        return drawn;
    std::shuffle(tickets.begin(), tickets.end(), ProcessDraws{});
    for (int i = 0; i < count; ++i) {
        // A drawn ticket stays in the pool, so the chances are the same for every draw and one
        // kind can come up repeatedly. The result holds only this call's chips, while clips_ holds
        // the totals.
        ItemType kind = tickets[static_cast<std::size_t>(eng::random::lrand48() % static_cast<long>(tickets.size()))];
        ++clips_[kind].chips;
        ++drawn[kind];
    }
    return drawn;
}

int ChallengeEventManager::getChipNum(ItemType kind) const {
    auto it = clips_.find(kind);
    return it == clips_.end() ? 0 : it->second.chips;
}

zorm::ClaimResult ChallengeEventManager::exchange(ItemType kind) {
    auto it = clips_.find(kind);
    if (it == clips_.end())
        return {};
    ItemClip& clip = it->second;
    zorm::RewardClaim claim;
    // Too few chips are reported as already claimed, which is how the claim is told to refuse.
    // Marking it claimed takes the price of one reward and leaves the rest for later exchanges.
    // Both functions refer to the entry inside clips_, so clips_ must not be cleared while the
    // claim runs.
    claim.isClaimed = [&clip] { return clip.chips < kChipsPerReward; };
    claim.markClaimed = [&clip] { clip.chips -= kChipsPerReward; };
    claim.rewards = {clip.reward};
    // The result form shows the exchanges itself.
    claim.show = false;
    return zorm::claimReward(std::move(claim));
}
