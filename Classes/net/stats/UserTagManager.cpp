/*
 * Works out the player's tag from payments and video offer clicks, then answers conditions from a
 * table with one column per tag. `load` stamps the first start, sets the tag and reads the table,
 * in that order. Saving goes through the behaviour record, so the stored values should be loaded
 * from it before `load` runs.
 */
#include "Classes/net/stats/UserTagManager.h"

#include "Classes/net/stats/StatsHooks.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <string>

namespace {

constexpr double kBigPayer = 5.0;
constexpr double kVideoClickerRatio = 0.4;
constexpr int kPercent = 100;

} // namespace

void UserTagManager::reset() {
    firstSeenTime = paidBoosterUses = newestLevelFails = newestLevelWins = 0;
    tag = NonPayer;
    ctrlTable.clear();
}

void UserTagManager::load() {
    // Zero means never started; a stamp already stored is kept, so later starts do not write.
    if (firstSeenTime == 0) {
        firstSeenTime = static_cast<int32_t>(eng::clock::nowSeconds());
        save();
    }
    checkUserTag();
    readCtrlConfig();
}

void UserTagManager::save() {
    zorm::UserBehaviorAnalyze::getInstance().save(zorm::SaveType::UserTag);
}

void UserTagManager::checkUserTag() {
    auto* record = zorm::UserBehaviorAnalyze::getInstance().getData();
    auto& paymentFn = stats::hooks().totalPayment;
    // The larger of the two sources counts, so a payment known to just one of them is enough.
    // Exactly 5 is still `Payer`.
    double paid = std::max(record ? static_cast<double>(record->get(zorm::RDGameTrait::totalPay)) : 0.0,
                           paymentFn ? paymentFn() : 0.0);
    if (paid > kBigPayer) {
        tag = BigPayer;
        return;
    }
    if (paid > 0) {
        tag = Payer;
        return;
    }
    // With no offers shown there is no ratio to form, and the tag keeps its earlier value.
    if (!record || record->get(zorm::RDGameTrait::videoOffersShown) == 0)
        return;
    // The cast keeps the fraction: 2 clicks of 5 shown is 0.4, just enough for `VideoClicker`.
    double ratio = static_cast<double>(record->get(zorm::RDGameTrait::videoOffersClicked)) /
                   record->get(zorm::RDGameTrait::videoOffersShown);
    tag = ratio >= kVideoClickerRatio ? VideoClicker : NonPayer;
}

bool UserTagManager::isMeetCondition(CtrlType row, int value) const {
    auto r = static_cast<std::size_t>(row);
    // A missing row or column sets no limit, so the condition holds; with an empty table every
    // condition does.
    if (static_cast<int>(row) < 0 || r >= ctrlTable.size() || tag < 0 ||
        static_cast<std::size_t>(tag) >= ctrlTable[r].size())
        return true;
    int32_t v = ctrlTable[r][static_cast<std::size_t>(tag)];
    // A negative value asks for a draw: v is then the chance in percent.
    if (value < 0)
        return eng::random::lrand48() % kPercent < v;
    // A negative entry is never met by a plain value; an entry of 3 is met from 3 upward.
    return v >= 0 && value >= v;
}

void UserTagManager::readCtrlConfig() {
    // Cleared first, so a missing or broken file leaves an empty table, not the previous one.
    ctrlTable.clear();
    if (!eng::files::isFileExist(kCtrlFile))
        return;
    rapidjson::Document doc;
    doc.Parse(eng::files::getStringFromFile(kCtrlFile).c_str());
    if (doc.HasParseError() || !doc.IsObject())
        return;
    for (int i = 0; i < kCtrlRows; ++i) {
        auto member = doc.FindMember(std::to_string(i).c_str());
        if (member == doc.MemberEnd() || !member->value.IsArray())
            continue;
        std::vector<int32_t> row;
        for (const auto& entry : member->value.GetArray())
            if (entry.IsInt())
                row.push_back(entry.GetInt());
        ctrlTable.push_back(std::move(row));
    }
}
