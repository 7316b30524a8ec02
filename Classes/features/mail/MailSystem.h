#pragma once
// The in-game mailbox. A few events leave their rewards here instead of granting them at once: the return gift
// (flag 0), the gift of a new game version (1) and redeem codes (3). The player takes one mail, whose rewards are
// granted and then shown in the reward pop-up, or all mails at once, which grants their totals without a pop-up.
//
// What each kind of mail looks like and holds comes from the mail table; a redeem-code mail carries the goods of its
// code instead. A mail holds at most three rewards: a longer list arrives as several mails. The player's mails are
// kept in the behaviour store's mailbox table, rewritten whole on every save, so a mail taken and its rewards reach
// the disk in the same tick.

#include "Classes/data/RewardInfo.h"
#include "Classes/zormCore/component/animation/AnimationID.h"
#include "Classes/zormCore/component/base/SingletonT.h"

#include <map>
#include <string>
#include <vector>

class MailSystem : public zq::SingletonT<MailSystem> {
    friend class zq::SingletonT<MailSystem>;

public:
    using MailFlag = int;
    static constexpr MailFlag kReturnGift = 0;
    static constexpr MailFlag kNewVersionGift = 1;
    static constexpr MailFlag kRedeemCode = 3;
    static constexpr int kMailTable = 18;
    static constexpr std::size_t kRewardsPerMail = 3;
    // The take-all totals cover item kinds 0 to 52.
    static constexpr int kKindSlots = 53;
    static constexpr const char* kRefreshMarks = "RefreshOptionUITip";

    struct MailConfig {
        zq::AnimationID icon{-1, -1};
        std::string text;
    };
    struct UserMail {
        MailFlag flag = 0;
        std::vector<RewardInfo> rewards;
        bool operator==(const UserMail&) const = default;
    };

    // Start-up: the mail table. The player's mails arrive from the behaviour store through `setUserMails`.
    void load();
    void readDataFromEditor();

    void sendMail(MailFlag flag);
    void sendMail(const UserMail& mail);
    void pickupMail(int index);
    void pickupAllMail();
    const MailConfig* getMailConfig(MailFlag flag) const;
    void save();

    const std::vector<UserMail>& userMails() const { return userMails_; }
    void setUserMails(std::vector<UserMail> mails) { userMails_ = std::move(mails); }
    bool hasMail() const { return !userMails_.empty(); }
    const std::vector<RewardInfo>* configuredRewards(MailFlag flag) const;
    // Empties the service (tests, and a new start of the services).
    void reset();

private:
    MailSystem() = default;

    std::map<MailFlag, std::vector<RewardInfo>> rewards_;
    std::map<MailFlag, MailConfig> configs_;
    std::vector<UserMail> userMails_;
};
