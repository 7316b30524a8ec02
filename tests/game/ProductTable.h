#pragma once
// A product table written as the editor's "gamedata.bin" bytes, so that products go through the game's own table
// reader. Free of any test framework: the JVM test of the phone's bridge loads products with it too.

#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace qbgame {

// One product row: price text, removes ads, pay id, name, and links (kind, count).
struct ProductRow {
    std::string price;
    int removeAds;
    int payId;
    std::string name;
    std::vector<std::pair<int, int>> links;
    std::string displayName;
};

// "gamedata.bin" with types 0-22 empty and type 23 holding the rows.
inline std::vector<uint8_t> productTableBytes(const std::vector<ProductRow>& rows) {
    std::vector<uint8_t> out;
    auto u16 = [&](int v) {
        out.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
        out.push_back(static_cast<uint8_t>(v & 0xff));
    };
    auto i32 = [&](int v) {
        u16((v >> 16) & 0xffff);
        u16(v & 0xffff);
    };
    auto str = [&](const std::string& s) {
        u16(static_cast<int>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    };
    enum Kind { String = 0, Int32 = 1, Point = 2 };
    const int kinds[] = {String, Int32, Int32, Int32, String, String, Point, Point, Point, Int32, String};
    constexpr int kTypes = PaymentLogic::kProductTable + 1;
    u16(kTypes);
    for (int t = 0; t < PaymentLogic::kProductTable; ++t) {
        str("");
        u16(0);
    }
    str("product");
    u16(static_cast<int>(std::size(kinds)));
    for (int k : kinds) {
        u16(k);
        u16(0);
    }
    u16(0); // ignored
    for (int t = 0; t < PaymentLogic::kProductTable; ++t)
        u16(0);
    u16(static_cast<int>(rows.size()));
    for (const auto& r : rows) {
        u16(static_cast<int>(r.links.size()));
        for (auto [kind, count] : r.links) {
            u16(10); // the item table
            u16(kind);
            u16(count);
            u16(0);
        }
        u16(static_cast<int>(std::size(kinds)));
        str(r.price);
        i32(r.removeAds);
        i32(0);
        i32(r.payId);
        str(r.name);
        str(r.price);
        for (int w = 0; w < 3; ++w) {
            u16(-1 & 0xffff);
            u16(-1 & 0xffff);
        }
        i32(0);
        str(r.displayName);
    }
    return out;
}

inline void loadProducts(const std::vector<ProductRow>& rows) {
    auto bytes = productTableBytes(rows);
    zq::InputStream in(bytes.data(), static_cast<uint32_t>(bytes.size()));
    zq::EditorDataManager::getInstance().readGameData(in, "gamedata.bin");
}

} // namespace qbgame
