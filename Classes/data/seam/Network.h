#pragma once
// Player data's way to Network, which lives in a later folder. The game API server client.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct Network {
    // The three texts of the server configuration that the level statistics send.
    struct StatsIds {
        std::string appId, userId, gameVersion;
    };
    // Empty: all three empty, so no level statistics are sent.
    std::function<StatsIds()> statsIds;
    // post(url, body): a fire-and-forget POST whose reply is ignored. Empty: nothing is sent.
    std::function<void(const std::string&, const std::string&)> post;
    // getTime(reply(httpStatus, body)). Empty: no request is made and the server time stays 0.
    std::function<void(std::function<void(int, const std::string&)>)> getTime;
    // loadPaymentData(kind, reply(httpStatus, body)): the campaign offers. Empty: no request, no offers.
    std::function<void(int, std::function<void(int, const std::string&)>)> loadPaymentData;
    // downloadImage(address, reply(httpStatus, body)). Empty: no request, no picture.
    std::function<void(const std::string&, std::function<void(int, const std::string&)>)> downloadImage;
    // resquestActConfig(tags, reply(httpStatus, body)): the live activities. Empty: no request, every activity closed.
    std::function<void(const std::string&, std::function<void(int, const std::string&)>)> resquestActConfig;
};
Network& network();

} // namespace seam
