#pragma once
// Rows of the editor tables read into plain records, one table of columns per record.
//
//     struct Rank { std::string name; ...;
//         static constexpr auto kColumns = std::make_tuple(column(0, &Rank::name), ...); };
//     auto rows = readRows<Rank>(kRankType);
//
// A member's type says how its cell is read: int32_t an integer cell, std::vector<int> an integer-pair cell (most
// often an animation id and its action), std::string a text cell, float a text cell holding a decimal. `intText`
// marks a text cell of integers separated by ",". A missing cell reads as 0, an empty text or an empty list.

#include "Classes/data/ItemType.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace zorm::rundata {

enum class CellKind { Int, Ints, Text, Decimal, IntText };

template <class Row, class T>
struct Column {
    int index;
    T Row::*member;
    CellKind kind;
};

template <class T>
constexpr CellKind kindOf() {
    if constexpr (std::is_same_v<T, int32_t>)
        return CellKind::Int;
    else if constexpr (std::is_same_v<T, std::vector<int>>)
        return CellKind::Ints;
    else if constexpr (std::is_same_v<T, std::string>)
        return CellKind::Text;
    else {
        static_assert(std::is_same_v<T, float>, "a column reads into int32_t, std::vector<int>, std::string or float");
        return CellKind::Decimal;
    }
}

template <class Row, class T>
constexpr Column<Row, T> column(int index, T Row::*member) {
    return {index, member, kindOf<T>()};
}

template <class Row>
constexpr Column<Row, std::vector<int>> intText(int index, std::vector<int> Row::*member) {
    return {index, member, CellKind::IntText};
}

void readCell(int type, int row, int index, CellKind kind, int32_t& out);
void readCell(int type, int row, int index, CellKind kind, std::vector<int>& out);
void readCell(int type, int row, int index, CellKind kind, std::string& out);
void readCell(int type, int row, int index, CellKind kind, float& out);

template <class Row>
Row readRow(int type, int row) {
    Row out{};
    std::apply([&](const auto&... c) { (readCell(type, row, c.index, c.kind, out.*(c.member)), ...); }, Row::kColumns);
    return out;
}

template <class Row>
std::vector<Row> readRows(int type, int count = -1) {
    if (count < 0)
        count = zq::EditorDataManager::getInstance().getDataCountByType(type);
    std::vector<Row> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int r = 0; r < count; ++r)
        rows.push_back(readRow<Row>(type, r));
    return rows;
}

// The rewards a row links to: each link into `rewardType` names a reward row whose column 1 is the kind and column 2
// the count; a non-zero link value `limitedValue` (1 or 2) makes a booster reward a one-hour copy.
std::vector<RewardInfo> rewardLinks(int type, int row, int rewardType, int limitedValue = 1);
// The rows a row links to (of `linkedType`, or of any type when it is negative), as kind (the linked row number) and
// count (the link's value `valueNumber`, 1 or 2).
std::vector<RewardInfo> rowLinks(int type, int row, int linkedType, int valueNumber);

// The item kinds for which a time limit counts: boosters 1-6 and 11-13.
constexpr bool isBoosterKind(int kind) {
    return (kind >= ItemType_Prop1 && kind <= ItemType_Prop6) ||
           (kind >= ItemType_PreProp1 && kind <= ItemType_PreProp3);
}

// Bounds-checked lookups by position.
template <class T>
const T* at(const std::vector<T>& list, int n) {
    return n >= 0 && n < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(n)] : nullptr;
}

} // namespace zorm::rundata
