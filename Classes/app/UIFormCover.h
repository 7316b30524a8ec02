#pragma once
// The cover: the title plays in and then sways, the title music plays, and a bar fills while every file of the
// preload list is decoded, one a tick. Then the start button shows, with the log-in button below it, or, for a
// player logged in, the start of the saved game and the player's name plate. Starting leaves through the loading
// scene to the first level for a new player and to the map for everybody else.
//
// On a first start the privacy form opens over the cover, and the check for a newer version waits until it closes.
// Without the progress bar in the layout nothing is preloaded and the cover never completes.

#include "Classes/app/FrameLoader.h"
#include "Classes/zormCore/component/base/CreateT.h"
#include "Classes/zormCore/component/ui/UICustomBase.h"

#include <functional>
#include <memory>
#include <string>

namespace zq {
class AniPlayer;
}

namespace zorm {

// What the cover asks of the account service. The account service installs these at start-up; an empty slot
// answers as for a player who never logged in.
struct CoverAccount {
    // "LastLoginSuccess". Empty: false.
    std::function<bool()> lastLoginSuccess;
    // Empty: nothing.
    std::function<void()> initLoginForRestart;
    std::function<void()> logout;
    // The local picture of the player's social account. Empty: none.
    std::function<std::string()> avatarPath;
    // The player's name as the name plate shows it (formatNickname(name, 10)). Empty: "".
    std::function<std::string()> nickname;
    // "HasFBgift" of the account's local save record. Empty: false.
    std::function<bool()> hasFbGift;
};

class UIFormCover : public zq::CreateSimpleT<UIFormCover, zq::UICustomBase> {
public:
    using CreateSimpleT::CreateSimpleT;

    static constexpr const char* kForm = "cover";
    static constexpr const char* kStartButton = "bt1";
    static constexpr const char* kLoginButton = "bt2";
    static constexpr const char* kSavedStartButton = "bt3";
    static constexpr const char* kVersionLabel = "tb1";
    static constexpr const char* kNameLabel = "tb3";
    static constexpr const char* kProgressBar = "or3";
    static constexpr const char* kGiftBadge = "or9";
    static constexpr const char* kTitle = "or11";
    static constexpr const char* kNamePlate = "or12";
    static constexpr const char* kAvatar = "or15";
    static constexpr const char* kMascot = "or28";

    static constexpr const char* kLoginFailRefresh = "LoginFailCallback";
    static constexpr float kLoginRetryDelay = 1.8f;
    // The update prompt waits a day and a second after it was last declined.
    static constexpr int64_t kUpdatePromptWait = 86'401;
    static constexpr const char* kUpdatePromptKey = "NotPopNewVersionTipsTimestamp";

    static CoverAccount& account();

    bool init() override;
    void update(float dt) override;

    // Leaves the cover (a new player to level 1, everybody else to the map).
    void startGame();
    // The account service's start-up requests are done: the log-in set-up again, and the buttons of the finished
    // cover, with touch back on.
    void checkLogin();
    void hideApple() {}
    void showApple() {}

    bool isPreloadDone() const { return preloadDone_; }
    bool isStarting() const { return starting_; }

    // What the loading scene's continuation does once the cover was left.
    static void continueAfterCover();
    // The update prompt: the remote version is above the game's, and the prompt was last declined a day and a second
    // ago or more.
    static bool shouldPromptUpdate(const std::string& remote, const std::string& version, int64_t declinedAt,
                                   int64_t now);

private:
    void setBarPercent(const char* name, float percent);
    static void showAvatar(zq::UIBase* holder, const std::string& path);

    void initUI();
    void initFB();
    void showName();
    void showNewVer();
    void showNewVerTips();
    void startPreload();
    void onPreloadDone();
    void showStartButtons();
    bool loggedIn() const;
    void beginStart();

    bool titleEnded_ = false;
    zq::AniPlayer* title_ = nullptr; // a child of the title element, which this form owns
    bool starting_ = false;
    bool preloadDone_ = false;
    std::unique_ptr<LoadResourceProcessor> preload_;
};

} // namespace zorm
