#pragma once
// The analytics channel: one host call per event with the event name and a parameter text of keys and values
// separated by single commas, no spaces and no escaping. An event without parameters sends "default,default".

#include <string>

namespace stats {

inline constexpr const char* kNoParams = "default,default";

void trackEventToJava(const std::string& name, const std::string& params);
void trackEventDefault(const std::string& name);

} // namespace stats
