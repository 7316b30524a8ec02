#pragma once
// What the statistics ask of services that live in later folders. The application fills the slots when it wires the
// services; an empty slot does the neutral thing named. `resetStatsHooks` empties them all (tests).

#include "Classes/data/RewardInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace stats {

// One mail of the mail feature as the behaviour storage keeps it.
struct StoredMail {
    int flag = 0;
    std::vector<RewardInfo> rewards;
};

struct Hooks {
    // Team points for a booster used in a level (kinds 0 to 5). Empty: nothing.
    std::function<void(int kind)> addScoreUseProp;
    // The JSON text of the current level's play record. Empty: "{}".
    std::function<std::string()> playRecordJson;
    // The mail feature's list: read to save it, replaced at load. Empty: the stored box is left as it is, and
    // loaded mails are dropped.
    std::function<std::vector<StoredMail>()> mails;
    std::function<void(std::vector<StoredMail>)> setMails;
    // The payment service's recorded total payment. Empty: 0.
    std::function<double()> totalPayment;
};
Hooks& hooks();
void resetStatsHooks();

} // namespace stats
