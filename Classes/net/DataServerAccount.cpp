// The account service's social login: the stored account flags, the chain of requests a login starts, its end with
// the success tip and the conflict dialog, its failure, logout and the restart of a remembered login at the cover.

#include "Classes/net/DataServerManager.h"
#include "Classes/net/Network.h"

#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/data/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include "engine/core/Log.h"
#include "engine/core/MainQueue.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Store.h"
#include "engine/scene/Director.h"

#include <rapidjson/document.h>

#include <array>

namespace zorm {

AccountWorld& accountWorld() {
    static AccountWorld slots;
    return slots;
}

namespace {

constexpr const char* kKeyLastLoginSuccess = "LastLoginSuccess";
constexpr const char* kKeyLastLoginId = "LastLoginID";
constexpr const char* kKeyNeedCheckRank = "NeedCheckRankFlag";
constexpr const char* kKeyReadRankFromFile = "ReadRankFromFileFlag";
constexpr const char* kKeyNeedSyncCloud = "NeedSyncCloudFlag";
constexpr const char* kKeyRecordDays = "RecordDays";
constexpr const char* kKeyGlobalRankCount = "GlobalRankCount";
constexpr const char* kKeyVipRankCount = "VIPRankCount";
constexpr const char* kKeyRequestFlags = "NeedRunRequestFuncFlags";
constexpr const char* kKeyLastRank = "LastRank";
constexpr const char* kKeyRankRise = "HowManyRankUP";
constexpr const char* kKeyShowRankChange = "IsNeedShowRankChangeForm";
constexpr const char* kKeyShowLevelScoreRank = "ShowLevelScoreRank";
constexpr const char* kKeyRegistered = "IsRegistedUser";
constexpr const char* kAppIdFallback = "1001";
constexpr const char* kLoginWatchKey = "AccountLoginWatch";

constexpr const char* kTipSuccess = "tb4";
constexpr const char* kTipFailure = "tb2";

// What the forms and bars refresh after a login that kept this device's data.
constexpr std::array<const char*, 8> kLoginRefreshes = {
    "RefreshStarAward",      "RefreshMapUI",  "LoginSuccessSpecialCallback", "HeadIconCallback",
    "HeadIconFrameCallback", "RefreshTaskUI", "UpdateMapSaleProducts",       "UpdateEnergyUI"};

eng::KeyValueStore& store() {
    return eng::KeyValueStore::getInstance();
}

void broadcast(const char* name) {
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(name, true);
}

// One key per social id, so each account used on this device keeps its own registration mark: id
// 42 is stored under id_42_registered.
std::string registeredKey(const std::string& socialId) {
    return "id_" + socialId + "_registered";
}

// Missing fields and fields that are not strings stay empty, and a value that is no object gives
// an empty record; callers test the id to see whether a person was read.
FBInfo readPerson(const rapidjson::Value& v) {
    FBInfo info;
    if (!v.IsObject())
        return info;
    for (auto [name, field] :
         {std::pair{"id", &info.id}, std::pair{"name", &info.name}, std::pair{"picture", &info.pictureUrl}}) {
        auto it = v.FindMember(name);
        if (it != v.MemberEnd() && it->value.IsString())
            field->assign(it->value.GetString(), it->value.GetStringLength());
    }
    return info;
}

// "0" and "false" read false, any other non-empty text true.
bool flagText(const std::string& text) {
    return !(text == "0" || text == "false");
}

} // namespace

bool DataServerManager::isLoggedInToHost() {
    return bridge::host().isLogin();
}

// Reads the stored account state, applies the change of day, and then builds the local record from
// the player data.
void DataServerManager::load() {
    lastLoginSuccess_ = store().getBoolForKey(kKeyLastLoginSuccess, false);
    lastLoginId_ = store().getStringForKey(kKeyLastLoginId);
    needCheckRank_ = store().getBoolForKey(kKeyNeedCheckRank, true);
    readRankFromFile_ = store().getBoolForKey(kKeyReadRankFromFile, false);
    needSyncCloud_ = store().getBoolForKey(kKeyNeedSyncCloud, true);
    recordDay_ = store().getIntegerForKey(kKeyRecordDays, 0);
    globalRankCount_ = store().getIntegerForKey(kKeyGlobalRankCount, 0);
    vipRankCount_ = store().getIntegerForKey(kKeyVipRankCount, 0);
    // Counts and flags hold for one day. With day 100 stored and day 101 today, the counts return
    // to 0 and both the cloud and the rank check are due again. Any difference counts, so a clock
    // set back resets them too.
    if (const int today = TimeSystem::getInstance()->getDays(); today != recordDay_) {
        readRankFromFile_ = false;
        needSyncCloud_ = true;
        needCheckRank_ = true;
        recordDay_ = today;
        globalRankCount_ = vipRankCount_ = 0;
        store().setBoolForKey(kKeyReadRankFromFile, readRankFromFile_);
        store().setBoolForKey(kKeyNeedSyncCloud, needSyncCloud_);
        store().setBoolForKey(kKeyNeedCheckRank, needCheckRank_);
        store().setIntegerForKey(kKeyRecordDays, recordDay_);
        store().setIntegerForKey(kKeyGlobalRankCount, 0);
        store().setIntegerForKey(kKeyVipRankCount, 0);
    }
    // Must follow the day check, because loadFlags throws the stored flags away when
    // readRankFromFile_ is false.
    loadFlags();
    lastRank_ = store().getIntegerForKey(kKeyLastRank, 0);
    rankRise_ = store().getIntegerForKey(kKeyRankRise, 0);
    showRankChange_ = store().getBoolForKey(kKeyShowRankChange, false);
    setRegistered(store().getBoolForKey(kKeyRegistered, false));
    loadProfile();
    showLevelScoreRank_ = store().getBoolForKey(kKeyShowLevelScoreRank, true);
    buildUserDefaultInfo();
}

void DataServerManager::resetFlags() {
    for (bool& flag : needRequest_)
        flag = true;
}

// Each flag is written as a word and a comma, so two flags read "true,false,". loadFlags matches
// them by position, so reordering NeedRequestType would change the meaning of texts already
// stored.
void DataServerManager::saveFlags() const {
    std::string text;
    for (bool flag : needRequest_)
        text += flag ? "true," : "false,";
    store().setStringForKey(kKeyRequestFlags, text);
}

void DataServerManager::loadFlags() {
    const std::string text = store().getStringForKey(kKeyRequestFlags);
    // Without rankings to read from file, or with nothing stored, all requests are due; the reset
    // state is saved so that the store agrees with memory.
    if (!readRankFromFile_ || text.empty()) {
        resetFlags();
        saveFlags();
        return;
    }
    // The loop is bounded by both sizes: a short text leaves the remaining flags as they were, and
    // surplus pieces are ignored.
    const auto pieces = Tools::split(text, ",");
    for (std::size_t i = 0; i < pieces.size() && i < std::size(needRequest_); ++i)
        needRequest_[i] = flagText(pieces[i]);
}

// With save false the change stays in memory until a later saveFlags, which writes the whole set.
void DataServerManager::setNeedRequestFuncFlags(NeedRequestType type, bool value, bool save) {
    needRequest_[static_cast<int>(type)] = value;
    if (save)
        saveFlags();
}

bool DataServerManager::getHttpRequestRunningFlag(HttpRequestRunningFlag kind) const {
    // A kind that was never set reads as not running, and asking adds no entry to the map.
    auto it = busy_.find(static_cast<int32_t>(kind));
    return it != busy_.end() && it->second;
}

void DataServerManager::setHttpRequestRunningFlag(HttpRequestRunningFlag kind, bool value) {
    busy_[static_cast<int32_t>(kind)] = value;
}

void DataServerManager::writeAccountKeys() const {
    store().setBoolForKey(kKeyLastLoginSuccess, lastLoginSuccess_);
    store().setStringForKey(kKeyLastLoginId, lastLoginId_);
}

// Returns an empty path for a refused id, which ownPicturePath tests for. The explicit length 3
// keeps the zero byte in the searched set; without it the literal would end after the backslash.
std::string DataServerManager::getFBImagePath(const std::string& userId) {
    // The id comes from other players' rows: it names a file only when it cannot leave the folder.
    if (userId.empty() || userId == "." || userId.find_first_of(std::string("/\\\0", 3)) != std::string::npos ||
        userId.find("..") != std::string::npos)
        return {};
    return eng::files::getWritablePath() + userId + ".png";
}

std::string DataServerManager::ownPicturePath() const {
    if (!isLoggedInToHost() || ownInfo_.id.empty())
        return {};
    std::string path = getFBImagePath(ownInfo_.id);
    return !path.empty() && eng::files::isFileExist(path) ? path : std::string();
}

// --- login

void DataServerManager::login() {
    // After a finished login this does nothing until logout resets the state.
    if (loginState_ == LoginState::LoggedIn)
        return;
    if (!isLoggedInToHost()) {
        broadcast("LoginFailCallback");
        return;
    }
    // Clears a Failed state left by the last attempt; otherwise repliedTooLate would discard this
    // login's first reply.
    loginState_ = LoginState::None;
    // While this is set, synchronizeToCloud returns at once.
    loginRunning_ = true;
    // Replies of an earlier login that was given up belong to no login from now on.
    alive_ = std::make_shared<int>(0);
    // A running flag left by the abandoned login would make the next request of that kind return
    // without being sent.
    resetHttpRequestRunningFlag();
    zq::UIManager::getInstance().popUpFormByName(kLoadingForm, false);
    startLoginWatch();
    funcForLogin();
}

void DataServerManager::startLoginWatch() {
    // The loading form's close button and time-out end a login that hangs; the watch does the same when that form
    // is not there, so a server that never answers always gives the screen back.
    auto& scheduler = eng::Director::getInstance().getScheduler();
    // The weak copy identifies this login: it expires as soon as logout or a new login replaces
    // alive_.
    std::weak_ptr<int> login = alive_;
    scheduler.scheduleOnce(
        [this, login](float) {
            zq::UIManager::getInstance().removePopUpFormByName(kLoadingForm);
            // The test is made one queue step later, so it sees the state left after the loading
            // form went. A login that has ended by then is left alone.
            eng::mainQueue::post([this, login] {
                if (!login.expired() && loginState_ != LoginState::LoggedIn && loginRunning_)
                    loginFailCallback();
            });
        },
        this, kLoginTimeoutSeconds, false, kLoginWatchKey);
}

void DataServerManager::stopLoginWatch() {
    eng::Director::getInstance().getScheduler().unschedule(kLoginWatchKey, this);
}

void DataServerManager::funcForLogin() {
    // Comes first, since the comparison, the server configuration and the registration key below
    // all read ownInfo_.
    initFBInfos();
    // Compared once the new id is known: the boards of another player must not show as this one's.
    if (lastLoginId_ != ownInfo_.id && accountWorld().resetRankCaches)
        accountWorld().resetRankCaches();
    initUserInfo();
    runNetRequest();
}

void DataServerManager::initFBInfos() {
    rapidjson::Document doc;
    const std::string me = bridge::host().me();
    doc.Parse(me.c_str(), me.size());
    // An unreadable answer gives an empty identity instead of keeping the previous player's;
    // initUserInfo then falls back to the configured user id.
    ownInfo_ = doc.HasParseError() ? FBInfo{} : readPerson(doc);
}

void DataServerManager::initFBFriendsInfo() {
    // Cleared before parsing, so an unreadable answer leaves no friends rather than those of an
    // earlier login.
    friends_.clear();
    rapidjson::Document doc;
    const std::string list = bridge::host().friends();
    doc.Parse(list.c_str(), list.size());
    if (doc.HasParseError() || !doc.IsArray())
        return;
    // Rows without an id are skipped.
    for (const auto& person : doc.GetArray())
        if (FBInfo info = readPerson(person); !info.id.empty())
            friends_.push_back(std::move(info));
}

void DataServerManager::initUserInfo() {
    const Network::AppConfig config = Network::getInstance().getAppConfig();
    setExtraData(buildExtraInfoString());
    // The social name, id and configured app id are preferred; each has its own fallback, so an
    // empty name does not also discard a known id.
    const std::string nick = ownInfo_.name.empty() ? localRecord_.nickname : ownInfo_.name;
    const std::string uid = ownInfo_.id.empty() ? config.userId : ownInfo_.id;
    const std::string appId = config.appId.empty() ? kAppIdFallback : config.appId;
    initConfig(appId, uid, nick, GameData::getInstance().getGameVersion(), kDefaultLanguage, config.serverUrl(), false);
}

// Tells whether a reply arrived after its login had failed, and has side effects: it clears the
// request's running flag and turns Failed back into None. Callers must return at once on true,
// without handling the result.
bool DataServerManager::repliedTooLate(HttpRequestRunningFlag kind) {
    if (loginState_ != LoginState::Failed)
        return false;
    setHttpRequestRunningFlag(kind, false);
    loginState_ = LoginState::None;
    return true;
}

void DataServerManager::runNetRequest() {
    // The general registered flag may come from another account, so it is withdrawn unless this
    // very id has its own mark.
    if (!store().getBoolForKey(registeredKey(ownInfo_.id), false))
        setRegistered(false);
    // Another player's login must not inherit today's shortcuts: the cloud is pulled again,
    // rankings are not read from file and every request is due. These changes are made in memory
    // here.
    if (lastLoginId_ != ownInfo_.id) {
        recordDay_ = 0;
        needSyncCloud_ = true;
        readRankFromFile_ = false;
        resetFlags();
    }
    if (isRegistered()) {
        requestDatasForInit();
        return;
    }
    // The registration already under way continues the chain from its own reply.
    if (getHttpRequestRunningFlag(HttpRequestRunningFlag::Register))
        return;
    setHttpRequestRunningFlag(HttpRequestRunningFlag::Register, true);
    std::weak_ptr<int> login = alive_;
    // Copied now, so the mark is stored for the id that was registered even if ownInfo_ has
    // changed when the reply comes.
    const std::string id = ownInfo_.id;
    registerUserInfo([this, login, id](bool ok, const std::string& message) {
        if (login.expired())
            return;
        if (repliedTooLate(HttpRequestRunningFlag::Register))
            return;
        setHttpRequestRunningFlag(HttpRequestRunningFlag::Register, false);
        if (!ok) {
            eng::log::info("account: registration failed: {}", message);
            loginFailCallback();
            return;
        }
        setRegistered(true);
        // Two marks are stored: the general one is read by load, the one for this id by
        // runNetRequest.
        store().setBoolForKey(kKeyRegistered, true);
        store().setBoolForKey(registeredKey(id), true);
        requestDatasForInit();
    });
}

void DataServerManager::requestDatasForInit() {
    // The callback runs once the cloud copy is settled and the state is LoggedIn; a failure goes
    // to loginFailCallback instead and never gets here.
    requestUserDefaultDatasForInit([this] {
        // Keeps a repeated completion from showing the tip and ending the login twice.
        if (loginDone_)
            return;
        stopLoginWatch();
        if (accountWorld().clearUiBusy)
            accountWorld().clearUiBusy();
        loginDone_ = true;
        zq::UIManager::getInstance().removePopUpFormByName(kLoadingForm);
        std::weak_ptr<int> login = alive_;
        // The rest waits until the tip has closed. A logout in between replaces alive_ and clears
        // loginDone_, and the login is then not finished.
        showLoginTip(true, [this, login] {
            if (login.expired() || !loginDone_)
                return;
            initFBFriendsInfo();
            if (accountWorld().downloadAvatars)
                accountWorld().downloadAvatars(false);
            // Without a conflict this device's data stays and the fetched copy is dropped. With
            // one, cloudRecord_ must be kept, because synchronizeToLocal takes the data from it.
            if (!conflictPending_) {
                clearTempCloudUserDefault(false);
                loginRunning_ = false;
                finishLogin(false);
                return;
            }
            // The dialog shows this device as it is now.
            buildUserDefaultInfo();
            const auto& show = accountWorld().showConflict;
            // When no dialog can be shown the player cannot choose, so the login is undone as if
            // the dialog had been cancelled.
            if (!show || !show([this](bool cloudTaken) { finishLogin(cloudTaken); }, [this] { cancelConflict(); }))
                cancelConflict();
        });
    });
}

void DataServerManager::finishLogin(bool cloudTaken) {
    loginRunning_ = false;
    if (accountWorld().refreshBoards)
        accountWorld().refreshBoards();
    // Stored only at a successful end, so after a failed attempt the next login is still compared
    // with the last account that got through.
    lastLoginId_ = ownInfo_.id;
    lastLoginSuccess_ = true;
    writeAccountKeys();
    // An open cover continues with its own check, so neither the map nor the other refreshes are
    // touched.
    if (accountWorld().coverCheckLogin && accountWorld().coverCheckLogin()) {
        broadcast("LoginSuccessSpecialCallback");
        return;
    }
    // The map is built anew from the taken data, which replaces the separate refreshes below.
    if (cloudTaken) {
        if (accountWorld().rebuildMap)
            accountWorld().rebuildMap();
        return;
    }
    for (const char* name : kLoginRefreshes)
        broadcast(name);
}

// Undoes the login without choosing a copy: logout drops the cloud record and makes the next login
// pull it again.
void DataServerManager::cancelConflict() {
    loginDone_ = false;
    logout();
    showLoginTip(false, nullptr);
    broadcast("LoginFailCallback");
}

void DataServerManager::loginFailCallback() {
    stopLoginWatch();
    zq::UIManager::getInstance().removePopUpFormByName(kLoadingForm);
    lastLoginSuccess_ = false;
    store().setBoolForKey(kKeyLastLoginSuccess, false);
    // alive_ is not replaced here, so an outstanding reply still arrives; this state lets
    // repliedTooLate recognise it and clear its running flag.
    loginState_ = LoginState::Failed;
    loginRunning_ = false;
    // A record fetched by this login is neither taken nor kept: the next login fetches again.
    cloudRecord_.reset();
    if (isLoggedInToHost())
        bridge::host().logout();
    showLoginTip(false, nullptr);
    broadcast("LoginFailCallback");
}

void DataServerManager::logout() {
    stopLoginWatch();
    loginState_ = LoginState::None;
    loginDone_ = false;
    loginRunning_ = false;
    // A conflict belongs to the login that found it; the next login judges its own cloud record.
    conflictPending_ = false;
    cloudRecord_.reset();
    // Replacing the token expires the weak copies held by outstanding requests and by the login
    // watch, so their callbacks do nothing.
    alive_ = std::make_shared<int>(0);
    // The next login may be another player's, so all requests and the cloud pull are made due, in
    // memory and in the store.
    resetFlags();
    needSyncCloud_ = true;
    saveFlags();
    resetHttpRequestRunningFlag();
    store().setBoolForKey(kKeyNeedSyncCloud, true);
    lastLoginSuccess_ = false;
    store().setBoolForKey(kKeyLastLoginSuccess, false);
    // The host logs out on a later queue step; until then isLoggedInToHost may still answer true.
    // The head icon is refreshed after it.
    eng::mainQueue::post([] {
        bridge::host().logout();
        broadcast("HeadIconCallback");
    });
}

// Restores a remembered login without the request chain: no registration, cloud pull, tip or
// conflict check.
void DataServerManager::initLoginForRestart() {
    const bool hostLogin = isLoggedInToHost();
    if (hostLogin && lastLoginSuccess_) {
        initFBInfos();
        // A host session whose identity cannot be read falls through to the logout below.
        if (!ownInfo_.id.empty()) {
            loginDone_ = true;
            loginState_ = LoginState::LoggedIn;
            initFBFriendsInfo();
            if (accountWorld().downloadAvatars)
                accountWorld().downloadAvatars(true);
            initUserInfo();
            if (accountWorld().refreshBoards)
                accountWorld().refreshBoards();
            return;
        }
    }
    // The host is logged in but the last login here did not succeed, or its id is missing; both
    // sides are brought back to logged out.
    if (hostLogin) {
        logout();
        return;
    }
    // Without a social login the configured user id stands in for the player's own.
    if (ownInfo_.id.empty())
        ownInfo_.id = Network::getInstance().getAppConfig().userId;
}

// The callback runs from the main queue in both cases, after the tip exits or, when no tip could
// be shown, right away; the login therefore continues even without the form.
void DataServerManager::showLoginTip(bool success, std::function<void()> closed) {
    zq::UIBase* tip = zq::UIManager::getInstance().popUpFormByName(kLoginTipForm, false);
    if (!tip) {
        if (closed)
            eng::mainQueue::post(std::move(closed));
        return;
    }
    if (auto* line = tip->getChildByName<zq::UIBase>(kTipSuccess))
        line->setVisible(success);
    if (auto* line = tip->getChildByName<zq::UIBase>(kTipFailure))
        line->setVisible(!success);
    if (closed)
        tip->onExitDelegate += [closed = std::move(closed)](zq::UIBase*) { eng::mainQueue::post(closed); };
}

} // namespace zorm
