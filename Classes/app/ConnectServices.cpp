#include "Classes/app/ConnectServices.h"

#include "Classes/app/GameStateManager.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/Services.h"
#include "Classes/data/seam/UIManager.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/Network.h"
#include "Classes/net/PlayerDataSeam.h"
#include "Classes/net/stats/StatsHooks.h"
#include "Classes/net/stats/UserTagManager.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"

namespace {

using Reply = std::function<void(int, const std::string&)>;

// The game API client's callbacks hand over the HTTP status and the body only.
Network::Callback replyOf(Reply reply) {
    return [reply = std::move(reply)](eng::HttpClient&, const eng::HttpResponse& response) {
        if (reply)
            reply(static_cast<int>(response.code), response.body);
    };
}

void connectNetwork() {
    auto& slots = seam::network();
    slots.statsIds = [] {
        auto config = Network::getInstance().getAppConfig();
        return seam::Network::StatsIds{config.appId, config.userId, config.gameVersion};
    };
    slots.post = [](const std::string& url, const std::string& body) {
        Network::getInstance().send(url, body, "", nullptr);
    };
    slots.getTime = [](Reply reply) { Network::getInstance().getTime(replyOf(std::move(reply))); };
    slots.loadPaymentData = [](int kind, Reply reply) {
        Network::getInstance().loadPaymentData(kind, replyOf(std::move(reply)));
    };
    slots.downloadImage = [](const std::string& url, Reply reply) {
        Network::getInstance().downloadImage(url, replyOf(std::move(reply)));
    };
}

void connectLevels() {
    auto& levels = LevelManager::getInstance();
    levels.setLevelCountSource([] {
        auto* general =
            zorm::RunDataManager::getInstance().getRunData<zorm::RDGeneralData>(zorm::RunDataManager::GENERAL);
        return general ? general->getGeneralData().value18 : 0;
    });
    // The sign-in and the ads' daily counters join the catalogue's new day when those services arrive.

    auto& slots = seam::levelManager();
    slots.getUnlockLevelId = [] { return LevelManager::getInstance().getUnlockLevelId(); };
    slots.getSelectLevelId = [] { return LevelManager::getInstance().selectedLevel(); };
    slots.getNowBattleType = [] { return static_cast<int>(LevelManager::_nowBattleType); };
}

void connectPlayerStanding() {
    auto& standing = net::playerData();
    standing.unlockedLevel = [] { return LevelManager::getInstance().getUnlockLevelId(); };
    standing.coins = [] { return GameData::getInstance().getGold(); };
    standing.hasPaid = [] { return GameData::getInstance().isPay(); };
}

void connectRemoteRecords() {
    auto& slots = seam::userProperties();
    slots.returnPlayerBackMoves = [] { return UserProperties::getInstance().backMoves; };
    slots.utcTimeOffsetMinutes = [] { return UserProperties::getInstance().utcTimeOffset; };
    slots.interRule = [](seam::InterKind kind) {
        auto& remote = UserProperties::getInstance();
        auto level = [&](int index) {
            if (index >= static_cast<int>(remote.levelAds.size()))
                return seam::InterRule{};
            const auto& ad = remote.levelAds[index];
            return seam::InterRule{ad.show, ad.level, ad.times, 0};
        };
        switch (kind) {
        case seam::InterKind::Victory: return level(UserProperties::VictoryInter);
        case seam::InterKind::Fail: return level(UserProperties::FailInter);
        case seam::InterKind::Open:
            return seam::InterRule{remote.openInter.show, 0, remote.openInter.times, remote.openInter.time};
        case seam::InterKind::Exit: return seam::InterRule{remote.exitInter.show, 0, remote.exitInter.times, 0};
        case seam::InterKind::HomeCustom: return seam::InterRule{remote.homeCustom.show, 0, remote.homeCustom.times, 0};
        }
        return seam::InterRule{};
    };
    slots.freeVideoLimits = [] {
        auto limits = UserProperties::getInstance().getTimesCD(RemoteSettings::TimesCDType::MapVideo);
        return std::pair<int, int>(limits.times, limits.cd);
    };
    // The daily video and interstitial counters, the total payment and the offers (value offer, discount offer,
    // beginner pack) are read through these slots once the remote records keep them.
}

void connectSound() {
    auto& slots = seam::soundManager();
    slots.isMusicOn = [] { return zq::SoundManager::getInstance().isMusicCanPlay(); };
    slots.isSoundOn = [] { return zq::SoundManager::getInstance().isSoundCanPlay(); };
    slots.setMusicOn = [](bool on) { zq::SoundManager::getInstance().setMusicCanPlay(on); };
    slots.setSoundOn = [](bool on) { zq::SoundManager::getInstance().setSoundCanPlay(on); };
}

void connectUI() {
    auto& ui = zq::UIManager::getInstance();
    ui.setNotchQuery([] { return bridge::host().hasNotch(); });
    // The editor actions' form hooks are installed by the UI manager itself when it starts.
    auto& hooks = seam::ui::hooks();
    hooks.refresh = [](const std::string& name, bool deferred) {
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(name, deferred);
    };
    hooks.openPopup = [](const std::string& form) { zq::UIManager::getInstance().popUpFormByName(form, true); };
    // Scene-bound caches (video players, the tutorial layer) add their scene-reset hooks when they arrive.
}

// The level the play screen runs, and where a level goes whose next form is not in this build: the map.
void connectPlay() {
    // The board's rules are still arriving: until the level controller runs whole, levels show without their board.
    // Then this becomes makeControllerLevel.
    GamePlayLayer::levelFactory() = makeStillLevel;
    GamePlayLayer::leaveToMap() = [] {
        zq::GameStateManager::getInstance().setGameState(static_cast<int>(zq::GameState::MainMap), false, {});
    };
}

void connectStatistics() {
    DcUtil::installSeams();
    auto& tags = seam::userTagManager();
    tags.isPayUser = [] { return UserTagManager::getInstance().isPayUser(); };
    tags.save = [] { UserTagManager::getInstance().save(); };
    // The last purchase time and its re-check (`purchased`, `lastPayTime`) are kept by the user tags once they
    // store it.

    // stats::hooks(): team points for boosters (addScoreUseProp), the level's play record (playRecordJson), the
    // mailbox (mails, setMails) and the payment total (totalPayment) are installed by those services.
}

} // namespace

void connectServices() {
    // The order of start-up: the network and statistics first (step 0), then the tables, sound and actions (1-3),
    // the player data, payments and ads (4-7), the account and the features (8-10), the UI.
    connectNetwork();
    connectStatistics();
    connectSound();
    connectLevels();
    connectPlayerStanding();
    connectRemoteRecords();
    connectUI();
    connectPlay();
    // BoardHost: the play screen installs its own host while a level is shown.
    // The features' slots (seam::dcUtil aside): missions, account frames, the tower event, the dice event, the
    // challenge, the battle pass, first victory, team points, the reel pack, road gifts and the activity
    // configuration install themselves here as each service arrives.
}
