#pragma once
// What the sandbox host answers: its packaged defaults ("host/host-defaults.json") with the run's own settings file
// (`--host FILE`) laid over them. Both files have the same shape and every member is optional:
//
//   {"config": {"1": "demo", "9": "2.0.0", "11": "dev1"},     getConfig by key
//    "remote": {"add_moves": "{\"add\":3}"},                  remote configuration by key
//    "account": {"id": "u1", "name": "Ann", "picture": ""},   who logs in
//    "friends": [{"id": "u2", "name": "Bo", "picture": ""}],
//    "notch": false,
//    "answer": "ask",                                         ask, ok, fail or never
//    "prices": {"7": "$0.99"},                                local price text by pay id
//    "extra": {"dicepack": 1, "notificationsound": true},
//    "secrets": {"score": "", "data": ""}}                    the token words of two servers; never logged
//
// A member of the settings file replaces the default one, except "config", "remote" and "prices", which replace
// key by key.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop::host {

// How a purchase, a video or a login ends.
enum class AnswerMode {
    Ask,   // a sheet asks (with a window)
    Ok,    // it succeeds at once
    Fail,  // it fails at once
    Never, // nothing comes back; the console's `native` plays the result
};

struct Person {
    std::string id, name, picture;
};

struct HostSettings {
    std::map<int, std::string> config;
    std::map<std::string, std::string> remote;
    Person account;
    std::vector<Person> friends;
    bool notch = false;
    std::optional<AnswerMode> answer; // unset: ask with a window, ok when headless
    std::map<int, std::string> prices;
    int dicePack = 0;
    bool notificationSound = true;
    std::string scoreSecret, dataSecret;
};

inline constexpr const char* kDefaultsFile = "host/host-defaults.json";

// Lays one file's members over `settings`; false with the reason (never a member's value) when the text is not
// such an object.
bool mergeHostSettings(const std::string& json, HostSettings& settings, std::string& error);

// The packaged defaults (found through the asset search paths), then `hostFile` when it is not empty.
bool loadHostSettings(const std::string& hostFile, HostSettings& settings, std::string& error);

} // namespace desktop::host
