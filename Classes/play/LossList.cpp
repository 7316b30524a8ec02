#include "Classes/play/LossList.h"

#include "Classes/board/LevelManager.h"
#include "Classes/common/CommonTools.h"
#include "Classes/data/GameData.h"
#include "Classes/data/UserProperties.h"
#include "Classes/data/seam/EventManager.h"
#include "Classes/zormCore/component/animation/AniPlayer.h"
#include "Classes/zormCore/component/tools/Tools.h"
#include "Classes/zormCore/component/ui/UIBase.h"
#include "engine/action/Actions.h"

#include <algorithm>

namespace loss {

namespace {

using Type = LevelManager::Type;

// The coin landmark of a first attempt at the newest level that is still under way.
constexpr int kLandmarkRunning = 2, kLandmarkNone = 0;
constexpr float kGrow = 0.3f;

Type battleType() {
    return static_cast<Type>(LevelManager::_nowBattleType);
}

template <class R, class F>
R ask(const F& slot, R otherwise) {
    return slot ? slot() : otherwise;
}

} // namespace

LossServices& services() {
    static LossServices slots;
    return slots;
}

bool isMain() {
    return battleType() == Type::Main;
}
bool isEvent() {
    return battleType() == Type::WeekEvent;
}
bool isDaily() {
    return battleType() == Type::Daily;
}

int currentLevel() {
    // The level being played: the selected one, which need not be the newest reached.
    return LevelManager::getInstance().selectedLevel();
}

bool isNewest() {
    return currentLevel() == LevelManager::getInstance().getUnlockLevelId();
}

void clearLandmark() {
    auto& data = GameData::getInstance();
    if (data.getUserGoldLandmark(currentLevel()) == kLandmarkRunning)
        data.setUserGoldLandmark(currentLevel(), kLandmarkNone);
}

int levelCode() {
    if (isEvent())
        return ask<int>(services().eventLevelCode, currentLevel());
    if (isDaily())
        return ask<int>(services().dailyLevelCode, currentLevel());
    return currentLevel();
}

bool freeStart() {
    auto& data = GameData::getInstance();
    return data.isBoundlessPower() && !data.energySpent;
}

Entries entries(Form form) {
    const LossServices& s = services();
    auto& data = GameData::getInstance();
    Entries e;
    const bool landmarkRunning = isNewest() && data.getUserGoldLandmark(currentLevel()) == kLandmarkRunning;
    // The revive offer and the quit warning never list the landmark in the daily challenge; the retry warning is
    // never shown there.
    e.landmark = landmarkRunning && !isEvent() && (form == Form::RetryWarning || !isDaily());
    if (e.landmark) {
        // Without a remote start level the league is open from the first level.
        const int leagueFrom = std::max(1, UserProperties::getInstance().roundRobinLevel);
        e.league = LevelManager::getInstance().getUnlockLevelId() >= leagueFrom;
    }
    const int streak = ask<bool>(s.streakOpen, false) ? ask<int>(s.streakCount, 0) : 0;
    bool streakListed = false;
    switch (form) {
    case Form::Revive: streakListed = !isEvent() && !isDaily(); break;
    case Form::RetryWarning: streakListed = !isEvent(); break;
    case Form::QuitWarning: streakListed = isMain(); break;
    }
    e.streak = streakListed && streak >= 1 ? streak : 0;
    if (form == Form::Revive) {
        e.lastLife = isMain() && !data.isBoundlessPower() && data.getTowerPower() <= 0;
        auto& events = seam::eventManager();
        e.eventEnergy = isEvent() && (events.getEventEnergy ? events.getEventEnergy() : 0) < 1;
    }
    if (form != Form::Revive || !isDaily())
        e.eventTargets = std::max(0, ask<int>(s.activityTargets, 0));
    return e;
}

int streakStepsAhead(int streak) {
    if (streak >= 3)
        return 2;
    return streak == 2 ? 1 : 0;
}

void stepAnimation(zq::UIBase* row, int ahead) {
    zq::AniPlayer* player = row ? zorm::CommonTools::getAnimation(row) : nullptr;
    if (!player || !player->getPlayer() || ahead <= 0)
        return;
    player->getPlayer()->setActionID(player->getPlayer()->getActionID() + ahead, true);
}

void adopt(zq::UIBase* holder, zq::UIBase* child) {
    if (!holder || !child)
        return;
    holder->addChild(child);
    listLater(holder, child);
}

void listLater(zq::UIBase* holder, zq::UIBase* child) {
    // Listed at once, the form's first layout pass would move it to where its own layout put it; a tick later
    // that pass is over and the element keeps its place.
    eng::Weak<eng::Node> watchHolder(holder), watchChild(child);
    zq::Tools::pushFunctionToPlimoThread([watchHolder, watchChild] {
        auto* h = dynamic_cast<zq::UIBase*>(watchHolder.get());
        auto* c = dynamic_cast<zq::UIBase*>(watchChild.get());
        if (h && c)
            h->addToChildrenList(c);
    });
}

void centreRow(zq::UIBase* holder, const std::vector<zq::UIBase*>& items, float margin, bool grow) {
    if (!holder || items.empty())
        return;
    const eng::Size box = holder->getContentSize();
    float total = margin * float(items.size() - 1);
    for (zq::UIBase* item : items)
        total += item->getContentSize().width;
    float x = (box.width - total) / 2;
    for (zq::UIBase* item : items) {
        const eng::Size size = item->getContentSize();
        adopt(holder, item);
        // An element's origin is its centre, and so is its holder's.
        item->setPosition(x + size.width / 2 - box.width / 2, 0);
        x += size.width + margin;
        if (grow) {
            item->setScale(0);
            item->runAction(eng::ScaleTo::create(kGrow, 1.0f));
        }
    }
}

void flashHint(zq::UIBase* hint, float in, float hold, float out) {
    if (!hint)
        return;
    hint->stopAllActions();
    hint->setVisible(true);
    hint->setOpacity(0);
    hint->runAction(eng::Sequence::create(
        {eng::FadeIn::create(in), eng::DelayTime::create(hold), eng::FadeOut::create(out), eng::Hide::create()}));
}

} // namespace loss
