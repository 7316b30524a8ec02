/*
 * Turns each call into JSON text the moment it is recorded, so taking the log only joins finished
 * strings and clears them.
 */
#include "platform/desktop/host/CallLog.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace desktop::host {

void CallLog::add(const char* method, std::vector<CallArg> args) {
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> w(out);
    w.StartArray();
    w.String(method);
    // Each alternative keeps its JSON type: add("pay", {7}) stores ["pay",7], with the number
    // unquoted.
    for (const auto& arg : args)
        std::visit(
            [&w](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>)
                    w.Int(v);
                else if constexpr (std::is_same_v<T, bool>)
                    w.Bool(v);
                else if constexpr (std::is_same_v<T, double>)
                    w.Double(v);
                else
                    w.String(v.data(), static_cast<rapidjson::SizeType>(v.size()));
            },
            arg);
    w.EndArray();
    calls_.emplace_back(out.GetString(), out.GetSize());
    // Each add appends exactly one entry, so dropping one from the front is enough to hold the
    // limit.
    if (calls_.size() > kMaxCalls)
        calls_.pop_front();
}

std::string CallLog::take() {
    std::string out = "[";
    for (std::size_t n = 0; n < calls_.size(); ++n) {
        if (n)
            out += ",";
        out += calls_[n];
    }
    calls_.clear();
    // With nothing recorded the result is "[]", still a valid array.
    return out + "]";
}

} // namespace desktop::host
