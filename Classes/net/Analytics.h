#pragma once
// The senders of analytics events to the host app, which hands them to its analytics service. An event is a name and
// one parameter text of keys and values separated by single commas, with no spaces and no escaping
// ("topLevelId,12,gold,300,isPay,0"); an event without parameters sends "default,default". Nothing is read back and
// nothing reports failure.

#include <string>

// The event as it stands.
void trackEventToJava(const char* name, const char* params);
// The event with the parameter text "default,default".
void trackEventDefault(const char* name);
inline void trackEventToJava(const std::string& name, const std::string& params) {
    trackEventToJava(name.c_str(), params.c_str());
}
inline void trackEventDefault(const std::string& name) {
    trackEventDefault(name.c_str());
}

namespace net {
inline constexpr const char* kNoParams = "default,default";
}
