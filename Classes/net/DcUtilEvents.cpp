/*
 * Turns event names and values into text and hands them on along two routes. Analytics events
 * become one comma-separated parameter text that goes to `trackEventToJava`. Named statistics
 * events become a URL and a form body that reach only `eventObserver`, built from `dotUrl` and the
 * current network configuration.
 */
#include "Classes/net/Analytics.h"
#include "Classes/net/DcUtil.h"
#include "Classes/net/FormText.h"
#include "Classes/net/Network.h"
#include "Classes/net/PlayerDataSeam.h"

#include <fmt/format.h>

std::string DcUtil::dotUrl;
std::function<void(const std::string&, const std::string&)> DcUtil::eventObserver;

namespace {
constexpr const char* kNamedEventRequest = "OnEventVer";
} // namespace

// Keys {"a","b"} with values {1,2} give "a,1,b,2". With the single value 1 the result is "a,1",
// because the loop stops at the shorter list, and two empty lists give an empty text.
template <class T>
std::string DcUtil::paramText(const std::vector<std::string>& keys, const std::vector<T>& values) {
    std::string text;
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        if (i > 0)
            text += ',';
        // The shortest digits that read back as the same number: 0.99f is "0.99".
        text += fmt::format("{},{}", keys[i], values[i]);
    }
    return text;
}

void DcUtil::aiTrackEvent(const char* name, const std::vector<std::string>& keys, const std::vector<int>& values) {
    trackEventToJava(name, paramText(keys, values).c_str());
}

void DcUtil::aiTrackEvent(const char* name, const std::vector<std::string>& keys, const std::vector<float>& values) {
    trackEventToJava(name, paramText(keys, values).c_str());
}

// The template body lives in this source file and the header declares these instances extern, so
// other files link against the ones created here. A further value type needs a line both here and
// in the header.
template std::string DcUtil::paramText<int>(const std::vector<std::string>&, const std::vector<int>&);
template std::string DcUtil::paramText<float>(const std::vector<std::string>&, const std::vector<float>&);
template std::string DcUtil::paramText<std::string>(const std::vector<std::string>&, const std::vector<std::string>&);

void DcUtil::trackUserInfo() {
    const auto& player = net::playerData();
    // The text has the same "key,value" layout that `paramText` builds. The temporary string lasts
    // until the call returns, which keeps the pointer valid during it.
    trackEventToJava("event_graph", net::printfText("topLevelId,%d,gold,%d,isPay,%d", player.getUnlockLevelId(),
                                                    player.getCoins(), player.getHasPaid() ? 1 : 0)
                                        .c_str());
}

void DcUtil::onEvent(const std::string& name) {
    const Network::AppConfig config = Network::getInstance().getAppConfig();
    if (config.appId.empty() || config.userId.empty() || config.apiVersion.empty())
        return;
    const std::string url = dotUrl + kNamedEventRequest;
    const std::string body =
        net::printfText("&appid=%s&uid=%s&event1=&event2=&event3=%s&version=%s", config.appId.c_str(),
                        config.userId.c_str(), name.c_str(), config.apiVersion.c_str());
    // Calling an empty `std::function` throws, so the observer is tested first.
    if (eventObserver)
        eventObserver(url, body);
}
