/*
 * Sends requests under the process-wide limits and sorts game API replies into kinds. `send`
 * either stamps the limits on a request and passes it to the HTTP client, or, when the URL names
 * no server, posts a made-up failed response to the main queue. That response carries an error
 * text, so `readApiReply` reports it as `TransferFailed`, just like a real network failure.
 */
#include "Classes/net/Transport.h"

#include "engine/core/MainQueue.h"
#include "engine/io/HttpClient.h"

#include <memory>

namespace net {

namespace {
constexpr long kHttpOk = 200;
constexpr const char* kSchemeMark = "://";
} // namespace

ReplyLimits& replyLimits() {
    static ReplyLimits limits;
    return limits;
}

bool namesServer(const std::string& url) {
    const auto mark = url.find(kSchemeMark);
    return mark != std::string::npos && mark > 0 && url.size() > mark + std::char_traits<char>::length(kSchemeMark);
}

void send(eng::HttpRequest request, std::optional<double> connectSeconds) {
    auto& client = eng::HttpClient::getInstance();
    if (connectSeconds)
        client.setTimeoutForConnect(*connectSeconds);
    if (!namesServer(request.url)) {
        auto response = std::make_shared<eng::HttpResponse>();
        response->tag = request.tag;
        response->error = kNoServerError;
        // Posted rather than called here, so the callback never runs before `send` has returned.
        eng::mainQueue::post([callback = std::move(request.callback), response] {
            if (callback)
                callback(*response);
        });
        return;
    }
    // Overwrites whatever limits the caller had put in the request.
    request.timeoutSeconds = replyLimits().seconds;
    request.maxBytes = replyLimits().maxBytes;
    client.send(std::move(request));
}

ApiReply readApiReply(const eng::HttpResponse& response, bool doneCounts, const char* messageKey) {
    ApiReply reply;
    // A transfer cut short (time-out, size limit) may still carry the status of its start; it is no reply.
    const bool transferred = response.error.empty() && response.code != 0;
    const bool accepted = transferred && (response.code == kHttpOk || doneCounts);
    if (!accepted)
        return reply;
    reply.json.Parse(response.body.c_str(), response.body.size());
    if (reply.json.HasParseError()) {
        reply.kind = ApiReply::Kind::NotJson;
        return reply;
    }
    // Set before the checks, so each early return below reports it.
    reply.kind = ApiReply::Kind::MissingFields;
    if (!reply.json.IsObject())
        return reply;
    auto status = reply.json.FindMember("status");
    auto message = reply.json.FindMember(messageKey);
    // `IsInt` does not convert: a status of "1" or 1.0 counts as missing.
    if (status == reply.json.MemberEnd() || !status->value.IsInt() || message == reply.json.MemberEnd() ||
        !message->value.IsString())
        return reply;
    reply.kind = ApiReply::Kind::Fields;
    reply.status = status->value.GetInt();
    reply.message.assign(message->value.GetString(), message->value.GetStringLength());
    return reply;
}

} // namespace net
