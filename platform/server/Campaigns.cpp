// Campaign offers, gift codes and the country lookup.

#include "platform/server/Handlers.h"

#include <algorithm>
#include <cctype>
#include <ctime>

namespace qbserver::handlers {

namespace {
constexpr int kStatusRedeemed = 200; // the game's redeem reply counts only this as success
// Counted in bytes on the text as typed, before it is folded to upper case.
constexpr size_t kMaxCodeBytes = 64;

// The lambda takes an unsigned char because std::toupper() is undefined for the negative values a
// plain char may hold.
std::string upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// An offer without dates of its own runs through the whole year of the server clock, so it never lapses.
std::string offerDates(const Offer& offer, int64_t now) {
    // Without own dates, a clock in 2025 has tm_year 125 and gives "2025/1/1-2025/12/31". The year
    // is taken in UTC.
    if (!offer.dates.empty())
        return offer.dates;
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm utc{};
    gmtime_r(&t, &utc);
    const std::string year = std::to_string(utc.tm_year + 1900);
    return year + "/1/1-" + year + "/12/31";
}
} // namespace

Reply campaignInfo(const Context& ctx, const Form&) {
    json::Out out;
    // startStatus() leaves the reply object open, so each path that uses it must close it with
    // EndObject() before out.str().
    out.startStatus(kStatusOk);
    out.key("data");
    out.w().StartArray();
    for (const auto& offer : ctx.config.offers) {
        out.w().StartObject();
        out.member("cgid", std::to_string(offer.id));
        out.member("atitle", offer.title);
        out.member("imgurl", ctx.origin + "/pictures/" + offer.picture);
        out.member("saedate", offerDates(offer, ctx.now));
        out.key("goods");
        writeGoods(out, offer.goods);
        out.w().EndObject();
    }
    out.w().EndArray();
    out.w().EndObject();
    return {200, out.str()};
}

// Each code can be redeemed once on this server, by whoever types it first.
Reply redeemCode(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    // get() lets an empty code through; it then ends as "no such code", because the content file
    // may not hold an empty one.
    const auto typed = form.get("redcode");
    if (!typed)
        throw BadRequest("missing redcode");
    if (typed->size() > kMaxCodeBytes)
        throw BadRequest("redcode is too long");
    // readCodes() stores the codes in upper case, so this must fold the same way or no match is
    // found.
    const std::string code = upper(*typed);
    const auto it = std::find_if(ctx.config.codes.begin(), ctx.config.codes.end(),
                                 [&](const GiftCode& c) { return c.code == code; });
    json::Out out;
    if (it == ctx.config.codes.end()) {
        out.startStatus(kStatusFailed, "no such code");
        out.w().EndObject();
        return {200, out.str()};
    }
    Statement used(ctx.db, "SELECT uid FROM redeemed WHERE code = ?1");
    // One row is enough to refuse the code, whichever uid it was stored under; the same player
    // typing it again is refused too.
    if (used.bind(code).step()) {
        out.startStatus(kStatusNothingDone, "this code has been used");
        out.w().EndObject();
        return {200, out.str()};
    }
    // The use is recorded before the goods are written, so a failing insert throws and no reward
    // is announced.
    Statement(ctx.db, "INSERT INTO redeemed(code, uid, at) VALUES(?1, ?2, ?3)").bind(code, uid, ctx.now).run();
    out.startStatus(kStatusRedeemed);
    out.key("data");
    writeGoods(out, it->goods);
    out.w().EndObject();
    return {200, out.str()};
}

Reply country(const Context& ctx, const Form&) {
    json::Out out;
    out.w().StartObject();
    out.member("countryCode", ctx.config.country);
    out.w().EndObject();
    return {200, out.str()};
}

} // namespace qbserver::handlers
