// The content file: faults are found when the server starts and name the member; the shipped file is sound.

#include "ServerHarness.h"

#include "platform/server/Config.h"

#include <fstream>
#include <sstream>

namespace servertest {
namespace {

// Changes the first match only, in a copy, so the shared content stays whole for the next case. A
// pattern that is not found fails the test; otherwise the case would run on content without the
// fault.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A file that cannot be opened gives an empty string, which then fails the searches made in it.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(ServerConfig, FaultsNameTheMemberAndStopTheStart) {
    // `from` is swapped for `to` in the good test content, and `where` must then appear in the
    // error text.
    struct Case {
        std::string from, to, where;
    };
    // Each case puts one fault into content that is otherwise good. Indexes count from 0: turning
    // "Dot" into "Ash" repeats names[0], and the error names the later one, names[3]. The last
    // case drops a comma, so the file cannot be parsed and there is no member to name.
    const Case cases[] = {
        {R"("Ash")", R"("You")", "rivals.names[0]"},
        {R"("Bea")", R"("Be,a")", "rivals.names[1]"},
        {R"("Cob")", R"("Co_b")", "rivals.names[2]"},
        {R"("Dot")", R"("Ash")", "rivals.names[3]"},
        {R"("offer1000.png")", R"("../server.png")", "offers[0].picture"},
        {R"("cgid": 1001)", R"("cgid": 1000)", "offers[1]"},
        {R"("code": "BYE")", R"("code": "hello")", "codes[1]"},
        {R"("group": 6)", R"("group": 12)", "league.group"},
        {R"("group": 6,)", "", "league.group: is missing"},
        {R"("types": [1, 2, 4])", R"("types": [1, 3])", "league.types[1]"},
        {R"("level_boost": [1, 1, 1, 1])", R"("level_boost": [1, 1, 1])", "league.level_boost"},
        {R"("places": [2, 3])", R"("places": [1, 3])", "league.rewards[1].places[0]"},
        {R"("levels": [10, 20])", R"("levels": [20, 10])", "boards[0].levels[1]"},
        {R"("days": 7)", R"("days": "seven")", "seasons.tags[1].days"},
        {R"("country": "GB",)", R"("country": "GB")", "not JSON"},
    };
    for (const auto& c : cases) {
        // New folders are asked for in each round, so a case does not build on the one before it.
        const auto content = freshFolder("content");
        writeFile(content / "server.json", replaced(kTestContent, c.from, c.to));
        qbserver::Server server({freshFolder("data").string(), content.string(), 0, {}});
        std::string error;
        // A fault must make start() return false and fill in the error, so that the next check has
        // a text to search.
        EXPECT_FALSE(server.start(&error)) << c.to;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }
}

TEST(ServerConfig, TheShippedContentLoadsAndItsPicturesAreDrawn) {
    // "server/" is joined on directly, so QB_CONTENT_DIR has to end in a slash.
    const std::string dir = std::string(QB_CONTENT_DIR) + "server/";
    const auto config = qbserver::Config::load(dir + "server.json");
    const std::string pictures = readFile(dir + "pictures.yaml");
    // Gathers the avatar pictures and the offers' pictures, so that one loop checks every picture
    // name taken from the content.
    std::vector<std::string> named = config.avatarPictures;
    for (const auto& offer : config.offers)
        named.push_back(offer.picture);
    // The newline in the search makes the name end its line, so a longer name that merely begins
    // the same way does not count as a match.
    for (const auto& name : named)
        EXPECT_NE(pictures.find("out: server/pictures/" + name + "\n"), std::string::npos) << name;
    EXPECT_NE(readFile(dir + "files.yaml").find("out: server/server.json"), std::string::npos);

    // The two battle passes share one state in the game, so only the new one runs by default.
    const auto listed = [&](const std::string& tag) {
        // Compares whole tags, since "battlepass" is also the tail of "newbattlepass" and a search
        // for part of the text would mix them up.
        return std::any_of(config.seasons.begin(), config.seasons.end(),
                           [&](const qbserver::SeasonTag& s) { return s.tag == tag; });
    };
    EXPECT_TRUE(listed("newbattlepass"));
    EXPECT_FALSE(listed("battlepass"));
    for (const char* tag : {"first_victory", "blind_box", "fivesome_team", "reel_pack"})
        EXPECT_TRUE(listed(tag)) << tag;
    // Ids 1000 and 1001 are the ones the game prices.
    ASSERT_EQ(config.offers.size(), 2u);
    EXPECT_EQ(config.offers[0].id, 1000);
    EXPECT_EQ(config.offers[1].id, 1001);
}

} // namespace
} // namespace servertest
