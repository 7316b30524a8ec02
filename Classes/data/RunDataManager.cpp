/*
 * Fills the manager's map of records: initDatas empties it, then each build makes one record, lets
 * it read its tables through init and stores it under its index. getRunData finds a record by that
 * index and checks its class, so the pairs of class and index listed here must match what callers
 * ask for.
 */
#include "Classes/data/RunDataManager.h"

#include "Classes/data/RDHalloweenAct.h"

namespace zorm {

template <class R>
void RunDataManager::build(Index index) {
    auto record = std::make_unique<R>();
    // Runs before the record enters the map, so getRunData cannot hand out a half-filled one.
    record->init();
    records_[index] = std::move(record);
}

bool RunDataManager::initDatas() {
    // Destroys the records of an earlier call, so pointers from getRunData do not outlive a
    // rebuild. Records that append in init rely on being made anew here.
    records_.clear();
    // General first; the rest in index order.
    build<RDGeneralData>(GENERAL);
    build<RDElementData>(ELEMENT);
    build<RDPropData>(PROP);
    build<RDComboData>(COMBO);
    build<RDEffectData>(EFFECT);
    build<RDEventMissionData>(EVENT_MISSION);
    build<RDEventExtraGiftData>(EVENT_EXTRA_GIFT);
    build<RDTeachData>(TEACH);
    build<RDItemData>(ITEM);
    build<RDStarAwardData>(STAR_AWARD);
    build<RDLoseVideoData>(LOSE_VIDEO);
    build<RDMapIconBtnData>(MAP_ICON_BTN);
    build<RDAchUpNotice>(ACH_UP_NOTICE);
    build<RDTurntable>(TURNTABLE);
    build<RDShowAdReward>(SHOW_AD_REWARD);
    build<RDDailyEventAwardData>(DAILY_EVENT_AWARD);
    build<RDHalloweenAct>(HALLOWEEN_ACT);
    build<RDTestShopData>(TEST_SHOP);
    build<RDRankData>(RANK);
    build<RDFirstVivtoryData>(FIRST_VICTORY);
    build<RDTurntableData>(TURNTABLE_DATA);
    build<RDTurntableConfigData>(TURNTABLE_CONFIG);
    build<RDBlindboxJackpotData>(BLINDBOX_JACKPOT);
    build<RDBlindboxConfigData>(BLINDBOX_CONFIG);
    build<RDTeamAIData>(TEAM_AI);
    build<RDTeamRewardData>(TEAM_REWARD);
    build<RDTeamTaskData>(TEAM_TASK);
    build<RDChapterAIData>(CHAPTER_AI);
    return true;
}

} // namespace zorm
