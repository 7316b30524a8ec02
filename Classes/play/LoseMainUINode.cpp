/*
 * Runs the panel of a lost level, from which the player retries, with or without a rewarded video,
 * or leaves. init creates the panel, initUI fills it, and initVideo chooses which retry control
 * goes into the retry slot. A plain retry calls enterGame, which takes energy and starts the level
 * or opens a shop. The video route comes back through a named refresh function, grants a piece and
 * then calls enterGame too. The methods share panel_, which may be null, and find the current
 * retry control by its tag in the slot.
 */
#include "Classes/play/LoseMainUINode.h"

#include "Classes/board/LevelManager.h"
#include "Classes/bridge/HostBridge.h"
#include "Classes/common/CommonTools.h"
#include "Classes/common/NextTick.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/EventManager.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/LossList.h"
#include "Classes/play/PlaceCentre.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/play/StandbyMainUINode.h"
#include "Classes/shop/ADs.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UILabelBase.h"
#include "engine/action/Actions.h"
#include "engine/core/Missing.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

using Type = LevelManager::Type;

constexpr auto kCheckTowerRefresh = "CheckTower";
constexpr auto kTitle = "tb1", kHardLabel = "tb24", kHintButton = "bt4", kBoosterHint = "or50", kTeachMark = "or57",
               kDiscountButton = "bt8";
// Paired by index with the types below: or39 takes Pre1 and or41 takes Pre3. initUI loops over the
// number of types, so both arrays must keep the same length.
constexpr const char* kBoosterSlots[] = {"or39", "or40", "or41"};
constexpr GamePropsType kBoosterTypes[] = {GamePropsType_Pre1, GamePropsType_Pre2, GamePropsType_Pre3};
constexpr auto kHeartBrokenSound = "sounds/ui_heart_broken.mp3";
// The heart's action while unlimited energy runs.
constexpr int kHeartUnlimited = 3;
constexpr auto kEnergyShop = "tower_tl", kEventEnergyShop = "event_tl", kRewardForm = "booster";
constexpr auto kPreviewName = "enterItems", kPreviewTimer = "updateEnterItem";
// One preview lasts 0.3 + 2.2 + 0.3 = 2.8 seconds, just under the 3 second period, so a piece is
// gone before the next one appears. Keep the sum below the period when changing these.
constexpr float kPreviewEvery = 3.0f, kPreviewFade = 0.3f, kPreviewStay = 2.2f, kPieceScale = 0.6f;
constexpr float kHintIn = 0.3f, kHintStay = 3.0f, kHintOut = 0.3f;
constexpr float kEventHintIn = 0.1f, kEventHintStay = 4.0f, kEventHintOut = 0.3f;
// Behaviour statistics of the retry video: offered, pressed.
constexpr int kStatVideoOffered = 21, kStatVideoPressed = 22;
constexpr int kHardestKind = 2;
// The panel stands a little higher when the win streak's frame is not above it.
constexpr float kNoStreakDrop = -10.0f;

Type battleType() {
    return static_cast<Type>(LevelManager::_nowBattleType);
}

void track(const char* event, const std::string& params) {
    bridge::host().trackEvent(event, params);
}

} // namespace

// The node comes back autoreleased, so the caller has to add it to a parent or retain it to keep
// it.
LoseMainUINode* LoseMainUINode::create() {
    auto* node = new LoseMainUINode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool LoseMainUINode::init() {
    if (!Node::init())
        return false;
    auto& levels = LevelManager::getInstance();
    auto& s = loss::services();
    levelId_ = levels.selectedLevel();
    if (battleType() == Type::Main) {
        // A kind outside 0 to 2 is pulled to the nearest end, so 5 reads as 2. Battle types other
        // than these two leave levelKind_ untouched.
        levelKind_ = std::clamp(levels.isHardMode(levelId_), 0, kHardestKind);
    } else if (battleType() == Type::WeekEvent) {
        levelKind_ = std::clamp(s.eventDifficulty ? s.eventDifficulty() : 0, 0, kHardestKind);
    }
    const std::string layout = panelLayout();
    panel_ = zq::UIManager::getInstance().createUIControlByName(layout, kPanel, true);
    if (!panel_) {
        // A missing panel is noted but does not fail init. The node then stays empty, and since
        // initUI is not reached, no video offer is counted either.
        eng::missing::note(layout + "/" + kPanel);
        return true;
    }
    panel_->setVisible(true);
    addChild(panel_);
    const bool streakShown = battleType() == Type::Main && s.streakOpen && s.streakOpen();
    play::placeCentre(panel_, 0, streakShown ? 0 : kNoStreakDrop);
    if (auto* discount = find(kDiscountButton))
        discount->setEnableUserTouch(false);
    const bool event = battleType() == Type::WeekEvent;
    // Event levels hide the heart and show the event energy in its place. Elsewhere the heart
    // plays its unlimited action while unlimited energy runs; otherwise the breaking sound is
    // played.
    if (auto* heart = find(kHeart)) {
        heart->setVisible(!event);
        if (!event && GameData::getInstance().isBoundlessPower()) {
            if (auto* player = zorm::CommonTools::getAnimation(heart); player && player->getPlayer())
                player->getPlayer()->setActionID(kHeartUnlimited, true);
        } else if (!event) {
            zq::SoundManager::getInstance().playSound(kHeartBrokenSound, false, 1.0f, nullptr);
        }
    }
    if (auto* energy = find(kEventEnergy))
        energy->setVisible(event);
    initUI();
    if (levelKind_ >= 1)
        if (auto* label = find(kHardLabel))
            label->runEnterAction();
    return true;
}

// The preview timer's callback holds a bare this, so it is stopped when the node leaves the scene.
void LoseMainUINode::onExit() {
    unschedule(kPreviewTimer);
    Node::onExit();
}

// Answers null without a panel, so callers need to check only the result.
zq::UIBase* LoseMainUINode::find(const std::string& name) const {
    return panel_ ? panel_->getChildByName(name) : nullptr;
}

void LoseMainUINode::initUI() {
    auto& levels = LevelManager::getInstance();
    // Pending only for a main level at or beyond the unlocked one whose tutorial is not over. With
    // level 12 unlocked, a replay of level 11 is never pending.
    tutorialPending_ = battleType() == Type::Main && levelId_ >= levels.getUnlockLevelId() &&
                       !GuideManager::getInstance()->isTeachOver(levelId_);
    auto& slots = StandbyMainUINode::services();
    for (std::size_t i = 0; i < std::size(kBoosterTypes); ++i) {
        auto* slot = find(kBoosterSlots[i]);
        // Without the service or the slot no selector is made. enterItemNodes_ collects only those
        // that exist, and addEnterItem later hands them over as a whole.
        eng::Node* selector = slot && slots.createSelector ? slots.createSelector(kBoosterTypes[i]) : nullptr;
        if (selector) {
            slot->addChild(selector);
            play::placeCentre(selector, slot);
            enterItemNodes_.push_back(selector);
        }
    }
    if (auto* hintButton = find(kHintButton)) {
        hintButton->setEnableUserTouch(tutorialPending_);
        hintButton->setTouchEndCallback([this](zq::UIBase*) {
            // A hint already on screen is left alone, so repeated taps do not restart its flash.
            if (auto* hint = find(kBoosterHint); hint && !hint->isVisible())
                loss::flashHint(hint, kHintIn, kHintStay, kHintOut);
        });
    }
    if (levelKind_ == 0)
        if (auto* mark = find(kTeachMark))
            mark->setVisible(tutorialPending_);
    if (auto* title = dynamic_cast<zq::UILabelBase*>(find(kTitle)))
        title->setString(fmt::format("Level {}", titleNumber()));
    if (auto* close = find(kCloseButton))
        close->setTouchEndCallback([this](zq::UIBase*) { this->close(); });
    initVideo();
}

// Decides whether this loss offers the video, and counts it either way. The count goes back to 0
// only when an offer is made. If 3 are required, the first two losses get the plain retry and the
// third gets the video; if no ad is ready then, the count stays at 3 and the next loss tries again
// with 4.
bool LoseMainUINode::offerVideo() {
    auto& remote = UserProperties::getInstance();
    // The configured list may be too short to hold this entry; a default record then stands in.
    const auto& record = remote.levelAds.size() > UserProperties::RetryLevelVideo
                             ? remote.levelAds[UserProperties::RetryLevelVideo]
                             : user_properties::Ad{};
    const int count = remote.getShowTimes(UserProperties::AdTimes::RetryVideo) + 1;
    remote.setShowTimes(UserProperties::AdTimes::RetryVideo, count);
    const bool offered = record.show && count >= record.times &&
                         LevelManager::getInstance().selectedLevel() >= record.level &&
                         bridge::host().hasRewardAd(kVideoPlacement);
    if (!offered)
        return false;
    remote.setShowTimes(UserProperties::AdTimes::RetryVideo, 0);
    auto& behaviour = zorm::UserBehaviorAnalyze::getInstance();
    if (auto* data = behaviour.getData())
        ++data->at(zorm::RDGameTrait::videoOffersShown);
    behaviour.userBehaviorStats(kStatVideoOffered);
    track("video", "action,retry_show");
    behaviour.recordADShowBehavior();
    behaviour.recordContinuousWinOrLoseBehavior(false, true);
    behaviour.save(zorm::SaveType::Behavior);
    return true;
}

// offerVideo changes the stored count and the statistics, so it must run once per panel; the
// answer is kept in videoOffered_.
void LoseMainUINode::initVideo() {
    videoOffered_ = offerVideo();
    if (!videoOffered_) {
        createUIControl(controlsLayout(), kPlainRetry, kPlainRetryButton);
        return;
    }
    zq::UIBase* control = createUIControl(controlsLayout(), kVideoRetry, kVideoRetryButton);
    // The reward arrives through this name, not as a result of onVideoPressed, so it has to be
    // registered before the video can be pressed.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kVideoRefresh, panel_, [this] { onVideoReward(); });
    if (auto* video = control ? control->findChildByName(controlsLayout(), kVideoButton) : nullptr)
        video->setTouchEndCallback([this](zq::UIBase*) { onVideoPressed(); });
    if (auto* waiting = control ? control->findChildByName(controlsLayout(), kVideoWaiting) : nullptr)
        waiting->setVisible(false);
    // The first piece is shown directly, without waiting for the timer's period.
    showNextPreview();
    schedule([this](float) { showNextPreview(); }, kPreviewEvery, kPreviewTimer);
}

// Puts a retry control into the slot and returns it, or null when the slot or the layout element
// is missing. The new control is created before the old one is removed, so a failure leaves the
// old one in place.
zq::UIBase* LoseMainUINode::createUIControl(const std::string& layout, const std::string& element,
                                            const std::string& button) {
    auto* slot = find(kRetrySlot);
    zq::UIBase* control = slot ? zq::UIManager::getInstance().createUIControlByName(layout, element, true) : nullptr;
    if (!control)
        return nullptr;
    if (auto* old = slot->getChildByTag(kControlTag))
        slot->removeChild(old, true);
    control->setVisible(true);
    control->setTag(kControlTag);
    loss::adopt(slot, control);
    play::placeCentre(control, slot);
    if (auto* retry = control->findChildByName(layout, button))
        retry->setTouchEndCallback([this](zq::UIBase*) {
            // Touch is switched off before entering, so that a second tap cannot spend energy
            // twice. enterGame switches it on again when there is no energy to start with.
            GameData::getInstance().levelStartSource = kFromRetry;
            if (panel_)
                panel_->setTouchEnable(false);
            LevelManager::getInstance().retryMark = true;
            enterGame();
        });
    return control;
}

void LoseMainUINode::showNextPreview() {
    auto& slots = StandbyMainUINode::services();
    auto* slot = find(kRetrySlot);
    // Looked up on every tick instead of being stored, because createUIControl may have replaced
    // the control since.
    auto* control = slot ? dynamic_cast<zq::UIBase*>(slot->getChildByTag(kControlTag)) : nullptr;
    auto* preview = control ? control->findChildByName(controlsLayout(), kVideoPreview) : nullptr;
    auto pieces = slots.previewPieces ? slots.previewPieces() : std::vector<CandyAndTargetID>{};
    if (!preview || pieces.empty() || !slots.pieceSprite)
        return;
    // The list is fetched anew each time and may have become shorter: index 4 with 3 pieces wraps
    // to 1. The index moves on even when no sprite can be made, so one such kind does not hold up
    // the rest.
    previewIndex_ %= int(pieces.size());
    eng::Node* piece = slots.pieceSprite(pieces[previewIndex_]);
    previewIndex_ = (previewIndex_ + 1) % int(pieces.size());
    if (!piece)
        return;
    piece->setName(kPreviewName);
    piece->setScale(kPieceScale);
    piece->setOpacity(0);
    preview->addChild(piece);
    play::placeCentre(piece, preview);
    // The piece removes itself at the end, so previews do not pile up in their holder.
    piece->runAction(eng::Sequence::create({eng::FadeIn::create(kPreviewFade), eng::DelayTime::create(kPreviewStay),
                                            eng::FadeOut::create(kPreviewFade), eng::RemoveSelf::create()}));
}

void LoseMainUINode::onVideoPressed() {
    // The reward path calls enterGame directly and not through the retry button, so this source is
    // still in place when the level starts.
    GameData::getInstance().levelStartSource = kFromRetryVideo;
    auto& behaviour = zorm::UserBehaviorAnalyze::getInstance();
    if (auto* data = behaviour.getData())
        ++data->at(zorm::RDGameTrait::videoOffersClicked);
    GameInfoStats::getInstance().statsClickEvent(GameInfoStats::EventClickStatsType::PropsVideo);
    behaviour.userBehaviorStats(kStatVideoPressed);
    behaviour.save(zorm::SaveType::Behavior);
    track("video", "action,retry_click");
    ADs::getInstance().showRewardADWithLoading(kVideoPlacement, kVideoAdId);
    auto* slot = find(kRetrySlot);
    // Swaps the video button for the waiting mark, so the ad is not requested again from this
    // control.
    if (auto* control = slot ? dynamic_cast<zq::UIBase*>(slot->getChildByTag(kControlTag)) : nullptr) {
        if (auto* waiting = control->findChildByName(controlsLayout(), kVideoWaiting))
            waiting->setVisible(true);
        if (auto* video = control->findChildByName(controlsLayout(), kVideoButton))
            video->setVisible(false);
    }
}

void LoseMainUINode::onVideoReward() {
    auto& slots = StandbyMainUINode::services();
    // Chosen once, before the form opens, and copied into the grant, so the piece queued and the
    // piece drawn on the button are the same. Without the service it is a vertical stripe.
    const CandyAndTargetID piece = slots.randomPiece ? slots.randomPiece() : kind::VerticalStripe;
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType::WatchAD, 4);
    track("video", "action,retry_success");
    unschedule(kPreviewTimer);
    // The grant may run long after this call, when the reward form closes. It therefore holds the
    // node weakly and does nothing if the node is gone or its form is no longer open.
    auto grant = [watch = eng::Weak<eng::Node>(this), piece] {
        auto* self = dynamic_cast<LoseMainUINode*>(watch.get());
        if (!self || !zq::UIManager::getInstance().isPopUpFormExit(self->formName()))
            return;
        if (StandbyMainUINode::services().queueVideoPiece)
            StandbyMainUINode::services().queueVideoPiece(piece);
        else
            LevelManager::getInstance().addToFlyPropVec(piece, true);
        // The plain control is put in before entering: if enterGame finds no energy, the player
        // stays on the panel with a working retry button and the piece already queued.
        self->refreshBtnUI(piece);
        self->enterGame();
    };
    // The reward form shows the piece; the piece is granted once it closes, and is not kept for later.
    auto* shown = zq::UIManager::getInstance().popUpFormByName(kRewardForm, true);
    // If the form cannot be opened there is no closing to wait for, so the piece is granted at
    // once.
    if (!shown) {
        grant();
        return;
    }
    shown->onExitDelegate += [grant](zq::UIBase*) { grant(); };
}

// Replaces the video control with the plain one and draws the granted piece on it. Only the
// picture is handled here; the caller has already queued the piece.
void LoseMainUINode::refreshBtnUI(CandyAndTargetID piece) {
    zq::UIBase* control = createUIControl(controlsLayout(), kPlainRetry, kPlainRetryButton);
    auto* slot = control ? control->findChildByName(controlsLayout(), kGrantedSlot) : nullptr;
    if (!slot)
        return;
    slot->setVisible(true);
    if (auto* sprite =
            StandbyMainUINode::services().pieceSprite ? StandbyMainUINode::services().pieceSprite(piece) : nullptr) {
        sprite->setScale(kPieceScale);
        slot->addChild(sprite);
        play::placeCentre(sprite, slot);
    }
}

// Called only on paths that go on to start the level, so boosters are not queued when a shop opens
// instead.
void LoseMainUINode::addEnterItem() {
    if (StandbyMainUINode::services().queueSelected)
        StandbyMainUINode::services().queueSelected(enterItemNodes_);
}

// Pays for the retry and starts the level. Unlimited energy costs nothing; otherwise one unit is
// taken, so 1 becomes 0 and the level starts, while 0 opens the shop and answers NoEnergy with
// nothing spent. Week events pay from their own energy.
LoseMainUINode::Start LoseMainUINode::enterGame() {
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kCheckTowerRefresh, true);
    if (battleType() == Type::WeekEvent)
        return eventEnterGame();
    auto& data = GameData::getInstance();
    if (data.isBoundlessPower()) {
        addEnterItem();
        data.energySpent = false;
        startLevel();
        return Start::Started;
    }
    if (data.getTowerPower() < 1) {
        // Undoes the switch-off made by the retry button; without it the panel would stay dead
        // behind the shop.
        if (panel_)
            panel_->setTouchEnable(true);
        zq::UIManager::getInstance().popUpFormByName(kEnergyShop, true);
        return Start::NoEnergy;
    }
    addEnterItem();
    // The lower energy is saved before the scene changes, and energySpent records that this start
    // was paid for.
    data.setTowerPower(data.getTowerPower() - 1);
    data.energySpent = true;
    data.save(GameDataSaveType::Energy);
    startLevel();
    return Start::Started;
}

LoseMainUINode::Start LoseMainUINode::eventEnterGame() {
    auto& events = seam::eventManager();
    // Without a getter the energy reads 0, so the event shop opens and the level does not start.
    const int energy = events.getEventEnergy ? events.getEventEnergy() : 0;
    if (energy < 1) {
        if (panel_)
            panel_->setTouchEnable(true);
        zq::UIManager::getInstance().popUpFormByName(kEventEnergyShop, true);
        return Start::NoEventEnergy;
    }
    addEnterItem();
    if (events.setEventEnergy)
        events.setEventEnergy(energy - 1);
    if (StandbyMainUINode::services().eventStarted)
        StandbyMainUINode::services().eventStarted();
    // Saved only after the energy has been lowered and the service has been told.
    if (events.save)
        events.save();
    track("event_level", fmt::format("action,level_{}", levelId_));
    startLevel();
    return Start::Started;
}

void LoseMainUINode::startLevel() {
    play::setGameState(play::State::Game);
}

void LoseMainUINode::close() {
    auto& events = seam::eventManager();
    const bool event = battleType() == Type::WeekEvent;
    // With no event energy left, the first press on close only flashes the hint and keeps the
    // panel open; the second press leaves. With energy left, the first press leaves at once.
    if (event && firstCloseHint_ && (events.getEventEnergy ? events.getEventEnergy() : 0) == 0) {
        firstCloseHint_ = false;
        loss::flashHint(find(kEventHint), kEventHintIn, kEventHintStay, kEventHintOut);
        return;
    }
    // Ends a hint still flashing from the first press.
    if (auto* hint = find(kEventHint)) {
        hint->stopAllActions();
        hint->setVisible(false);
    }
    // The scene changes only on the next tick, so touch is blocked to keep a second press out in
    // between.
    if (panel_)
        panel_->setTouchEnable(false);
    GameData::getInstance().setNewSaveData(GameNewSaveData_SecondaryGoldTally, -1);
    // Pieces queued for a retry are dropped, as the player is leaving the level.
    LevelManager::getInstance().clearFlyProps();
    if (StandbyMainUINode::services().eventStarted)
        StandbyMainUINode::services().eventStarted();
    // Leaving a lost daily level ends the chain's run, and the player goes back to the daily map, as from the
    // revive offer.
    const bool daily = battleType() == Type::Daily;
    if (daily && loss::services().resetDailyProgress)
        loss::services().resetDailyProgress();
    // Deferred so that the close button's own callback has returned before the scene is switched.
    // The lambda copies the two flags and does not use this.
    zorm::nextTick(this, [event, daily] {
        // An event goes to Event through the Level transition; a daily level goes to DailyEvent
        // and everything else to Map, both with None.
        const play::State next = event ? play::State::Event : daily ? play::State::DailyEvent : play::State::Map;
        play::enterToNextScene([next] { play::setGameState(next); },
                               event ? play::NextScene::Level : play::NextScene::None);
    });
}
