#pragma once
// Small readers of the JSON values that the servers send, shared by the clients' reply parsers.

#include <rapidjson/document.h>

#include <cstdint>
#include <string>

namespace net {

// The compact JSON text of a value.
std::string jsonText(const rapidjson::Value& value);
// A text member, or "" when it is missing or no text.
std::string textMember(const rapidjson::Value& object, const char* name);
// A user id: a text as it stands, a number as its decimal text, anything else "".
std::string idText(const rapidjson::Value& value);
// A score: any JSON number through a double, as the boards are read; 0 for anything else.
uint64_t scoreOf(const rapidjson::Value& value);
// null, "" or [].
bool isEmptyValue(const rapidjson::Value& value);

} // namespace net
