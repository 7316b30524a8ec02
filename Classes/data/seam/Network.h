#pragma once
// Player data's way to Network, which lives in a later folder. The game API server client.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct Network {
    // getTime(reply(httpStatus, body)). Empty: no request is made and the server time stays 0.
    std::function<void(std::function<void(int, const std::string&)>)> getTime;
};
Network& network();

} // namespace seam
