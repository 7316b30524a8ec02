#pragma once
// Player data's way to Network, which lives in a later folder. The game API server client.
// The application fills the slots when it wires the services; an empty slot does the neutral thing named.

#include <functional>
#include <string>

namespace seam {

struct Network {
    // getTime(reply(httpStatus, body)). Empty: no request is made and the server time stays 0.
    std::function<void(std::function<void(int, const std::string&)>)> getTime;
    // loadPaymentData(kind, reply(httpStatus, body)): the campaign offers. Empty: no request, no offers.
    std::function<void(int, std::function<void(int, const std::string&)>)> loadPaymentData;
    // downloadImage(address, reply(httpStatus, body)). Empty: no request, no picture.
    std::function<void(const std::string&, std::function<void(int, const std::string&)>)> downloadImage;
};
Network& network();

} // namespace seam
