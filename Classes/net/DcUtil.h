#pragma once
// The statistics hooks: analytics events with parameters built from key and value lists, the player's standing sent
// once at start-up, and the named statistics events that the gameplay, shop and feature code raise.
//
// A named event is assembled as a request to the statistics server's "OnEventVer" and then dropped: nothing reads
// these events, and sending one request per tap would only load the server. `eventObserver` sees each assembled
// request, for tests and for the console.

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

class DcUtil {
public:
    // The base address of the statistics server's API, ending in "/api/Dot/"; request names are appended to it. A
    // setting: empty until the app sets it, and never a remote host by default.
    static std::string dotUrl;

    // Sees every named event that was assembled: its URL and body.
    static std::function<void(const std::string& url, const std::string& body)> eventObserver;

    // The parameter text "key,value,key,value" from the two lists, pairs taken while both lists have an entry, and the
    // event sent with it.
    template <class T>
    requires std::is_same_v<T, int> || std::is_same_v<T, float>
    static void aiTrackEvent(const char* name, std::vector<std::string> keys, std::vector<T> values);

    // "event_graph" with the unlocked level, the coins and whether the player ever paid.
    static void trackUserInfo();

    // One named statistics event. Needs the app id, the user id and the API version of the network configuration;
    // without any of them it does nothing.
    static void onEvent(const std::string& name);

    // The parameter text of aiTrackEvent, without sending it.
    template <class T>
    static std::string paramText(const std::vector<std::string>& keys, const std::vector<T>& values);
};

extern template void DcUtil::aiTrackEvent<int>(const char*, std::vector<std::string>, std::vector<int>);
extern template void DcUtil::aiTrackEvent<float>(const char*, std::vector<std::string>, std::vector<float>);
extern template std::string DcUtil::paramText<int>(const std::vector<std::string>&, const std::vector<int>&);
extern template std::string DcUtil::paramText<float>(const std::vector<std::string>&, const std::vector<float>&);
