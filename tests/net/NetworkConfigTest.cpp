// The network configuration read from the host, the connect time-outs the requests leave behind, and the request
// token's digest, whose secret word never reaches the log.

#include "Classes/net/Md5.h"
#include "Classes/net/Network.h"
#include "Classes/net/ServerFunction.h"

#include "NetFixture.h"

#include "engine/core/Log.h"

namespace {

using nettest::CannedServer;
using nettest::pump;

class NetworkConfigTest : public nettest::NetTest {
protected:
    static double connectSeconds() { return eng::HttpClient::getInstance().getTimeoutForConnect(); }
};

TEST_F(NetworkConfigTest, FieldsComeFromTheirHostKeysAndAMissingKeyKeepsTheOldValue) {
    host_->config = {{1, "1001"}, {2, "http://127.0.0.1:9"}, {3, "3"}, {6, "en"}, {7, "GB"}, {8, "200"}, {9, "2.0.0"},
                     {11, "dev1"}};
    auto& net = Network::getInstance();
    net.initConfig();
    auto config = net.getAppConfig();
    EXPECT_EQ(config.baseUrl, "http://127.0.0.1:9");
    EXPECT_EQ(config.appId, "1001");
    EXPECT_EQ(config.apiVersion, "3");
    EXPECT_EQ(config.language, "en");
    EXPECT_EQ(config.country, "GB");
    EXPECT_EQ(config.gameVersion, "2.0.0");
    EXPECT_EQ(config.userId, "dev1");
    EXPECT_EQ(net.getVersion(), "2.0.0");
    EXPECT_EQ(connectSeconds(), Network::kStartConnectSeconds);

    // Read again with only the app id given: the address falls back to the built-in one (none), the rest stays.
    host_->config = {{1, "1002"}};
    net.initConfig();
    config = net.getAppConfig();
    EXPECT_EQ(config.baseUrl, Network::kBuiltInBaseUrl);
    EXPECT_EQ(config.serverUrl(), "");
    EXPECT_EQ(config.appId, "1002");
    EXPECT_EQ(config.userId, "dev1");
    EXPECT_EQ(config.apiVersion, "3");
}

TEST_F(NetworkConfigTest, AHostWithoutConfigurationFillsEveryFieldWithItsEmptyObject) {
    bridge::setHost(nullptr); // the neutral host answers "{}", as a host without the method does
    Network::getInstance().initConfig();
    const auto config = Network::getInstance().getAppConfig();
    for (const auto* field : {&config.baseUrl, &config.appId, &config.apiVersion, &config.country, &config.language,
                              &config.gameVersion, &config.userId})
        EXPECT_EQ(*field, bridge::kEmptyObject);
    // Such an address names no server, so its requests fail at once.
    bool failed = false;
    Network::getInstance().getTime([&](eng::HttpClient&, const eng::HttpResponse& r) { failed = !r.error.empty(); });
    pump();
    EXPECT_TRUE(failed);
}

TEST_F(NetworkConfigTest, TheConnectTimeOutIsWhatTheLastRequestThatSetsOneLeft) {
    CannedServer server;
    host_->config = {{1, "1001"}, {2, server.url()}, {11, "dev1"}};
    auto& net = Network::getInstance();
    net.initConfig();
    EXPECT_EQ(connectSeconds(), 10);
    net.sumbitCDkey("HELLO", nullptr);
    EXPECT_EQ(connectSeconds(), 10) << "the plain requests keep what was set";

    zq::ServerFunction client;
    EXPECT_EQ(connectSeconds(), 5) << "every game API request sets 5 seconds";
    net.initConfig();
    net.send(server.url() + "/Roundrobin/pullRoundRobinData", "&appid=1001", "league", nullptr);
    EXPECT_EQ(connectSeconds(), 5);
    pump();
}

TEST_F(NetworkConfigTest, TheScoreTokenIsTheDigestOfTheUserIdAndTheSecretWordWhichIsNeverLogged) {
    EXPECT_EQ(net::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(net::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // No word set: the digest of "u1_".
    EXPECT_EQ(Network::scoreToken("u1"), "d58cb394367636114f3dd3169a88ec8b");

    host_->scoreWord = "pepper-that-stays-secret";
    CannedServer server;
    host_->config = {{1, "1001"}, {2, server.url()}, {3, "3"}, {11, "dev1"}};
    std::vector<std::string> lines;
    eng::log::setMinimum(eng::log::Level::Debug);
    eng::log::setSink([&](eng::log::Level, std::string_view line) { lines.emplace_back(line); });
    Network::getInstance().initConfig();
    Network::getInstance().sumbitFaceBookleaderboard(7, "u1", 99, nullptr);
    pump();
    eng::log::setSink(nullptr);
    eng::log::setMinimum(eng::log::Level::Info);
    ASSERT_EQ(server.seen().size(), 1u);
    EXPECT_EQ(server.seen()[0].params.find("token")->second, net::md5Hex("u1_pepper-that-stays-secret"));
    for (const auto& line : lines)
        EXPECT_EQ(line.find("pepper"), std::string::npos) << line;
}

} // namespace
