/*
 * Runs the blind box scene: builds the hats, hands a pick to the game object and plays the outcome
 * as a chain of animations. A round goes from startShow() through a tap in onTouchBlindboxButton()
 * to showBlindboxItem(), which after a fixed wait branches to afterWin() or afterLoss(). Both
 * clear the hats with exitHats(), and a win or a paid keep leads back to startShow(). Callbacks
 * and timers join the steps, so touch stays off from the tap until the next round's hats stand
 * ready. The game settles a pick before it is shown; the form only draws it.
 */
#include "Classes/features/blindbox/UIFormBlindbox.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/ItemNode.h"
#include "Classes/common/PopUpChain.h"
#include "Classes/data/GameData.h"
#include "Classes/data/RunDataManager.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/features/blindbox/BlindboxAwardBlock.h"
#include "Classes/features/blindbox/UIFormBlindboxSides.h"
#include "Classes/net/Analytics.h"
#include "Classes/play/PlayScenes.h"
#include "Classes/zormCore/component/animation/Spine.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/sound/SoundManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"

#include <fmt/format.h>
#include <memory>

namespace zorm {

namespace {

// The name ties the timer to its two unschedule calls, so a round that starts or a tap can stop
// the idle shaking.
constexpr auto kShakeTimer = "updateHatShake";

void play(const char* sound) {
    zq::SoundManager::getInstance().playSound(sound, false, 1.0f, nullptr);
}

// The hats count as a ring, so the ends of the row touch: for 4 and 0, (4 + 1) % 5 is 0 and the
// answer is true. A hat is not its own neighbour.
bool ringNeighbours(int a, int b) {
    return (a + 1) % BlindboxGame::kHats == b || (b + 1) % BlindboxGame::kHats == a;
}

} // namespace

// Without the table the list is empty. Rows that are missing or hold no reward are skipped, so an
// index in the result need not equal the row number in the table.
std::vector<Jackpot> UIFormBlindbox::prizeTable() {
    std::vector<Jackpot> out;
    auto* table = RunDataManager::getInstance().getRunData<RDBlindboxJackpotData>(RunDataManager::BLINDBOX_JACKPOT);
    auto& editor = zq::EditorDataManager::getInstance();
    if (!table)
        return out;
    for (int r = 0; r < table->getSize(); ++r) {
        const WeightedReward* row = table->get(r);
        if (!row || row->rewards.empty())
            continue;
        Jackpot prize;
        // The last link counts; its second value is the prize's worth in coins, not a time limit.
        prize.reward = row->rewards.back();
        // Worked out again from the item kind, because the link's second value serves as the worth
        // here: only the kinds from ItemType_TimeProp1 to ItemType_TimeProp6 are time limited.
        prize.reward.limited = prize.reward.item >= ItemType_TimeProp1 && prize.reward.item <= ItemType_TimeProp6;
        prize.value0 = row->weight;
        // The worth is read from the same last link as the reward: with three links that is index
        // 2. A row without links is worth 0 and adds nothing to the keep price.
        const int links = editor.getLinkDataCount(table::kBlindboxJackpot, r);
        prize.worth = links > 0 ? editor.getLinkDataValue2(table::kBlindboxJackpot, r, links - 1) : 0;
        out.push_back(prize);
    }
    return out;
}

// If the config is not loaded the defaults of the struct stay: all chances 0 and five hats.
BlindboxChances UIFormBlindbox::chances() {
    BlindboxChances c;
    if (auto* data = RunDataManager::getInstance().getRunData<RDBlindboxConfigData>(RunDataManager::BLINDBOX_CONFIG)) {
        const BlindboxConfig& row = data->config();
        c = {row.decimal0, row.decimal1, row.decimal2, row.decimal3, row.decimal4, row.value5};
    }
    return c;
}

UIFormBlindbox::~UIFormBlindbox() = default;

// Maps a hat index from 0 to 4 to its element: hat 2 is "or15". The result can be null, and the
// callers check for it.
zq::UIBase* UIFormBlindbox::hat(int i) {
    return element(fmt::format("or{}", i + kFirstHat));
}

bool UIFormBlindbox::init() {
    if (!UICustomBase::init())
        return false;
    // The game must exist before a button can be tapped, since the tap handler uses it unchecked.
    game_ = std::make_unique<BlindboxGame>(prizeTable(), chances(), BlindboxGame::clockSeed());
    onTap(kExit, [] { toMap(); });
    for (int i = 0; i < BlindboxGame::kHats; ++i) {
        zq::UIBase* button = hat(i);
        zq::Spine* spine = zq::Spine::create(kSkeleton);
        // Pushed even when null, so that the list has an entry for each hat and an index means the
        // same hat here, in the game and in the layout. The other methods index it without a range
        // check and test the entry for null.
        hats_.push_back(spine);
        if (!button || !spine)
            continue;
        button->setTouchEndCallback([this, i](zq::UIBase*) { onTouchBlindboxButton(i); });
        // A child stands relative to its button's centre: the hat's brim sits on the button's foot.
        spine->setPosition(0, -button->getContentSize().height / 2);
        spine->setScale(kHatScale);
        button->addChild(spine);
    }
    if (zq::UIBase* holder = element(kBlockHolder)) {
        block_ = BlindboxAwardBlock::create();
        holder->addChild(block_);
    }
    hide(kCollect);
    onTap(kCollect, [this] { collect(); });
    auto& data = GameData::getInstance();
    // True means that the mark is already set, so the help has been shown before and the round can
    // start at once.
    if (data.isFirstPopForm(kHelpFlag)) {
        startShow();
    } else {
        hide(kHint);
        hide(kExit);
        // On the first visit the round waits for the help form to close. Hint and exit are hidden
        // meanwhile and come back in the callback, which checks the weak reference first because
        // this form may be gone by then.
        data.setFirstPopForm(kHelpFlag, true);
        popUpThen(kHelp, false, [alive = eng::Weak<eng::Node>(this), this] {
            if (!alive.get())
                return;
            startShow();
            show(kHint);
            show(kExit);
        });
    }
    return true;
}

// Begins a round: hides the hats, plays the opening animation on a spine of its own and swaps it
// for the standing hats when it completes. Touch is off until then, so no pick can arrive during
// the opening.
void UIFormBlindbox::startShow() {
    setEnableUserTouch(false);
    unschedule(kShakeTimer);
    for (int i = 0; i < BlindboxGame::kHats; ++i)
        if (zq::UIBase* button = hat(i))
            button->setVisible(false);
    zq::UIBase* holder = element(kOpening);
    zq::Spine* opening = holder ? zq::Spine::create(kSkeleton) : nullptr;
    if (zq::UIBase* hint = element(kHint))
        hint->runEnterAction();
    // Held as a function because it has two callers: the opening's complete listener, and
    // startShow() itself when no opening could be made. Without the second, touch would stay off
    // for good.
    auto ready = [this, opening] {
        setEnableUserTouch(true);
        for (int i = 0; i < BlindboxGame::kHats; ++i) {
            if (zq::UIBase* button = hat(i))
                button->setVisible(true);
            if (zq::Spine* spine = hats_[static_cast<std::size_t>(i)])
                spine->setAnimation(0, "hat_stand", true);
        }
        if (opening)
            opening->removeFromParent();
        // Every three seconds one random hat shakes once; the queued loop then returns it to its
        // resting pose. The same hat may come up twice running.
        schedule(
            [this](float) {
                zq::Spine* spine = hats_[static_cast<std::size_t>(eng::random::lrand48() % BlindboxGame::kHats)];
                if (!spine)
                    return;
                spine->setAnimation(0, "hat_stand2", false);
                spine->addAnimation(0, "hat_stand", true);
            },
            kShakeEvery, kShakeTimer);
    };
    if (!opening) {
        ready();
        return;
    }
    opening->setScale(kHatScale);
    holder->addChild(opening);
    opening->setEventNameListener([](const std::string& name) {
        if (name == "sound")
            play("sounds/ui_open.mp3");
    });
    opening->setCompleteListener([ready](const zq::Spine::TrackEntryPtr&) { ready(); });
    opening->setAnimation(0, "hat_show", false);
}

// The touch flag turns away a second tap while a round is being shown, and collecting_ one that
// comes after the player has cashed in.
void UIFormBlindbox::onTouchBlindboxButton(int picked) {
    if (!getEnableUserTouch() || collecting_)
        return;
    play("sounds/hat_open.mp3");
    unschedule(kShakeTimer);
    if (zq::UIBase* exit = element(kExit)) {
        exit->setVisible(false);
        exit->setEnableUserTouch(false);
    }
    setEnableUserTouch(false);
    hide(kCollect);
    // Has to be asked before pick() is called, while the count still tells the first pick from
    // later ones. Only that first pick uses up the day's game, not entering the scene.
    if (game_->picks() == 0)
        GameData::getInstance().setBlindboxStartTime(static_cast<int>(eng::clock::nowSeconds()));
    // The result is fixed here, before any animation; what follows only shows it.
    const BlindboxGame::Pick pick = game_->pick(picked, BlindboxGame::clockSeed());
    if (zq::UIBase* hint = element(kHint))
        hint->runOutAction();
    showBlindboxItem(pick, picked, !pick.win);
}

// Reveals the picked hat first and the others after it, then waits and passes the pick to
// afterWin() or afterLoss().
void UIFormBlindbox::showBlindboxItem(const BlindboxGame::Pick& pick, int picked, bool loss) {
    for (int i = 0; i < BlindboxGame::kHats && i < static_cast<int>(pick.under.size()); ++i) {
        zq::Spine* spine = hats_[static_cast<std::size_t>(i)];
        if (!spine)
            continue;
        // The reveal spreads outwards: with hat 0 picked, hats 1 and 4 follow after 0.2 seconds,
        // hats 2 and 3 after 0.4.
        const float delay = i == picked ? 0.0f : ringNeighbours(i, picked) ? kNeighbourDelay : kOtherDelay;
        // On the first pick catHat is -1, which matches no index, so all hats show prizes.
        const bool cat = i == pick.catHat;
        // A copy, because the delayed action runs after this call has returned and the caller's
        // pick is gone.
        const Jackpot prize = pick.under[static_cast<std::size_t>(i)];
        spine->runAction(eng::Sequence::create({eng::DelayTime::create(delay), eng::CallFunc::create([=] {
                                                    if (!cat)
                                                        if (eng::Node* slot = spine->getSlotNode(kItemSlot)) {
                                                            // Empties the slot first so that an icon from before
                                                            // cannot show behind the new one.
                                                            slot->removeAllChildren();
                                                            if (ItemNode* icon = BlindboxAwardBlock::makeIcon(prize))
                                                                slot->addChild(icon);
                                                        }
                                                    spine->setAnimation(0, cat ? "cat_show" : "item_show", false);
                                                    spine->addAnimation(0, cat ? "cat_stand" : "item_stand", true);
                                                    if (loss && i == picked)
                                                        play("sounds/cat_laugh.mp3");
                                                })}));
    }
    eng::Weak<eng::Node> alive(this);
    // The wait of 1.4 seconds outlasts the longest reveal delay of 0.4 and leaves a second for the
    // last hats to open. The pick is captured by value for the same reason as the prize above.
    scheduleOnce(
        [this, alive, pick, picked](float) {
            if (!alive.get())
                return;
            if (pick.win)
                afterWin(pick, picked);
            else
                afterLoss(pick);
        },
        kRevealWait, "blindboxReveal");
}

// Flies the won prize from its hat into the row of winnings, then clears the hats and starts the
// next round. The slot's own icon is hidden during the flight so that the prize is not seen twice.
void UIFormBlindbox::afterWin(const BlindboxGame::Pick& pick, int picked) {
    if (zq::Spine* spine = hats_[static_cast<std::size_t>(picked)])
        if (eng::Node* slot = spine->getSlotNode(kItemSlot))
            slot->setVisible(false);
    const Jackpot& prize = pick.under[static_cast<std::size_t>(picked)];
    zq::UIBase* from = element(fmt::format("or{}", picked + kFirstAnchor));
    zq::UIBase* via = element(kFlightStop);
    ItemNode* icon = BlindboxAwardBlock::makeIcon(prize);
    // If a part needed for the flight is missing, the flight is skipped and the round still moves
    // on; otherwise the scene would stand still with touch off.
    if (!block_ || !icon || !from || !via) {
        exitHats(pick.catHat, [this] {
            show(kCollect);
            startShow();
        });
        return;
    }
    // Both anchors live elsewhere in the layout, so their world positions are turned into the
    // block's own coordinates.
    const eng::Vec2 start = block_->convertToNodeSpace(from->getWorldPosition());
    const eng::Vec2 stop = block_->convertToNodeSpace(via->getWorldPosition());
    block_->addWithFly(icon, start, stop, prize.reward.num, [this, cat = pick.catHat, picked] {
        // The slot is used again for later picks, so it has to become visible before the hats
        // leave.
        if (zq::Spine* spine = hats_[static_cast<std::size_t>(picked)])
            if (eng::Node* slot = spine->getSlotNode(kItemSlot))
                slot->setVisible(true);
        exitHats(cat, [this] {
            show(kCollect);
            startShow();
        });
    });
}

// The row of winnings is hidden while the fail form shows its own copy; onKept() brings it back.
// If that form cannot open there is no way to keep, and the game ends on the map.
void UIFormBlindbox::afterLoss(const BlindboxGame::Pick& pick) {
    if (block_)
        block_->setVisible(false);
    exitHats(pick.catHat, [this] {
        auto* fail = zq::UIManager::getInstance().popUpFormByNameTo<UIFormBlindboxFail>(kFail, false);
        if (!fail) {
            toMap();
            return;
        }
        eng::Weak<eng::Node> alive(this);
        fail->setAwardVec(game_->winnings(), game_->keptOnce(), [this, alive] {
            if (alive.get())
                onKept();
        });
    });
}

// Runs only after the player has paid. keep() comes first, so the event carries the keep count as
// it stands after this keep.
void UIFormBlindbox::onKept() {
    game_->keep();
    trackEventToJava("blind_box", fmt::format("action,keep_{}", game_->keeps()));
    if (block_)
        block_->setVisible(true);
    show(kCollect);
    startShow();
}

// Plays the leaving animation on all hats and calls done once, when the last has finished. The
// count and the callback are shared pointers because the listeners outlive this call.
void UIFormBlindbox::exitHats(int catHat, std::function<void()> done) {
    auto left = std::make_shared<int>(0);
    auto finish = std::make_shared<std::function<void()>>(std::move(done));
    for (int i = 0; i < BlindboxGame::kHats; ++i) {
        zq::Spine* spine = hats_[static_cast<std::size_t>(i)];
        if (!spine)
            continue;
        ++*left;
        spine->setCompleteListener({});
        spine->setAnimation(0, i == catHat ? "cat_exit" : "item_exit", false);
        spine->setCompleteListener([spine, left, finish](const zq::Spine::TrackEntryPtr&) {
            spine->setCompleteListener({});
            if (eng::Node* slot = spine->getSlotNode(kItemSlot))
                slot->removeAllChildren();
            // With five hats the count starts at 5, and the fifth completion brings it to 0,
            // whichever hat that is.
            if (--*left == 0 && *finish)
                (*finish)();
        });
    }
    // Reached with 0 when there was no hat to animate; done must still run or the round would
    // never go on.
    if (*left == 0 && *finish)
        (*finish)();
}

void UIFormBlindbox::collect() {
    if (collecting_ || game_->winnings().empty())
        return;
    // Set before the award is shown so that a second tap cannot grant the winnings again. Nothing
    // here clears it, as the form leaves for the map afterwards.
    collecting_ = true;
    hide(kCollect);
    setEnableUserTouch(false);
    CommonTools::getInstance().showAward(
        game_->winningsAsRewards(), false, false, false, FromUIName_None, [] { toMap(); }, false, true);
}

void UIFormBlindbox::toMap() {
    play::enterToNextScene([] { play::setGameState(play::State::Map); }, play::NextScene::Map);
}

} // namespace zorm
