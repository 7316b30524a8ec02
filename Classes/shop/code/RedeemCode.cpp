/*
 * Sends a gift code to the server and turns the reply into a mail that carries the goods. submit
 * passes the body to praseCDCodeInfo, which has readReply check and unpack it, sends the mail and
 * then tells the interface. The goods travel only inside the mail; the caller learns just the
 * outcome, which popTip can show.
 */
#include "Classes/shop/code/RedeemCode.h"

#include "Classes/features/mail/MailSystem.h"
#include "Classes/net/Network.h"
#include "Classes/zormCore/component/ui/UIManager.h"
#include "engine/io/HttpRequest.h"

#include <rapidjson/document.h>

#include <cstdlib>

namespace zorm::redeem {

namespace {

// Kinds that a code's reply may name but that are no goods.
constexpr int kNoGoods[] = {7, 10};
constexpr long kHttpOk = 200;

// Reads the digits at the start, so "12x" gives 12; text without leading digits, or a value that
// is no string, gives 0.
int leadingInt(const rapidjson::Value& value) {
    return value.IsString() ? static_cast<int>(std::strtol(value.GetString(), nullptr, 10)) : 0;
}

} // namespace

// An empty optional means the reply was refused or malformed, while an empty list means it was
// well formed but named no usable goods. praseCDCodeInfo treats both as failure.
std::optional<std::vector<RewardInfo>> readReply(const std::string& body) {
    rapidjson::Document doc;
    doc.Parse(body.c_str(), body.size());
    if (doc.HasParseError() || !doc.IsObject())
        return std::nullopt;
    // A reply without a status is accepted; one that has it must carry the integer
    // kStatusRedeemed.
    if (auto status = doc.FindMember("status");
        status != doc.MemberEnd() && !(status->value.IsInt() && status->value.GetInt() == kStatusRedeemed))
        return std::nullopt;
    auto data = doc.FindMember("data");
    if (data == doc.MemberEnd() || !data->value.IsArray())
        return std::nullopt;
    std::vector<RewardInfo> goods;
    for (const auto& entry : data->value.GetArray()) {
        if (!entry.IsObject() || !entry.HasMember("goods_id") || !entry.HasMember("goods_num"))
            continue;
        const int kind = leadingInt(entry["goods_id"]);
        if (std::find(std::begin(kNoGoods), std::end(kNoGoods), kind) != std::end(kNoGoods))
            continue;
        goods.emplace_back(static_cast<ItemType>(kind), leadingInt(entry["goods_num"]), false);
    }
    return goods;
}

bool praseCDCodeInfo(const std::string& body) {
    auto goods = readReply(body);
    if (!goods || goods->empty())
        return false;
    // The mail goes out before the marks are refreshed and the listener is called, so that both
    // find it in the mailbox.
    MailSystem::getInstance().sendMail(MailSystem::UserMail{MailSystem::kRedeemCode, std::move(*goods)});
    zq::UIManager::getInstance().callUIRefreshFunctionsWithName(kMailMarks, true);
    if (auto& changed = mailboxChanged())
        changed();
    return true;
}

// done gets true when goods were mailed, false when the code failed, and an empty optional when
// the server answered 200 with no body.
void submit(const std::string& code, std::function<void(std::optional<bool>)> done) {
    Network::getInstance().sumbitCDkey(code,
                                       [done = std::move(done)](eng::HttpClient&, const eng::HttpResponse& reply) {
                                           if (reply.code == kHttpOk && reply.body.empty()) {
                                               done(std::nullopt);
                                               return;
                                           }
                                           // The status is tested first, so the body of an error
                                           // reply is never parsed and cannot send a mail.
                                           done(reply.code == kHttpOk && praseCDCodeInfo(reply.body));
                                       });
}

// One form holds both lines and shows the one that fits; a line missing from the layout is
// skipped. Null means the form did not open.
zq::UIBase* popTip(bool success) {
    zq::UIBase* tip = zq::UIManager::getInstance().popUpFormByName(kTipForm, false);
    if (!tip)
        return nullptr;
    if (zq::UIBase* line = tip->getChildByName(kTipSuccess))
        line->setVisible(success);
    if (zq::UIBase* line = tip->getChildByName(kTipFailure))
        line->setVisible(!success);
    return tip;
}

// Returned by reference so that a listener can be put in. There is a single slot, so a new
// listener replaces the previous one, and an empty slot is skipped by praseCDCodeInfo.
std::function<void()>& mailboxChanged() {
    static std::function<void()> slot;
    return slot;
}

} // namespace zorm::redeem
