// The in-level boosters on the gameplay layer: the bar's tap opens the overlay "item_use" over the board (or the
// shop, when the player has none of the booster), the overlay marks a random piece the booster can take and passes
// the player's touches on the board to the booster's interaction; its use button hands the booster to the board,
// its cancel (and the back key) returns to the normal swap. The board spends the booster and reports the spending
// back here for the statistics. Also the layer's other answers to the board about boosters and tutorials: whether
// a tutorial is on screen, the free booster's button, the mission step of a spent booster and the hammer's shake.
#include "Classes/board/Board.h"
#include "Classes/board/CellInfo.h"
#include "Classes/board/HammerInteraction.h"
#include "Classes/board/InteractionController.h"
#include "Classes/board/LevelController.h"
#include "Classes/board/PlayEffectLogic.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/MissionSystem.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/GameInfoStats.h"
#include "Classes/play/GamePlayLayer.h"
#include "Classes/play/GuideManager.h"
#include "Classes/play/UIFormGame.h"
#include "Classes/play/UIFormPropButtonGroup.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/teach/TeachManager.h"
#include "engine/core/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

constexpr auto kItemShopForm = "itemshop_1";
constexpr auto kClosePopUpRefresh = "ClosePopUpForm";
// The shade goes up when the overlay opens and comes down in closeUsePropRect; a path that ends a
// booster without that call would leave the board darkened.
constexpr auto kBoosterShade = "or19";
// The overlay's parts.
constexpr auto kCancelButton = "bt1", kUseButton = "bt2", kDoneButton = "bt3";
constexpr auto kTip = "or12", kTipTimer = "showtip";
constexpr auto kNameLabel = "tb5", kDescriptionLabel = "tb4", kItemIcon = "or6";
constexpr const char* kBannerDropped[] = {"or10", "or11", "or3"};
// The tip waits five seconds; the drop is a distance by which the banner parts are lowered when
// the player sees no ad banner.
constexpr float kTipAfter = 5.0f, kNoBannerDrop = 20.0f;
// The colour bomb is no booster target.
constexpr CandyAndTargetID kColourBomb = 80;
// Tops the hammers break through on an immovable cell.
constexpr CandyAndTargetID kHammerTops[] = {110, 111, 112, 113, 120};

// The item the overlay shows for a booster.
int itemOf(GamePropsType type) {
    // A type without a case of its own shows item 1, and the plain hammer relies on this. A new
    // booster needs a case here, or the overlay will give it the hammer's name, text and icon.
    switch (type) {
    case GamePropsType_CrossHammer: return 2;
    case GamePropsType_ColorHammer: return 3;
    case GamePropsType_Refresh: return 5;
    case GamePropsType_Exchange: return 6;
    default: return 1;
    }
}

// Item names are written as identifiers ("cross_hammer"); the overlay shows them as words ("Cross Hammer").
std::string displayName(std::string name) {
    // For "cross_hammer" the flag starts raised, so 'c' becomes 'C'; the underscore turns into a
    // space and raises the flag again, so the 'h' becomes 'H'. Other letters stay as written.
    bool wordStart = true;
    for (char& ch : name) {
        if (ch == '_') {
            ch = ' ';
            wordStart = true;
        } else if (wordStart) {
            // The cast matters because toupper is undefined for a negative value, which a plain
            // char can hold for letters outside ASCII.
            ch = char(std::toupper(static_cast<unsigned char>(ch)));
            wordStart = false;
        }
    }
    return name;
}

// A cell can carry up to two tops, and either half of the pair may be null. One match in either
// half is enough.
bool underHammerTop(Board& board, int row, int column) {
    const auto top = board.getTop(row, column);
    for (CandyAndTargetID kind : kHammerTops) {
        if ((top.first && top.first->getType() == kind) || (top.second && top.second->getType() == kind))
            return true;
    }
    return false;
}

// Whether the booster could take this piece as its preview's target.
bool isCandidate(Board& board, GamePropsType type, BoxSprite* piece, bool movableCell) {
    // The flag describes the cell, not the piece. On a movable cell the board's own checks decide
    // for the three hammers, while Refresh asks the piece itself.
    if (movableCell) {
        switch (type) {
        case GamePropsType_Hammer: return board.canUseHammer(piece);
        case GamePropsType_CrossHammer: return board.canUseCross(piece);
        case GamePropsType_ColorHammer: return board.canUseColor(piece);
        case GamePropsType_Refresh: return piece->isMovable();
        default: return true;
        }
    }
    // On an immovable cell the two hammers look at what lies on top instead of asking the board.
    // Refresh falls into the default and finds no target here, while Exchange still takes a piece
    // that can itself move.
    switch (type) {
    case GamePropsType_Hammer:
    case GamePropsType_CrossHammer: return underHammerTop(board, piece->getRow(), piece->getCol());
    case GamePropsType_ColorHammer: return board.canUseColor(piece);
    case GamePropsType_Exchange: return piece->isMovable();
    default: return false;
    }
}

} // namespace

// Returns a reference to one shared function, so assigning to the result replaces the shop for the
// whole game. Its answer means "a shop form is now open", not "the player got the booster";
// onClickPropsBtn checks the stock again after a false.
std::function<bool(GamePropsType)>& GamePlayLayer::boosterShop() {
    static std::function<bool(GamePropsType)> shop = [](GamePropsType type) {
        if (zq::UIManager::getInstance().popUpFormByName(kItemShopForm, false))
            return true;
        // Without the item shop, a tap on a booster that is out buys its small pack for coins.
        auto* props = zorm::RunDataManager::getInstance().getRunData<zorm::RDPropData>(zorm::RunDataManager::PROP);
        const zorm::Prop* prop = props ? props->getPropByType(type) : nullptr;
        if (!prop || !GameData::getInstance().buyProp(type, prop->smallPrice, prop->smallCount))
            return false;
        // The booster bar must be told about the new stock, since the purchase happened without
        // any form whose closing would refresh it.
        zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::UIFormPropButtonGroup::kRefresh, false);
        // False even after a successful purchase: no form was opened, so the caller looks at
        // hasProp and carries on to the overlay with the new pack.
        return false;
    };
    return shop;
}

// Counted stock and time-limited boosters are kept apart; a player with a count of 0 but one
// running time-limited booster still has it.
bool GamePlayLayer::hasProp(GamePropsType type) const {
    auto& data = GameData::getInstance();
    return data.getProp(type) > 0 || !data.getTimeLimitPropByType(type).empty();
}

// A missing controller or board counts as busy, so a caller that gets false may rely on an idle
// board being there.
bool GamePlayLayer::boardBusy() const {
    LevelController* c = controller();
    Board* board = c ? c->getCurrentBoard() : nullptr;
    return !board || board->isRunning() || board->getBoardState() != BoxSprite::State::Idle;
}

// Handles a tap on a booster button. True means that something opened for the player, either the
// overlay or the item shop; false means the tap changed nothing on screen.
bool GamePlayLayer::onClickPropsBtn(GamePropsType type) {
    LevelController* c = controller();
    if (!c || boardBusy() || c->isGoalAttainment())
        return false;
    const bool taught = GuideManager::getInstance()->isTeachingItem(type);
    // A second tap on the booster whose overlay is already open skips the stock check and runs
    // through the opening steps again, which also picks a new preview target.
    const bool alreadyActive = popItemUse_ && c->boosterType == type;
    // With no stock there are three outcomes. If the shop form opens, the tap ends here with true.
    // If a pack was bought for coins, hasProp now holds and the code goes on below. If neither
    // happened, the tap ends with false. A booster being taught needs no stock.
    if (!alreadyActive && !hasProp(type) && !taught) {
        // A pack bought for coins goes on to the overlay at once; the shop decides for itself.
        if (!boosterShop() || boosterShop()(type) || !hasProp(type))
            return !hasProp(type) && zq::UIManager::getInstance().isPopUpFormExit(kItemShopForm);
    }
    auto& ui = zq::UIManager::getInstance();
    zq::UIBase* overlay = ui.popUpFormByName(kItemUseForm, false);
    // The flags are raised only after the overlay exists. Raised earlier, a failed opening would
    // leave the level believing a booster is in use.
    if (!overlay)
        return false;
    popItemUse_ = true;
    c->boosterInUse = true;
    c->boosterType = type;
    // This has to precede displayUsePropRect, which casts the current interaction to
    // HammerInteraction to store the preview's target in it.
    if (InteractionController* interaction = c->getInteractionController())
        interaction->setInteraction(type);
    if (auto* hud = dynamic_cast<zorm::UIFormGame*>(this->hud())) {
        hud->show(kBoosterShade);
        hud->setBarTouch(false);
    }
    fillItemUse(overlay, type);
    displayUsePropRect(type);
    return true;
}

// Fills a freshly opened overlay: texts and icon, delayed tip, layout without the ad banner, the
// buttons for this booster, and the listener that lets touches reach the board. Buttons and banner
// parts missing from the form are skipped.
void GamePlayLayer::fillItemUse(zq::UIBase* overlay, GamePropsType type) {
    auto find = [overlay](const char* name) { return overlay->findChildByName(kItemUseForm, name); };
    auto* items = zorm::RunDataManager::getInstance().getRunData<zorm::RDItemData>(zorm::RunDataManager::ITEM);
    if (const zorm::Item* item = items ? items->getItemByType(itemOf(type)) : nullptr) {
        if (auto* custom = dynamic_cast<zq::UICustomBase*>(overlay)) {
            custom->setText(kNameLabel, displayName(item->name));
            custom->setText(kDescriptionLabel, item->description);
        }
        // When the item's animation text yields no id, the icon stays as the form drew it.
        if (auto id = PlayEffectLogic::animationOf(item->displayAnim))
            zorm::CommonTools::getInstance().changeAnimation(find(kItemIcon), *id);
    }
    if (type != GamePropsType_Exchange) {
        // The tip comes five seconds later, so the callback holds the overlay weakly and does
        // nothing if it has gone by then.
        eng::Weak<zq::UIBase> watch(overlay);
        overlay->scheduleOnce(
            [watch](float) {
                if (zq::UIBase* o = watch.get())
                    if (zq::UIBase* tip = o->findChildByName(kItemUseForm, kTip))
                        tip->setVisible(true);
            },
            kTipAfter, kTipTimer);
    }
    if (!UserProperties::getInstance().bannerShow) {
        for (const char* name : kBannerDropped)
            if (zq::UIBase* part = find(name))
                part->setPositionY(part->getPositionY() - kNoBannerDrop);
    }
    // Exchange is carried out by the player's touches on the board, so it has no use button, just
    // the done button. The other boosters show cancel and use instead.
    const bool exchange = type == GamePropsType_Exchange;
    for (auto [name, shown] : {std::pair{kCancelButton, !exchange}, {kUseButton, !exchange}, {kDoneButton, exchange}}) {
        if (zq::UIBase* button = find(name)) {
            button->setVisible(shown);
            button->setEnableUserTouch(shown);
        }
    }
    // Done and cancel share one callback: for Exchange, being done means leaving the booster mode.
    // The layer is looked up at the moment of the touch and skipped when it is null.
    for (const char* name : {kCancelButton, kDoneButton})
        if (zq::UIBase* button = find(name))
            button->setTouchEndCallback([](zq::UIBase*) {
                if (GamePlayLayer::_instance)
                    GamePlayLayer::_instance->cancelUseProp();
            });
    if (zq::UIBase* use = find(kUseButton))
        use->setTouchEndCallback([](zq::UIBase*) {
            if (GamePlayLayer::_instance)
                GamePlayLayer::_instance->confirmUseProp();
        });
    // The board shows through the overlay: a touch on it aims the booster. Touches off the board stay with the
    // overlay's buttons.
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // A touch that begins on the board is claimed here, so it does not also reach listeners
    // further down.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](eng::Touch* touch, eng::Event*) {
        GamePlayLayer* layer = GamePlayLayer::_instance;
        LevelController* c = layer ? layer->controller() : nullptr;
        Board* board = c ? c->getCurrentBoard() : nullptr;
        // touchAt reports a point off the board with a negative x. Returning false leaves that
        // touch unclaimed, so its moves and its end are not forwarded either.
        if (!board || board->touchAt(touch->getLocation()).x() < 0)
            return false;
        board->onTouchBegan(touch, nullptr);
        return true;
    };
    // Builds the move handler and the end handler from one body. The board is looked up again for
    // each event, because it may have changed or gone since the touch began.
    auto forward = [](bool end) {
        return [end](eng::Touch* touch, eng::Event*) {
            GamePlayLayer* layer = GamePlayLayer::_instance;
            LevelController* c = layer ? layer->controller() : nullptr;
            if (Board* board = c ? c->getCurrentBoard() : nullptr)
                end ? board->onTouchEnded(touch, nullptr) : board->onTouchMoved(touch, nullptr);
        };
    };
    listener->onTouchMoved = forward(false);
    listener->onTouchEnded = forward(true);
    // A cancelled touch is passed on as an ended one, so the board is not left with a touch that
    // never finishes.
    listener->onTouchCancelled = forward(true);
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, overlay);
}

// Collects the pieces this booster could take, picks one at random, makes it the hammer's target
// and draws the preview on it. It needs the interaction for this type to be set already.
void GamePlayLayer::displayUsePropRect(GamePropsType type) {
    LevelController* c = controller();
    Board* board = c ? c->getCurrentBoard() : nullptr;
    InteractionController* interaction = c ? c->getInteractionController() : nullptr;
    if (!board || !interaction)
        return;
    std::vector<BoxSprite*> candidates;
    for (int a = 0; a < Board::kSize; ++a) {
        for (int b = 0; b < Board::kSize; ++b) {
            CellInfo* cell = board->getCellInfo(a, b);
            BoxSprite* piece = cell ? board->getCandy(a, b, false) : nullptr;
            if (!piece || piece->getType() == kColourBomb)
                continue;
            if (isCandidate(*board, type, piece, cell->isMovable()))
                candidates.push_back(piece);
        }
    }
    // The cast gives null for an interaction that is not a HammerInteraction; the preview is then
    // drawn without a stored target.
    auto* hammer = dynamic_cast<HammerInteraction*>(interaction->getCurrentInteraction());
    // With no candidate there is nothing to preview, and the hammer has no target until the player picks one.
    if (candidates.empty()) {
        // A target kept from an earlier preview would let confirmUseProp fire at it. With null,
        // pressing use cancels instead.
        if (hammer)
            hammer->setTarget(nullptr);
        return;
    }
    // randomInt includes both ends, so with 5 candidates it draws from 0 to 4. The early return
    // above keeps the upper end from becoming -1.
    BoxSprite* target = candidates[std::size_t(eng::random::randomInt(0, int(candidates.size()) - 1))];
    // The stored target and the drawn piece are the same, so pressing use straight away hits what
    // the preview shows.
    if (hammer)
        hammer->setTarget(target);
    switch (type) {
    case GamePropsType_Hammer: board->drawSingleHammer(target); break;
    case GamePropsType_CrossHammer: board->drawCrossHammer(target); break;
    case GamePropsType_ColorHammer: board->drawOneColorHammer(target); break;
    case GamePropsType_Exchange: board->drawExchangeItem(target); break;
    default: break;
    }
}

// Closes the overlay but leaves popItemUse_ and boosterInUse raised, unlike cancelUseProp: the
// booster is still being carried out. clearBoosterPopUp lowers popItemUse_ later.
void GamePlayLayer::confirmUseProp() {
    LevelController* c = controller();
    InteractionController* interaction = c ? c->getInteractionController() : nullptr;
    if (!interaction)
        return;
    auto* hammer = dynamic_cast<HammerInteraction*>(interaction->getCurrentInteraction());
    // A hammer without a target has nothing to hit, so pressing use here counts as a cancel.
    if (hammer && !hammer->target()) {
        cancelUseProp();
        return;
    }
    // Must run before closeUsePropRect, which switches the interaction to None and would take away
    // the one being used.
    interaction->useProp();
    closeUsePropRect();
}

void GamePlayLayer::cancelUseProp() {
    // Makes a repeated cancel harmless, for example the back key pressed after the button.
    if (!popItemUse_)
        return;
    closeUsePropRect();
    popItemUse_ = false;
    if (LevelController* c = controller())
        c->boosterInUse = false;
}

// Undoes the visible side of onClickPropsBtn: shade, bar touches, booster type, interaction,
// preview and overlay. It leaves popItemUse_ and boosterInUse alone, because confirming and
// cancelling treat them differently.
void GamePlayLayer::closeUsePropRect() {
    if (auto* hud = dynamic_cast<zorm::UIFormGame*>(this->hud())) {
        hud->hide(kBoosterShade);
        hud->setBarTouch(true);
    }
    LevelController* c = controller();
    if (c) {
        c->boosterType = GamePropsType_None;
        if (InteractionController* interaction = c->getInteractionController())
            interaction->setInteraction(GamePropsType_None);
        if (Board* board = c->getCurrentBoard())
            board->closePropUseRect();
    }
    auto& ui = zq::UIManager::getInstance();
    if (ui.isPopUpFormExit(kItemUseForm))
        ui.removePopUpFormByName(kItemUseForm);
    // Sent even when the overlay was already gone, so forms that listen for a closing get their
    // refresh either way.
    ui.callUIRefreshFunctionsWithName(kClosePopUpRefresh, false);
}

void GamePlayLayer::clearBoosterPopUp() {
    popItemUse_ = false;
    if (auto* hud = dynamic_cast<zorm::UIFormGame*>(this->hud()))
        hud->setBoosterOpened(false);
}

void GamePlayLayer::statsEvent(int kind, int value) {
    // The kind arrives as a plain number and is cast unchecked, so callers must pass a valid
    // StatsEventType value.
    GameInfoStats::getInstance().statsEvent(GameInfoStats::StatsEventType(kind), value);
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(zorm::UIFormPropButtonGroup::kRefresh, true);
}

void GamePlayLayer::usePropInLevel(GamePropsType type, int free) {
    DcUtil::usePropInLevel(type, free != 0);
}

bool GamePlayLayer::isBoosterTutorial(GamePropsType type) const {
    return GuideManager::getInstance()->isTeachingItem(type);
}

bool GamePlayLayer::isTutorialRunning() const {
    return zq::TeachManager::getInstance().isTeachRunning();
}

eng::Node* GamePlayLayer::gameLayer() const {
    // The layer is itself the game layer; the cast is needed because this const method hands out a
    // node that can be changed.
    return const_cast<GamePlayLayer*>(this);
}

void GamePlayLayer::shakeScene(float duration, float interval) {
    // The shake moves the whole running scene, so the HUD shakes along with the board.
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene())
        zorm::shakeNode(scene, duration, interval);
}

void GamePlayLayer::changeBoosterButtonState(GamePropsType type, int state) {
    if (auto* form = dynamic_cast<zorm::UIFormGame*>(hud()))
        form->changeBtnState(type, static_cast<zorm::UIFormGame::PropBtnState>(state));
}

void GamePlayLayer::logEvent(const std::string& name) {
    DcUtil::onEvent(name);
}

int GamePlayLayer::changeMissionTypeFinish(int type, int sub, int value) {
    auto& finish = seam::missionSystem().changeMissionTypeFinish;
    // The mission callback may be unset; a step then counts as 0.
    return finish ? finish(type, sub, value) : 0;
}
