// The player's profile on the shipped content: avatar tables, the first run's nickname and icon, the unlocked frames,
// the extra-info text as other players read it, name shortening and the share reward.

#include "GameFixture.h"

#include "Classes/net/DataServerManager.h"
#include "Classes/net/ExtraInfo.h"
#include "Classes/net/Network.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"

#include "engine/io/FileUtils.h"

#include <algorithm>

namespace qbgame {
namespace {

// Runs the profile singleton against the built assets. Each test starts with those assets as the
// only search path, the tables of gamedata.bin read in and the own social info emptied; a test
// that needs a profile then calls loadProfile before it looks at the record or the saved keys.
// Values that must last are checked by restart() followed by a second loadProfile. The singletons,
// search paths and host are shared by the whole process, so the fixture puts the paths back after
// each test, and the share test puts this host in only once the logged-out case is done.
class LoggedInHost : public bridge::NeutralHost {
public:
    bool isLogin() override { return true; }
};

class ProfileTest : public GameTest {
protected:
    // The base fixture is set up first. The old search paths are kept before they are replaced, as
    // TearDown needs them.
    void SetUp() override {
        GameTest::SetUp();
        savedPaths_ = eng::files::getSearchPaths();
        eng::files::setSearchPaths({std::string(QB_BUILT_ASSETS) + "/"});
        zq::EditorDataManager::getInstance().initGameDataWithFile(std::string(QB_BUILT_ASSETS) + "/gamedata.bin");
        // The social info sits in the singleton, so the picture address set by one test would
        // otherwise show up in the next one's extra-info text.
        profile().setOwnSocialInfo({});
    }
    void TearDown() override {
        // Without this, later tests in the same process would look for files in the built assets,
        // or in the bare directory that the test without names sets.
        eng::files::setSearchPaths(savedPaths_);
        GameTest::TearDown();
    }
    static zorm::DataServerManager& profile() { return zorm::DataServerManager::getInstance(); }

    std::vector<std::string> savedPaths_;
};

// A narrow character takes 1 of the width and a wide one 2. At width 6 four wide characters are
// cut to three (2+2+2) plus dots, while twelve letters at width 12 come back unchanged.
TEST_F(ProfileTest, ShortensNamesByCharacterWidth) {
    const std::string threeByte = "\xE4\xBD\xA0"; // one CJK character, width 2
    struct Case {
        std::string name;
        int width;
        std::string shown;
    } cases[] = {
        {"", 4, ""},
        {"Abcdefghijkl", 10, "Abcdefghij..."},
        {"Abcdefghijkl", 12, "Abcdefghijkl"},
        {threeByte + threeByte + threeByte + threeByte, 6, threeByte + threeByte + threeByte + "..."},
        // The walk reaches the end before the width: the dots still follow.
        {"ab" + threeByte, 4, "ab" + threeByte + "..."},
        // A stray continuation byte counts as one narrow character and is never split off its neighbours.
        {"\x80xyzw", 2, "\x80x..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zorm::DataServerManager::formatNickname(c.name, c.width), c.shown) << c.name << " " << c.width;
}

// The text is a quoted comma list: 0, icon, frame, picture address. Writing turns "&" into "-" and
// "%" into "*", and reading turns them back, so this address survives the trip whole.
TEST_F(ProfileTest, ExtraInfoTravelsAsOtherPlayersReadIt) {
    profile().setOwnSocialInfo({"fb1", "Ann", "https://p.example/a?x=1&y=50%"});
    profile().loadProfile();
    const std::string text = profile().buildExtraInfoString();
    const auto& chosen = profile().getIconAndIconFrameInfo();
    EXPECT_EQ(text, "\"0," + std::to_string(chosen.currentIcon) + "," + std::to_string(chosen.currentFrame) +
                        ",https://p.example/a?x=1-y=50*,\"");
    const zorm::ExtraInfo read = zorm::praseExtraInfo(text);
    EXPECT_FALSE(read.flag); // the leading quote reads as 0
    EXPECT_EQ(read.iconId, chosen.currentIcon);
    EXPECT_EQ(read.frameId, chosen.currentFrame);
    EXPECT_EQ(read.pictureUrl, "https://p.example/a?x=1&y=50%");

    // A "-" of the address comes back as "&"; no address leaves the closing quote as the picture.
    EXPECT_EQ(zorm::praseExtraInfo(zorm::extraInfoText(1, 2, "a-b")).pictureUrl, "a&b");
    EXPECT_EQ(zorm::praseExtraInfo(zorm::extraInfoText(1, 2, "")).pictureUrl, "\"");
}

TEST_F(ProfileTest, IdListsAndAvatarTables) {
    // Pieces without a number do not stop the parse. No 0 is written in this text, so the one in
    // the result comes from such pieces, and the set keeps a single copy of it.
    EXPECT_EQ(zorm::DataServerManager::parseIconAndIconFrameInfo("3,,1,x,"), (std::set<int32_t>{0, 1, 3}));
    // The set sorts the ids, so 7 and 2 are written as 2 and 7, with a comma after the last one
    // too.
    EXPECT_EQ(zorm::DataServerManager::buildIconAndIconFrameInfoString({7, 2}), "2,7,");
    EXPECT_EQ(zorm::DataServerManager::buildIconAndIconFrameInfoString({}), "");
    // Four ids give the keys 0 to 3. A listed id is marked false, and 9 lies past the count, so it
    // adds no entry.
    EXPECT_EQ(zorm::DataServerManager::avatarTable(4, "1,3,9"),
              (std::map<int32_t, bool>{{0, true}, {1, false}, {2, true}, {3, false}}));

    // The shipped avatars: nine free portraits, and of sixteen frames only the plain 0 and 1 free.
    profile().readFromEditor();
    // The tables are filled by readFromEditor from the rows that SetUp loaded, so that call has to
    // come first.
    const auto& icons = profile().getIconTable();
    EXPECT_EQ(icons.size(), 9u);
    EXPECT_TRUE(std::all_of(icons.begin(), icons.end(), [](const auto& e) { return e.second; }));
    ASSERT_EQ(profile().getFrameTable().size(), 16u);
    EXPECT_TRUE(profile().getFrameTable().at(1));
    EXPECT_FALSE(profile().getFrameTable().at(2));
}

TEST_F(ProfileTest, FirstRunDrawsNicknameAndIconOnceAndKeepsThem) {
    profile().loadProfile();
    const auto names = zorm::DataServerManager::getRandNameVec();
    // Stops here when the name list did not load, since the nickname would then be built from the
    // user id and the search below would mean nothing.
    ASSERT_GT(names.size(), 100u);
    const std::string name = profile().getLocalRecord().nickname;
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end());
    // The drawn name has to be stored by loadProfile itself, as nothing else here saves it.
    EXPECT_EQ(onDisk("NickName"), name);
    const int icon = profile().getIconAndIconFrameInfo().currentIcon;
    EXPECT_GE(icon, 1); // icon 0 is never drawn
    EXPECT_LT(icon, 8);
    EXPECT_EQ(onDisk("NowCheckedIconID"), std::to_string(icon));
    EXPECT_EQ(profile().getIconAndIconFrameInfo().currentFrame, 0);

    // The second load must read the stored values and not draw again. A new draw among seven icons
    // could match by luck, but one among over a hundred names hardly would.
    restart();
    profile().loadProfile();
    EXPECT_EQ(profile().getLocalRecord().nickname, name);
    EXPECT_EQ(profile().getIconAndIconFrameInfo().currentIcon, icon);

    // Only -1 means never chosen: a chosen icon 0 stays 0.
    restartWith({{"NowCheckedIconID", "0"}, {"NowCheckedIconFrameID", "3"}, {"UnlockIconFrameIDs", "5,9,"}});
    profile().loadProfile();
    EXPECT_EQ(profile().getIconAndIconFrameInfo().currentIcon, 0);
    EXPECT_EQ(profile().getIconAndIconFrameInfo().currentFrame, 3);
    EXPECT_EQ(profile().getIconAndIconFrameInfo().frameIds, (std::set<int32_t>{5, 9}));
}

TEST_F(ProfileTest, WithoutNamesTheNicknameIsPlayerAndTheUserId) {
    // With only the test's own directory to search, no name list is found and the fallback name is
    // used.
    eng::files::setSearchPaths({dir_});
    Network::AppConfig config;
    config.userId = "u42";
    Network::getInstance().setAppConfig(config);
    profile().loadProfile();
    EXPECT_EQ(profile().getLocalRecord().nickname, "Playeru42");
    // The config belongs to a singleton, so user id u42 would stay for the tests that follow.
    Network::getInstance().setAppConfig({});
}

TEST_F(ProfileTest, UnlockingAFrameSavesOnlyWhenItIsNew) {
    profile().loadProfile();
    EXPECT_TRUE(profile().isHeadIconFramesUnlock(0)); // free from the start
    EXPECT_FALSE(profile().isHeadIconFramesUnlock(6));
    profile().setHeadIconFramesUnlock(6);
    EXPECT_TRUE(profile().isHeadIconFramesUnlock(6));
    // Frame 0 counts as unlocked without being in the stored list, which holds 6 alone.
    EXPECT_EQ(onDisk("UnlockIconFrameIDs"), "6,");

    // Taken after the first unlock, so a change found below can only come from the repeated one.
    const auto before = snapshot();
    profile().setHeadIconFramesUnlock(6);
    EXPECT_TRUE(changedKeys(before).empty());

    restart();
    profile().loadProfile();
    EXPECT_TRUE(profile().isHeadIconFramesUnlock(6));
}

TEST_F(ProfileTest, ShareGivesOneEnergyAtMostOnceInTenMinutesAndOnlyLoggedIn) {
    profile().loadProfile();
    const int energy = data().getTowerPower();
    profile().shareCallback(); // not logged in
    EXPECT_EQ(data().getTowerPower(), energy);

    bridge::setHost(std::make_unique<LoggedInHost>());
    ASSERT_TRUE(profile().isCanShare());
    profile().shareCallback();
    EXPECT_EQ(data().getTowerPower(), energy + 1);
    // The clock moves only through advanceSeconds here, so the present second is also the second
    // of the share.
    const std::string sharedAt = std::to_string(eng::clock::nowSeconds());
    EXPECT_EQ(onDisk("LastShareTimestamp"), sharedAt);

    // Exactly the full wait is still too early. The share opens one second later, as the last step
    // shows.
    advanceSeconds(zorm::DataServerManager::kShareWaitSeconds);
    EXPECT_FALSE(profile().isCanShare());
    profile().shareCallback();
    EXPECT_EQ(data().getTowerPower(), energy + 1);
    // A refused share must leave the stored time alone, or repeated tries would keep pushing the
    // next reward away.
    EXPECT_EQ(onDisk("LastShareTimestamp"), sharedAt);

    advanceSeconds(1);
    profile().shareCallback();
    EXPECT_EQ(data().getTowerPower(), energy + 2);
}

} // namespace
} // namespace qbgame
