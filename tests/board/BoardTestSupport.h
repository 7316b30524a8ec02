#pragma once
// Shared by the board's tests: log capture and small builders of level definitions.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boardtest {

// Collects what is logged while it lives.
class LogCapture {
public:
    LogCapture() {
        eng::log::setSink([this](eng::log::Level, std::string_view text) { lines.emplace_back(text); });
    }
    ~LogCapture() { eng::log::setSink(nullptr); }
    bool contains(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

// A 9 by 9 JSON grid, every value `fill`, with the given (JSON row, column, value) changes.
struct Put {
    int row, column, value;
};
inline std::string grid(int fill, std::initializer_list<Put> puts = {}) {
    int g[9][9];
    for (auto& r : g)
        for (auto& v : r)
            v = fill;
    for (const auto& p : puts)
        g[p.row][p.column] = p.value;
    std::string out = "[";
    for (int r = 0; r < 9; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < 9; ++c)
            out += (c ? "," : "") + std::to_string(g[r][c]);
        out += "]";
    }
    return out + "]";
}

} // namespace boardtest
