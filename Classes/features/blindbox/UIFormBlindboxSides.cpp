/*
 * Holds the forms that lead into the blind box game, explain it or follow a loss in it, plus the
 * function that enters its scene. The fail form counts its price in setAwardVec(), takes the coins
 * in keep() and decides where to go only when it exits: back into the game through the stored
 * callback, or to the map. The refresh form sells another game and follows the clock through a
 * named UI refresh. Both paid paths check the gold first and open the shop when it falls short.
 */
#include "Classes/features/blindbox/UIFormBlindboxSides.h"

#include "Classes/data/ActConfig.h"
#include "Classes/data/GameData.h"
#include "Classes/data/TimeSystem.h"
#include "Classes/features/blindbox/BlindboxAwardBlock.h"
#include "Classes/features/blindbox/UIFormBlindbox.h"
#include "Classes/net/Analytics.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/shop/PaymentLogic.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "Classes/zormCore/component/ui/widget/UIAniBox.h"
#include "engine/core/Clock.h"

namespace zorm {

namespace {

constexpr const char* kTimerRefresh = "UpdateTimerUI";

std::string hoursAndDays(int seconds) {
    return TimeSystem::formatTime(seconds, true, false, false, false, true);
}

} // namespace

void enterBlindbox() {
    play::enterToNextScene([] { play::setGameState(play::State::BlindBox); }, play::NextScene::None);
}

// ---------------------------------------------------------------- "mh_devil"

bool UIFormBlindboxFail::init() {
    if (!UICustomBase::init())
        return false;
    setText(kCoins, GameData::getInstance().getGold());
    // The shop can open on top of this form, so the shown gold is read again at each coin refresh.
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(
        "updateCoinUI", this, [this] { setText(kCoins, GameData::getInstance().getGold()); });
    onTap(kGiveUp, [this] { giveUp(); });
    onTap(kKeep, [this] { keep(); });
    // The single place where the outcome takes effect. gaveUp_ starts true and paid_ false, so a
    // form closed in any way other than a paid keep() goes to the map. Only keep() flips both
    // flags.
    onExitDelegate += [this](zq::UIBase*) {
        if (gaveUp_ || !paid_) {
            UIFormBlindbox::toMap();
            return;
        }
        if (auto fn = std::move(onKeep_))
            fn();
    };
    return true;
}

// Must run before the player can tap keep, because price_ is 0 until then. It adds a new block at
// each call, so it is meant for one call per form.
void UIFormBlindboxFail::setAwardVec(const std::vector<Jackpot>& winnings, bool keptOnce,
                                     std::function<void()> onKeep) {
    int sum = 0;
    for (const Jackpot& held : winnings)
        sum += held.worth;
    // Whole coins, rounded down: winnings worth 30 and 45 give 75, so the first keep costs 37 and
    // later ones 18.
    price_ = keptOnce ? sum / 4 : sum / 2;
    setText(kPrice, price_);
    setText(kWorth, sum);
    onKeep_ = std::move(onKeep);
    if (zq::UIBase* holder = element(kBlockHolder)) {
        auto* block = BlindboxAwardBlock::create();
        block->add(winnings);
        holder->addChild(block);
    }
}

// Moves the cat's animation two action numbers back, but not below 0: 5 becomes 3, 1 becomes 0. If
// a part of the chain is missing the cat stays as it is.
void UIFormBlindboxFail::catOut() {
    if (auto* cat = dynamic_cast<zq::UIAniBox*>(element(kCat)))
        if (zq::AniPlayer* player = cat->getAniPlayer())
            if (zq::BaseAniPlayer* inner = player->getPlayer())
                inner->setActionID(std::max(0, inner->getActionID() - 2));
}

void UIFormBlindboxFail::giveUp() {
    // During the wait after a payment the form is still open; paid_ keeps a late tap from turning
    // a paid keep into giving up.
    if (isClosing() || paid_)
        return;
    gaveUp_ = true;
    zq::SoundManager::getInstance().playSound("sounds/ui_fail_appear.mp3", false, 1.0f, nullptr);
    setEnableUserTouch(false);
    catOut();
    close();
}

// Takes the price once and closes after a second. With too few coins no flag changes, so the
// player can buy coins in the shop and tap again; gold equal to the price is enough.
void UIFormBlindboxFail::keep() {
    if (isClosing() || paid_)
        return;
    auto& data = GameData::getInstance();
    if (data.getGold() < price_) {
        zq::UIManager::getInstance().popUpFormByName("shop", false);
        return;
    }
    setEnableUserTouch(false);
    data.setGold(data.getGold() - price_, true, true);
    // From here on the exit handler resumes the game, and both buttons ignore further taps.
    paid_ = true;
    gaveUp_ = false;
    scheduleOnce(
        [this](float) {
            catOut();
            close();
        },
        kKeepWait, "blindboxKeep");
}

// ---------------------------------------------------------------- "mh_refresh"

bool UIFormBlindboxRefresh::init() {
    if (!UICustomBase::init())
        return false;
    refresh();
    zq::UIManager::getInstance().registerUIRefreshFunctionWithName(kTimerRefresh, this, [this] { refresh(); });
    if (zq::UIBase* later = element(kLater))
        later->setTouchEndCallback([this](zq::UIBase*) { setEnableUserTouch(false); });
    onTap(kPlay, [this] { play(); });
    return true;
}

// Called once from init() and then by the named refresh, so the text and the check for closing
// stay current.
void UIFormBlindboxRefresh::refresh() {
    const int start = GameData::getInstance().getBlindboxStartTime();
    const int now = static_cast<int>(eng::clock::nowSeconds());
    // With a start of 1000 and a clock of 44200, 43200 seconds are left, which is twelve hours.
    // Past the day the text stays at 0 instead of going negative.
    setText(kTimeLeft, hoursAndDays(std::max(0, start + kBlindboxDaySeconds - now)));
    // At exactly 86400 seconds the form still stands with 0 left; one second more closes it. A
    // start time of 0 also counts as long past.
    if (ActConfig::getInstance().getActSurplusTime(kBlindboxTag) < 1 || now - start > kBlindboxDaySeconds)
        zq::Tools::pushFunctionToPlimoThread([alive = eng::Weak<eng::Node>(this), this] {
            if (alive.get())
                close();
        });
}

// Touch goes off before the coins are taken, so a double tap cannot pay twice.
void UIFormBlindboxRefresh::play() {
    auto& data = GameData::getInstance();
    if (data.getGold() < kPrice) {
        zq::UIManager::getInstance().popUpFormByName("shop", false);
        return;
    }
    setEnableUserTouch(false);
    trackEventToJava("blind_box", "action,start_coin");
    // A paid game counts as not yet started, so leaving it before its first pick keeps it for later.
    data.setBlindboxStartTime(0);
    data.setGold(data.getGold() - kPrice, true, true);
    enterBlindbox();
}

// ---------------------------------------------------------------- "m_help", "manghe_op"

bool UIFormBlindboxHelp::init() {
    if (!UICustomBase::init())
        return false;
    onTap("bt1", [this] {
        setEnableUserTouch(false);
        close();
    });
    return true;
}

bool UIFormBlindboxOp::init() {
    if (!UICustomBase::init())
        return false;
    countdown(
        "tb4", [] { return ActConfig::getInstance().getActSurplusTime(kBlindboxTag); },
        [](int64_t s) { return hoursAndDays(static_cast<int>(s)); }, [this] { close(); });
    if (zq::UIBase* later = element("bt1"))
        later->setTouchEndCallback([this](zq::UIBase*) { setEnableUserTouch(false); });
    // Entering from here costs nothing and leaves the stored start time alone, unlike the paid way
    // in.
    onTap("bt2", [] { enterBlindbox(); });
    return true;
}

} // namespace zorm
