/*
 * Runs a real server inside the test process and talks to it over HTTP, so tests exercise whole
 * requests rather than single functions. The fixture writes its content to disk, starts the server
 * on those folders, then builds a client from the port the server reports. Requests go through
 * post or get, and parsed turns the reply into JSON while recording failures on the way. Server,
 * client, folders and clock belong to one test and are shared by its helpers.
 */
#pragma once
// A server on 127.0.0.1 with a fresh data folder, small test content and a clock the test sets, and a client for it.

#include "platform/server/Server.h"

#include <httplib.h>
#include <rapidjson/document.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>

namespace servertest {

// Monday 3 June 2024, 00:00:00 UTC.
inline constexpr int64_t kMonday = 1717372800;
// Like the clock's start value, these are in seconds, so they can be added to it directly.
inline constexpr int64_t kDay = 86400;
inline constexpr int64_t kHour = 3600;
inline constexpr const char* kAllTime = R"({"allrak":"allrak"})";

// Seasons from Monday 1 January 2024; the league plays rounds of one day in groups of six.
inline const char* const kTestContent = R"({
  "country": "GB",
  "seasons": {"epoch": 1704067200, "tags": [{"tag": "newbattlepass", "days": 28}, {"tag": "blind_box", "days": 7}]},
  "offers": [
    {"cgid": 1000, "title": "Small", "picture": "offer1000.png", "goods": [{"item": 0, "count": 100}]},
    {"cgid": 1001, "title": "Big", "picture": "offer1001.png", "dates": "2024/6/1-2024/6/30",
     "goods": [{"item": 0, "count": 900}, {"item": 3, "count": 2}]}
  ],
  "codes": [{"code": "HELLO", "goods": [{"item": 1, "count": 3}]}, {"code": "BYE", "goods": [{"item": 0, "count": 5}]}],
  "rivals": {"names": ["Ash", "Bea", "Cob", "Dot", "Elm", "Fig", "Gus", "Hob"], "countries": ["GB", "FR"],
             "icons": 9, "pictures": ["avatar1.png"]},
  "boards": [{"tag": "Rank_ALL", "rivals": 5, "levels": [10, 20]}],
  "league": {
    "group": 6, "round_hours": 24, "types": [1, 2, 4],
    "rise": {"top_down": 4, "low_up": 2, "middle_up": 2, "middle_down": 4},
    "rewards": [{"places": [1, 1], "goods": [{"item": 0, "count": 30}]},
                {"places": [2, 3], "goods": [{"item": 0, "count": 10}]}],
    "rival_points": {"1": [10, 1000], "2": [10, 1000], "4": [10, 1000]},
    "level_boost": [1, 1, 1, 1]
  }
})";

// Suite, test and folder name together keep tests apart. Call it only while a test is running,
// SetUp included, because GoogleTest has no current test info otherwise.
inline std::filesystem::path freshFolder(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::temp_directory_path() / "qbserver-tests" /
               (std::string(info->test_suite_name()) + "." + info->name() + "." + name);
    // Leftovers of a run that ended before TearDown would otherwise leak into this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data_ = freshFolder("data");
        content_ = freshFolder("content");
        writeFile(content_ / "server.json", kTestContent);
        writeFile(content_ / "pictures" / "offer1000.png", "\x89PNG small offer");
        start();
    }

    void TearDown() override {
        // The client and server go first, so neither is still running when their folders are
        // deleted.
        client_.reset();
        server_.reset();
        std::filesystem::remove_all(data_);
        std::filesystem::remove_all(content_);
    }

    void start() {
        server_ = std::make_unique<qbserver::Server>(
            qbserver::Options{data_.string(), content_.string(), 0, clock_.function()});
        // A failed ASSERT_TRUE leaves only this function, with the server's error text in the
        // report and client_ still unset.
        std::string error;
        ASSERT_TRUE(server_->start(&error)) << error;
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->port());
    }

    // The same data folder, a new server.
    void restart() {
        // data_ and clock_ are untouched, so the new server sees the stored files and whatever
        // time the test had reached.
        client_.reset();
        server_.reset();
        start();
    }

    httplib::Result post(const std::string& path, const std::string& body) {
        return client_->Post(path.c_str(), body, "application/x-www-form-urlencoded");
    }
    httplib::Result get(const std::string& path) { return client_->Get(path.c_str()); }

    // The reply of a request that must succeed at the HTTP level, as JSON.
    static rapidjson::Document parsed(const httplib::Result& res) {
        rapidjson::Document doc;
        // EXPECT rather than ASSERT, since ASSERT needs a void function. Without a reply the
        // caller gets a null document.
        EXPECT_TRUE(res) << "no reply";
        if (!res)
            return doc;
        EXPECT_EQ(res->status, 200) << res->body;
        doc.Parse(res->body.c_str());
        EXPECT_FALSE(doc.HasParseError()) << res->body;
        return doc;
    }
    rapidjson::Document postJson(const std::string& path, const std::string& body) { return parsed(post(path, body)); }
    rapidjson::Document getJson(const std::string& path) { return parsed(get(path)); }

    std::filesystem::path data_;
    std::filesystem::path content_;
    // Starts 154 days after the epoch in kTestContent: exactly 22 periods of 7 days, or 5 of 28
    // days plus 14. Declared before server_, it is destroyed after it.
    qbserver::SettableClock clock_{kMonday};
    std::unique_ptr<qbserver::Server> server_;
    std::unique_ptr<httplib::Client> client_;
};

// Percent-encodes everything but letters and digits, as a form field.
inline std::string encode(const std::string& raw) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so bytes from 0x80 up stay valid for isalnum and as table indexes. A plus sign,
    // 0x2B, gives 2 and 11, hence %2B.
    for (const unsigned char c : raw) {
        if (std::isalnum(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// A value of another type yields a marker, so a comparison fails readably instead of tripping
// RapidJSON's own assertion.
inline std::string text(const rapidjson::Value& v) {
    return v.IsString() ? std::string(v.GetString(), v.GetStringLength()) : std::string("<not a text>");
}

} // namespace servertest
