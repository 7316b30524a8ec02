#pragma once
// Player data's way to UserProperties, which lives in a later folder. Remote configuration and the user properties sent
// to the host. The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct UserProperties {
    // The extra moves for a returning player. Empty: 0.
    std::function<int()> returnPlayerBackMoves;
    // The "utctime" offset of the server clock. Empty: 0.
    std::function<int()> utcTimeOffsetMinutes;
};
UserProperties& userProperties();

// setUserProperty(name, value): passes the pair to the host and logs it, as the remote-configuration service does.
void setUserProperty(const std::string& name, int value);

} // namespace seam
