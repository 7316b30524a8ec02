/*
 * Serves level definitions out of tab tables and keeps the player's stars, scores and reached
 * level, with the key-value store behind them. initLevelInfo has to fill the tables before a
 * definition can be found; getLevelConfig then parses a row on first request and caches it, and
 * getLevel builds on that. load has to run as well, because the level count it sets bounds the
 * main and week-event ids and sizes the star and score lists. Changes to stars and scores stay in
 * memory until save writes them.
 */
#include "Classes/board/LevelManager.h"

#include "Classes/board/Level.h"
#include "Classes/board/LevelProgressStore.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include "engine/core/Log.h"
#include "engine/io/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace lp = level_progress;

int32_t LevelManager::_nowBattleType = 0;

namespace {

constexpr const char* kTablePath = "levels/%s.tsv";
// File names of the three table types, in type order.
constexpr const char* kTableNames[LevelManager::kTypeCount] = {"levelinfo", "weekevent_level", "dailyevent_level"};
constexpr char kTableSeparator = '\t';
constexpr std::size_t kDefinitionColumn = 1;

// Editor table of the hard levels: row 0, the hard list in column 0 and the very hard list in column 1.
constexpr int kHardLevelTable = 7;
constexpr int kHardColumn = 0;
constexpr int kVeryHardColumn = 1;
// The general editor table and the column that holds the level count, until the run-data tables give it.
constexpr int kGeneralTable = 4;
constexpr int kLevelCountColumn = 18;

// jumpToLevel's marks on the skipped levels.
constexpr int kJumpedScore = 100;

// getline yields no part after a closing separator, so "3,2," gives two parts and the lists
// written by save read back at the right length. An empty part in the middle is kept, so later
// entries stay at their own index.
std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> out;
    if (text.empty())
        return out;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        out.push_back(part);
    return out;
}

// Text without a leading number gives 0, so a damaged star or score entry reads as none instead of
// throwing.
int toInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

// Empty parts are dropped here, since these are ids whose position carries no meaning: "4,,9"
// gives 4 and 9.
std::vector<int32_t> levelList(const std::string& text) {
    std::vector<int32_t> out;
    for (const auto& part : splitAt(text, ','))
        if (!part.empty())
            out.push_back(toInt(part));
    return out;
}

// A comma follows each value, the last one too: {3, 0, 2} with a count of 2 becomes "3,0,". A
// count past the end of the vector stops at its end.
template <class T>
std::string joined(const std::vector<T>& values, int count) {
    std::string out;
    for (int i = 0; i < count && i < static_cast<int>(values.size()); ++i)
        out += std::to_string(static_cast<int>(values[i])) + ",";
    return out;
}

} // namespace

LevelManager::~LevelManager() = default;

void LevelManager::initLevelInfo() {
    for (int t = 0; t < kTypeCount; ++t) {
        char path[64];
        std::snprintf(path, sizeof path, kTablePath, kTableNames[t]);
        std::string text = eng::files::getStringFromFile(path);
        // A file that gives no text leaves an empty table, and getLevelConfig then answers null
        // for ids of that type not yet cached.
        tables_[t] = text.empty() ? game::Csv() : game::Csv(text, kTableSeparator);
    }
}

// Daily ids have a fixed bound; main and week-event ids share the level count, so neither has a
// valid id while that count is 0.
int LevelManager::idBound(Type type) const {
    return type == Type::Daily ? kDailyLevelCount : levelCount_;
}

// load keeps the count at 0 or more, which clamp needs. With 100 levels, a reached level of 120
// gives 100 and -3 gives 0, so walks over the lists stay inside them.
int LevelManager::reachedBound() const {
    return std::clamp(currentLevel_, 0, levelCount_);
}

LevelConfig* LevelManager::getLevelConfig(int id, const Type& type) {
    if (index(type) < 0 || index(type) >= kTypeCount || id < 1 || id > idBound(type))
        return nullptr;
    auto& cache = configs_[index(type)];
    // The key doubles as the row index: level 1 is row 0. A table may hold fewer rows than the
    // bound allows, hence the second check below.
    int key = id - 1;
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    const auto& rows = tables_[index(type)].rows();
    if (key >= static_cast<int>(rows.size()))
        return nullptr;
    auto config = std::make_unique<LevelConfig>();
    const auto& row = rows[key];
    // A definition that fails to read is still cached and returned, so the warning comes once per
    // level and the caller gets a non-null config.
    if (row.size() <= kDefinitionColumn || !config->fromString(row[kDefinitionColumn]))
        eng::log::warn("level {} of table {}: the definition does not read", id, kTableNames[index(type)]);
    return (cache[key] = std::move(config)).get();
}

std::unique_ptr<Level> LevelManager::getLevel(int id, const Type& type) {
    LevelConfig* config = getLevelConfig(id, type);
    if (!config)
        return nullptr;
    // Set only after the definition was found, so a failed request leaves the selection as it was.
    if (type != Type::Daily)
        selectedLevel_ = id;
    auto level = std::make_unique<Level>();
    level->initWithConfig(config);
    return level;
}

void LevelManager::load() {
    lastEventLevel_ = 0;
    exchangeTipCount_ = 0;

    int source = 0;
    if (levelCountSource_)
        source = levelCountSource_();
    else
        source = zq::EditorDataManager::getInstance().getValue<int>(kGeneralTable, 0, kLevelCountColumn);
    // The count must be known before the lists are sized and before reachedBound is used below. A
    // negative source counts as no levels.
    levelCount_ = std::max(source, 0);
    stars_.resize(levelCount_, 0);
    scores_.resize(levelCount_, 0);

    booleans_[VarBool::Unnamed] = false;
    booleans_[VarBool::ShowHint] = lp::getBool(lp::kShowHint, true);

    // Read ahead of the stars and scores, because reachedBound cuts both lists at this level.
    currentLevel_ = lp::getInt(lp::kCurrentLevel, 1);

    auto stars = splitAt(lp::getText(lp::kLevelStars), ',');
    for (int i = 0; i < static_cast<int>(stars.size()) && i < reachedBound(); ++i)
        stars_[i] = static_cast<int8_t>(toInt(stars[i]));

    spinMarks_.clear();
    // An entry such as "12_1" holds the level id before the underscore and its mark after it;
    // entries without an underscore are skipped.
    for (const auto& entry : splitAt(lp::getText(lp::kLevelUseSpin), ',')) {
        auto mark = entry.find('_');
        if (entry.empty() || mark == std::string::npos)
            continue;
        spinMarks_[toInt(entry.substr(0, mark))] = toInt(entry.substr(mark + 1));
    }
    auto scores = splitAt(lp::getText(lp::kLevelScore), ',');
    for (int i = 0; i < static_cast<int>(scores.size()) && i < reachedBound(); ++i)
        scores_[i] = toInt(scores[i]);

    passTimes_ = lp::getInt(lp::kPassTimes, 0);

    // Any difference counts as a new day, so a clock set back a day also triggers the resets.
    if (lp::storedDay() != std::to_string(lp::today()))
        applyNewDay();

    readHardLevels();
    // 0-based, and taken before the repair: a reached level of 12 gives 11, and stays 11 if the
    // repair moves the player to 13.
    mapPosition_ = currentLevel_ - 1;
    repairCurrentLevel();
}

void LevelManager::applyNewDay() {
    lp::setBool(lp::kTaskDoneToday, false);
    lp::setInt(lp::kPlaysToday, 0);
    setPassTimes(0);
    lp::resetPlayerDailyCounters();
    if (newDayHook_)
        newDayHook_();
}

void LevelManager::readHardLevels() {
    auto& editor = zq::EditorDataManager::getInstance();
    hardLevels_ = levelList(editor.getString(kHardLevelTable, 0, kHardColumn));
    veryHardLevels_ = levelList(editor.getString(kHardLevelTable, 0, kVeryHardColumn));
}

// A player who won the reached level but was never let on (an interrupted win) is moved on by one.
void LevelManager::repairCurrentLevel() {
    // Stops at the last level, so the next id looked up below is always in the catalogue.
    if (currentLevel_ < 1 || currentLevel_ >= levelCount_)
        return;
    // With 100 levels and level 7 reached, stars on 7 but none on 8 or 100 move the player to 8.
    if (getLevelStarCount(currentLevel_) > 0 && getLevelStarCount(currentLevel_ + 1) == 0 &&
        getLevelStarCount(levelCount_) == 0) {
        ++currentLevel_;
        lp::setInt(lp::kCurrentLevel, currentLevel_);
    }
}

void LevelManager::save() {
    // The lists are cut at the reached level, the same range load reads back. Pass times and the
    // hint switch are stored by their own methods.
    lp::setInt(lp::kCurrentLevel, currentLevel_);
    lp::setText(lp::kLevelStars, joined(stars_, reachedBound()));
    lp::setText(lp::kLevelScore, joined(scores_, reachedBound()));
    std::string spins;
    for (const auto& [id, mark] : spinMarks_)
        spins += std::to_string(id) + "_" + std::to_string(mark) + ",";
    lp::setText(lp::kLevelUseSpin, spins);
}

int LevelManager::getUnlockLevelId() const {
    return std::min(levelCount_, currentLevel_);
}

// Once the last level has a score, no level counts as the newest.
bool LevelManager::isNewestUnlockLv() const {
    return selectedLevel_ == getUnlockLevelId() && getLevelScore(levelCount_) == 0;
}

int LevelManager::getLevelStarCount(int id) const {
    return inCatalogue(id) ? stars_[id - 1] : 0;
}

int LevelManager::getLevelScore(int id) const {
    return inCatalogue(id) ? scores_[id - 1] : 0;
}

void LevelManager::setLevelStarCount(int id, int n) {
    // A worse replay never lowers the stored count. The explicit int is needed because the stored
    // int8_t and n differ in type.
    if (inCatalogue(id))
        stars_[id - 1] = static_cast<int8_t>(std::max<int>(stars_[id - 1], n));
}

void LevelManager::setLevelScore(int id, int n) {
    if (inCatalogue(id))
        scores_[id - 1] = std::max(scores_[id - 1], n);
}

// Replaces values in memory without storing them. The reached level is taken unclamped;
// reachedBound holds it wherever the lists are walked.
void LevelManager::takeProgress(int reached, const std::vector<int8_t>& stars, const std::vector<int32_t>& scores) {
    currentLevel_ = reached;
    for (std::size_t i = 0; i < stars_.size(); ++i)
        stars_[i] = i < stars.size() ? stars[i] : 0;
    for (std::size_t i = 0; i < scores_.size(); ++i)
        scores_[i] = i < scores.size() ? scores[i] : 0;
}

std::vector<int8_t> LevelManager::getLevelStars() const {
    return {stars_.begin(), stars_.begin() + reachedBound()};
}

std::vector<int32_t> LevelManager::getLevelScores() const {
    return {scores_.begin(), scores_.begin() + reachedBound()};
}

int LevelManager::countTotalStarNum() const {
    // The int start value makes the sum an int, so it can outgrow the int8_t elements.
    return std::accumulate(stars_.begin(), stars_.begin() + reachedBound(), 0);
}

int LevelManager::getLevelStageStarCount(int a, int b) const {
    // Both ends are included, but a must be below b: equal ends give 0. With 100 levels, 98 to 105
    // sums 98, 99 and 100.
    if (a < 1 || b < 1 || a >= b || a > levelCount_)
        return 0;
    int sum = 0;
    for (int id = a; id <= std::min(b, levelCount_); ++id)
        sum += stars_[id - 1];
    return sum;
}

int LevelManager::isHardMode(int id) const {
    constexpr int kHard = 1, kVeryHard = 2, kNormal = 0;
    // The hard list is asked first, so an id in both lists counts as hard.
    if (std::find(hardLevels_.begin(), hardLevels_.end(), id) != hardLevels_.end())
        return kHard;
    if (std::find(veryHardLevels_.begin(), veryHardLevels_.end(), id) != veryHardLevels_.end())
        return kVeryHard;
    return kNormal;
}

void LevelManager::setPassTimes(int n) {
    passTimes_ = n;
    lp::setInt(lp::kPassTimes, n);
}

bool LevelManager::getBoolVar(VarBool v) const {
    auto it = booleans_.find(v);
    // A switch that was never set reads as false, and asking does not add it to the map.
    return it != booleans_.end() && it->second;
}

void LevelManager::saveBoolVar() {
    lp::setBool(lp::kShowHint, getBoolVar(VarBool::ShowHint));
}

void LevelManager::addToFlyPropVec(CandyAndTargetID k, bool on) {
    // The two vectors run in parallel: index i in one belongs to index i in the other, so they
    // must grow and be cleared together.
    flyProps_.push_back(k);
    flyPropsOn_.push_back(on);
}

void LevelManager::changFlyTypeVec(int i) {
    if (i >= 0 && i < static_cast<int>(flyPropsOn_.size()))
        flyPropsOn_[i] = true;
}

// A debugging jump: the skipped levels count as passed with no stars. The player's data keeps its own marks of the
// jump; this keeps the catalogue's.
void LevelManager::jumpToLevel(int id, bool) {
    // Jumps go forward only, and never past the catalogue.
    if (id < 2 || currentLevel_ >= id || id > levelCount_)
        return;
    currentLevel_ = id;
    // Includes the target and levels already won: a jump from 3 to 6 leaves 1 to 6 with no stars
    // and a score of 100. Without stars on the target, repairCurrentLevel does not push the player
    // past it at the next load.
    for (int i = 1; i <= id; ++i) {
        stars_[i - 1] = 0;
        scores_[i - 1] = kJumpedScore;
    }
    save();
}

void LevelManager::replaceLevel(const std::string&, const std::string& json) {
    rapidjson::Document document;
    if (!rapidjson::Utils::read(json, document) || !document.IsObject() || !document.HasMember("totalLevel") ||
        !document.HasMember("gameData"))
        return;
    int id = 0;
    if (!rapidjson::Utils::read(document, "totalLevel", id))
        return;
    std::lock_guard<std::mutex> guard(lock_);
    // getLevelConfig does not take the lock itself; if it did, this call would deadlock on the
    // non-recursive mutex.
    LevelConfig* config = getLevelConfig(id, Type::Main);
    if (!config)
        return;
    // The cached object is refilled in place, so pointers handed out earlier see the new
    // definition.
    config->clear();
    config->fromJson(document["gameData"]);
}
