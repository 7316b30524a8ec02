// The player's registration, nickname and cloud save.

#include "platform/server/Handlers.h"

namespace qbserver::handlers {

namespace {

// The record with its "nick" set; records are stored only after they parsed as objects.
std::string withNick(const std::string& record, const std::string& nick) {
    rapidjson::Document doc;
    doc.Parse(record.data(), record.size());
    if (doc.HasParseError() || !doc.IsObject())
        doc.SetObject();
    auto& alloc = doc.GetAllocator();
    rapidjson::Value value(nick.data(), static_cast<rapidjson::SizeType>(nick.size()), alloc);
    // HasMember rather than FindMember: comparing RapidJSON's member iterators is ambiguous under C++20.
    if (doc.HasMember("nick"))
        doc["nick"] = value;
    else
        doc.AddMember("nick", value, alloc);
    return json::write(doc);
}

Reply nickReply(int status, std::string_view error) {
    json::Out out;
    out.w().StartObject();
    out.member("status", status);
    out.member("error", error);
    out.w().EndObject();
    return {200, out.str()};
}

} // namespace

Reply setUserInfo(const Context& ctx, const Form& form) {
    const std::string uinfo = form.jsonObject("uinfo", kMaxInfoBytes);
    const std::string uid = form.text("uid", kMaxIdBytes);
    Statement(ctx.db, "INSERT INTO users(uid, uinfo) VALUES(?1, ?2) ON CONFLICT(uid) DO UPDATE SET uinfo = ?2")
        .bind(uid, uinfo)
        .run();
    return {200, json::ok()};
}

// A new name shows at once on every board the player holds a row on.
Reply setNickname(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    const std::string nick = form.text("nick", kMaxNickBytes);
    std::string uinfo = "{}";
    if (Statement user(ctx.db, "SELECT uinfo FROM users WHERE uid = ?1"); user.bind(uid).step())
        uinfo = user.text(0);
    Statement(ctx.db, "INSERT INTO users(uid, uinfo) VALUES(?1, ?2) ON CONFLICT(uid) DO UPDATE SET uinfo = ?2")
        .bind(uid, withNick(uinfo, nick))
        .run();
    Statement rows(ctx.db, "SELECT tag, period, uinfo FROM scores WHERE uid = ?1");
    rows.bind(uid);
    while (rows.step()) {
        Statement(ctx.db, "UPDATE scores SET uinfo = ?4 WHERE tag = ?1 AND period = ?2 AND uid = ?3")
            .bind(rows.text(0), rows.text(1), uid, withNick(rows.text(2), nick))
            .run();
    }
    return nickReply(kStatusOk, "");
}

Reply getNickname(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    Statement user(ctx.db, "SELECT uinfo FROM users WHERE uid = ?1");
    rapidjson::Document doc;
    if (user.bind(uid).step())
        doc.Parse(user.text(0).c_str());
    json::Out out;
    out.w().StartObject();
    out.member("status", kStatusOk);
    out.member("error", "");
    if (doc.IsObject() && doc.HasMember("nick") && doc["nick"].IsString()) {
        out.key("data");
        out.w().StartObject();
        out.member("nick", std::string_view(doc["nick"].GetString(), doc["nick"].GetStringLength()));
        out.w().EndObject();
    }
    out.w().EndObject();
    return {200, out.str()};
}

Reply setUserData(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    const std::string udata = form.jsonObject("udata", kMaxSaveBytes);
    Statement(ctx.db, "INSERT INTO cloud(uid, udata, updated) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(uid) DO UPDATE SET udata = ?2, updated = ?3")
        .bind(uid, udata, ctx.now)
        .run();
    return {200, json::ok()};
}

// The record goes back as an object, not as a text; with nothing stored there is no "data" at all.
Reply getUserData(const Context& ctx, const Form& form) {
    const std::string uid = form.text("uid", kMaxIdBytes);
    Statement saved(ctx.db, "SELECT udata FROM cloud WHERE uid = ?1");
    json::Out out;
    out.startStatus(kStatusOk);
    if (saved.bind(uid).step())
        out.raw("data", saved.text(0));
    out.w().EndObject();
    return {200, out.str()};
}

// The level statistics are fire-and-forget; a stand-in has no one to read them.
Reply levelStats(const Context&, const Form&) {
    return {200, json::ok()};
}

} // namespace qbserver::handlers
