#pragma once
// A gift code's way from the edit box to the mailbox, shared by the side bar's code page and the code form: the
// request, the reading of the game server's reply into goods, the mail that carries them, and the result tip.
//
// A reply counts only as an object whose "status", when present, is 200 and whose "data" is a list; each entry with
// both "goods_id" and "goods_num" (decimal texts) is one reward, except the kinds 7 and 10, which are no goods. An
// accepted code whose reply holds no goods has nothing to send, so the player sees the failure tip. A reply that
// comes after its page has gone still sends the mail: the code was used up on the server.

#include "Classes/data/RewardInfo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zq {
class UIBase;
}

namespace zorm::redeem {

inline constexpr const char* kTipForm = "tips_4";
inline constexpr const char* kTipSuccess = "tb2";
inline constexpr const char* kTipFailure = "tb4";
inline constexpr const char* kLoadingForm = "loading";
inline constexpr const char* kMailMarks = "RefreshOptionUITip";
inline constexpr int kStatusRedeemed = 200;

// The goods of a reply, or nothing when the reply is refused.
std::optional<std::vector<RewardInfo>> readReply(const std::string& body);
// Reads the reply and, when it holds goods, sends them as one redeem-code mail; true when a mail was sent.
bool praseCDCodeInfo(const std::string& body);
// Sends the code; `done` gets whether a mail was sent, or nothing when a 200 reply came with an empty body (then
// no tip shows). Runs on the main thread.
void submit(const std::string& code, std::function<void(std::optional<bool>)> done);
// Pops up the tip with the success or failure line; null when it cannot open.
zq::UIBase* popTip(bool success);

// Called after a code sent mail, so that an open side bar shows the new mail. Set by the side bar.
std::function<void()>& mailboxChanged();

} // namespace zorm::redeem
