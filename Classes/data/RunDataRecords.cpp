/*
 * Fills the records from the editor tables and answers the lookups that need more than a row
 * number. An init copies plain columns with readRow or readRows, then adds what columns cannot
 * express: rewards and boosters from a row's links, indexes by kind or group, lists kept side by
 * side. After that the lookups only read those members, except the weighted picks, which also
 * advance the shared random generator, so the number of draws they make changes what later draws
 * give. Several inits append to their lists and so expect a new object.
 */
#include "Classes/data/RunDataRecords.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace zorm {

// The weighted picks draw from the game's seedable generator, never the C library's.
using eng::random::lrand48;
using rundata::readRow;
using rundata::readRows;
using rundata::rewardLinks;
using rundata::rowLinks;

namespace {
constexpr int kPairValues = 2;

// Rows of a type, each with the rewards it links to in `rewardType`.
template <class Row>
std::vector<Row> rowsWithRewards(int type, int rewardType, int limitedValue = 1) {
    // Rows keep their table order without gaps, so position r in the list is also the row number
    // whose links are read.
    auto rows = readRows<Row>(type);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        rows[static_cast<std::size_t>(r)].rewards = rewardLinks(type, r, rewardType, limitedValue);
    return rows;
}

// Weighted choice with lrand48: the first row whose running total exceeds a draw below the sum; a second, uniform
// draw when the sum cannot be reached (no positive weight).
template <class Row, class Weight>
const Row* pickByWeight(const std::vector<Row>& rows, Weight weight) {
    if (rows.empty())
        return nullptr;
    // Wider than the weights, so that adding up many of them does not overflow.
    long long sum = 0;
    for (const auto& row : rows)
        sum += weight(row);
    if (sum > 0) {
        // With weights 2, 0 and 3 the sum is 5: draws 0 and 1 give the first row, 2 to 4 the
        // third. The strict comparison below keeps a zero weight from being picked here.
        long long draw = lrand48() % sum;
        long long running = 0;
        for (const auto& row : rows) {
            running += weight(row);
            if (running > draw)
                return &row;
        }
    }
    // With a positive sum the loop has already returned, since its last total is the sum and the
    // draw is below it. A call on a non-empty list therefore draws exactly once, whichever way it
    // goes.
    return &rows[static_cast<std::size_t>(lrand48() % static_cast<long>(rows.size()))];
}
} // namespace

bool RDElementData::init() {
    rows_ = readRows<Element>(table::kElement);
    byKind_.clear();
    // The first row of a kind holds.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        byKind_.emplace(rows_[i].value3, i);
    return true;
}

// The key is Element::value3. The result points into rows_, so it is good only while the record
// lives; a kind no row carries gives null.
const Element* RDElementData::getElementByType(int kind) const {
    auto it = byKind_.find(kind);
    return it == byKind_.end() ? nullptr : &rows_[it->second];
}

bool RDPropData::init() {
    rows_ = readRows<Prop>(table::kProp);
    return true;
}

bool RDGeneralData::init() {
    // The settings are a single row, so rows after the first are ignored.
    general_ = readRow<General>(table::kGeneral, 0);
    return true;
}

bool RDComboData::init() {
    // The fixed count makes nine rows even from a shorter table: the missing ones read as empty
    // cells and keep kindA and kindB at -1. Rows past the ninth are ignored.
    rows_ = readRows<Combo>(table::kCombo, kCombos);
    for (auto& combo : rows_)
        if (combo.kinds.size() == kPairValues) {
            combo.kindA = combo.kinds[0];
            combo.kindB = combo.kinds[1];
        }
    return true;
}

bool RDEffectData::init() {
    rows_ = readRows<Effect>(table::kEffect);
    // Order within a group follows the table, so the n of getNewEffectByType counts rows of that
    // group only: with groups 1, 2, 1 in the table, the third row is record 1 of group 1.
    for (auto& effect : readRows<NewEffect>(table::kNewEffect))
        newEffects_[effect.group].push_back(std::move(effect));
    return true;
}

NewEffect RDEffectData::getNewEffectByType(int group, int n) const {
    auto it = newEffects_.find(group);
    if (it == newEffects_.end())
        return {};
    const NewEffect* effect = rundata::at(it->second, group == kSingleRecordGroup ? 0 : n);
    return effect ? *effect : NewEffect{};
}

bool RDTeachData::init() {
    auto& t = zq::EditorDataManager::getInstance();
    steps_ = readRows<TeachStep>(table::kTeach);
    for (int r = 0; r < static_cast<int>(steps_.size()); ++r)
        for (int i = 0; i < t.getLinkDataCount(table::kTeach, r); ++i)
            if (t.getLinkDataType(table::kTeach, r, i) == table::kProp) {
                // The linked row number itself is the booster, and the first link into the booster
                // table decides. A step without such a link keeps GamePropsType_None, by which
                // levelRow tells level tutorials from booster tutorials.
                steps_[static_cast<std::size_t>(r)].booster = t.getLinkDataIndex(table::kTeach, r, i);
                break;
            }
    rewards_ = rowsWithRewards<TeachReward>(table::kTeachGift, table::kTeachReward);
    return true;
}

int RDTeachData::levelRow(int level, bool booster) const {
    // A missing level cell reads as 0, so a query for level 0 could otherwise match rows that have
    // no level.
    if (level <= 0)
        return kNone;
    for (int r = 0; r < static_cast<int>(steps_.size()); ++r) {
        const TeachStep& step = steps_[static_cast<std::size_t>(r)];
        // The tag must be empty because a feature's tutorial keeps its pass level in the same
        // column, and would otherwise be taken for a tutorial of that level.
        if (step.level == level && step.tag.empty() && (step.booster != GamePropsType_None) == booster)
            return r;
    }
    return kNone;
}

int RDTeachData::tagRow(const std::string& tag) const {
    // Level and booster tutorials carry an empty tag, so an empty query would otherwise find the
    // first of them.
    if (tag.empty())
        return kNone;
    for (int r = 0; r < static_cast<int>(steps_.size()); ++r)
        if (steps_[static_cast<std::size_t>(r)].tag == tag)
            return r;
    return kNone;
}

int RDTeachData::getLevelTeachIndex(int level) const {
    return levelRow(level, false);
}

int RDTeachData::getItemTeachIndex(int level) const {
    return levelRow(level, true);
}

int RDTeachData::getItemTeachItem(int level) const {
    // kNone is -1, which the bounds-checked lookup answers with null, so a level without a booster
    // tutorial needs no test of its own.
    const TeachStep* step = rundata::at(steps_, levelRow(level, true));
    return step ? step->booster : GamePropsType_None;
}

int RDTeachData::getItemTeachLevel(int booster) const {
    for (const TeachStep& step : steps_)
        if (step.booster == booster && step.tag.empty())
            return step.level;
    return 0;
}

int RDTeachData::getSystemTeachIndex(const std::string& tag) const {
    return tagRow(tag);
}

int RDTeachData::getSystemTeachPassLevel(const std::string& tag) const {
    // The result is 0 both for an unknown tag and for a row whose level is 0; getSystemTeachIndex
    // tells the two apart.
    const TeachStep* step = rundata::at(steps_, tagRow(tag));
    return step ? step->level : 0;
}

std::vector<int> RDTeachData::getTeachIcon(int level) const {
    // The level tutorial wins when a level has both kinds, even if its own icon is empty; the
    // booster tutorial is tried only when there is no level tutorial.
    int row = levelRow(level, false);
    if (row == kNone)
        row = levelRow(level, true);
    const TeachStep* step = rundata::at(steps_, row);
    return step ? step->icon : std::vector<int>();
}

std::vector<RewardInfo> RDTeachData::getTeachReward(int level) const {
    // Gifts come from their own table and are matched by level alone, so a level can have a gift
    // without having a tutorial step.
    for (const TeachReward& gift : rewards_)
        if (gift.level == level)
            return gift.rewards;
    return {};
}

bool RDEventExtraGiftData::init() {
    rows_ = readRows<EventExtraGiftInfo>(table::kEventExtraGift);
    return true;
}

bool RDItemData::init() {
    rows_ = readRows<Item>(table::kItem);
    // Items link to other rows of the same table: the linked row number is the kind and link value
    // 1 the count. Links into other tables are skipped.
    for (int r = 0; r < getSize(); ++r)
        rows_[static_cast<std::size_t>(r)].rewards = rowLinks(table::kItem, r, table::kItem, 1);
    return true;
}

bool RDStarAwardData::init() {
    auto& t = zq::EditorDataManager::getInstance();
    for (int r = 0; r < t.getDataCountByType(table::kStarAward); ++r) {
        // Weight and award are pushed together, so the same position in both lists belongs to the
        // same row. The star needs below come from another table and may differ in length.
        weights_.push_back(t.getValue<int>(table::kStarAward, r, 0));
        awards_.push_back(rewardLinks(table::kStarAward, r, table::kReward));
    }
    for (int r = 0; r < t.getDataCountByType(table::kStarNeed); ++r)
        needStars_.push_back(t.getValue<int>(table::kStarNeed, r, 0));
    return true;
}

int RDStarAwardData::getNeedStarCount(int chest) const {
    const int32_t* need = rundata::at(needStars_, chest);
    // A listed need of 12 stays 12, one of 45 becomes 30, and a chest outside the list, negative
    // positions included, gives 30.
    return need ? std::min(*need, kMaxNeedStars) : kMaxNeedStars;
}

bool RDLoseVideoData::init() {
    rows_ = rowsWithRewards<WeightedReward>(table::kLoseVideo, table::kReward);
    return true;
}

bool RDMapIconBtnData::init() {
    rows_ = readRows<IconBtnInfo>(table::kMapIconBtn);
    return true;
}

bool RDAchUpNotice::init() {
    // When the table repeats a type, emplace keeps its first row. The key is built from an
    // integer, which moving the notice leaves unchanged.
    for (auto& notice : readRows<UpNoticeData>(table::kAchUpNotice))
        notices_.emplace(static_cast<UpNoticeType>(notice.type), std::move(notice));
    return true;
}

UpNoticeData RDAchUpNotice::getUpNoticeData(UpNoticeType kind) const {
    auto it = notices_.find(kind);
    return it == notices_.end() ? UpNoticeData{} : it->second;
}

bool RDTurntable::init() {
    rows_ = readRows<TurntableReward>(table::kTurntable);
    for (int r = 0; r < getSize(); ++r)
        rows_[static_cast<std::size_t>(r)].rewards = rowLinks(table::kTurntable, r, -1, 1);
    return true;
}

bool RDShowAdReward::init() {
    rows_ = rowsWithRewards<ShowAdReward>(table::kShowAdReward, table::kReward);
    return true;
}

ShowAdReward RDShowAdReward::getShowAdReward(int n) const {
    const ShowAdReward* reward = get(n);
    return reward ? *reward : ShowAdReward{};
}

bool RDDailyEventAwardData::init() {
    auto& t = zq::EditorDataManager::getInstance();
    for (int r = 0; r < t.getDataCountByType(table::kDailyEventAward); ++r) {
        // Pushed for every row, even one without links, so that awards and counts stay aligned by
        // row number.
        awards_.push_back(rewardLinks(table::kDailyEventAward, r, table::kReward));
        counts_.push_back(t.getValue<int>(table::kDailyEventAward, r, 0));
    }
    return true;
}

int RDDailyEventAwardData::getStarAwardCount(int n) const {
    if (n < 0 || n >= static_cast<int>(counts_.size()))
        return 0;
    // The end lies one past entry n, and the check above keeps it inside the list. With counts 3,
    // 5 and 4, n = 1 gives 8.
    return std::accumulate(counts_.begin(), counts_.begin() + n + 1, 0);
}

bool RDTestShopData::init() {
    rows_ = rowsWithRewards<TestShopGoods>(table::kTestShop, table::kReward);
    return true;
}

// Like the four getters after it, answers an empty or zero value for a position outside the list,
// so callers need no null check.
std::string RDTestShopData::getTitleName(int n) const {
    const auto* goods = get(n);
    return goods ? goods->title : std::string();
}

int RDTestShopData::getPrice(int n) const {
    const auto* goods = get(n);
    return goods ? goods->price : 0;
}

std::vector<int> RDTestShopData::getImage(int n) const {
    const auto* goods = get(n);
    return goods ? goods->image : std::vector<int>();
}

int RDTestShopData::getPayId(int n) const {
    const auto* goods = get(n);
    return goods ? goods->payId : 0;
}

std::vector<RewardInfo> RDTestShopData::getGiftItem(int n) const {
    const auto* goods = get(n);
    return goods ? goods->rewards : std::vector<RewardInfo>();
}

bool RDRankData::init() {
    rows_ = readRows<RankData>(table::kRank);
    return true;
}

bool RDFirstVivtoryData::init() {
    auto& t = zq::EditorDataManager::getInstance();
    // A row without links still adds an empty list, which keeps positions equal to row numbers.
    for (int r = 0; r < t.getDataCountByType(table::kFirstVictory); ++r)
        rewards_.push_back(rewardLinks(table::kFirstVictory, r, table::kReward));
    return true;
}

bool RDTurntableData::init() {
    rows_ = rowsWithRewards<Turntable>(table::kTurntableData, table::kReward);
    return true;
}

bool RDTurntableConfigData::init() {
    config_ = readRow<TurntableConfig>(table::kTurntableConfig, 0);
    return true;
}

bool RDBlindboxJackpotData::init() {
    // In this table link value 2 marks the one-hour copy; the other reward tables read here use
    // value 1.
    rows_ = rowsWithRewards<WeightedReward>(table::kBlindboxJackpot, table::kReward, 2);
    return true;
}

bool RDBlindboxConfigData::init() {
    config_ = readRow<BlindboxConfig>(table::kBlindboxConfig, 0);
    return true;
}

bool RDTeamAIData::init() {
    rows_ = readRows<TeamAI>(table::kTeamAI);
    return true;
}

const TeamAI* RDTeamAIData::getTeamAIByWeight() const {
    return pickByWeight(rows_, [](const TeamAI& ai) { return static_cast<long long>(ai.weight); });
}

bool RDTeamRewardData::init() {
    rows_ = readRows<WeightedReward>(table::kTeamReward);
    // These links name item kinds directly instead of rows of the reward table, so rowLinks is
    // used although the row type is the same as for the other weighted prizes.
    for (int r = 0; r < getSize(); ++r)
        rows_[static_cast<std::size_t>(r)].rewards = rowLinks(table::kTeamReward, r, -1, 1);
    return true;
}

bool RDTeamTaskData::init() {
    rows_ = readRows<TeamTask>(table::kTeamTask);
    return true;
}

bool RDChapterAIData::init() {
    rows_ = readRows<ChapterAI>(table::kChapterAI);
    return true;
}

// The race draws twice for every pick, the second draw unused when the weights find a profile, so that the draws
// after it fall as they always have.
const ChapterAI* RDChapterAIData::getTeamAIByWeight(int column) const {
    auto weight = [column](const ChapterAI& ai) {
        // A profile whose weight list is too short for the column counts as weight 0: "5,2" gives
        // 2 for column 1 and 0 for column 2.
        const int* w = rundata::at(ai.weights, column);
        return w ? static_cast<long long>(*w) : 0LL;
    };
    long long sum = 0;
    for (const auto& row : rows_)
        sum += weight(row);
    // Also covers an empty table, whose sum is 0: pickByWeight then answers null, and otherwise a
    // row drawn uniformly.
    if (sum <= 0)
        return pickByWeight(rows_, weight);
    const long long draw = lrand48() % sum;
    lrand48();
    long long running = 0;
    for (const auto& row : rows_) {
        running += weight(row);
        if (running > draw)
            return &row;
    }
    return nullptr;
}

int RDChapterAIData::indexOf(const ChapterAI* row) const {
    // A profile is recognised by its address, not its contents: a pointer from getTeamAIByWeight
    // has a row number, while a copy of the same profile kept elsewhere gives -1.
    if (row == nullptr || rows_.empty() || row < rows_.data() || row >= rows_.data() + rows_.size())
        return -1;
    return static_cast<int>(row - rows_.data());
}

} // namespace zorm
