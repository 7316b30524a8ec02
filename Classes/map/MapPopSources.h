#pragma once
// What the map's pop-up queue asks of the features that live above the map: whether each feature's form is due,
// the marks a due form sets, and the way each feature's own form is opened and filled. The features install these
// at start-up. An empty question answers "not due"; an empty opener leaves the form to open by its name as laid out,
// and a form that cannot be created is skipped without holding the queue.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/ui/UIBase.h"

#include <functional>
#include <string>
#include <vector>

namespace zorm::map {

struct PopSources {
    using Question = std::function<bool()>;

    // The league is finished (unlocked up to it, members drawn, the round over).
    Question leagueFinished;
    // The dice event's reward form sent the player back to the map; answering clears the mark.
    Question takeDiceStandby;
    // The reel pack: collection or payment open, and its two counters and gift flag.
    Question reelPackCollectionOpen, reelPackPaymentOpen, reelPackCounterAhead, reelPackGift;
    // The weekly tower event and the dice event are open.
    Question towerOpen, diceOpen;
    // The dice event's level target count, for its collection form.
    std::function<int()> diceLevelTarget;
    // The daily missions were just unlocked; answering clears the mark.
    Question takeMissionIntro;
    // The battle pass tip due now, marked as shown; an empty name when none.
    std::function<std::string()> takePassTip;
    // The rich road is due: open and past its span, new, or with a counter ahead. firstTime: its once-only form
    // was never shown and this is a counted map entry.
    std::function<bool(bool firstTime)> richRoadDue;
    // The streak's announcement and first victory's form are due (each marks itself).
    Question streakAnnouncement, firstVictoryForm;
    // Road gifts: open, a new cycle built now, the cycle timed out, and the chest reached now (taken: -1 none).
    Question roadGiftOpen, roadGiftNewCycle, roadGiftCycleOver;
    std::function<int()> takeReachedRoadGift;
    // The sign-in is offered for the day's map entries and the unlocked level.
    std::function<bool(int entries, int unlocked)> signInOffered;
    // Team points: open, and rewards waiting.
    Question teamOpen, teamHasRewards;
    // The episode race's team form and progress form are due.
    Question raceTeamForm, raceProgressForm;
    // The level the race's flag flies at and the race's start level, for its end form.
    std::function<int()> raceUnlockLevel;
    // Rewarded videos completed today, from the behaviour statistics; -1 when they are not loaded.
    std::function<int()> todayRewardVideos;
    // The free video offer may show (the argument: counted for the map's tip).
    std::function<bool(bool forTip)> freeAdDisplay;
    // A campaign offer of the extra gift can be bought now.
    Question extraGiftBuyable;
    // The new-version gift's mail.
    std::function<void()> sendVersionGiftMail;

    // Openers of the feature forms the queue fills; each answers the form, null when it could not be created.
    std::function<zq::UIBase*(int kind)> openRoadGiftPresent, openRoadGiftClaim;
    std::function<void(zq::UIBase* form)> passTipOpened;
    // The league's settlement of a finished round: the next round is asked for and, once it started, the round's
    // rewards granted and shown; done learns whether it started and the player's rank and group of the old round.
    std::function<void(std::function<void(bool started, int rank, int group)> done)> collectLeague;
    // The rank tip, filled with the old round's rank and group.
    std::function<void(zq::UIBase* tip, int rank, int group)> initRankTip;
    // The icon flight form, sent from the icon of a kind.
    std::function<void(zq::UIBase* form, eng::Node* icon, int type)> initIconFly;
};

PopSources& popSources();

} // namespace zorm::map
