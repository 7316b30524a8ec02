#pragma once
// Writing replies with RapidJSON, compact, in the member order the game's parsers expect.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace qbserver::json {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

inline std::string write(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    value.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

// Builds one reply: `out.w()` is the writer, `out.str()` the text.
class Out {
public:
    Out() : writer_(buffer_) {}
    Writer& w() { return writer_; }
    std::string str() const { return {buffer_.GetString(), buffer_.GetSize()}; }

    void key(std::string_view name) { writer_.Key(name.data(), static_cast<rapidjson::SizeType>(name.size())); }
    void text(std::string_view value) { writer_.String(value.data(), static_cast<rapidjson::SizeType>(value.size())); }
    void member(std::string_view name, std::string_view value) {
        key(name);
        text(value);
    }
    void member(std::string_view name, const char* value) { member(name, std::string_view(value)); }
    void member(std::string_view name, int64_t value) {
        key(name);
        writer_.Int64(value);
    }
    void member(std::string_view name, int value) { member(name, static_cast<int64_t>(value)); }
    // Inserts JSON text that is already known to be valid (stored records were checked when they came in).
    void raw(std::string_view name, std::string_view jsonText) {
        key(name);
        writer_.RawValue(jsonText.data(), jsonText.size(), rapidjson::kObjectType);
    }
    // {"status":S,"msg":M, then the caller's members; the caller closes the object.
    void startStatus(int status, std::string_view msg = "") {
        writer_.StartObject();
        member("status", status);
        member("msg", msg);
    }

private:
    rapidjson::StringBuffer buffer_;
    Writer writer_;
};

// The game's plain success reply.
inline std::string ok() {
    return R"({"status":1,"msg":""})";
}

} // namespace qbserver::json
