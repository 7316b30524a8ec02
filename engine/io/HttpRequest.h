#pragma once
// One HTTP request and its reply, as plain values.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class HttpMethod { Get, Post };

struct HttpResponse {
    std::string tag;
    // The HTTP status of the last response, after redirects; 0 when none arrived.
    long code = 0;
    // The last response's headers, in the order received.
    std::vector<std::pair<std::string, std::string>> headers;
    // The body's bytes, as received.
    std::string body;
    // Empty unless the transfer itself failed (no connection, time-out, size limit, refused scheme, certificate).
    std::string error;
    // The transfer completed and the status is 2xx.
    bool succeeded = false;

    // The first header of that name, compared without case; empty when absent.
    std::string header(const std::string& name) const;
};

struct HttpRequest {
    using Callback = std::function<void(const HttpResponse&)>;

    HttpMethod method = HttpMethod::Get;
    std::string url;
    // Names the request in the log and comes back in the reply.
    std::string tag;
    // Each "Name: value".
    std::vector<std::string> headers;
    // Sent with a POST; a body without a Content-Type header goes as a form.
    std::string body;
    // Runs on the main thread with the reply; may be empty.
    Callback callback;
    // The whole transfer's limit in seconds; 0 takes the client's.
    double timeoutSeconds = 0;
    // The largest body accepted; 0 takes the client's.
    std::size_t maxBytes = 0;
};

} // namespace eng
