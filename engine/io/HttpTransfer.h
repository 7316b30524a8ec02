#pragma once
// One blocking HTTP transfer through libcurl, on the client's worker thread. The handle is kept between transfers so
// that connections to the same server are reused.

#include "engine/io/HttpRequest.h"

#include <atomic>

namespace eng {

struct HttpLimits {
    double connectSeconds = 0;
    double timeoutSeconds = 0;
    std::size_t maxBytes = 0;
};

class HttpTransfer {
public:
    HttpTransfer();
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Runs the request to its end; `abort` turning true ends it early with an error.
    HttpResponse perform(const HttpRequest& request, const HttpLimits& limits, const std::atomic<bool>& abort);

private:
    void* easy_ = nullptr;
};

} // namespace eng
