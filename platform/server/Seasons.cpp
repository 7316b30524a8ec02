#include "platform/server/Seasons.h"

#include "platform/server/Handlers.h"
#include "platform/server/Json.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace qbserver {

namespace {
// The game reads the time only from a body of exactly ten digits.
constexpr int64_t kLargestTenDigits = 9'999'999'999;
constexpr const char* kTagSeparators[] = {"|", "%7C", "%7c"};

// The tags arrive joined by an encoded bar, which may have been decoded once or not at all on the way.
std::vector<std::string> splitTags(std::string_view text) {
    std::vector<std::string> out;
    while (!text.empty()) {
        size_t cut = std::string_view::npos;
        size_t width = 0;
        for (const char* sep : kTagSeparators) {
            const size_t at = text.find(sep);
            if (at < cut) {
                cut = at;
                width = std::char_traits<char>::length(sep);
            }
        }
        if (cut != 0)
            out.emplace_back(text.substr(0, cut));
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + width);
    }
    return out;
}
} // namespace

SeasonState seasonAt(const SeasonTag& tag, int64_t epoch, int64_t now) {
    if (now < epoch || tag.length <= 0)
        return {};
    const int64_t done = (now - epoch) / tag.length;
    return {epoch + (done + 1) * tag.length - now, done + 1};
}

namespace handlers {

Reply serverTime(const Context& ctx, const Form&) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%010lld",
                  static_cast<long long>(std::clamp<int64_t>(ctx.now, 0, kLargestTenDigits)));
    return {200, digits, "text/plain"};
}

Reply functionInfo(const Context& ctx, const Form& form) {
    const auto tags = splitTags(form.text("tag", kMaxInfoBytes));
    json::Out out;
    out.startStatus(kStatusOk);
    out.key("data");
    out.w().StartArray();
    for (const auto& name : tags) {
        const auto it = std::find_if(ctx.config.seasons.begin(), ctx.config.seasons.end(),
                                     [&](const SeasonTag& t) { return t.tag == name; });
        if (it == ctx.config.seasons.end())
            continue; // a tag the server does not list stays closed in the game
        const SeasonState s = seasonAt(*it, ctx.config.seasonEpoch, ctx.now);
        out.w().StartObject();
        out.member("tag", name);
        out.member("ttl", s.ttl);
        out.member("season", s.season);
        out.w().EndObject();
    }
    out.w().EndArray();
    out.w().EndObject();
    return {200, out.str()};
}

} // namespace handlers
} // namespace qbserver
