/*
 * Reads settings from JSON and lays them over a HostSettings that already holds values.
 * loadHostSettings applies the packaged defaults first and the run's own file second, both through
 * mergeHostSettings, which works on a copy and commits it only when every member was accepted.
 * readMember picks the field by name and checks its type. The first problem ends the merge with a
 * text that loadHostSettings prefixes with the file's name.
 */
#include "platform/desktop/host/HostSettings.h"

#include "engine/io/FileUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace desktop::host {

namespace {

using Value = rapidjson::Value;

struct AnswerName {
    const char* name;
    AnswerMode mode;
};
// The message for a bad "answer" in readMember spells out the same words, so a new mode needs a
// change in both places.
constexpr AnswerName kAnswerNames[] = {
    {"ask", AnswerMode::Ask}, {"ok", AnswerMode::Ok}, {"fail", AnswerMode::Fail}, {"never", AnswerMode::Never}};

// The whole text must be the number: "7" is read, while "", "7a", " 7" and a number too large for
// int are refused.
bool parseKey(const std::string& text, int& key) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), key);
    return ec == std::errc() && end == text.data() + text.size();
}

// A config or remote value: a text as it is, a number or a boolean as its JSON text.
bool scalarText(const Value& v, std::string& out) {
    if (v.IsString())
        out.assign(v.GetString(), v.GetStringLength());
    else if (v.IsBool())
        out = v.GetBool() ? "true" : "false";
    else if (v.IsInt64())
        out = std::to_string(v.GetInt64());
    else if (v.IsNumber()) {
        // Integers are handled above, because the stream keeps six significant digits by default:
        // 1234567 would come out as "1.23457e+06". A value such as 0.5 becomes "0.5".
        std::ostringstream s;
        s << v.GetDouble();
        out = s.str();
    } else
        return false;
    return true;
}

// Starts from an empty Person and replaces `out` as a whole, so fields left out end up empty
// instead of keeping their old text: an account of {"id": "u2"} also clears the default name and
// picture. On failure `out` is untouched.
bool readPerson(const Value& v, Person& out) {
    if (!v.IsObject())
        return false;
    Person p;
    for (auto [field, target] : {std::pair{"id", &p.id}, {"name", &p.name}, {"picture", &p.picture}}) {
        auto it = v.FindMember(field);
        if (it == v.MemberEnd())
            continue;
        if (!it->value.IsString())
            return false;
        target->assign(it->value.GetString(), it->value.GetStringLength());
    }
    out = std::move(p);
    return true;
}

// Overwrites the keys that are present and leaves the others, which gives the merge key by key.
// `key` converts a member's name and may refuse it. A failure can leave earlier entries written;
// the caller then discards the copy they went into.
template <class Map, class KeyFn>
bool readTextMap(const Value& v, Map& out, KeyFn key) {
    if (!v.IsObject())
        return false;
    for (auto& m : v.GetObject()) {
        std::string text;
        typename Map::key_type k;
        if (!key(std::string(m.name.GetString(), m.name.GetStringLength()), k) || !scalarText(m.value, text))
            return false;
        out[k] = std::move(text);
    }
    return true;
}

bool numberKey(const std::string& text, int& key) {
    return parseKey(text, key);
}
bool textKey(const std::string& text, std::string& key) {
    key = text;
    return true;
}

// Moves one top-level member into `s`. bad() sets the error and returns false, so "read ||
// bad(...)" reports and fails in one expression.
bool readMember(const char* name, const Value& v, HostSettings& s, std::string& error) {
    auto bad = [&](const char* what) {
        error = std::string("\"") + name + "\" must be " + what;
        return false;
    };
    std::string member = name;
    if (member == "config")
        return readTextMap(v, s.config, numberKey) || bad("an object of texts by number");
    if (member == "remote")
        return readTextMap(v, s.remote, textKey) || bad("an object of texts");
    if (member == "prices")
        return readTextMap(v, s.prices, numberKey) || bad("an object of price texts by pay id");
    if (member == "account")
        return readPerson(v, s.account) || bad("an object with the texts id, name and picture");
    if (member == "friends") {
        if (!v.IsArray())
            return bad("an array of accounts");
        // Collected aside and then moved in, so the list replaces the default friends instead of
        // adding to them.
        std::vector<Person> friends;
        for (auto& f : v.GetArray()) {
            Person p;
            if (!readPerson(f, p))
                return bad("an array of accounts");
            friends.push_back(std::move(p));
        }
        s.friends = std::move(friends);
        return true;
    }
    if (member == "notch") {
        if (!v.IsBool())
            return bad("true or false");
        s.notch = v.GetBool();
        return true;
    }
    if (member == "answer") {
        if (v.IsString())
            for (const auto& a : kAnswerNames)
                if (std::string(a.name) == v.GetString()) {
                    s.answer = a.mode;
                    return true;
                }
        // Reached both for a value that is not a text and for a text that matches none of the
        // names.
        return bad("one of ask, ok, fail, never");
    }
    if (member == "extra") {
        if (!v.IsObject())
            return bad("an object");
        // Unlike the account, a field left out here keeps its earlier value, so a file can change
        // "dicepack" alone. The secrets below work the same way.
        if (auto it = v.FindMember("dicepack"); it != v.MemberEnd()) {
            if (!it->value.IsInt())
                return bad("an object with an int \"dicepack\"");
            s.dicePack = it->value.GetInt();
        }
        if (auto it = v.FindMember("notificationsound"); it != v.MemberEnd()) {
            if (!it->value.IsBool())
                return bad("an object with a boolean \"notificationsound\"");
            s.notificationSound = it->value.GetBool();
        }
        return true;
    }
    if (member == "secrets") {
        if (!v.IsObject())
            return bad("an object");
        for (auto [field, target] : {std::pair{"score", &s.scoreSecret}, {"data", &s.dataSecret}}) {
            auto it = v.FindMember(field);
            if (it == v.MemberEnd())
                continue;
            if (!it->value.IsString())
                return bad("an object of texts");
            target->assign(it->value.GetString(), it->value.GetStringLength());
        }
        return true;
    }
    // An unknown name stops the merge, so a misspelt member is reported instead of silently having
    // no effect.
    error = "unknown member \"" + member + "\"";
    return false;
}

} // namespace

bool mergeHostSettings(const std::string& json, HostSettings& settings, std::string& error) {
    rapidjson::Document doc;
    doc.Parse(json.data(), json.size());
    if (doc.HasParseError()) {
        error = std::string("not JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()) + " at byte " +
                std::to_string(doc.GetErrorOffset());
        return false;
    }
    // Text such as [] parses as JSON but has no members to read.
    if (!doc.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    // Built aside, so a file that fails half-way changes nothing.
    HostSettings merged = settings;
    for (auto& m : doc.GetObject())
        if (!readMember(m.name.GetString(), m.value, merged, error))
            return false;
    settings = std::move(merged);
    return true;
}

// Missing packaged defaults are no error; the initial values of HostSettings then stand. A
// `hostFile` that was named but cannot be opened is one. If the second file fails, `settings`
// already holds the defaults, so the caller must go by the return value.
bool loadHostSettings(const std::string& hostFile, HostSettings& settings, std::string& error) {
    if (auto defaults = eng::files::readText(kDefaultsFile)) {
        if (!mergeHostSettings(*defaults, settings, error)) {
            error = std::string(kDefaultsFile) + ": " + error;
            return false;
        }
    }
    if (hostFile.empty())
        return true;
    // Opened by its path directly, not through the asset search. Binary mode keeps the bytes as
    // they are, so the offset in a parse error matches the file.
    std::ifstream in(hostFile, std::ios::binary);
    if (!in) {
        error = hostFile + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!mergeHostSettings(text.str(), settings, error)) {
        error = hostFile + ": " + error;
        return false;
    }
    return true;
}

} // namespace desktop::host
