/*
 * Keeps the player's mails and turns the taken ones into reward claims. The mail table is read
 * into two maps by flag, one for looks and one for rewards, and must be loaded before a mail can
 * be sent by flag alone. Sending splits long reward lists and saves at once. Taking one mail or
 * all of them hands the claim the steps to remove the mails and to save, so the mailbox changes
 * through the claim.
 */
#include "Classes/features/mail/MailSystem.h"

#include "Classes/common/CommonTools.h"
#include "Classes/common/RewardClaim.h"
#include "Classes/data/RunDataColumns.h"
#include "Classes/data/RunDataRecords.h"
#include "Classes/net/stats/UserBehaviorAnalyze.h"
#include "Classes/zormCore/component/editorData/EditorDataManager.h"
#include "Classes/zormCore/component/ui/UIManager.h"

#include <array>

namespace {

// One row of the mail table: its flag, its icon (animation and action) and its text; the rewards are its links.
struct MailRow {
    int32_t flag = 0;
    std::vector<int> icon;
    std::string text;
    static constexpr auto kColumns =
        std::make_tuple(zorm::rundata::column(0, &MailRow::flag), zorm::rundata::column(1, &MailRow::icon),
                        zorm::rundata::column(2, &MailRow::text));
};

constexpr std::size_t kIconValues = 2;

} // namespace

void MailSystem::load() {
    readDataFromEditor();
}

// Clears memory only; nothing is saved here.
void MailSystem::reset() {
    rewards_.clear();
    configs_.clear();
    userMails_.clear();
}

void MailSystem::readDataFromEditor() {
    configs_.clear();
    rewards_.clear();
    const auto rows = zorm::rundata::readRows<MailRow>(kMailTable);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const MailRow& row = rows[r];
        MailConfig config;
        // An icon without exactly two values keeps the default of -1, -1.
        if (row.icon.size() == kIconValues)
            config.icon = zq::AnimationID(row.icon[0], row.icon[1]);
        config.text = row.text;
        // The first row of a flag counts.
        configs_.emplace(row.flag, std::move(config));
        // Redeem-code mails get no entry, so sending that flag alone does nothing; they have to be
        // sent as a UserMail with their own rewards. The row number `r` is what ties a mail to its
        // reward links.
        if (row.flag != kRedeemCode)
            rewards_.emplace(row.flag,
                             zorm::rundata::rewardLinks(kMailTable, static_cast<int>(r), zorm::table::kReward));
    }
}

const std::vector<RewardInfo>* MailSystem::configuredRewards(MailFlag flag) const {
    auto it = rewards_.find(flag);
    return it == rewards_.end() ? nullptr : &it->second;
}

void MailSystem::sendMail(MailFlag flag) {
    if (const std::vector<RewardInfo>* rewards = configuredRewards(flag))
        sendMail(UserMail{flag, *rewards});
}

void MailSystem::sendMail(const UserMail& mail) {
    // An empty list adds no mail and causes no save.
    if (mail.rewards.empty())
        return;
    // Seven rewards become three mails of 3, 3 and 1, all with the same flag.
    for (std::size_t first = 0; first < mail.rewards.size(); first += kRewardsPerMail) {
        const std::size_t end = std::min(first + kRewardsPerMail, mail.rewards.size());
        userMails_.push_back(UserMail{mail.flag,
                                      {mail.rewards.begin() + static_cast<std::ptrdiff_t>(first),
                                       mail.rewards.begin() + static_cast<std::ptrdiff_t>(end)}});
    }
    save();
}

void MailSystem::pickupMail(int index) {
    if (index < 0 || index >= static_cast<int>(userMails_.size()))
        return;
    // A copy is needed, because markClaimed erases the mail while its rewards are still used for
    // the claim and the pop-up.
    const UserMail mail = userMails_[static_cast<std::size_t>(index)];
    zorm::RewardClaim claim;
    // The mail is erased by position, so the list must not change between this call and the moment
    // the claim runs this step.
    claim.markClaimed = [this, index] { userMails_.erase(userMails_.begin() + index); };
    // The grant goes reward by reward through the reward itself, so one-hour copies (kinds 41-45) arrive as copies.
    claim.rewards = mail.rewards;
    claim.save = [this] { save(); };
    claim.present = [rewards = mail.rewards]() -> zq::UIBase* {
        auto& tools = zorm::CommonTools::getInstance();
        zq::UIBase* form = zq::UIManager::getInstance().popUpFormByName(zorm::RewardPopup::kFormName, false);
        if (!form)
            return nullptr;
        // Busy is set only once the pop-up exists, since its exit is what clears it again. Set
        // earlier, a pop-up that failed to open would leave it on.
        tools.setBusy(true);
        form->onExitDelegate += [](zq::UIBase*) { zorm::CommonTools::getInstance().setBusy(false); };
        if (auto* popup = dynamic_cast<zorm::RewardPopup*>(form))
            popup->initWithRewardData(rewards, false, false, false, zorm::FromUIName_None);
        return form;
    };
    zorm::claimReward(std::move(claim));
}

// Adds up the rewards of all mails by kind, apart for plain and limited ones. Two mails with 5 and
// 3 plain items of one kind give a single reward of 8.
void MailSystem::pickupAllMail() {
    std::array<int, kKindSlots> plain{}, limited{};
    for (const UserMail& mail : userMails_) {
        for (const RewardInfo& reward : mail.rewards) {
            const int kind = static_cast<int>(reward.item);
            // Kinds the totals cannot hold are left out rather than written past the tables.
            if (kind < 0 || kind >= kKindSlots)
                continue;
            (reward.limited ? limited : plain)[static_cast<std::size_t>(kind)] += reward.num;
        }
    }
    // Plain totals in kind order, then the limited ones.
    zorm::RewardClaim claim;
    // Comparing the table's address tells which totals are being read, and so whether the reward
    // is limited.
    for (const auto* totals : {&plain, &limited}) {
        for (int kind = 0; kind < kKindSlots; ++kind) {
            // Kinds with a total of zero add no reward.
            if (int total = (*totals)[static_cast<std::size_t>(kind)])
                claim.rewards.emplace_back(static_cast<ItemType>(kind), total, totals == &limited);
        }
    }
    claim.markClaimed = [this] { userMails_.clear(); };
    claim.save = [this] { save(); };
    claim.show = false;
    zorm::claimReward(std::move(claim));
}

const MailSystem::MailConfig* MailSystem::getMailConfig(MailFlag flag) const {
    auto it = configs_.find(flag);
    return it == configs_.end() ? nullptr : &it->second;
}

void MailSystem::save() {
    zorm::UserBehaviorAnalyze::getInstance().save(zorm::SaveType::MailBox);
}
