/*
 * Replaces the phone side of the shop with a host that turns calls such as pay, ads and tracking
 * into lines of text, and starts the real payment and ad services on top of it. The host writes
 * into a list owned by the fixture, where tests look for whole lines. The singletons are reset
 * before and after each test, so no purchase or ad state passes between tests. A test sets its
 * hooks first and then calls startShop with its product rows.
 */
#pragma once
// Shared by the payment and ad tests: a host that records the game's calls, and the shop's services started on it
// over a product table (ProductTable.h).

#include "GameFixture.h"
#include "ProductTable.h"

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
    // The list is borrowed, so it must outlive the host.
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

// The player data fixture with the shop's services started on a recording host.
class ShopTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        bridge::setHost(std::make_unique<PayRecordingHost>(&hostConfig_, &calls_));
        eng::files::setWritablePath(dir_);
        ZormSDK::reset();
        // Set by hand after the reset, so that the SDK counts as initialised without being
        // started.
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
        // The table goes in first, before the services that work from it are loaded and their
        // events registered.
        loadProducts(rows);
        ADs::getInstance().init();
        PaymentLogic::getInstance().load();
        PaymentLogic::getInstance().registerRewardADEvent();
        PaymentLogic::getInstance().registerPaymentEvent();
    }
    int count(const std::string& call) const {
        // Compares whole lines, arguments included: "pay 3" does not count a "pay 30".
        return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
    }

    std::vector<std::string> calls_;
};

} // namespace qbgame
