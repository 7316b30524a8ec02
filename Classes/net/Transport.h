#pragma once
// How the game's server clients hand a request to the engine's HTTP client, and how they read a game API reply.
//
// A request whose URL names no server (an empty or address-less base URL, as when the game runs offline) never reaches
// the network: its failure is posted to the main queue like any other reply, so callers see one path.

#include "engine/io/HttpRequest.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <optional>
#include <string>

namespace net {

// The connect time-out that every game API request sets before it is sent.
inline constexpr double kApiConnectSeconds = 5;

// Limits of every transfer of the game's clients. A reply that takes longer or grows larger ends as a failed
// transfer. Settings of the process; tests shorten them.
struct ReplyLimits {
    double seconds = 20;
    std::size_t maxBytes = std::size_t{4} << 20;
};
ReplyLimits& replyLimits();

// The error text of a request that was never sent because its URL names no server.
inline constexpr const char* kNoServerError = "no server address";

// True when the URL starts with a scheme and names a host.
bool namesServer(const std::string& url);

// Sends through the process's HTTP client; when `connectSeconds` is given, the process-wide connect time-out is set to
// it first (it then applies to later requests too).
void send(eng::HttpRequest request, std::optional<double> connectSeconds = std::nullopt);

// A game API reply, read as far as the common rules go.
struct ApiReply {
    enum class Kind {
        TransferFailed, // no transfer, or an HTTP status that the request does not accept
        NotJson,        // the body does not parse
        MissingFields,  // JSON without an integer "status" or without the text message member
        Fields,         // both are there
    };
    Kind kind = Kind::TransferFailed;
    rapidjson::Document json;
    int status = 0;
    std::string message;
};

// `doneCounts`: a status other than 200 is accepted when the transfer itself succeeded. `messageKey` is "msg" but for
// the nickname requests, which answer "error".
ApiReply readApiReply(const eng::HttpResponse& response, bool doneCounts, const char* messageKey = "msg");

} // namespace net
