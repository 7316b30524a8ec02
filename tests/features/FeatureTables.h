#pragma once
// Small editor tables for the feature tests, written in the table file's own layout and loaded in place of the
// shipped ones, with the run-data records built from them. `loadTables({})` leaves every table empty.

#include "Classes/data/RunDataManager.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace featuretest {

using Cell = std::variant<int, std::string, std::pair<int, int>>;

struct Link {
    int type = 0, row = 0, value1 = 0, value2 = 0;
};

struct Row {
    Row(std::vector<Cell> cells_, std::vector<Link> links_ = {}) : cells(std::move(cells_)), links(std::move(links_)) {}
    std::vector<Cell> cells;
    std::vector<Link> links;
};

struct Table {
    std::vector<Row> rows;
};

namespace detail {
constexpr int kString = 0, kInt32 = 1, kPoint = 2;
constexpr int kTypes = 53;

struct Writer {
    std::vector<uint8_t> bytes;
    void i16(int v) {
        bytes.push_back(uint8_t((v >> 8) & 0xff));
        bytes.push_back(uint8_t(v & 0xff));
    }
    void i32(int32_t v) {
        i16(int16_t(uint32_t(v) >> 16));
        i16(int16_t(v & 0xffff));
    }
    void str(const std::string& s) {
        i16(int(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
};

inline int kindOf(const Cell& c) {
    if (std::holds_alternative<int>(c))
        return kInt32;
    return std::holds_alternative<std::string>(c) ? kString : kPoint;
}
} // namespace detail

// The column kinds of a type come from its first row.
inline void loadTables(const std::map<int, Table>& tables) {
    detail::Writer w;
    w.i16(detail::kTypes);
    for (int t = 0; t < detail::kTypes; ++t) {
        w.str("");
        auto it = tables.find(t);
        std::vector<int> kinds;
        if (it != tables.end() && !it->second.rows.empty())
            for (const auto& c : it->second.rows.front().cells)
                kinds.push_back(detail::kindOf(c));
        w.i16(int(kinds.size()));
        for (int k : kinds) {
            w.i16(k);
            w.i16(0);
        }
    }
    w.i16(0);
    for (int t = 0; t < detail::kTypes; ++t) {
        auto it = tables.find(t);
        if (it == tables.end()) {
            w.i16(0);
            continue;
        }
        w.i16(int(it->second.rows.size()));
        for (const auto& row : it->second.rows) {
            w.i16(int(row.links.size()));
            for (const auto& l : row.links) {
                w.i16(l.type);
                w.i16(l.row);
                w.i16(l.value1);
                w.i16(l.value2);
            }
            w.i16(int(row.cells.size()));
            for (const auto& c : row.cells) {
                if (const int* v = std::get_if<int>(&c))
                    w.i32(*v);
                else if (const auto* s = std::get_if<std::string>(&c))
                    w.str(*s);
                else {
                    const auto& p = std::get<std::pair<int, int>>(c);
                    w.i16(p.first);
                    w.i16(p.second);
                }
            }
        }
    }
    zq::InputStream in(w.bytes.data(), uint32_t(w.bytes.size()));
    zq::EditorDataManager::getInstance().readGameData(in, "feature-fixture");
    zorm::RunDataManager::getInstance().initDatas();
}

} // namespace featuretest
