/*
 * Runs the panel shown before a level: it fills in boosters, stars, goals and the video offer,
 * then pays for the start and switches to the game state. initWith fixes the level, kind and mode
 * argument that the later steps read, and initUI fills the panel. Start and video presses wait for
 * the next tick before they reach enterGame or onVideoPressed. A watched video comes back through
 * onVideoReward, which stores the piece, grants it and enters the game itself. enterGame settles
 * the cost by battle type, and the switch of state waits one more tick.
 */
#include "Classes/play/StandbyMainUINode.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/NextTick.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/EventManager.h"
#include "Classes/data/seam/StreakManager.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/UIFormStandby_B.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/action/PlimoActionDataManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelTTF.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Missing.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

using Type = LevelManager::Type;

constexpr auto kCheckTowerRefresh = "CheckTower";
constexpr float kNoStreakDrop = -10.0f;
constexpr auto kPreviewName = "enterItems";
constexpr auto kPreviewTimer = "updateEnterItem";
// A preview lasts 0.3 + 2.2 + 0.3 = 2.8 s, just under the 3 s between two of them. Keep that sum
// below kPreviewEvery, or pieces will overlap in the box.
constexpr float kPreviewEvery = 3.0f, kPreviewFade = 0.3f, kPreviewStay = 2.2f, kPieceScale = 0.6f;
constexpr float kHintFade = 0.3f, kHintStay = 3.0f;
constexpr int kStartButtonAction = 485;
// Goal kinds with a goal picture of their own; the others show their piece.
constexpr CandyAndTargetID kGoalPictures[] = {20, 30, 40, 80, 130, 151, 250};
constexpr float kGoalSpacing = 120.0f;
constexpr int kGoalZ = 5;
// An event level's difficulty 3 shows as super hard.
constexpr int kHardestKind = 2;
// The daily levels' keys of the per-level video count, and the event levels'.
constexpr int kEventVideoKeyBase = 40000, kDailyVideoKeyBase = 30000, kDailyGroupStride = 5;
constexpr auto kStandByCounter = "standBy";
// The video's piece when nothing draws one.
constexpr CandyAndTargetID kDefaultVideoPiece = kind::VerticalStripe;

Type battleType() {
    return static_cast<Type>(LevelManager::_nowBattleType);
}

void track(const char* event, const std::string& params) {
    bridge::host().trackEvent(event, params);
}

} // namespace

// The kind's value is the index, so the rows must stay in the order of Kind, and kHardestKind must
// be the index of the last row. The names differ between rows because the same part is called
// differently in each form.
const StandbyMainUINode::Layout& StandbyMainUINode::layoutOf(Kind kind) {
    static const Layout layouts[] = {
        {"standby_b", "bt8", "bt9", "or65", "or66", "or67"},
        {"standby_b2", "bt6", "bt7", "or58", "or59", "or60"},
        {"standby_b3", "bt6", "bt7", "or58", "or59", "or60"},
    };
    return layouts[std::clamp(static_cast<int>(kind), 0, kHardestKind)];
}

// One set of slots shared by all panels. Each use in this code tests its slot first, and then
// skips the step or takes a default.
StandbyServices& StandbyMainUINode::services() {
    static StandbyServices slots;
    return slots;
}

StandbyMainUINode* StandbyMainUINode::create(int levelId, int levelKind, int modeArg) {
    auto* node = new StandbyMainUINode();
    if (!node->initWith(levelId, levelKind, modeArg)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool StandbyMainUINode::initWith(int levelId, int levelKind, int modeArg) {
    if (!Node::init())
        return false;
    levelId_ = levelId;
    levelKind_ = static_cast<Kind>(std::clamp(levelKind, 0, kHardestKind));
    modeArg_ = modeArg;
    panel_ = zq::UIManager::getInstance().createUIControlByName(layoutOf(levelKind_).form, kPanel, true);
    // A panel that cannot be built is noted and the node is kept, but initUI is not run, so
    // nothing is wired and no start can come from it.
    if (!panel_) {
        eng::missing::note(std::string(layoutOf(levelKind_).form) + "/" + kPanel);
        return true;
    }
    addChild(panel_);
    // The panel's centre on the node's origin, which its holder centres in turn; without the streak's frame above
    // it, a little lower.
    auto& streak = seam::streakManager();
    const bool streakShown =
        LevelManager::_nowBattleType == int(LevelManager::Type::Main) && streak.isStreakOpen && streak.isStreakOpen();
    play::placeCentre(panel_, 0, streakShown ? 0 : kNoStreakDrop);
    initUI();
    return true;
}

void StandbyMainUINode::onExit() {
    // The timer's closure holds a bare this, so it is stopped when the node leaves the screen.
    unschedule(kPreviewTimer);
    Node::onExit();
}

// A name that the layout lacks is noted and comes back as null, so one absent part is skipped
// without ending the set-up.
zq::UIBase* StandbyMainUINode::find(const std::string& name) const {
    if (!panel_)
        return nullptr;
    auto* found = panel_->getChildByName(name);
    if (!found)
        eng::missing::note(std::string(layoutOf(levelKind_).form) + "/" + name);
    return found;
}

void StandbyMainUINode::show(const std::string& name, bool visible) const {
    if (auto* found = find(name))
        found->setVisible(visible);
}

// Locks the whole panel while a press is being carried out. A start refused for lack of energy
// opens it again, so that the player can try once more.
void StandbyMainUINode::setPanelTouch(bool on) {
    if (panel_)
        panel_->setTouchEnable(on);
}

void StandbyMainUINode::initUI() {
    initEnterItemGroup();
    showStars();
    showVIPUI();
    showTarget();
    if (auto* title = dynamic_cast<zq::UILabelTTF*>(find(kTitle)))
        title->setString(fmt::format("Level {}", levelId_));
    initVideoOffer();
    if (auto* close = find(kCloseButton))
        close->setTouchEndCallback([this](zq::UIBase*) {
            setPanelTouch(false);
            zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::UIFormStandby_B::kBackRefresh, true);
        });
    // One handler serves both start buttons: initVideoOffer shows either the plain one or the one
    // beside the video, never both.
    auto start = [this](zq::UIBase*) {
        GameData::getInstance().levelStartSource = static_cast<int>(StartSource::StartButton);
        // Locked before the tick's wait, so a second press cannot start the level, and pay for it,
        // twice.
        setPanelTouch(false);
        zorm::nextTick(this, [this] { enterGame(); });
    };
    for (const char* name : {kStartButton, layoutOf(levelKind_).startBesideVideo})
        if (auto* button = find(name))
            button->setTouchEndCallback(start);
}

void StandbyMainUINode::initEnterItemGroup() {
    auto& slots = services();
    for (size_t i = 0; i < std::size(kBoosterTypes); ++i) {
        auto* slot = find(kBoosterSlots[i]);
        eng::Node* selector = slots.createSelector ? slots.createSelector(kBoosterTypes[i]) : nullptr;
        // The list keeps just the selectors that found a slot; addEnterItem later hands it over to
        // queue the boosters chosen in them.
        if (slot && selector) {
            slot->addChild(selector);
            play::placeCentre(selector, slot);
            enterItemNodes_.push_back(selector);
        }
    }
    if (auto* hintButton = find(kBoosterHintButton)) {
        hintButton->setEnableUserTouch(false);
        hintButton->setTouchEndCallback([this](zq::UIBase*) {
            auto* hint = find(kBoosterHint);
            // A press while the hint is up does nothing, so its fade is not restarted. The Hide at
            // the end, after 0.3 + 3 + 0.3 = 3.6 s, makes the next press count again.
            if (!hint || hint->isVisible())
                return;
            hint->setVisible(true);
            hint->setOpacity(0);
            hint->runAction(eng::Sequence::create({eng::FadeIn::create(kHintFade), eng::DelayTime::create(kHintStay),
                                                   eng::FadeOut::create(kHintFade), eng::Hide::create()}));
        });
    }
    auto& levels = LevelManager::getInstance();
    if (levelKind_ == Kind::Normal) {
        // The booster tutorial is due on the newest level while its tutorial is not over; the guide state tells.
        bool teach = battleType() == Type::Main && levelId_ >= levels.getUnlockLevelId();
        // With level 12 the newest unlocked, level 12 shows the mark and level 11 does not.
        show(kTeachMark, teach);
        if (auto* label = find(kTeachLabel); label && teach)
            label->runEnterAction();
    } else if (auto* label = find(kHardLabel)) {
        label->runEnterAction();
    }
}

void StandbyMainUINode::showStars() {
    constexpr int kAllStars = 3;
    // Stars are looked up for main levels; other battle types show all three. With 2 stars the
    // first two pictures are visible and the third is hidden.
    int stars = battleType() == Type::Main ? LevelManager::getInstance().getLevelStarCount(levelId_) : kAllStars;
    for (int i = 0; i < kAllStars; ++i)
        show(kStars[i], i < stars);
}

void StandbyMainUINode::showVIPUI() {
    show(kVipOn, true);
    show(kVipOff, false);
}

void StandbyMainUINode::showTarget() {
    auto* holder = find(kGoalHolder);
    if (!holder || battleType() == Type::Daily)
        return;
    auto& levels = LevelManager::getInstance();
    // An event level's configuration is found by modeArg_, not by levelId_, which is the number
    // that the title shows.
    auto* config = battleType() == Type::Main ? levels.getLevelConfig(levelId_, Type::Main)
                                              : levels.getLevelConfig(modeArg_, Type::WeekEvent);
    if (!config)
        return;
    // This can be null; goals without a picture of their own then get no frame name and are left
    // out.
    auto* elements = zorm::RunDataManager::getInstance().getRunData<zorm::RDElementData>(zorm::RunDataManager::ELEMENT);
    const auto& targets = config->targets;
    // Used to centre the row on the holder's origin: icon i stands at 120 * i - 60 * (n - 1), so
    // two goals are at -60 and 60, and three at -120, 0 and 120.
    const float n = static_cast<float>(targets.size());
    for (size_t i = 0; i < targets.size(); ++i) {
        // A target without entries is skipped, but it still counts in n and i, so the other icons
        // keep their places.
        if (targets[i].empty())
            continue;
        CandyAndTargetID kind = targets[i][0];
        std::string frame;
        if (std::find(std::begin(kGoalPictures), std::end(kGoalPictures), kind) != std::end(kGoalPictures))
            frame = fmt::format("targets/goal_{}.png", kind);
        else if (const auto* element = elements ? elements->getElementByType(kind) : nullptr)
            frame = fmt::format("bubbles/{}.png", element->name);
        auto* icon = frame.empty() ? nullptr : eng::Sprite::createWithSpriteFrameName(frame);
        if (!icon)
            continue;
        // An animation box keeps the origin of what it holds at its centre.
        icon->setPosition(kGoalSpacing * i - kGoalSpacing / 2 * (n - 1), 0);
        // Starts at nothing for the pop-in below, which grows the icon to 0.9, dips to 0.8 and
        // settles at 0.9.
        icon->setScale(0);
        holder->addChild(icon, kGoalZ);
        // The pulse starts after the pop-in; the closure keeps it alive until then.
        eng::Ptr<eng::Action> pulse = eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(0.6f, 1.0f), eng::ScaleTo::create(0.6f, 0.9f), eng::DelayTime::create(0.7f)}));
        // The pop-in takes 0.5 s and the wait 1 s, so the pulse begins after 1.5 s. The icon may
        // be captured bare because the action runs on the icon itself.
        icon->runAction(eng::Sequence::create(
            {eng::ScaleTo::create(0.3f, 0.9f), eng::ScaleTo::create(0.1f, 0.8f), eng::ScaleTo::create(0.1f, 0.9f),
             eng::DelayTime::create(1.0f), eng::CallFunc::create([icon, pulse] { icon->runAction(pulse.get()); })}));
    }
}

void StandbyMainUINode::initVideoOffer() {
    auto& remote = UserProperties::getInstance();
    // A list too short to have this entry gives a default record. The conditional yields a copy,
    // which the const reference keeps alive to the end of the method.
    const auto& record = remote.levelAds.size() > UserProperties::PreLevelVideo
                             ? remote.levelAds[UserProperties::PreLevelVideo]
                             : user_properties::Ad{};
    // Counts the start now being prepared: with times at 3, stored counts 0 and 1 are not enough
    // and 2 is, so each third start has the offer. standbyTimes moves the count on when a level
    // starts.
    videoCycleReached_ = remote.getShowTimes(UserProperties::AdTimes::PreLevelVideo) + 1 >= record.times;
    // The level limit holds for main levels alone; daily and event levels are never locked.
    const bool locked = battleType() == Type::Main && levelId_ < record.level;
    videoOffered_ = bridge::host().hasRewardAd(kVideoPlacement) && !locked && record.show && videoCycleReached_;
    // enterGame clears the stored piece only when a level really starts, so a value other than 0
    // is a piece won earlier and not used yet. It is granted again below, and the video button
    // stays hidden.
    const int pending = GameData::getInstance().getVideoEnterItem();
    const Layout& layout = layoutOf(levelKind_);

    show(kStartButton, pending != 0 || !videoOffered_);
    show(layout.videoButton, videoOffered_ && pending == 0);
    show(layout.startBesideVideo, videoOffered_ && pending == 0);
    show(layout.waiting, false);
    show(layout.granted, false);
    show(layout.preview, videoOffered_ && pending == 0);
    if (auto* start = find(kStartButton))
        if (auto* action = zq::PlimoActionDataManager::getInstance().getGameActionBy(kStartButtonAction))
            start->runAction(action);

    auto& slots = services();
    if (pending != 0) {
        // The queue is cleared before the piece goes back in, so opening the panel again does not
        // add it twice. On a locked level it is cleared and nothing is added.
        if (slots.clearVideoPieces)
            slots.clearVideoPieces();
        if (!locked) {
            refreshBtnUI(pending);
            if (slots.queueVideoPiece)
                slots.queueVideoPiece(pending);
            else
                LevelManager::getInstance().addToFlyPropVec(pending, true);
        }
    }
    if (!videoOffered_)
        return;
    track("itemrandom_video", "action,show");
    track("video", "action,pre_level_show");
    // The request for the advert returns no result to this class; a finished video is reported by
    // calling this refresh function.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoRewardRefresh, panel_,
                                                                   [this] { onVideoReward(); });
    // Shows the first piece at once instead of leaving the box empty until the timer's first turn.
    showNextPreview();
    schedule([this](float) { showNextPreview(); }, kPreviewEvery, kPreviewTimer);
    if (auto* video = find(layout.videoButton))
        video->setTouchEndCallback([this](zq::UIBase*) { zorm::nextTick(this, [this] { onVideoPressed(); }); });
}

void StandbyMainUINode::showNextPreview() {
    auto& slots = services();
    auto pieces = slots.previewPieces ? slots.previewPieces() : std::vector<CandyAndTargetID>{};
    auto* preview = find(layoutOf(levelKind_).preview);
    if (!preview || pieces.empty() || !slots.pieceSprite)
        return;
    // The list is fetched anew each time and may have shrunk: index 4 with 3 pieces left becomes
    // 1. The test for an empty list above keeps the divisor from being 0.
    previewIndex_ %= static_cast<int>(pieces.size());
    eng::Node* piece = slots.pieceSprite(pieces[previewIndex_]);
    // Moved on before the null test, so a piece that cannot be drawn is passed over at the next
    // turn.
    previewIndex_ = (previewIndex_ + 1) % static_cast<int>(pieces.size());
    if (!piece)
        return;
    piece->setName(kPreviewName);
    piece->setScale(kPieceScale);
    piece->setOpacity(0);
    piece->setPosition(0, 0);
    preview->addChild(piece);
    piece->runAction(eng::Sequence::create({eng::FadeIn::create(kPreviewFade), eng::DelayTime::create(kPreviewStay),
                                            eng::FadeOut::create(kPreviewFade), eng::RemoveSelf::create()}));
}

void StandbyMainUINode::onVideoPressed() {
    auto& data = GameData::getInstance();
    data.levelStartSource = static_cast<int>(StartSource::PreLevelVideo);
    const Layout& layout = layoutOf(levelKind_);
    show(layout.waiting, true);
    show(layout.videoButton, false);
    track("itemrandom_video", "action,click");
    track("video", "action,pre_level_click");
    // The offsets keep the counts of the battle types apart: event argument 7 gives 40007, and
    // daily level 3 of group 2 gives 3 + 5 * 2 + 30000 = 30013. The stride keeps groups apart as
    // long as the level ids within a group span no more than five values.
    int key = levelId_;
    if (battleType() == Type::WeekEvent)
        key = modeArg_ + kEventVideoKeyBase;
    else if (battleType() == Type::Daily)
        key = levelId_ + kDailyGroupStride * (services().dailyGroupId ? services().dailyGroupId() : 0) +
              kDailyVideoKeyBase;
    int count = data.getLvStandbyVideoTimes(key) + 1;
    data.setLvStandbyVideoTimes(key, count);
    track("itemrandom_video_click", fmt::format("action,level{}_{}", key, count));
    ADs::getInstance().showRewardADWithLoading(kVideoPlacement, kVideoAdId);
}

void StandbyMainUINode::onVideoReward() {
    track("itemrandom_video", "action,success");
    track("video", "action,pre_level_success");
    auto& data = GameData::getInstance();
    data.setTimes(kStandByCounter, data.getTimes(kStandByCounter) + 1);
    data.setLastClickTimes(kStandByCounter, static_cast<int>(eng::clock::nowSeconds()));
    data.save(GameDataSaveType::FreeButtonTimes);
    unschedule(kPreviewTimer);
    auto& slots = services();
    CandyAndTargetID piece = slots.randomPiece ? slots.randomPiece() : kDefaultVideoPiece;
    // Stored before the pop-up opens. If this panel is gone by the time the pop-up closes, the
    // piece is still there for the next panel to grant.
    data.setVideoEnterItem(piece);
    // The reward pop-up shows the piece as it plays; the piece is granted once it closes.
    auto* shown = zq::UIManager::getInstance().popUpFormByName("booster", true);
    // The pop-up can outlast this panel, so the closure carries a weak watch beside the bare this
    // and tests it before touching any member.
    auto grant = [this, watch = eng::Weak<eng::Node>(this), piece] {
        if (!watch.get() || !zq::UIManager::getInstance().isPopUpFormExit("standby_b"))
            return;
        // The piece is queued before enterGame, which clears the stored value and starts the
        // level.
        if (services().queueVideoPiece)
            services().queueVideoPiece(piece);
        else
            LevelManager::getInstance().addToFlyPropVec(piece, true);
        refreshBtnUI(piece);
        enterGame();
    };
    // With no pop-up there is no closing to wait for, so the piece is granted at once.
    if (!shown) {
        grant();
        return;
    }
    shown->onExitDelegate += [grant](zq::UIBase*) { grant(); };
}

// Turns the video layout back into a plain start with the won piece beside it, both after a fresh
// reward and for a piece still pending from before.
void StandbyMainUINode::refreshBtnUI(CandyAndTargetID piece) {
    const Layout& layout = layoutOf(levelKind_);
    show(layout.videoButton, false);
    show(layout.startBesideVideo, false);
    show(layout.waiting, false);
    show(kStartButton, true);
    auto* slot = find(layout.granted);
    if (!slot)
        return;
    slot->setVisible(true);
    if (auto* sprite = services().pieceSprite ? services().pieceSprite(piece) : nullptr) {
        sprite->setScale(kPieceScale);
        sprite->setPosition(0, 0);
        slot->addChild(sprite);
    }
}

// Called on each path that really starts a level and on none that is refused, so chosen boosters
// are not queued for a start that did not happen.
void StandbyMainUINode::addEnterItem() {
    if (services().queueSelected)
        services().queueSelected(enterItemNodes_);
}

// Runs once for each level started. With times at 3 the stored count goes 0, 1, 2 and back to 0,
// whether or not the offered video was watched.
void StandbyMainUINode::standbyTimes() {
    auto& remote = UserProperties::getInstance();
    int count = remote.getShowTimes(UserProperties::AdTimes::PreLevelVideo);
    remote.setShowTimes(UserProperties::AdTimes::PreLevelVideo, videoCycleReached_ ? 0 : count + 1);
}

// Pays with the first means that applies: a daily attempt, then boundless power, then one unit of
// energy. Event levels have an energy of their own and branch off before these. The result says
// whether the level starts or which energy was short.
StandbyMainUINode::Start StandbyMainUINode::enterGame() {
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kCheckTowerRefresh, true);
    if (battleType() == Type::WeekEvent)
        return eventEnterGame();
    auto& data = GameData::getInstance();
    auto& slots = services();
    const bool daily = battleType() == Type::Daily;
    if (daily && slots.dailyAttempts && slots.dailyAttempts() >= 1) {
        // Only the stored value is cleared: the piece itself was queued when it was granted, and
        // without this the next panel would grant it again.
        data.setVideoEnterItem(0);
        addEnterItem();
        if (slots.useDailyAttempt)
            slots.useDailyAttempt();
        commonStart(false);
        return Start::Started;
    }
    if (data.isBoundlessPower()) {
        if (daily)
            track("daily_challenge_life", "default,default");
        data.setVideoEnterItem(0);
        addEnterItem();
        commonStart(false);
        return Start::Started;
    }
    // A refused start changes neither the stored piece nor the count of starts, so the panel can
    // be used again after a purchase.
    if (data.getTowerPower() < 1) {
        setPanelTouch(true);
        zq::UIManager::getInstance().popUpFormByName(kEnergyShop, true);
        return Start::NoEnergy;
    }
    if (daily)
        track("daily_challenge_life", "default,default");
    data.setVideoEnterItem(0);
    addEnterItem();
    // The switch to the game waits for the next tick, so the energy is taken and saved below
    // before the scene changes.
    commonStart(true);
    data.setTowerPower(data.getTowerPower() - 1);
    data.save(GameDataSaveType::Energy);
    return Start::Started;
}

// The flag is true on the path that takes energy and false for daily attempts and boundless power,
// so that a win gives back only what was paid.
void StandbyMainUINode::commonStart(bool energySpent) {
    GameData::getInstance().energySpent = energySpent;
    standbyTimes();
    startOnNextTick();
}

// Puts the switch off by a tick, so the caller can finish its work on this node first.
void StandbyMainUINode::startOnNextTick() {
    zorm::nextTick(this, [] { play::setGameState(play::State::Game); });
}

StandbyMainUINode::Start StandbyMainUINode::eventEnterGame() {
    auto& events = seam::eventManager();
    // An empty slot counts as no energy, and the start is then refused.
    int energy = events.getEventEnergy ? events.getEventEnergy() : 0;
    if (energy < 1) {
        setPanelTouch(true);
        zq::UIManager::getInstance().popUpFormByName(kEventEnergyShop, true);
        return Start::NoEventEnergy;
    }
    auto& data = GameData::getInstance();
    data.setVideoEnterItem(0);
    // No life is paid for an event level, so the win has none to give back.
    data.energySpent = false;
    addEnterItem();
    if (events.setEventEnergy)
        events.setEventEnergy(energy - 1);
    if (services().eventStarted)
        services().eventStarted();
    if (events.save)
        events.save();
    // Event starts do not pass through commonStart, so they count the start and schedule the
    // switch here, with energySpent already set above.
    standbyTimes();
    track("event_level", fmt::format("action,level_{}", levelId_));
    startOnNextTick();
    return Start::Started;
}
