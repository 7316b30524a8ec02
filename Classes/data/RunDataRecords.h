#pragma once
// The read-only records built once from the editor tables. Each row record lists the columns it reads; what a column
// means belongs to the feature that reads it, and the content compiler's schema names them.

#include "Classes/data/RunDataColumns.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace zorm {

using rundata::column;
using rundata::intText;

// The editor table types read here.
namespace table {
inline constexpr int kElement = 0, kTeach = 2, kProp = 3, kGeneral = 4, kCombo = 5, kEffect = 6, kEventExtraGift = 9,
                     kItem = 10, kReward = 11, kNewEffect = 12, kTeachReward = 13, kLoseVideo = 16, kTeachGift = 17,
                     kStarNeed = 20, kStarAward = 21, kMapIconBtn = 26, kAchUpNotice = 36, kTurntable = 37,
                     kShowAdReward = 38, kDailyEventAward = 39, kHalloweenStep = 40, kHalloweenWheel = 41,
                     kTestShop = 42, kRank = 43, kTurntableData = 44, kTurntableConfig = 45, kFirstVictory = 46,
                     kBlindboxJackpot = 47, kBlindboxConfig = 48, kTeamTask = 49, kTeamReward = 50, kTeamAI = 51,
                     kChapterAI = 52;
} // namespace table

// Every record of the manager.
class RDDelegate {
public:
    virtual ~RDDelegate() = default;
    virtual bool init() = 0;
};

// ---- rows

struct Element {
    std::string name;
    std::vector<int> anim1, anim2;
    int32_t value3 = 0;
    std::string text4;
    std::vector<int> anim5;
    int32_t value6 = 0;
    std::string text7, text8;
    std::vector<int> anim9;
    std::string text10;
    static constexpr auto kColumns = std::make_tuple(
        column(0, &Element::name), column(1, &Element::anim1), column(2, &Element::anim2), column(3, &Element::value3),
        column(4, &Element::text4), column(5, &Element::anim5), column(6, &Element::value6), column(7, &Element::text7),
        column(8, &Element::text8), column(9, &Element::anim9), column(10, &Element::text10));
};

// A booster: the two pack icons, pack sizes and prices, the booster's own animation and its texts.
struct Prop {
    std::vector<int> smallPackAnim, bigPackAnim;
    int32_t smallCount = 0, bigCount = 0, smallPrice = 0, bigPrice = 0, itemType = 0, smallItemCount = 0,
            bigItemCount = 0;
    std::vector<int> anim, unlockAnim;
    std::string description;
    int32_t secondPrice = 0;
    std::string unlockText;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &Prop::smallPackAnim), column(1, &Prop::bigPackAnim), column(2, &Prop::smallCount),
                        column(3, &Prop::bigCount), column(4, &Prop::smallPrice), column(5, &Prop::bigPrice),
                        column(6, &Prop::itemType), column(7, &Prop::smallItemCount), column(8, &Prop::bigItemCount),
                        column(9, &Prop::anim), column(10, &Prop::unlockAnim), column(11, &Prop::description),
                        column(12, &Prop::secondPrice), column(13, &Prop::unlockText));
};

// General settings: board marks and effects, sounds and music.
struct General {
    std::vector<int> targetMark, hammerMark, crossHammerMark, colorHammerMark, anim4, anim5;
    std::string titleMusic, text7;
    std::vector<int> anim8, anim9;
    std::string swapBackSound, text11;
    std::vector<int> noticeAnim, anim13, anim14;
    int32_t value18 = 0, value19 = 0, value20 = 0, value21 = 0;
    static constexpr auto kColumns = std::make_tuple(
        column(0, &General::targetMark), column(1, &General::hammerMark), column(2, &General::crossHammerMark),
        column(3, &General::colorHammerMark), column(4, &General::anim4), column(5, &General::anim5),
        column(6, &General::titleMusic), column(7, &General::text7), column(8, &General::anim8),
        column(9, &General::anim9), column(10, &General::swapBackSound), column(11, &General::text11),
        column(12, &General::noticeAnim), column(13, &General::anim13), column(14, &General::anim14),
        column(18, &General::value18), column(19, &General::value19), column(20, &General::value20),
        column(21, &General::value21));
};

// A combination: its two kinds, the praise sound. Built with a zero count, the flag set and two zero values.
struct Combo {
    int32_t count = 0;
    bool flag = true;
    int32_t value1 = 0, value2 = 0;
    int32_t kindA = -1, kindB = -1; // from a cell of exactly two values, else both -1
    std::vector<int> kinds;
    std::string sound;
    int32_t value = 0;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &Combo::kinds), column(1, &Combo::sound), column(2, &Combo::value));
};

struct Effect {
    std::string name;
    std::vector<int> anim;
    std::string text2, text3;
    static constexpr auto kColumns = std::make_tuple(column(0, &Effect::name), column(1, &Effect::anim),
                                                     column(2, &Effect::text2), column(3, &Effect::text3));
};

struct NewEffect {
    int32_t group = 0;
    std::vector<int> anim;
    std::string text2, text3, text4, text5, text6;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &NewEffect::group), column(1, &NewEffect::anim), column(2, &NewEffect::text2),
                        column(3, &NewEffect::text3), column(4, &NewEffect::text4), column(5, &NewEffect::text5),
                        column(6, &NewEffect::text6));
};

// A tutorial, found by its row number (the tutorial's index in the tutorial scripts). A level tutorial gives its
// level; a booster tutorial gives its level and links the booster table's row of the taught booster; a feature's
// tutorial gives a tag and, as its level, the pass level after which it is no longer offered.
struct TeachStep {
    int32_t level = 0;
    std::vector<int> icon, icon2; // the map's mark of the level, and a second picture no screen shows yet
    std::string tag;
    int32_t booster = GamePropsType_None; // the linked booster row, GamePropsType_None for none
    static constexpr auto kColumns = std::make_tuple(column(0, &TeachStep::level), column(1, &TeachStep::icon),
                                                     column(2, &TeachStep::icon2), column(3, &TeachStep::tag));
};

// What the player is given on reaching a level that teaches something: the gift's picture, the level and the
// rewards linked in the tutorial reward table.
struct TeachReward {
    std::vector<int> icon;
    int32_t level = 0;
    std::vector<RewardInfo> rewards;
    static constexpr auto kColumns = std::make_tuple(column(1, &TeachReward::icon), column(4, &TeachReward::level));
};

struct EventExtraGiftInfo {
    int32_t value0 = 0;
    std::vector<int> anim1;
    int32_t value2 = 0, value3 = 0;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &EventExtraGiftInfo::value0), column(1, &EventExtraGiftInfo::anim1),
                        column(2, &EventExtraGiftInfo::value2), column(3, &EventExtraGiftInfo::value3));
};

// An item kind: its name and description, and its fly, one-hour, display and list-icon animations. The random-pick
// kinds hold the rewards they pick from as links.
struct Item {
    std::string name;
    std::vector<int> flyAnim;
    std::string description, text3;
    std::vector<int> limitedAnim, displayAnim, listAnim, anim7;
    std::string text8;
    std::vector<int> anim9, anim10, anim11, anim12, anim13;
    std::vector<RewardInfo> rewards;
    static constexpr auto kColumns = std::make_tuple(
        column(0, &Item::name), column(1, &Item::flyAnim), column(2, &Item::description), column(3, &Item::text3),
        column(4, &Item::limitedAnim), column(5, &Item::displayAnim), column(6, &Item::listAnim),
        column(7, &Item::anim7), column(8, &Item::text8), column(9, &Item::anim9), column(10, &Item::anim10),
        column(11, &Item::anim11), column(12, &Item::anim12), column(13, &Item::anim13));
};

struct IconBtnInfo {
    std::vector<int> anim0, anim1;
    std::string title;
    int32_t value3 = 0, value4 = 0, value5 = 0;
    std::string text6, text7;
    static constexpr auto kColumns = std::make_tuple(column(0, &IconBtnInfo::anim0), column(1, &IconBtnInfo::anim1),
                                                     column(2, &IconBtnInfo::title), column(3, &IconBtnInfo::value3),
                                                     column(4, &IconBtnInfo::value4), column(5, &IconBtnInfo::value5),
                                                     column(6, &IconBtnInfo::text6), column(7, &IconBtnInfo::text7));
};

// The kind of a notice: column 0 of the notice table, by which callers open the notice form.
enum UpNoticeType : int32_t {};

struct UpNoticeData {
    int32_t type = 0;
    std::vector<int> anim;
    std::string text2, text3;
    static constexpr auto kColumns = std::make_tuple(column(0, &UpNoticeData::type), column(1, &UpNoticeData::anim),
                                                     column(2, &UpNoticeData::text2), column(3, &UpNoticeData::text3));
};

// A prize with a weight and its rewards (wheels, ad rewards, chests).
struct WeightedReward {
    int32_t weight = 0;
    std::vector<RewardInfo> rewards;
    static constexpr auto kColumns = std::make_tuple(column(0, &WeightedReward::weight));
};
using ShowAdReward = WeightedReward;

struct TurntableReward {
    int32_t value0 = 0, value1 = 0;
    std::vector<RewardInfo> rewards;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &TurntableReward::value0), column(1, &TurntableReward::value1));
};

struct TestShopGoods {
    std::vector<int> image;
    int32_t price = 0;
    std::string title;
    int32_t payId = 0;
    std::vector<RewardInfo> rewards;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &TestShopGoods::image), column(1, &TestShopGoods::price),
                        column(2, &TestShopGoods::title), column(3, &TestShopGoods::payId));
};

struct RankData {
    std::string name, text1;
    std::vector<int> anim2, anim3, anim4, anim5;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &RankData::name), column(1, &RankData::text1), column(2, &RankData::anim2),
                        column(3, &RankData::anim3), column(4, &RankData::anim4), column(5, &RankData::anim5));
};

struct Turntable {
    std::string name;
    int32_t weight = 0, value2 = 0;
    std::vector<RewardInfo> rewards;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &Turntable::name), column(1, &Turntable::weight), column(2, &Turntable::value2));
};

struct TurntableConfig {
    float decimal0 = 0, decimal1 = 0;
    int32_t value2 = 0, value3 = 0;
    float decimal4 = 0;
    int32_t value5 = 0, value6 = 0, value7 = 0;
    static constexpr auto kColumns = std::make_tuple(
        column(0, &TurntableConfig::decimal0), column(1, &TurntableConfig::decimal1),
        column(2, &TurntableConfig::value2), column(3, &TurntableConfig::value3), column(4, &TurntableConfig::decimal4),
        column(5, &TurntableConfig::value5), column(6, &TurntableConfig::value6), column(7, &TurntableConfig::value7));
};

struct BlindboxConfig {
    float decimal0 = 0, decimal1 = 0, decimal2 = 0, decimal3 = 0, decimal4 = 0;
    int32_t value5 = 0;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &BlindboxConfig::decimal0), column(1, &BlindboxConfig::decimal1),
                        column(2, &BlindboxConfig::decimal2), column(3, &BlindboxConfig::decimal3),
                        column(4, &BlindboxConfig::decimal4), column(5, &BlindboxConfig::value5));
};

// A computer player of the team feature; the gain is the first two values of its text.
struct TeamAI {
    int32_t weight = 0, chance = 0;
    std::vector<int> gain;
    int32_t interval = 0;
    static constexpr auto kColumns = std::make_tuple(column(0, &TeamAI::weight), column(1, &TeamAI::chance),
                                                     intText(2, &TeamAI::gain), column(3, &TeamAI::interval));
};

struct TeamTask {
    std::string name;
    std::vector<int> anim1;
    int32_t target = 0;
    std::string text3;
    std::vector<int> anim4;
    static constexpr auto kColumns =
        std::make_tuple(column(0, &TeamTask::name), column(1, &TeamTask::anim1), column(2, &TeamTask::target),
                        column(3, &TeamTask::text3), column(4, &TeamTask::anim4));
};

// A race profile: weights by stage, chance, gain range (first two values), interval in minutes.
struct ChapterAI {
    std::vector<int> weights;
    int32_t chance = 0;
    std::vector<int> gain;
    int32_t interval = 0;
    static constexpr auto kColumns = std::make_tuple(intText(0, &ChapterAI::weights), column(1, &ChapterAI::chance),
                                                     intText(2, &ChapterAI::gain), column(3, &ChapterAI::interval));
};

// ---- records

// A record that is a list of rows of one type.
template <class Row>
class RowList : public RDDelegate {
public:
    const std::vector<Row>& rows() const { return rows_; }
    int getSize() const { return static_cast<int>(rows_.size()); }
    const Row* get(int n) const { return rundata::at(rows_, n); }

protected:
    std::vector<Row> rows_;
};

// The piece kinds' rows are found by their kind column, not by their place in the table.
class RDElementData : public RowList<Element> {
public:
    bool init() override;
    const Element* getElementByType(int kind) const;

private:
    std::map<int, std::size_t> byKind_;
};

class RDPropData : public RowList<Prop> {
public:
    bool init() override;
    const Prop* getPropByType(int kind) const { return get(kind); }
};

class RDGeneralData : public RDDelegate {
public:
    bool init() override;
    const General& getGeneralData() const { return general_; }

private:
    General general_;
};

class RDComboData : public RowList<Combo> {
public:
    // Always nine, whatever the table holds.
    static constexpr int kCombos = 9;
    bool init() override;
    const Combo* getComboByType(int kind) const { return get(kind); }
};

class RDEffectData : public RowList<Effect> {
public:
    static constexpr int kSingleRecordGroup = 3;
    bool init() override;
    const Effect* getEffectByType(int kind) const { return get(kind); }
    // Record n of the group (record 0 for group 3); an empty record outside the list.
    NewEffect getNewEffectByType(int group, int n) const;

private:
    std::map<int, std::vector<NewEffect>> newEffects_;
};

// Which level teaches what. Every lookup takes the first matching row; the content compiler allows one tutorial
// a level and one a tag.
class RDTeachData : public RDDelegate {
public:
    static constexpr int kNone = -1;
    bool init() override;
    const std::vector<TeachStep>& steps() const { return steps_; }
    const std::vector<TeachReward>& rewards() const { return rewards_; }

    // The level tutorial of a level, kNone when it has none.
    int getLevelTeachIndex(int level) const;
    // The booster tutorial of a level, kNone when it has none, and its booster (GamePropsType_None when none).
    int getItemTeachIndex(int level) const;
    int getItemTeachItem(int level) const;
    // The level that teaches a booster, 0 when none does.
    int getItemTeachLevel(int booster) const;
    int getSystemTeachIndex(const std::string& tag) const;
    int getSystemTeachPassLevel(const std::string& tag) const;
    // The map mark of the level's tutorial, empty when it has none.
    std::vector<int> getTeachIcon(int level) const;
    std::vector<RewardInfo> getTeachReward(int level) const;

private:
    // The row of a level or booster tutorial of the level.
    int levelRow(int level, bool booster) const;
    int tagRow(const std::string& tag) const;

    std::vector<TeachStep> steps_;
    std::vector<TeachReward> rewards_;
};

class RDEventMissionData : public RDDelegate {
public:
    bool init() override { return true; }
};

class RDEventExtraGiftData : public RowList<EventExtraGiftInfo> {
public:
    bool init() override;
};

class RDItemData : public RowList<Item> {
public:
    bool init() override;
    const Item* getItemByType(int item) const { return get(item); }
};

// The star chests: the stars each chest needs, and the weighted table that every chest after the fixed first ones
// draws from.
class RDStarAwardData : public RDDelegate {
public:
    // No chest asks for more stars than this, and a chest past the list needs this many.
    static constexpr int kMaxNeedStars = 30;

    bool init() override;
    const std::vector<std::vector<RewardInfo>>& awards() const { return awards_; }
    const std::vector<int32_t>& weights() const { return weights_; }
    int getNeedStarCount(int chest) const;

private:
    std::vector<std::vector<RewardInfo>> awards_;
    std::vector<int32_t> weights_;
    std::vector<int32_t> needStars_;
};

class RDLoseVideoData : public RowList<WeightedReward> {
public:
    bool init() override;
};

class RDMapIconBtnData : public RowList<IconBtnInfo> {
public:
    bool init() override;
    // The row of an icon kind, found by its key column (4); null when none has it.
    const IconBtnInfo* getIconBtnInfo(int type) const {
        for (const IconBtnInfo& row : rows_)
            if (row.value4 == type)
                return &row;
        return nullptr;
    }
};

class RDAchUpNotice : public RDDelegate {
public:
    bool init() override;
    const std::map<UpNoticeType, UpNoticeData>& notices() const { return notices_; }
    // A copy of the notice of that kind; an empty notice for a kind the table lacks.
    UpNoticeData getUpNoticeData(UpNoticeType kind) const;

private:
    std::map<UpNoticeType, UpNoticeData> notices_;
};

// Wheel rewards; the linked row number is the kind and link value 1 the count.
class RDTurntable : public RowList<TurntableReward> {
public:
    bool init() override;
};

class RDShowAdReward : public RowList<ShowAdReward> {
public:
    bool init() override;
    // A copy of record n; an empty record outside the list.
    ShowAdReward getShowAdReward(int n) const;
};

class RDDailyEventAwardData : public RDDelegate {
public:
    bool init() override;
    // The sum of the first n + 1 award counts; 0 for n negative or past the counts.
    int getStarAwardCount(int n) const;
    const std::vector<std::vector<RewardInfo>>& awards() const { return awards_; }

private:
    std::vector<std::vector<RewardInfo>> awards_;
    std::vector<int32_t> counts_;
};

class RDTestShopData : public RowList<TestShopGoods> {
public:
    bool init() override;
    std::string getTitleName(int n) const;
    int getPrice(int n) const;
    std::vector<int> getImage(int n) const;
    int getPayId(int n) const;
    std::vector<RewardInfo> getGiftItem(int n) const;
};

class RDRankData : public RowList<RankData> {
public:
    bool init() override;
};

class RDFirstVivtoryData : public RDDelegate {
public:
    bool init() override;
    const std::vector<std::vector<RewardInfo>>& rewards() const { return rewards_; }

private:
    std::vector<std::vector<RewardInfo>> rewards_;
};

class RDTurntableData : public RowList<Turntable> {
public:
    bool init() override;
};

class RDTurntableConfigData : public RDDelegate {
public:
    bool init() override;
    const TurntableConfig& config() const { return config_; }

private:
    TurntableConfig config_;
};

class RDBlindboxJackpotData : public RowList<WeightedReward> {
public:
    bool init() override;
};

class RDBlindboxConfigData : public RDDelegate {
public:
    bool init() override;
    const BlindboxConfig& config() const { return config_; }

private:
    BlindboxConfig config_;
};

class RDTeamAIData : public RowList<TeamAI> {
public:
    bool init() override;
    const TeamAI* getTeamAIByWeight() const;
};

class RDTeamRewardData : public RowList<WeightedReward> {
public:
    bool init() override;
};

class RDTeamTaskData : public RowList<TeamTask> {
public:
    bool init() override;
};

class RDChapterAIData : public RowList<ChapterAI> {
public:
    bool init() override;
    const ChapterAI* getTeamAIByWeight(int column) const;
    // The row number of a profile of this table, -1 for none.
    int indexOf(const ChapterAI* row) const;
};

} // namespace zorm
