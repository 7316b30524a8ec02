/*
 * Runs one request through libcurl and gathers the reply. `perform` resets the handle, sets its
 * options anew and blocks in `curl_easy_perform`, which calls `onBody`, `onHeader` and
 * `onProgress` with a `Sink` that lives on `perform`'s stack. The callbacks fill the response,
 * watch the size limit and poll the abort flag; `perform` then turns the outcome into `error` and
 * `succeeded`. A handle serves one transfer at a time.
 */
#include "engine/io/HttpTransfer.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <cctype>
#include <string_view>

namespace eng {

namespace {

constexpr auto kSchemes = "http,https";
constexpr long kMaxRedirects = 10;
constexpr auto kUserAgent = "Quillenbry";
constexpr long kHttpOkFirst = 200, kHttpOkLast = 299;

// Rounds to the nearest millisecond: 0.0625 seconds is 62.5, which becomes 63.
long millis(double seconds) {
    return static_cast<long>(seconds * 1000 + 0.5);
}

struct Sink {
    HttpResponse* response;
    std::size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* abort;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t n = size * count;
    // A chunk that would pass the limit is refused whole: with a limit of 10, 8 bytes held and 3
    // arriving, 11 > 10 and nothing is appended. The flag tells `perform` why, since libcurl
    // reports just a write error.
    if (sink.response->body.size() + n > sink.maxBytes) {
        sink.tooLarge = true;
        return 0; // anything short of n ends the transfer
    }
    sink.response->body.append(data, n);
    return n;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t n = size * count;
    std::string_view line(data, n);
    // Each response of a redirect chain starts with its status line; only the last response's headers are kept.
    if (line.starts_with("HTTP/")) {
        sink.response->headers.clear();
        return n;
    }
    // Splits at the first colon, so "Host: a:80" gives "Host" and "a:80". The blank line that ends
    // the headers has no colon and is passed over.
    const auto colon = line.find(':');
    if (colon != std::string_view::npos)
        sink.response->headers.emplace_back(std::string(trim(line.substr(0, colon))),
                                            std::string(trim(line.substr(colon + 1))));
    return n;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero value makes libcurl end the transfer with an error code.
    return static_cast<Sink*>(user)->abort->load() ? 1 : 0;
}

} // namespace

HttpTransfer::HttpTransfer() : easy_(curl_easy_init()) {}

HttpTransfer::~HttpTransfer() {
    if (easy_)
        curl_easy_cleanup(static_cast<CURL*>(easy_));
}

HttpResponse HttpTransfer::perform(const HttpRequest& request, const HttpLimits& limits,
                                   const std::atomic<bool>& abort) {
    HttpResponse response;
    response.tag = request.tag;
    auto* easy = static_cast<CURL*>(easy_);
    if (!easy) {
        response.error = "cannot start a transfer";
        return response;
    }
    // Drops the options of the previous request, such as its POST body, but keeps open
    // connections.
    curl_easy_reset(easy);

    Sink sink{&response, limits.maxBytes, false, &abort};
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kSchemes);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Without this libcurl may use signals for time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, millis(limits.connectSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, millis(limits.timeoutSeconds));
    // Refuses a body whose announced length is too large; `onBody` catches one that grows past the
    // limit unannounced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &sink);
    // libcurl calls the progress function only when this is 0; otherwise `abort` would go
    // unnoticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
    if (request.method == HttpMethod::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // libcurl keeps the pointer and does not copy the body, so `request` must stay unchanged
        // until the transfer ends. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
    }

    curl_slist* headers = nullptr;
    for (const auto& h : request.headers)
        headers = curl_slist_append(headers, h.c_str());
    // A large body would otherwise wait a second for a "100 Continue" that small servers never send.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    const CURLcode result = curl_easy_perform(easy);
    // The list is read during the transfer, so it can be freed only now.
    curl_slist_free_all(headers);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.code);

    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = fmt::format("response larger than {} bytes", limits.maxBytes);
        response.body.clear();
    } else if (result != CURLE_OK) {
        response.error = errorText[0] ? errorText : curl_easy_strerror(result);
    }
    // Both tests are needed: a body cut off by the time-out can leave a code of 200 beside an
    // error.
    response.succeeded = result == CURLE_OK && response.code >= kHttpOkFirst && response.code <= kHttpOkLast;
    return response;
}

} // namespace eng
