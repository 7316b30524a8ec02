/*
 * Reads single cells of the editor tables into record members and turns a row's links into reward
 * lists. The member's C++ type picks the readCell overload, which lets readRow run one expression
 * over columns of mixed types; the cell kind matters only for integer lists, which have two
 * encodings. Every read goes to the one EditorDataManager, so a record gets whatever that manager
 * holds at the time of the call.
 */
#include "Classes/data/RunDataColumns.h"

#include "Classes/zormCore/component/tools/Tools.h"

namespace zorm::rundata {

namespace {
zq::EditorDataManager& tables() {
    return zq::EditorDataManager::getInstance();
}
// The reward row's columns.
constexpr int kRewardKindColumn = 1, kRewardCountColumn = 2;
} // namespace

void readCell(int type, int row, int index, CellKind, int32_t& out) {
    out = tables().getValue<int>(type, row, index);
}

void readCell(int type, int row, int index, CellKind kind, std::vector<int>& out) {
    if (kind != CellKind::IntText) {
        out = tables().getVector<int>(type, row, index);
        return;
    }
    // Cleared first because the loop below appends: an empty cell leaves an empty list, and "3,5"
    // gives 3 and 5.
    out.clear();
    const std::string& text = tables().getString(type, row, index);
    if (text.empty())
        return;
    for (const auto& piece : zq::Tools::split(text, ","))
        out.push_back(zq::Tools::toInt(piece));
}

void readCell(int type, int row, int index, CellKind, std::string& out) {
    out = tables().getString(type, row, index);
}

void readCell(int type, int row, int index, CellKind, float& out) {
    out = zq::Tools::toFloat(tables().getString(type, row, index));
}

std::vector<RewardInfo> rewardLinks(int type, int row, int rewardType, int limitedValue) {
    auto& t = tables();
    std::vector<RewardInfo> out;
    int links = t.getLinkDataCount(type, row);
    for (int i = 0; i < links; ++i) {
        if (t.getLinkDataType(type, row, i) != rewardType)
            continue;
        int linked = t.getLinkDataIndex(type, row, i);
        int kind = t.getValue<int>(rewardType, linked, kRewardKindColumn);
        int count = t.getValue<int>(rewardType, linked, kRewardCountColumn);
        // The mark sits on the link, not on the reward row, so one reward row can be a one-hour
        // copy for one parent and a plain reward for another. Any limitedValue other than 2 reads
        // value 1.
        int mark = limitedValue == 2 ? t.getLinkDataValue2(type, row, i) : t.getLinkDataValue1(type, row, i);
        bool limited = mark != 0 && isBoosterKind(kind);
        out.emplace_back(static_cast<ItemType>(kind), count, limited);
    }
    return out;
}

std::vector<RewardInfo> rowLinks(int type, int row, int linkedType, int valueNumber) {
    auto& t = tables();
    std::vector<RewardInfo> out;
    int links = t.getLinkDataCount(type, row);
    for (int i = 0; i < links; ++i) {
        if (linkedType >= 0 && t.getLinkDataType(type, row, i) != linkedType)
            continue;
        int count = valueNumber == 2 ? t.getLinkDataValue2(type, row, i) : t.getLinkDataValue1(type, row, i);
        // Unlike rewardLinks, no reward row is looked up: a link to row 7 with value 3 becomes
        // kind 7, count 3, with the one-hour flag left false.
        out.emplace_back(static_cast<ItemType>(t.getLinkDataIndex(type, row, i)), count);
    }
    return out;
}

} // namespace zorm::rundata
