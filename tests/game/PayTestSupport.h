#pragma once
// Shared by the payment and ad tests: a host that records the game's calls, and a product table written as the
// editor's "gamedata.bin" bytes, so that the products go through the game's own table reader.

#include "GameFixture.h"

#include "Classes/bridge/ZormSDK.h"
#include "Classes/shop/ADs.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/editorData/InputStream.h"
#include "engine/io/FileUtils.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qbgame {

class PayRecordingHost : public TestHost {
public:
    PayRecordingHost(std::map<int, std::string>* config, std::vector<std::string>* calls)
        : TestHost(config), calls_(calls) {}
    void pay(int payId) override { calls_->push_back(fmt::format("pay {}", payId)); }
    void showFullAd(const std::string& name) override { calls_->push_back("showFullAd " + name); }
    void showRewardAd(const std::string& name, int id) override {
        calls_->push_back(fmt::format("showRewardAd {} {}", name, id));
    }
    void showBanner(int position) override { calls_->push_back(fmt::format("showBanner {}", position)); }
    void closeBanner() override { calls_->push_back("closeBanner"); }
    void trackEvent(const std::string& name, const std::string& params) override {
        calls_->push_back("trackEvent " + name + " " + params);
    }
    void queryPurchases() override { calls_->push_back("queryPurchases"); }

private:
    std::vector<std::string>* calls_;
};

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

// The player data fixture with the shop's services started on a recording host.
class ShopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bridge::setHost(std::make_unique<PayRecordingHost>(&hostConfig_, &calls_));
        eng::files::setWritablePath(dir_);
        ZormSDK::reset();
        ZormSDK::isInit_ = true;
        PaymentLogic::getInstance().reset();
        ADs::getInstance().reset();
    }
    void TearDown() override {
        ZormSDK::reset();
        PaymentLogic::getInstance().reset();
        ADs::getInstance().reset();
        GameTest::TearDown();
    }
    void startShop(const std::vector<ProductRow>& rows) {
        loadProducts(rows);
        ADs::getInstance().init();
        PaymentLogic::getInstance().load();
        PaymentLogic::getInstance().registerRewardADEvent();
        PaymentLogic::getInstance().registerPaymentEvent();
    }
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
    }

    std::vector<std::string> calls_;
};

} // namespace qbgame
